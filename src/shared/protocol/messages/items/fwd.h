// Declares the records of the items messages, for headers that only pass them on.

#pragma once

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// Structures that these messages and their JSON texts hold.
struct CorpseState;
struct InventorySlotDto;
struct PlayerGraveState;
struct StorageSlot;
struct StorageState;

// clang-format off
/// Declares, and lists, the items message records under the header that defines them.
using ItemMessages = MessageList<
    // backpack.h
    struct BackpackOpenRequestMsg,
    struct BackpackContentsMsg,
    struct BackpackDepositRequestMsg,
    struct BackpackWithdrawRequestMsg,
    struct BackpackMoveRequestMsg,
    struct BackpackActionResponseMsg,
    struct BackpackDeleteRequestMsg,
    struct BackpackSplitRequestMsg,
    struct BackpackEquipRequestMsg,
    struct BackpackUseRequestMsg,

    // corpse.h
    struct CorpseSnapshotRequestMsg,
    struct CorpseTakeLootRequestMsg,
    struct CorpseFullSnapshotMsg,
    struct CorpseDeltaMsg,
    struct CorpseTakeLootResponseMsg,
    struct CorpseLootStartedMsg,
    struct CorpseLootFinishedMsg,
    struct PlayerGravesMsg,

    // inventory.h
    struct InventoryUseItemRequest,
    struct InventoryMoveItemRequest,
    struct InventorySortRequest,
    struct InventoryRemoveFromSlotRequest,
    struct InventorySplitStackRequest,
    struct InventoryDischargeWeaponRequest,
    struct InventorySlotStateMessage,
    struct InventoryFullStateMessage,
    struct InventoryUpgradeItemRequest,
    struct WeaponAmmoDeltaMsg,
    struct UpgradePityRequestMsg,
    struct UpgradePityStateMsg,
    struct ExplosiveUseRequestMsg,
    struct ExplosiveStateMsg,
    struct EquipmentPaintRequest,
    struct EquipmentPaintResponse,
    struct ConsumableCooldownStateMsg,

    // storage.h
    struct StorageSnapshotRequestMsg,
    struct StorageFullSnapshotMsg,
    struct StorageSpawnMsg,
    struct StorageDespawnMsg,
    struct StorageOpenRequestMsg,
    struct StorageContentsMsg,
    struct StorageDepositRequestMsg,
    struct StorageWithdrawRequestMsg,
    struct StorageActionResponseMsg,
    struct StorageUpgradeRequestMsg,
    struct StorageUpgradeResponseMsg,
    struct StorageMoveRequestMsg,
    struct StorageSortRequestMsg,
    struct StorageItemActionRequestMsg,
    struct StorageCraftTotalsRequestMsg,
    struct StorageCraftTotalsMsg,
    struct StorageRenameRequestMsg,
    struct StorageLabelsMsg,
    struct StoragePinSlotRequestMsg>;
// clang-format on

}  // namespace cinder
