// Declares the records of the progression messages, for headers that only pass them on.

#pragma once

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// Structures that these messages and their JSON texts hold.
struct AchievementKillCount;
struct DonationResponse;
struct MissionState;
struct MissionView;
struct StoryTestState;

// clang-format off
/// Declares, and lists, the progression message records under the header that defines them.
using ProgressionMessages = MessageList<
    // achievement.h
    struct AchievementSnapshotRequestMessage,
    struct AchievementSnapshotMessage,
    struct AchievementClaimRequestMessage,
    struct AchievementClaimResultMessage,
    struct AchievementProgressUpdateMessage,

    // battle_pass.h
    struct BattlePassSnapshotRequestMessage,
    struct BattlePassSnapshotMessage,
    struct BattlePassClaimRequestMessage,
    struct BattlePassClaimResultMessage,
    struct BattlePassXpUpdateMessage,
    struct BattlePassPurchaseRequestMessage,
    struct BattlePassPurchaseResultMessage,

    // donation_skill_reward.h
    struct DonationBalanceRequest,
    struct DonationBalanceResponse,
    struct DonationPurchaseRequest,
    struct DonationPurchaseResponse,
    struct GetPlayerSkillsRequest,
    struct GetPlayerSkillsResponse,
    struct UpgradeSkillRequest,
    struct UpgradeSkillResponse,
    struct ResetSkillsRequest,
    struct ResetSkillsResponse,
    struct PlayerRenameNotify,
    struct GetRewardsMsg,
    struct GetRewardsResponse,
    struct ClaimRewardMsg,
    struct ClaimRewardResponse,
    struct DailyDoubleRewardMsg,
    struct DailyDoubleRewardResponse,
    struct SkillTreeStateResponse,
    struct UpgradeSkillNodeRequest,
    struct UpgradeSkillNodeResponse,

    // mission.h
    struct MissionSnapshotRequestMessage,
    struct MissionTakeRequestMessage,
    struct MissionRefuseRequestMessage,
    struct MissionRewardRequestMessage,
    struct MissionEndRequestMessage,
    struct MissionListMessage,
    struct MissionRefuseResultMessage,
    struct MissionRewardResultMessage,
    struct MissionEndNotificationMessage,
    struct MissionKillUpdateMessage,

    // rank_reputation.h
    struct AmmoBoxOpenRequestMsg,
    struct AmmoBoxOpenResponseMsg,
    struct RankSnapshotRequestMessage,
    struct RankSnapshotMessage,
    struct RankPointsUpdateMessage,
    struct ReputationSnapshotRequestMessage,
    struct ReputationSnapshotMessage,
    struct ReputationUpdateMessage>;
// clang-format on

}  // namespace cinder
