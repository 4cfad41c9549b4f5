/*
 * Builds the client's requests for storages, backpacks, workbenches and recyclers. Storages and
 * recyclers are addressed by their own id, while a backpack is addressed by the slot type and slot
 * id it is reached through. Snapshot requests carry only a MessageId, and the other methods copy
 * their arguments into a message struct, moving strings and vectors. Two message types serve two
 * methods each: storage deposit covers one item or everything, and backpack use covers plain use
 * and building. In those cases the fields that are set or left at their defaults carry the
 * difference, so they must be changed together.
 */
#include <utility>

#include "client/net/request_senders.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {

void RequestSenders::SendStorageSnapshotRequest() {
    SendPacket(MessageId::StorageSnapshotRequestMsg);
}

void RequestSenders::SendStorageCraftTotalsRequest() {
    SendPacket(MessageId::StorageCraftTotalsRequestMsg);
}

void RequestSenders::SendStorageOpenRequest(int32_t storageId) {
    Send(StorageOpenRequestMsg{.storageId = storageId});
}

// Deposits from one named source slot. The excludeSlots field of the message is left at its
// default, since it matters to the deposit-all form that shares this type. Amount and toSlotIndex
// are forwarded as given, including negative values.
void RequestSenders::SendStorageDepositRequest(int32_t storageId, SlotType fromSlotType, int32_t fromSlotId,
                                               std::string item, int32_t amount, int32_t toSlotIndex) {
    Send(StorageDepositRequestMsg{.storageId = storageId,
                                  .fromSlotType = fromSlotType,
                                  .fromSlotId = fromSlotId,
                                  .item = std::move(item),
                                  .amount = amount,
                                  .toSlotIndex = toSlotIndex});
}

void RequestSenders::SendStorageDepositAllRequest(int32_t storageId, std::vector<int32_t> excludeSlots) {
    // Reuses the single-item deposit message. The source type is fixed to Inventory, and -1 stands
    // in for both the source slot and the target index because no single slot is meant. Item and
    // amount are not set and keep their defaults. With excludeSlots {2, 5}, for example, the
    // message holds fromSlotId -1, toSlotIndex -1 and that list.
    Send(StorageDepositRequestMsg{.storageId = storageId,
                                  .fromSlotType = SlotType::Inventory,
                                  .fromSlotId = -1,
                                  .toSlotIndex = -1,
                                  .excludeSlots = std::move(excludeSlots)});
}

// Sends the item name along with the slot index, so the request states both where to take from and
// what the caller expects to find there. The same pairing recurs in the backpack and recycler
// withdrawals.
void RequestSenders::SendStorageWithdrawRequest(int32_t storageId, int32_t storageSlotIndex, std::string item,
                                                int32_t amount) {
    Send(StorageWithdrawRequestMsg{
        .storageId = storageId, .storageSlotIndex = storageSlotIndex, .item = std::move(item), .amount = amount});
}

// One message covers several actions, chosen by the raw action byte. The equipSlotId is sent for
// each of them, so callers have to supply a value even when the action has no equip slot.
void RequestSenders::SendStorageItemActionRequest(int32_t storageId, int32_t slotIndex, std::string item,
                                                  int32_t amount, uint8_t action, int32_t equipSlotId) {
    Send(StorageItemActionRequestMsg{.storageId = storageId,
                                     .slotIndex = slotIndex,
                                     .item = std::move(item),
                                     .amount = amount,
                                     .action = action,
                                     .equipSlotId = equipSlotId});
}

void RequestSenders::SendStorageUpgradeRequest(int32_t storageId) {
    Send(StorageUpgradeRequestMsg{.storageId = storageId});
}

void RequestSenders::SendStoragePinSlot(int32_t storageId, int32_t slotIndex, bool pinned) {
    Send(StoragePinSlotRequestMsg{.storageId = storageId, .slotIndex = slotIndex, .pinned = pinned});
}

// Both indices refer to the same storageId; the message has no second container, so this cannot
// express a move between storages.
void RequestSenders::SendStorageMoveRequest(int32_t storageId, int32_t fromIndex, int32_t toIndex) {
    Send(StorageMoveRequestMsg{.storageId = storageId, .fromIndex = fromIndex, .toIndex = toIndex});
}

void RequestSenders::SendStorageSortRequest(int32_t storageId) {
    Send(StorageSortRequestMsg{.storageId = storageId});
}

void RequestSenders::SendStorageRenameRequest(int32_t storageId, std::string label) {
    Send(StorageRenameRequestMsg{.storageId = storageId, .label = std::move(label)});
}

// The pair of slot type and slot id is the only handle on the backpack. A caller that keeps the
// pair must refresh it if the backpack changes slots, or later requests will point at the old
// place.
void RequestSenders::SendBackpackOpenRequest(SlotType slotType, int32_t slotId) {
    Send(BackpackOpenRequestMsg{.slotType = slotType, .slotId = slotId});
}

// Two slot pairs appear here: slotType and slotId locate the backpack, while fromSlotType and
// fromSlotId locate the item being put in. The parameter types match, so swapping the pairs
// compiles without a warning.
void RequestSenders::SendBackpackDepositRequest(SlotType slotType, int32_t slotId, SlotType fromSlotType,
                                                int32_t fromSlotId, std::string item, int32_t amount, int32_t toIndex) {
    Send(BackpackDepositRequestMsg{.slotType = slotType,
                                   .slotId = slotId,
                                   .fromSlotType = fromSlotType,
                                   .fromSlotId = fromSlotId,
                                   .item = std::move(item),
                                   .amount = amount,
                                   .toIndex = toIndex});
}

// Unlike the deposit, the other end is given by toSlotId alone, with no slot type for the
// destination.
void RequestSenders::SendBackpackWithdrawRequest(SlotType slotType, int32_t slotId, int32_t contentIndex,
                                                 std::string item, int32_t amount, int32_t toSlotId) {
    Send(BackpackWithdrawRequestMsg{.slotType = slotType,
                                    .slotId = slotId,
                                    .contentIndex = contentIndex,
                                    .item = std::move(item),
                                    .amount = amount,
                                    .toSlotId = toSlotId});
}

void RequestSenders::SendBackpackMoveRequest(SlotType slotType, int32_t slotId, int32_t fromIndex, int32_t toIndex) {
    Send(BackpackMoveRequestMsg{.slotType = slotType, .slotId = slotId, .fromIndex = fromIndex, .toIndex = toIndex});
}

void RequestSenders::SendBackpackDeleteRequest(SlotType slotType, int32_t slotId, int32_t contentIndex,
                                               std::string item, int32_t amount) {
    Send(BackpackDeleteRequestMsg{.slotType = slotType,
                                  .slotId = slotId,
                                  .contentIndex = contentIndex,
                                  .item = std::move(item),
                                  .amount = amount});
}

// Only the content index identifies the stack here; unlike delete or withdraw, no item name goes
// with it.
void RequestSenders::SendBackpackSplitRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, int32_t amount) {
    Send(BackpackSplitRequestMsg{
        .slotType = slotType, .slotId = slotId, .contentIndex = contentIndex, .amount = amount});
}

// The equip slot comes before the item name, whereas most neighbouring methods put the item
// straight after contentIndex.
void RequestSenders::SendBackpackEquipRequest(SlotType slotType, int32_t slotId, int32_t contentIndex,
                                              int32_t equipSlotId, std::string item) {
    Send(BackpackEquipRequestMsg{.slotType = slotType,
                                 .slotId = slotId,
                                 .contentIndex = contentIndex,
                                 .equipSlotId = equipSlotId,
                                 .item = std::move(item)});
}

void RequestSenders::SendBackpackUseRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item) {
    // Leaves isBuild, the position and flipX unset, so they keep the defaults declared by the
    // message. SendBackpackBuildRequest fills those same fields for placement.
    Send(BackpackUseRequestMsg{
        .slotType = slotType, .slotId = slotId, .contentIndex = contentIndex, .item = std::move(item)});
}

void RequestSenders::SendBackpackBuildRequest(SlotType slotType, int32_t slotId, int32_t contentIndex, std::string item,
                                              Vec2 pos, bool flipX) {
    // Sends a use message with isBuild set, which is what marks it as placement instead of plain
    // use. The vector is split into separate fields: a pos of (3, 4) becomes posX 3 and posY 4. No
    // rounding or bounds check is applied to the position.
    Send(BackpackUseRequestMsg{.slotType = slotType,
                               .slotId = slotId,
                               .contentIndex = contentIndex,
                               .item = std::move(item),
                               .isBuild = true,
                               .posX = pos.x,
                               .posY = pos.y,
                               .flipX = flipX});
}

void RequestSenders::SendWorkbenchSnapshotRequest() {
    SendPacket(MessageId::WorkbenchSnapshotRequestMsg);
}

void RequestSenders::SendWorkbenchUpgradeRequest(int32_t workbenchId) {
    Send(WorkbenchUpgradeRequestMsg{.workbenchId = workbenchId});
}

void RequestSenders::SendRecyclerSnapshotRequest() {
    SendPacket(MessageId::RecyclerSnapshotRequestMsg);
}

void RequestSenders::SendRecyclerUpgradeRequest(int32_t recyclerId) {
    Send(RecyclerUpgradeRequestMsg{.recyclerId = recyclerId});
}

void RequestSenders::SendRecyclerOpenRequest(int32_t recyclerId) {
    Send(RecyclerOpenRequestMsg{.recyclerId = recyclerId});
}

// Both sectionIndex and toFuel are always sent, so a caller depositing fuel still passes a section
// index.
void RequestSenders::SendRecyclerDepositRequest(int32_t recyclerId, SlotType fromSlotType, int32_t fromSlotId,
                                                std::string item, int32_t amount, int32_t sectionIndex, bool toFuel) {
    Send(RecyclerDepositRequestMsg{.recyclerId = recyclerId,
                                   .fromSlotType = fromSlotType,
                                   .fromSlotId = fromSlotId,
                                   .item = std::move(item),
                                   .amount = amount,
                                   .sectionIndex = sectionIndex,
                                   .toFuel = toFuel});
}

// A slot index has meaning only together with its area, so the two must come from the same part of
// the recycler.
void RequestSenders::SendRecyclerWithdrawRequest(int32_t recyclerId, int32_t area, int32_t slotIndex, std::string item,
                                                 int32_t amount) {
    Send(RecyclerWithdrawRequestMsg{
        .recyclerId = recyclerId, .area = area, .slotIndex = slotIndex, .item = std::move(item), .amount = amount});
}

// A single area applies to both indices, so a move stays inside one area.
void RequestSenders::SendRecyclerMoveRequest(int32_t recyclerId, int32_t area, int32_t fromIndex, int32_t toIndex) {
    Send(RecyclerMoveRequestMsg{.recyclerId = recyclerId, .area = area, .fromIndex = fromIndex, .toIndex = toIndex});
}

}  // namespace cinder
