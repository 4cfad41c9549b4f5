// Declares the records of the building messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// The fixed underlying type makes the enum complete even without its enumerators, so a header can
// pass or store it by value, one byte wide. The uint8_t must match the one in the definition, or a
// file that sees both will not compile.
enum class BuildPickupKind : uint8_t;
enum class HomeUpgradeKind : uint8_t;

// Structures that these messages and their JSON texts hold.
struct AllyNpcState;
// These structures are incomplete here. Pointers, references and function declarations work, but
// reading a member, taking sizeof or using the elements of a vector needs the defining header,
// which is fortification.h for the barrel, fence, medical centre and ally NPC states.
struct BarrelState;
struct BonfireState;
struct BushState;
struct FenceState;
// Has no kId and so is not a message by itself, which is why it stands here and not in
// BuildingMessages; it travels inside the snapshot and the delta.
struct MedicalCenterState;
// Defined, like WorkbenchState, in workbench_recycler.h. RecyclerStateMsg in the list below is a
// different record, with just an id and a level.
struct RecyclerState;
struct WorkbenchState;

// clang-format off
/// Declares, and lists, the building message records under the header that defines them.
using BuildingMessages = MessageList<
    // bush_bonfire_build.h
    struct BuildActionRequestMsg,
    struct ApplyDamageToFenceRequestMsg,
    struct ApplyDamageToAllyTurretRequestMsg,
    struct BuildPickupRequestMsg,
    struct ClearOwnedBuildsRequestMsg,
    struct ApplyDamageToCompanionRequestMsg,
    struct PlacedBuildCountsRequestMsg,
    struct PlacedBuildCountsResponseMsg,
    struct HomeUpgradeRequestMsg,
    struct HomeUpgradeStateMsg,
    struct BushSnapshotRequestMsg,
    struct BushHarvestRequestMsg,
    struct BushFullSnapshotMsg,
    struct BushDeltaMsg,
    struct BushHarvestResponseMsg,
    struct BonfireSnapshotRequestMsg,
    struct BonfireToggleRequestMsg,
    struct BonfireFullSnapshotMsg,
    struct BonfireDeltaMsg,
    struct BonfireDespawnMsg,
    struct ApplyDamageToPlayerRequestMsg,
    struct BuildMoveRequestMsg,

    // fortification.h
    struct ApplyDamageToBarrelRequestMsg,
    struct MedicalCenterSnapshotRequestMsg,
    struct MedicalCenterFullSnapshotMsg,
    struct MedicalCenterDeltaMsg,
    struct FenceFullSnapshotMsg,
    struct FenceDeltaMsg,
    struct FenceDespawnMsg,
    struct BarrelFullSnapshotMsg,
    struct BarrelDeltaMsg,
    struct BarrelDespawnMsg,
    struct AllyNpcSnapshotRequestMsg,
    struct AllyNpcFullSnapshotMsg,
    struct AllyNpcDeltaMsg,
    struct AllyNpcSpawnMsg,
    struct AllyNpcDespawnMsg,
    struct AllyNpcFloatTextMsg,

    // workbench_recycler.h
    struct WorkbenchSnapshotRequestMsg,
    struct WorkbenchFullSnapshotMsg,
    struct WorkbenchSpawnMsg,
    struct WorkbenchDespawnMsg,
    struct WorkbenchStateMsg,
    struct WorkbenchUpgradeRequestMsg,
    struct WorkbenchUpgradeResponseMsg,
    struct RecyclerSnapshotRequestMsg,
    struct RecyclerFullSnapshotMsg,
    struct RecyclerSpawnMsg,
    struct RecyclerDespawnMsg,
    struct RecyclerStateMsg,
    struct RecyclerUpgradeRequestMsg,
    struct RecyclerUpgradeResponseMsg,
    struct RecyclerOpenRequestMsg,
    struct RecyclerContentsMsg,
    struct RecyclerDepositRequestMsg,
    struct RecyclerWithdrawRequestMsg,
    struct RecyclerActionResponseMsg,
    struct RecyclerMoveRequestMsg>;
// clang-format on

}  // namespace cinder
