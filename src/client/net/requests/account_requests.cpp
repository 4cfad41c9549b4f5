/*
 * Turns client calls about missions, achievements, the battle pass, the session, player appearance
 * and administration into outgoing messages. Each method either passes a bare MessageId to
 * SendPacket, when the request has no data, or fills a message struct and hands it to Send. The
 * methods return void and keep no state here, so a caller learns nothing about the outcome from
 * the call itself. Arguments are forwarded without range checks.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/progression/achievement.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {

void RequestSenders::SendMissionSnapshotRequest() {
    SendPacket(MessageId::MissionSnapshotRequest);
}

// The name is taken by value and moved into the message, so a caller that passes a temporary or
// moves its own string avoids a copy.
void RequestSenders::SendAchievementSnapshotRequest(std::string playerName) {
    Send(AchievementSnapshotRequestMessage{.playerName = std::move(playerName)});
}

void RequestSenders::SendAchievementClaim(int32_t achievementId) {
    Send(AchievementClaimRequestMessage{.achievementId = achievementId});
}

void RequestSenders::SendBattlePassSnapshotRequest() {
    SendPacket(MessageId::BattlePassSnapshotRequest);
}

void RequestSenders::SendBattlePassClaim(int32_t level, bool premium, int32_t expectedSeasonId) {
    Send(BattlePassClaimRequestMessage{.level = level, .premium = premium, .expectedSeasonId = expectedSeasonId});
}

void RequestSenders::SendBattlePassPurchase(int32_t expectedSeasonId) {
    // The sign of the one id field tells the two pass purchases apart: season 7 is sent as -7 here
    // and as 7 by SendDecemberPassPurchase. Widening to 64 bits before negating avoids signed
    // overflow for the smallest int32_t. Season 0 has no sign, so both methods send the same value
    // for it.
    Send(BattlePassPurchaseRequestMessage{.reserved = static_cast<int32_t>(-int64_t{expectedSeasonId})});
}

// Shares the message type of SendBattlePassPurchase, so the id must stay un-negated to remain
// distinguishable.
void RequestSenders::SendDecemberPassPurchase(int32_t seasonId) {
    Send(BattlePassPurchaseRequestMessage{.reserved = seasonId});
}

void RequestSenders::SendDailyDoubleRewardRequest() {
    Send(DailyDoubleRewardMsg{});
}

void RequestSenders::SendAdRewardClaimRequest() {
    Send(AdRewardClaimRequestMsg{});
}

void RequestSenders::SendAuthToken(std::string token) {
    Send(AuthTokenRequest{.Token = std::move(token)});
}

void RequestSenders::SendCheckVersion(int32_t version) {
    Send(CheckVersionRequest{.Version = version});
}

void RequestSenders::SendPlayerSnapshotRequest() {
    SendPacket(MessageId::PlayerSnapshotRequest);
}

void RequestSenders::SendOwnerCoreRequest() {
    SendPacket(MessageId::OwnerCoreRequest);
}

void RequestSenders::SendOwnerStatisticsRequest() {
    SendPacket(MessageId::OwnerStatisticsRequest);
}

void RequestSenders::SendRespawn() {
    Send(RespawnRequest{});
}

// All three arguments are strings, so a call with them in the wrong order still compiles.
void RequestSenders::SendRegisterUser(std::string name, std::string token, std::string look) {
    Send(RegisterUserRequestMsg{.namePlayer = std::move(name), .token = std::move(token), .look = std::move(look)});
}

void RequestSenders::SendPlayerLook(std::string look) {
    Send(PlayerAppearanceSelectRequestMsg{.look = std::move(look)});
}

// Both numbers are sent whatever the action is; nothing here ties an argument to a particular
// action.
void RequestSenders::SendAdminAction(AdminActionId action, int32_t intArg, int32_t level) {
    Send(AdminActionRequestMsg{.actionId = action, .intArg = intArg, .level = level});
}

void RequestSenders::SendAdminSpectate(uint8_t action, std::string targetNick) {
    Send(AdminSpectateRequestMsg{.action = action, .targetNick = std::move(targetNick)});
}

void RequestSenders::SendAntiBotAnswer(int32_t challengeId, int32_t answer) {
    Send(AntiBotAnswerRequest{.challengeId = challengeId, .answer = answer});
}

void RequestSenders::SendAdminAntiBotCheck(std::string playerName) {
    Send(AdminAntiBotCheckRequestMsg{.playerName = std::move(playerName)});
}

void RequestSenders::SendAdminDemoRequest(uint8_t action, std::string nick, int32_t minutes) {
    Send(AdminDemoRequestMsg{.action = action, .nick = std::move(nick), .minutes = minutes});
}

// The offset is 64-bit, so positions past 2147483647 can be requested.
void RequestSenders::SendAdminDemoChunkRequest(std::string path, int64_t offset) {
    Send(AdminDemoChunkRequestMsg{.path = std::move(path), .offset = offset});
}

void RequestSenders::SendBaseTerrainRequest() {
    Send(BaseTerrainRequestMsg{});
}

}  // namespace cinder
