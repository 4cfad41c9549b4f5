// Donation purchases, skills and the skill tree, and daily rewards.

#pragma once

#include <cstdint>
#include <string>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

namespace form {
// Declared only, which is enough for `SentAs` to name it in a layout. Its `Read` and `Write` stand
// in donation_skill_reward.cpp, so that is where the layout of the purchase request can be
// instantiated.
struct PurchaseNonce;
}  // namespace form

struct DonationBalanceRequest {
    // There is no `Layout` because the id is the whole message. The records in this header also
    // set no `kDialect`, unlike those of achievement.h and battle_pass.h.
    static constexpr auto kId = MessageId::DonationBalanceRequest;
};

struct DonationBalanceResponse {
    static constexpr auto kId = MessageId::DonationBalanceResponse;

    int32_t balance = 0;

    static void Layout(auto& wire, auto& self) { wire(self.balance); }
};

struct DonationPurchaseRequest {
    static constexpr auto kId = MessageId::DonationPurchaseRequest;

    int32_t purchaseId = 0;
    std::string purchaseNonce;  ///< The same in every retry of one purchase; at most 64 bytes.

    static void Layout(auto& wire, auto& self) {
        // The nonce has to stay last: its form takes every remaining byte as its own and throws if
        // the length does not fit. Without a nonce the payload is the purchase id alone, so a
        // field added behind it would be taken for a nonce.
        wire(self.purchaseId, SentAs<form::PurchaseNonce>(self.purchaseNonce));
    }
};

/// The outcome of a purchase.
struct DonationResponse {
    bool success = false;
    std::string vip_end;  ///< A date and time, like `server_now`.
    std::string server_now;
    std::string error;

    // Has no id, so it travels inside `DonationPurchaseResponse`, which applies this layout to its
    // one member. As both times come from the same sender, their difference gives the time left
    // without using the receiver's clock.
    static void Layout(auto& wire, auto& self) { wire(self.success, self.vip_end, self.server_now, self.error); }
};

struct DonationPurchaseResponse {
    static constexpr auto kId = MessageId::DonationPurchaseResponse;

    DonationResponse response;

    static void Layout(auto& wire, auto& self) { wire(self.response); }
};

struct GetPlayerSkillsRequest {
    static constexpr auto kId = MessageId::GetPlayerSkillsRequest;

    std::string playerName;

    // The player is named in the request, and the response repeats the name, so replies about
    // different players can be told apart.
    static void Layout(auto& wire, auto& self) { wire(self.playerName); }
};

struct GetPlayerSkillsResponse {
    static constexpr auto kId = MessageId::GetPlayerSkillsResponse;

    std::string playerName;
    int32_t skillPoints = 0;
    int32_t healthSkill = 0;
    int32_t damageSkill = 0;
    int32_t regenSkill = 0;
    int32_t agilitySkill = 0;
    int32_t merchantSkill = 0;
    int32_t tricksterSkill = 0;
    // Three branches follow, tank, damage and support. Each has four skills in two tiers, with the
    // whole of tier 1 before tier 2, which makes 24 values.
    int32_t tankHealthTier1Skill = 0;
    int32_t tankRegenTier1Skill = 0;
    int32_t tankArmorTier1Skill = 0;
    int32_t tankReflectTier1Skill = 0;
    int32_t tankHealthTier2Skill = 0;
    int32_t tankRegenTier2Skill = 0;
    int32_t tankArmorTier2Skill = 0;
    int32_t tankReflectTier2Skill = 0;
    int32_t damagePowerTier1Skill = 0;
    int32_t damageAccuracyTier1Skill = 0;
    int32_t damageReloadTier1Skill = 0;
    int32_t damageMultiTargetTier1Skill = 0;
    int32_t damagePowerTier2Skill = 0;
    int32_t damageAccuracyTier2Skill = 0;
    int32_t damageReloadTier2Skill = 0;
    int32_t damageMultiTargetTier2Skill = 0;
    int32_t supportDodgeTier1Skill = 0;
    int32_t supportSpeedTier1Skill = 0;
    int32_t supportInteractionTier1Skill = 0;
    int32_t supportTradeTier1Skill = 0;
    int32_t supportDodgeTier2Skill = 0;
    int32_t supportSpeedTier2Skill = 0;
    int32_t supportInteractionTier2Skill = 0;
    int32_t supportTradeTier2Skill = 0;

    static void Layout(auto& wire, auto& self) {
        // The name is followed by 31 numbers of one type with no keys, so position is all that
        // identifies them. Swapping two arguments still compiles and still unpacks, but puts each
        // level in the wrong skill. Keep this list in step with the other end, and check it by eye
        // after a change, since neither the compiler nor the codec can notice a mix-up.
        wire(self.playerName, self.skillPoints, self.healthSkill, self.damageSkill, self.regenSkill, self.agilitySkill,
             self.merchantSkill, self.tricksterSkill, self.tankHealthTier1Skill, self.tankRegenTier1Skill,
             self.tankArmorTier1Skill, self.tankReflectTier1Skill, self.tankHealthTier2Skill, self.tankRegenTier2Skill,
             self.tankArmorTier2Skill, self.tankReflectTier2Skill, self.damagePowerTier1Skill,
             self.damageAccuracyTier1Skill, self.damageReloadTier1Skill, self.damageMultiTargetTier1Skill,
             self.damagePowerTier2Skill, self.damageAccuracyTier2Skill, self.damageReloadTier2Skill,
             self.damageMultiTargetTier2Skill, self.supportDodgeTier1Skill, self.supportSpeedTier1Skill,
             self.supportInteractionTier1Skill, self.supportTradeTier1Skill, self.supportDodgeTier2Skill,
             self.supportSpeedTier2Skill, self.supportInteractionTier2Skill, self.supportTradeTier2Skill);
    }
};

struct UpgradeSkillRequest {
    static constexpr auto kId = MessageId::UpgradeSkillRequest;

    std::string skillName;

    // The skill is chosen by name here, while `UpgradeSkillNodeRequest` chooses a node of the
    // skill tree by number; the two are separate messages with separate replies.
    static void Layout(auto& wire, auto& self) { wire(self.skillName); }
};

struct UpgradeSkillResponse {
    static constexpr auto kId = MessageId::UpgradeSkillResponse;

    bool success = false;
    std::string message;
    int32_t newSkillPoints = 0;
    std::string updatedSkill;
    int32_t newSkillLevel = 0;

    static void Layout(auto& wire, auto& self) {
        // The reply holds the remaining points and the level of the one skill named in
        // `updatedSkill`, so a receiver can update these two values without asking for the full
        // list again.
        wire(self.success, self.message, self.newSkillPoints, self.updatedSkill, self.newSkillLevel);
    }
};

struct ResetSkillsRequest {
    // Sent without a payload: the message has no field to pick out a single skill.
    static constexpr auto kId = MessageId::ResetSkillsRequest;
};

struct ResetSkillsResponse {
    static constexpr auto kId = MessageId::ResetSkillsResponse;

    bool success = false;
    std::string message;
    int32_t newSkillPoints = 0;

    // Only the new number of points is returned, not the skill levels, so the receiver has to
    // clear or reload those itself.
    static void Layout(auto& wire, auto& self) { wire(self.success, self.message, self.newSkillPoints); }
};

/// Tells the game server of a rename made through the web service.
struct PlayerRenameNotify {
    static constexpr auto kId = MessageId::PlayerRenameNotify;

    std::string newName;

    // The old name is not in the payload, so the receiver must know from elsewhere which player
    // this is about.
    static void Layout(auto& wire, auto& self) { wire(self.newName); }
};

struct GetRewardsMsg {
    static constexpr auto kId = MessageId::GetRewardsMsg;
};

/// The daily reward calendar.
struct GetRewardsResponse {
    static constexpr auto kId = MessageId::GetRewardsResponse;

    std::string message;
    int32_t currentDay = 0;
    bool canClaim = false;

    // `canClaim` is sent apart from `currentDay`, so the day alone does not tell whether its
    // reward is still open.
    static void Layout(auto& wire, auto& self) { wire(self.message, self.currentDay, self.canClaim); }
};

struct ClaimRewardMsg {
    // Carries no day, so the receiver decides which reward is claimed; the sender cannot ask for
    // another one.
    static constexpr auto kId = MessageId::ClaimRewardMsg;
};

struct ClaimRewardResponse {
    static constexpr auto kId = MessageId::ClaimRewardResponse;

    bool ok = false;
    int32_t mutagenBase = 0;

    // Both fields are always sent, so check `ok` before using the amount.
    static void Layout(auto& wire, auto& self) { wire(self.ok, self.mutagenBase); }
};

/// Doubles the day's reward after an advert.
struct DailyDoubleRewardMsg {
    // An id without a payload: nothing in the message itself shows that an advert was watched.
    static constexpr auto kId = MessageId::DailyDoubleRewardMsg;
};

struct DailyDoubleRewardResponse {
    static constexpr auto kId = MessageId::DailyDoubleRewardResponse;

    bool ok = false;
    int32_t mutagenGiven = 0;

    // Laid out like `ClaimRewardResponse`, a flag and then a number, so only the message id tells
    // the two replies apart.
    static void Layout(auto& wire, auto& self) { wire(self.ok, self.mutagenGiven); }
};

struct SkillTreeStateResponse {
    static constexpr auto kId = MessageId::SkillTreeStateResponse;

    int32_t skillPoints = 0;
    std::string skillNodes;  ///< "id:level" pairs joined by ";".

    // The codec carries the node list as one plain text and does not look inside it; splitting it
    // is up to the receiver. "3:1;7:2" means node 3 at level 1 and node 7 at level 2.
    static void Layout(auto& wire, auto& self) { wire(self.skillPoints, self.skillNodes); }
};

struct UpgradeSkillNodeRequest {
    static constexpr auto kId = MessageId::UpgradeSkillNodeRequest;

    int32_t nodeId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.nodeId); }
};

struct UpgradeSkillNodeResponse {
    static constexpr auto kId = MessageId::UpgradeSkillNodeResponse;

    bool success = false;
    std::string message;
    int32_t skillPoints = 0;
    int32_t nodeId = 0;
    int32_t newLevel = 0;

    static void Layout(auto& wire, auto& self) {
        // `nodeId` and `newLevel` describe one node, so they can replace a single pair of the list
        // in `SkillTreeStateResponse`. The order differs from the fields of
        // `UpgradeSkillResponse`, where the new points are followed by a text, so the two layouts
        // cannot be exchanged.
        wire(self.success, self.message, self.skillPoints, self.nodeId, self.newLevel);
    }
};

namespace MessageCodec {

// Messages without a payload have a name here too, so a receiver can handle every id of this
// header in the same way.
inline constexpr auto& UnpackDonationBalanceRequest = Codec<DonationBalanceRequest>::Unpack;
inline constexpr auto& UnpackDonationBalanceResponse = Codec<DonationBalanceResponse>::Unpack;
inline constexpr auto& UnpackDonationPurchaseRequest = Codec<DonationPurchaseRequest>::Unpack;
inline constexpr auto& UnpackDonationPurchaseResponse = Codec<DonationPurchaseResponse>::Unpack;
inline constexpr auto& UnpackGetPlayerSkillsRequest = Codec<GetPlayerSkillsRequest>::Unpack;
inline constexpr auto& UnpackGetPlayerSkillsResponse = Codec<GetPlayerSkillsResponse>::Unpack;
inline constexpr auto& UnpackUpgradeSkillRequest = Codec<UpgradeSkillRequest>::Unpack;
inline constexpr auto& UnpackUpgradeSkillResponse = Codec<UpgradeSkillResponse>::Unpack;
inline constexpr auto& UnpackResetSkillsRequest = Codec<ResetSkillsRequest>::Unpack;
inline constexpr auto& UnpackResetSkillsResponse = Codec<ResetSkillsResponse>::Unpack;
inline constexpr auto& UnpackPlayerRenameNotify = Codec<PlayerRenameNotify>::Unpack;
inline constexpr auto& UnpackGetRewardsMsg = Codec<GetRewardsMsg>::Unpack;
inline constexpr auto& UnpackGetRewardsResponse = Codec<GetRewardsResponse>::Unpack;
inline constexpr auto& UnpackClaimRewardMsg = Codec<ClaimRewardMsg>::Unpack;
inline constexpr auto& UnpackClaimRewardResponse = Codec<ClaimRewardResponse>::Unpack;
inline constexpr auto& UnpackDailyDoubleRewardMsg = Codec<DailyDoubleRewardMsg>::Unpack;
inline constexpr auto& UnpackDailyDoubleRewardResponse = Codec<DailyDoubleRewardResponse>::Unpack;
inline constexpr auto& UnpackSkillTreeStateResponse = Codec<SkillTreeStateResponse>::Unpack;
inline constexpr auto& UnpackUpgradeSkillNodeRequest = Codec<UpgradeSkillNodeRequest>::Unpack;
inline constexpr auto& UnpackUpgradeSkillNodeResponse = Codec<UpgradeSkillNodeResponse>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
