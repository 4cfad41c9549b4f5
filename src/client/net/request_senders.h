/*
 * Declares the requests that a client can send, on top of one virtual `SendPacket` that the
 * implementing class provides. `Send` packs any record and passes it on under the record's own id,
 * while the named methods take plain arguments, so that callers need not build records. The
 * senders return nothing, so a caller cannot learn from them that a request was dropped; answers
 * arrive later through the `Dispatcher`, by way of routes or events.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/fwd.h"

namespace cinder {

/// The requests of `TcpGameClient`. None checks its arguments or reports an outcome: the answer, if there is one,
/// comes as a message.
class RequestSenders {
public:
    /// Never blocks. Drops the message while disconnected and during demo playback.
    virtual void SendPacket(MessageId id, PayloadView payload = {}) = 0;
    // Returns a reference, so copy the name if it must outlast a change of character.
    virtual const std::string& CurrentCharacterName() const = 0;

    /// Sends any record under its own id.
    template <Message Record>
    void Send(const Record& record) {
        // The packed bytes may be a temporary that is gone when this statement ends. An
        // implementation of `SendPacket` that queues the message must therefore copy what
        // `payload` views.
        SendPacket(Record::kId, MessageCodec::Pack(record));
    }

    // Leaderboards, ranks and reputation.
    void SendGetLeaderReatingPlayer();
    void SendGetLeaderReatingClan();
    /// The defense ("oborona") leaderboard.
    void SendGetLeaderReatingPlayerOborona();
    void SendGetLeaderReatingPlayerPvp();
    void SendGetLeaderReatingClanCapture();
    void SendGetLeaderReatingPlayerPower();
    void SendGetLeaderReatingPlayerRank();
    void SendRankSnapshotRequest();
    void SendReputationSnapshotRequest();

    // Friends, blocking, chat and reports.
    void SendFriendList();
    void SendFriendIncomingList();
    void SendFriendOutgoingList();
    // Accepting and declining share this method; `accept` tells them apart.
    void SendFriendDecision(std::string friendName, bool accept);
    void SendAddFriend(std::string friendName);
    void SendDeleteFriend(std::string friendName);
    // Text is taken by value, here and in the methods below, so a caller may move in a string that
    // it no longer needs.
    void SendChat(std::string text, ChatChannel channel);
    void RequestChatHistory(ChatChannel channel);
    void SendPrivateChat(std::string receiverName, std::string text);
    void RequestPrivateChatHistory(std::string withPlayerName);
    void RequestPrivateChatConversations();
    void RequestPrivateChatDelete(std::string withPlayerName);
    // A shared reply route shows the text of `BlockPlayerResponseMsg` in a panel, so the caller
    // need not show it again.
    void SendBlockPlayer(std::string playerName);
    void SendUnblockPlayer(std::string playerName);
    void RequestBlockList();
    void SendPlayerReport(std::string playerName, uint8_t reason, std::string comment);
    void RequestReportList(uint8_t filter);
    void SendReportResolve(int64_t id, ReportStatus status);

    // Trade between players, and duels.
    void SendTradeInvite(std::string targetName);
    void SendTradeInviteResponse(bool accepted);
    void SendTradeSetGold(int32_t gold);
    // The last three arguments are all `int32_t`, so a swapped slot, amount or trade index still
    // compiles.
    void SendTradeAddItem(SlotType fromType, int32_t fromSlotId, int32_t amount, int32_t targetTradeIndex);
    // The slot type is a plain `int32_t` here, not the `SlotType` that `SendTradeAddItem` takes,
    // so the compiler does not check that it is one.
    void SendTradeRemoveItem(int32_t tradeSlotIndex, int32_t amount, int32_t targetSlotType, int32_t targetSlotId);
    void SendTradeReady(bool ready);
    void SendTradeConfirm();
    void SendTradeCancel();
    void SendTradeReorder(int32_t fromIndex, int32_t toIndex);
    void SendTradeSplit(int32_t tradeSlotIndex, int32_t amount);
    void SendDuelInvite(std::string targetName);
    void SendDuelResponse(bool accepted);

    // Traders, the auction and buy orders.
    void SendBuyItem(std::string itemName, int32_t amount);
    // Returning from here does not mean that the sale took place; `SellItemResponse` arrives later
    // as `OnSellItemResponse`.
    void SendSellItem(SlotType slotType, std::string itemName, int32_t slotId, int32_t amount);
    void SendAuctionCollect(int32_t lotId);
    void SendBuyOrderList(int32_t page, std::string buyerName, int32_t sortMode, int32_t category, bool onlyMy);
    void SendBuyOrderCreate(std::string itemName, int32_t amount, int32_t price);
    void SendBuyOrderFulfill(int32_t orderId, SlotType slotType, int32_t slotId);
    void SendBuyOrderCancel(int32_t orderId);
    void SendBuyOrderCollect(int32_t orderId);
    // Takes a list, so that several items can be asked about in one message.
    void SendAuctionPriceStats(std::vector<std::string> itemNames);
    void SendUpgradePityRequest(int32_t level);

    // Missions, achievements, the battle pass and rewards.
    void SendMissionSnapshotRequest();
    /// An empty name asks for one's own.
    void SendAchievementSnapshotRequest(std::string playerName = {});
    void SendAchievementClaim(int32_t achievementId);
    void SendBattlePassSnapshotRequest();
    void SendBattlePassClaim(int32_t level, bool premium, int32_t expectedSeasonId);
    /// Shares its message with the December pass; the sign of the season tells them apart.
    void SendBattlePassPurchase(int32_t expectedSeasonId);
    void SendDecemberPassPurchase(int32_t seasonId);
    void SendDailyDoubleRewardRequest();
    // `AdRewardClaimResponseMsg` brings the new money total, which a shared reply route applies if
    // the reply is ok and the total is above zero.
    void SendAdRewardClaimRequest();

    // The character, and administration.
    /// The older checks of a session token and of the client's version; their answers come as `OnAuthResult`.
    void SendAuthToken(std::string token);
    void SendCheckVersion(int32_t version);
    void SendPlayerSnapshotRequest();
    void SendOwnerCoreRequest();
    void SendOwnerStatisticsRequest();
    void SendRespawn();
    void SendRegisterUser(std::string name, std::string token, std::string look);
    // The look that a shared reply route gives the local player is the one in
    // `PlayerAppearanceSelectResponseMsg`, not the one passed here, and only if the reply is ok.
    void SendPlayerLook(std::string look);
    void SendAdminAction(AdminActionId action, int32_t intArg, int32_t level);
    void SendAdminSpectate(uint8_t action, std::string targetNick);
    void SendAntiBotAnswer(int32_t challengeId, int32_t answer);
    void SendAdminAntiBotCheck(std::string playerName);
    /// 0 lists the recordings, 1 starts recording a player for some minutes, 2 stops.
    void SendAdminDemoRequest(uint8_t action, std::string nick, int32_t minutes);
    // `AdminDemoChunk` is decoded only while `OnAdminDemoChunk` has a subscriber, so subscribe
    // before asking for the first chunk. `offset` has 64 bits and can go past 2147483647.
    void SendAdminDemoChunkRequest(std::string path, int64_t offset);
    void SendBaseTerrainRequest();

    // Storages.
    void SendStorageSnapshotRequest();
    void SendStorageCraftTotalsRequest();
    void SendStorageOpenRequest(int32_t storageId);
    void SendStorageDepositRequest(int32_t storageId, SlotType fromSlotType, int32_t fromSlotId, std::string item,
                                   int32_t amount, int32_t toSlotIndex);
    /// Deposits the whole inventory but for `excludeSlots`.
    void SendStorageDepositAllRequest(int32_t storageId, std::vector<int32_t> excludeSlots);
    void SendStorageWithdrawRequest(int32_t storageId, int32_t storageSlotIndex, std::string item, int32_t amount);
    void SendStorageItemActionRequest(int32_t storageId, int32_t slotIndex, std::string item, int32_t amount,
                                      uint8_t action, int32_t equipSlotId);
    void SendStorageUpgradeRequest(int32_t storageId);
    void SendStoragePinSlot(int32_t storageId, int32_t slotIndex, bool pinned);
    void SendStorageMoveRequest(int32_t storageId, int32_t fromIndex, int32_t toIndex);
    void SendStorageSortRequest(int32_t storageId);
    void SendStorageRenameRequest(int32_t storageId, std::string label);

    // Backpacks, each addressed by the slot that holds it.
    void SendBackpackOpenRequest(SlotType slotType, int32_t slotId);
    // `slotType` and `slotId` name the backpack, `fromSlotType` and `fromSlotId` the source of the
    // item. Both pairs have the same types, so exchanging them still compiles.
    void SendBackpackDepositRequest(SlotType slotType, int32_t slotId, SlotType fromSlotType, int32_t fromSlotId,
                                    std::string item, int32_t amount, int32_t toIndex);
    void SendBackpackWithdrawRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item,
                                     int32_t amount, int32_t toSlotId);
    void SendBackpackMoveRequest(SlotType slotType, int32_t slotId, int32_t fromIndex, int32_t toIndex);
    void SendBackpackDeleteRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item,
                                   int32_t amount);
    void SendBackpackSplitRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, int32_t amount);
    void SendBackpackEquipRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, int32_t equipSlotId,
                                  std::string item);
    void SendBackpackUseRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item);
    void SendBackpackBuildRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item, Vec2 pos,
                                  bool flipX);

    // Workbenches and recyclers.
    void SendWorkbenchSnapshotRequest();
    void SendWorkbenchUpgradeRequest(int32_t workbenchId);
    void SendRecyclerSnapshotRequest();
    void SendRecyclerUpgradeRequest(int32_t recyclerId);
    void SendRecyclerOpenRequest(int32_t recyclerId);
    // The destination is a `sectionIndex` with a `toFuel` flag, whereas the withdraw and move
    // requests below take an `area` and an index.
    void SendRecyclerDepositRequest(int32_t recyclerId, SlotType fromSlotType, int32_t fromSlotId, std::string item,
                                    int32_t amount, int32_t sectionIndex, bool toFuel);
    void SendRecyclerWithdrawRequest(int32_t recyclerId, int32_t area, int32_t slotIndex, std::string item,
                                     int32_t amount);
    void SendRecyclerMoveRequest(int32_t recyclerId, int32_t area, int32_t fromIndex, int32_t toIndex);

    // World objects and building.
    void SendBushSnapshotRequest();
    void SendBushHarvestRequest(int32_t bushId);
    void SendBonfireSnapshotRequest();
    void SendBonfireToggleRequest(int32_t bonfireId, bool turnOn, float minBurnIfOn);
    void SendBuildPickupRequest(BuildPickupKind kind, int32_t objectId);
    // Takes the same `kind` and `objectId` pair as `SendBuildPickupRequest`; the id goes together
    // with its kind.
    void SendBuildMoveRequest(BuildPickupKind kind, int32_t objectId, Vec2 pos);
    void SendClearOwnedBuildsRequest();
    void SendPlacedBuildCountsRequest();
    /// `None` asks for the current state.
    void SendHomeUpgradeRequest(HomeUpgradeKind kind);
    /// `duration` is the length of the local build timer, in seconds.
    void SendBuildActionRequest(float duration);
    void SendNpcSnapshotRequest();
    void SendNpcCompanionSnapshotRequest();
    void SendCorpseSnapshotRequest();
    void SendCorpseTakeLootRequest(int32_t corpseId, std::string item, int32_t amount);
    void SendMedicalCenterSnapshotRequest();
    void SendAllyNpcSnapshotRequest();
    void SendFenceSnapshotRequest();
    void SendFishingPondsRequest();
    void SendAmmoBoxOpen(SlotType slotType, int32_t slotId, int32_t ammoItemId);

    // Vehicles and companions.
    void SendBikeSnapshotRequest();
    void SendBikeSpawnRequest();
    // A direction given while disconnected or during demo playback is dropped, so a caller that
    // still wants it must send it again afterwards.
    void SendBikeInput(int32_t bikeId, Vec2 dir);
    void SendMountRequest(int32_t bikeId);
    void SendDismountRequest(int32_t bikeId);
    void SendPassengerMountRequest(int32_t bikeId);
    void SendPassengerDismountRequest(int32_t bikeId);
    void SendCompanionSpawnRequest();
    void SendCompanionLootFilterRequest();
    // The blocked items, the behavior mode and the follow distance travel together, so to change
    // one of them a caller has to pass the other two as well. `CompanionLootFilterState` reports
    // through `OnCompanionLootFilterState`.
    void SendCompanionLootFilterSet(std::vector<int32_t> blockedItemIds, uint8_t behaviorMode, int32_t followDistance);

    // Dungeons, PvP, defense and capture.
    void SendDungeonEnterRequest(int32_t dungeonId, int32_t floorId);
    void SendDungeonExitRequest();
    void SendDungeonRoomEnteredRequest(int32_t sessionId, std::string roomId);
    // `DungeonAdDoubleRewardResponse` comes as an event, so a subscriber must act on it; the
    // defense reply is handled by a shared route.
    void SendDungeonAdDoubleRewardRequest(int32_t sessionId);
    void SendDungeonChestOpenRequest(int32_t sessionId, std::string roomId);
    void SendDungeonChestTakeRequest(int32_t sessionId, std::string roomId, std::string itemName, int32_t amount);
    void SendDungeonProgressRequest();
    void SendPvpFind(PvpQueueMode mode);
    void SendPvpCancel();
    void SendPvpAccept(int32_t offerId);
    void SendPvpDecline(int32_t offerId);
    void SendPvpForfeit();
    void SendDefenseStartSolo(int32_t floor);
    void SendDefenseQueueEnter();
    void SendDefenseQueueCancel();
    void SendDefenseMatchAccept(int32_t offerId);
    void SendDefenseMatchDecline(int32_t offerId);
    void SendDefenseForfeit();
    void SendDefenseStartGroup();
    // On success the shared reply route shows twice the reward held by the death screen, not twice
    // this `amount`. The two agree only if the caller passes the death screen's own value.
    void SendDefenseDoubleRewardRequest(int32_t amount);
    void SendDefenseStartHome();
    void SendDefenseSkipWait();
    void SendCaptureModeStart();
    void SendCapturePointCollect(int32_t pointId);

protected:
    // Protected and not virtual: outside code cannot delete a client through a `RequestSenders`
    // pointer, so such a pointer only borrows the client. Deletion has to go through the derived
    // type.
    ~RequestSenders() = default;
};

}  // namespace cinder
