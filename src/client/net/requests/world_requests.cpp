/*
 * Turns calls from the client's game code into messages about the world around the player: bushes,
 * bonfires, placed builds, NPCs, corpses, bikes and companions. A request without arguments goes
 * out as a bare id through SendPacket or as an empty struct through Send; the others put their
 * arguments into a message struct. The methods return nothing, so a caller gets no outcome from
 * the call itself. Only the dismount request looks beyond its arguments, at the local player.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "shared/protocol/messages/world/bike.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {

void RequestSenders::SendBushSnapshotRequest() {
    SendPacket(MessageId::BushSnapshotRequest);
}

void RequestSenders::SendBushHarvestRequest(int32_t bushId) {
    Send(BushHarvestRequestMsg{.bushId = bushId});
}

void RequestSenders::SendBonfireSnapshotRequest() {
    SendPacket(MessageId::BonfireSnapshotRequest);
}

// The burn value is sent as given even when turnOn is false, so a caller that turns a bonfire off
// still fills the field.
void RequestSenders::SendBonfireToggleRequest(int32_t bonfireId, bool turnOn, float minBurnIfOn) {
    Send(BonfireToggleRequestMsg{.bonfireId = bonfireId, .turnOn = turnOn, .minBurnIfOn = minBurnIfOn});
}

void RequestSenders::SendBuildPickupRequest(BuildPickupKind kind, int32_t objectId) {
    Send(BuildPickupRequestMsg{.kind = kind, .objectId = objectId});
}

// The kind and the id name the build together, as they do for a pickup. The position is split into
// two fields: Vec2(3, 4) goes out as x = 3 and y = 4.
void RequestSenders::SendBuildMoveRequest(BuildPickupKind kind, int32_t objectId, Vec2 pos) {
    Send(BuildMoveRequestMsg{.kind = kind, .objectId = objectId, .x = pos.x, .y = pos.y});
}

void RequestSenders::SendClearOwnedBuildsRequest() {
    Send(ClearOwnedBuildsRequestMsg{});
}

void RequestSenders::SendPlacedBuildCountsRequest() {
    Send(PlacedBuildCountsRequestMsg{});
}

void RequestSenders::SendHomeUpgradeRequest(HomeUpgradeKind kind) {
    Send(HomeUpgradeRequestMsg{.kind = kind});
}

void RequestSenders::SendBuildActionRequest(float duration) {
    Send(BuildActionRequestMsg{.duration = duration});
}

void RequestSenders::SendNpcSnapshotRequest() {
    Send(NpcSnapshotRequestMsg{});
}

void RequestSenders::SendNpcCompanionSnapshotRequest() {
    Send(NpcCompanionSnapshotRequestMsg{});
}

void RequestSenders::SendCorpseSnapshotRequest() {
    SendPacket(MessageId::CorpseSnapshotRequest);
}

// The item name is taken by value and moved into the message, so a caller that passes a temporary
// string causes no copy here.
void RequestSenders::SendCorpseTakeLootRequest(int32_t corpseId, std::string item, int32_t amount) {
    Send(CorpseTakeLootRequestMsg{.corpseId = corpseId, .item = std::move(item), .amount = amount});
}

void RequestSenders::SendMedicalCenterSnapshotRequest() {
    SendPacket(MessageId::MedicalCenterSnapshotRequest);
}

void RequestSenders::SendAllyNpcSnapshotRequest() {
    Send(AllyNpcSnapshotRequestMsg{});
}

// The request goes out under the id of the snapshot message, not under a request id of its own.
void RequestSenders::SendFenceSnapshotRequest() {
    SendPacket(MessageId::FenceFullSnapshotMsg);
}

void RequestSenders::SendFishingPondsRequest() {
    Send(FishingPondsRequestMsg{});
}

void RequestSenders::SendAmmoBoxOpen(SlotType slotType, int32_t slotId, int32_t ammoItemId) {
    Send(AmmoBoxOpenRequestMsg{.slotType = slotType, .slotId = slotId, .ammoItemId = ammoItemId});
}

// Bikes are asked for as fences are, by the id of their full snapshot.
void RequestSenders::SendBikeSnapshotRequest() {
    SendPacket(MessageId::BikeFullSnapshotMsg);
}

void RequestSenders::SendBikeSpawnRequest() {
    Send(BikeSpawnRequestMsg{});
}

// The direction is passed on as it comes, neither normalised nor clamped at this point.
void RequestSenders::SendBikeInput(int32_t bikeId, Vec2 dir) {
    Send(BikeInputMessage{.bikeId = bikeId, .direction = dir});
}

void RequestSenders::SendMountRequest(int32_t bikeId) {
    Send(MountRequestMessage{.bikeId = bikeId});
}

void RequestSenders::SendDismountRequest(int32_t bikeId) {
    const Object* player = Service<PlayersOutlet>().LocalPlayer();
    // Without a local player the message carries x = 0 and y = 0 with hasPos false. The flag alone
    // tells this from a player who really stands at (0, 0), so the coordinates must not be read
    // without it.
    const Vec2 position = player ? player->Position2D() : Vec2(0);
    Send(DismountRequestMessage{.bikeId = bikeId, .x = position.x, .y = position.y, .hasPos = player != nullptr});
}

void RequestSenders::SendPassengerMountRequest(int32_t bikeId) {
    Send(PassengerMountRequestMsg{.bikeId = bikeId});
}

void RequestSenders::SendPassengerDismountRequest(int32_t bikeId) {
    Send(PassengerDismountRequestMsg{.bikeId = bikeId});
}

void RequestSenders::SendCompanionSpawnRequest() {
    Send(CompanionSpawnRequestMsg{});
}

void RequestSenders::SendCompanionLootFilterRequest() {
    SendPacket(MessageId::CompanionLootFilterRequest);
}

// The three settings travel in one message, so changing one of them sends the other two as well.
void RequestSenders::SendCompanionLootFilterSet(std::vector<int32_t> blockedItemIds, uint8_t behaviorMode,
                                                int32_t followDistance) {
    Send(CompanionLootFilterSetMsg{
        .blockedItemIds = std::move(blockedItemIds), .behaviorMode = behaviorMode, .followDistance = followDistance});
}

}  // namespace cinder
