/*
 * Instantiates the codecs of the storage messages and holds the one rule for when a slot counts as
 * empty.
 */
#include "shared/protocol/messages/items/storage.h"

#include "base/text.h"
#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

bool IsEmpty(const StorageSlot& slot) {
    // Either condition is enough. A named item with amount 0 or less is empty, and so is a blank
    // name with amount 5. Code that clears a slot can therefore reset just one of the two fields.
    return IsBlank(slot.item) || slot.amount < 1;
}

template struct Codec<StorageSnapshotRequestMsg>;
template struct Codec<StorageFullSnapshotMsg>;
template struct Codec<StorageSpawnMsg>;
template struct Codec<StorageDespawnMsg>;
template struct Codec<StorageOpenRequestMsg>;
template struct Codec<StorageContentsMsg>;
template struct Codec<StorageDepositRequestMsg>;
template struct Codec<StorageWithdrawRequestMsg>;
template struct Codec<StorageActionResponseMsg>;
template struct Codec<StorageUpgradeRequestMsg>;
template struct Codec<StorageUpgradeResponseMsg>;
template struct Codec<StorageMoveRequestMsg>;
template struct Codec<StorageSortRequestMsg>;
template struct Codec<StorageItemActionRequestMsg>;
template struct Codec<StorageCraftTotalsRequestMsg>;
template struct Codec<StorageCraftTotalsMsg>;
template struct Codec<StorageRenameRequestMsg>;
template struct Codec<StorageLabelsMsg>;
template struct Codec<StoragePinSlotRequestMsg>;

}  // namespace cinder
