// Declares the records of the player messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

enum class ReviveAction : uint8_t;

// Structures that these messages and their JSON texts hold.
struct OwnerCoreState;
struct OwnerStatisticsState;
struct PlayerDataVoiti;
struct PlayerPublicAppearanceState;
struct PlayerPublicInfoState;
struct PlayerPublicVitalsState;
struct PlayerStateNet;
struct PlayerStatistics;
struct StatCounterValue;

// clang-format off
/// Declares, and lists, the player message records under the header that defines them.
using PlayerMessages = MessageList<
    // combat.h
    struct ReloadWeaponRequestMsg,
    struct DischargeItemRequestMsg,
    struct ApplyDamageToTargetRequestMsg,
    struct ApplyMultiDamageRequestMsg,
    struct PlayShootSoundMsg,
    struct PlayReloadSoundMsg,
    struct PlayerDamageMsg,
    struct PlayerDeathMsg,
    struct PlayerFloatTextMsg,
    struct FenceFloatTextMsg,
    struct DownedStateMsg,
    struct ReviveRequest,
    struct ReviveProgressMsg,

    // owner_state.h
    struct LocalPlayerStatsRequestMsg,
    struct OwnerMoneyDeltaMsg,
    struct OwnerVitalsDeltaMsg,
    struct OwnerProgressDeltaMsg,
    struct OwnerSkillsDeltaMsg,
    struct OwnerMetaDeltaMsg,
    struct OwnerAppearanceDeltaMsg,
    struct OwnerCoreSnapshotMsg,
    struct OwnerStatisticsSnapshotMsg,
    struct NotificationMsg,

    // player_state.h
    struct PlayerSnapshotRequestMsg,
    struct PlayerInputMsg,
    struct PlayerDeltaMsg,
    struct PlayerFullSnapshotMsg,
    struct PlayerPublicInfoSnapshotMsg,
    struct PlayerPublicVitalsSnapshotMsg,
    struct PlayerPublicAppearanceSnapshotMsg,
    struct PlayerPublicInfoDeltaMsg,
    struct PlayerPublicVitalsDeltaMsg,
    struct PlayerPublicAppearanceDeltaMsg,
    struct PlayerLightDeltaMsg,
    struct HeadMessageMsg,

    // profile.h
    struct PlayerInfoRequest,
    struct PlayerInfoResponse,
    struct PlayerStatsRequest,
    struct PlayerStatsResponse,
    struct PlayerDescriptionUpdate,
    struct PlayerDescriptionResponse,
    struct PlayerNotification,
    struct ProfilePinUpdate,
    struct ProfilePinResponse>;
// clang-format on

}  // namespace cinder
