/*
 * Builds the client's requests for leaderboards, ranks, friends, chat, blocking and player
 * reports. Lists that need no filter are requested by MessageId alone, while actions on a player
 * carry that player's name. Replies are not handled here, because every method only sends and
 * returns void.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"

namespace cinder {

// Each leaderboard has its own MessageId and no parameters, so adding another board means adding
// an id and a method instead of passing a new argument.
void RequestSenders::SendGetLeaderReatingPlayer() {
    SendPacket(MessageId::GetLeaderReatingPlayerMsg);
}

void RequestSenders::SendGetLeaderReatingClan() {
    SendPacket(MessageId::GetLeaderReatingClanMsg);
}

void RequestSenders::SendGetLeaderReatingPlayerOborona() {
    SendPacket(MessageId::GetLeaderReatingPlayerOboronaMsg);
}

void RequestSenders::SendGetLeaderReatingPlayerPvp() {
    SendPacket(MessageId::GetLeaderReatingPlayerPvpMsg);
}

void RequestSenders::SendGetLeaderReatingClanCapture() {
    SendPacket(MessageId::GetLeaderReatingClanCaptureMsg);
}

void RequestSenders::SendGetLeaderReatingPlayerPower() {
    SendPacket(MessageId::GetLeaderReatingPlayerPowerMsg);
}

void RequestSenders::SendGetLeaderReatingPlayerRank() {
    SendPacket(MessageId::GetLeaderReatingPlayerRankMsg);
}

void RequestSenders::SendRankSnapshotRequest() {
    SendPacket(MessageId::RankSnapshotRequest);
}

void RequestSenders::SendReputationSnapshotRequest() {
    SendPacket(MessageId::ReputationSnapshotRequest);
}

void RequestSenders::SendFriendList() {
    SendPacket(MessageId::FriendListMsg);
}

void RequestSenders::SendFriendIncomingList() {
    SendPacket(MessageId::FriendIncomingListMsg);
}

void RequestSenders::SendFriendOutgoingList() {
    SendPacket(MessageId::FriendOutgoingListMsg);
}

// One message answers both ways: accept true takes the friend request and false refuses it. The
// friend is identified by name, as in the add and delete requests.
void RequestSenders::SendFriendDecision(std::string friendName, bool accept) {
    Send(FriendDecisionMsg{.friendName = std::move(friendName), .accept = accept});
}

void RequestSenders::SendAddFriend(std::string friendName) {
    Send(AddFriendMsg{.friendName = std::move(friendName)});
}

void RequestSenders::SendDeleteFriend(std::string friendName) {
    Send(DeleteFriendMsg{.friendName = std::move(friendName)});
}

// The signature takes the text first, but the message lists Channel first. Designated initializers
// must follow the order in which the struct declares its members, so the order inside the braces
// cannot be rearranged to match the parameters.
void RequestSenders::SendChat(std::string text, ChatChannel channel) {
    Send(ChatSendMsg{.Channel = channel, .Text = std::move(text)});
}

void RequestSenders::RequestChatHistory(ChatChannel channel) {
    Send(ChatHistoryRequestMsg{.Channel = channel});
}

void RequestSenders::SendPrivateChat(std::string receiverName, std::string text) {
    Send(PrivateChatSendMsg{.ReceiverName = std::move(receiverName), .Text = std::move(text)});
}

// The conversation is selected by the other player's name, and no page or starting point is sent
// with it.
void RequestSenders::RequestPrivateChatHistory(std::string withPlayerName) {
    Send(PrivateChatHistoryRequestMsg{.WithPlayerName = std::move(withPlayerName)});
}

void RequestSenders::RequestPrivateChatConversations() {
    SendPacket(MessageId::PrivateChatConversationsRequest);
}

void RequestSenders::RequestPrivateChatDelete(std::string withPlayerName) {
    Send(PrivateChatDeleteRequestMsg{.WithPlayerName = std::move(withPlayerName)});
}

void RequestSenders::SendBlockPlayer(std::string playerName) {
    Send(BlockPlayerMsg{.PlayerName = std::move(playerName)});
}

void RequestSenders::SendUnblockPlayer(std::string playerName) {
    Send(UnblockPlayerMsg{.PlayerName = std::move(playerName)});
}

void RequestSenders::RequestBlockList() {
    SendPacket(MessageId::BlockListRequest);
}

// The reason is a raw byte and the comment is sent as typed, with no length check or trimming
// here.
void RequestSenders::SendPlayerReport(std::string playerName, uint8_t reason, std::string comment) {
    Send(PlayerReportMsg{.PlayerName = std::move(playerName), .Reason = reason, .Comment = std::move(comment)});
}

void RequestSenders::RequestReportList(uint8_t filter) {
    Send(ReportListRequestMsg{.Filter = filter});
}

// Uses a 64-bit report id, so callers should not narrow it to the int32_t used for most other ids.
// The new status is sent as a value, which lets one message cover each outcome in ReportStatus.
void RequestSenders::SendReportResolve(int64_t id, ReportStatus status) {
    Send(ReportResolveMsg{.Id = id, .Status = status});
}

}  // namespace cinder
