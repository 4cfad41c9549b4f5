// Declares the records of the world messages, for headers that only pass them on.

#pragma once

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// Structures that these messages and their JSON texts hold.
struct ActiveEffectStateMsg;
struct BikeState;
struct BossMapMarkerState;
struct CompanionState;
struct NpcState;
struct PeacefulNpcEntry;
struct RadioStationState;
struct SceneTransitionEntry;

// clang-format off
/// Declares, and lists, the world message records under the header that defines them.
using WorldMessages = MessageList<
    // bike.h
    struct BikeSpawnedForPlayerMessage,
    struct BikeFullSnapshotMsg,
    struct MountBikeMessage,
    struct DismountBikeMessage,
    struct BikeSpawnRequestMsg,
    struct BikeInputMessage,
    struct BikeDeltaMsg,
    struct MountResponseMessage,
    struct DismountResponseMessage,
    struct MountRequestMessage,
    struct DismountRequestMessage,
    struct PlayerMountStateMessage,
    struct BikeDespawnMsg,
    struct BikeCooldownStateMsg,
    struct PassengerMountRequestMsg,
    struct PassengerDismountRequestMsg,
    struct PassengerMountResponseMsg,
    struct NearWaterStateMsg,
    struct EntityHealthStateMsg,

    // companion.h
    struct CompanionFullSnapshotMsg,
    struct CompanionDeltaMsg,
    struct CompanionFloatTextMsg,
    struct CompanionSpawnRequestMsg,
    struct CompanionCooldownStateMsg,
    struct CompanionLootFilterRequestMsg,
    struct CompanionLootFilterStateMsg,
    struct CompanionLootFilterSetMsg,
    struct CompanionCorpseSearchedMsg,

    // npc.h
    struct NpcSnapshotRequestMsg,
    struct NpcCompanionSnapshotRequestMsg,
    struct NpcFullSnapshotMsg,
    struct NpcDeltaMsg,
    struct NpcSpawnMsg,
    struct NpcDespawnMsg,
    struct NpcFloatTextMsg,
    struct NpcBossMapSnapshotMsg,
    struct PlayerBurningMsg,
    struct NpcBurningMsg,
    struct PoisonPuddleSpawnMsg,
    struct BossStrikeWarningMsg,
    struct FireworkLaunchMsg,
    struct PeacefulNpcSnapshotMsg,
    struct SceneTransitionSnapshotMsg,

    // radio_weather.h
    struct RadioSnapshotRequestMsg,
    struct RadioDamageRequestMsg,
    struct RadioStationFullSnapshotMsg,
    struct RadioStationDeltaMsg,
    struct RadioActivateRequestMsg,
    struct RainToggleMsg,
    struct TimeOfDaySnapshotMsg,
    struct LightningSpawnMsg,
    struct ActiveEffectsSnapshotMsg,
    struct ActiveEffectUpsertMsg,
    struct ActiveEffectRemoveMsg,
    struct SandstormToggleMsg,
    struct AcidRainToggleMsg>;
// clang-format on

}  // namespace cinder
