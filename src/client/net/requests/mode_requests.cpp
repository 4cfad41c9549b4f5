/*
 * Builds the client's requests for dungeons, PvP matches, defense and capture modes. Requests
 * without data go out as a bare MessageId or as a struct with nothing set, and the rest carry the
 * ids the caller supplies. Session and offer ids are not remembered here, so the caller has to
 * keep them and pass them back.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "shared/protocol/messages/modes/pvp.h"

namespace cinder {

void RequestSenders::SendDungeonEnterRequest(int32_t dungeonId, int32_t floorId) {
    // The floorId argument is stored in the message's dungeonTypeId field, so floor 3 travels as
    // dungeonTypeId 3. Keep this mapping in mind when following the value across the protocol.
    Send(DungeonEnterRequest{.dungeonId = dungeonId, .dungeonTypeId = floorId});
}

void RequestSenders::SendDungeonExitRequest() {
    Send(DungeonExitRequest{});
}

void RequestSenders::SendDungeonRoomEnteredRequest(int32_t sessionId, std::string roomId) {
    Send(DungeonRoomEnteredRequest{.sessionId = sessionId, .roomId = std::move(roomId)});
}

void RequestSenders::SendDungeonAdDoubleRewardRequest(int32_t sessionId) {
    Send(DungeonAdDoubleRewardRequest{.sessionId = sessionId});
}

void RequestSenders::SendDungeonChestOpenRequest(int32_t sessionId, std::string roomId) {
    Send(DungeonChestOpenRequest{.sessionId = sessionId, .roomId = std::move(roomId)});
}

// Names the chest by session and room, then the item and amount to take, so one chest can be
// emptied over several requests.
void RequestSenders::SendDungeonChestTakeRequest(int32_t sessionId, std::string roomId, std::string itemName,
                                                 int32_t amount) {
    Send(DungeonChestTakeRequest{
        .sessionId = sessionId, .roomId = std::move(roomId), .itemName = std::move(itemName), .amount = amount});
}

void RequestSenders::SendDungeonProgressRequest() {
    SendPacket(MessageId::DungeonProgressRequest);
}

void RequestSenders::SendPvpFind(PvpQueueMode mode) {
    Send(PvpFindMatchRequestMsg{.mode = mode});
}

void RequestSenders::SendPvpCancel() {
    SendPacket(MessageId::PvpCancelFindMatchRequest);
}

// Accepting and declining are separate message types that share an offerId, unlike the duel
// response, which uses one type with a flag.
void RequestSenders::SendPvpAccept(int32_t offerId) {
    Send(PvpMatchAcceptMsg{.offerId = offerId});
}

void RequestSenders::SendPvpDecline(int32_t offerId) {
    Send(PvpMatchDeclineMsg{.offerId = offerId});
}

void RequestSenders::SendPvpForfeit() {
    // The payload is a constant 1, not caller input; SendDefenseForfeit does the same.
    Send(PvpForfeitMsg{.value = 1});
}

void RequestSenders::SendDefenseStartSolo(int32_t floor) {
    Send(DefenseStartSoloRequestMsg{.floor = floor});
}

void RequestSenders::SendDefenseQueueEnter() {
    SendPacket(MessageId::DefenseQueueEnterRequest);
}

void RequestSenders::SendDefenseQueueCancel() {
    SendPacket(MessageId::DefenseQueueCancelRequest);
}

void RequestSenders::SendDefenseMatchAccept(int32_t offerId) {
    Send(DefenseMatchAcceptMsg{.offerId = offerId});
}

void RequestSenders::SendDefenseMatchDecline(int32_t offerId) {
    Send(DefenseMatchDeclineMsg{.offerId = offerId});
}

void RequestSenders::SendDefenseForfeit() {
    Send(DefenseForfeitMsg{.value = 1});
}

void RequestSenders::SendDefenseStartGroup() {
    Send(DefenseStartGroupRequestMsg{});
}

void RequestSenders::SendDefenseDoubleRewardRequest(int32_t amount) {
    // The character name is looked up at send time instead of being passed in, so the request
    // names whichever character is current then, even if the reward was shown earlier.
    Send(DefenseDoubleRewardRequestMsg{.amount = amount, .characterName = CurrentCharacterName()});
}

void RequestSenders::SendDefenseStartHome() {
    Send(DefenseStartHomeRequestMsg{});
}

void RequestSenders::SendDefenseSkipWait() {
    Send(DefenseSkipWaitRequestMsg{});
}

void RequestSenders::SendCaptureModeStart() {
    Send(CaptureModeStartRequestMsg{});
}

void RequestSenders::SendCapturePointCollect(int32_t pointId) {
    Send(CapturePointCollectRequestMsg{.pointId = pointId});
}

}  // namespace cinder
