// How items move between the inventory, the warehouse and the equipment: taps, the exchange of two slots, and the
// searches for a slot to move to.

#include <limits>

#include "base/log.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {
namespace {

// The {0} is filled in by NotifyLockedWarehouseSlotId. The text goes through fmt::runtime, so the
// compiler does not check its placeholders, and one without a matching argument would throw when
// the notice is formatted.
constexpr std::string_view kLockedWarehouseSlot = "Ячейка закрыта. Требуется репутация {0} уровня в этом регионе.";
// A position in slotsAmynitions, not a slotId. It has to follow the order of that list, because
// FindBestEquipmentTarget indexes with it directly.
constexpr int kFirstQuickSlot = 5;

// The item and the isEmpty flag must agree before a slot counts as full. A null slot reads as
// holding nothing, so callers may pass one unchecked.
bool HoldsItem(const SlotCanvas* slot) {
    return slot && slot->item() && !slot->isEmpty;
}

// The clothType read here belongs to the slot and says what it takes. The clothType of an item
// lies in its ItemDef and is compared separately.
bool IsQuickSlot(const SlotCanvas* slot) {
    return slot && slot->slotType == SlotType::Equipment && slot->clothType == ClothTypeOnline::Slot_fast;
}

bool FitsQuickSlot(const ItemDef& def) {
    return InventoryUI::IsUsableItemType(def.itemType) || ExplosiveRules::IsExplosiveType(def.itemType);
}

// Goes by the kind of the item, not of the slot, so a weapon counts wherever it lies.
bool HoldsWeapon(const SlotCanvas* slot) {
    return slot && slot->item() && slot->item()->itemInfo.clothType == ClothTypeOnline::Weapon;
}

}  // namespace

void InventoryUI::Notify(const NoticeText& text) {
    Service<NotificationOutlet>().ShowNotification(text);
}

// Without a registry nobody counts as reloading, so the weapon checks built on this let the move
// through.
bool InventoryUI::IsLocalPlayerReloading() {
    const auto& registry = PlayerClientRegistry::Instance;
    return registry && registry->perezaradka;
}

// Only warehouse slots can be locked this way. The slot type is compared first, so bag and
// equipment slots never reach the progression service, and null counts as unlocked.
bool InventoryUI::IsLockedWarehouseSlot(const SlotCanvas* candidate) {
    return candidate && candidate->slotType == SlotType::Sklad &&
           !Service<ProgressionOutlet>().IsWarehouseSlotUnlocked(candidate->slotId);
}

void InventoryUI::NotifyLockedWarehouseSlot(const SlotCanvas* candidate) {
    if (candidate) NotifyLockedWarehouseSlotId(candidate->slotId);
}

// The level depends on the position within a region, not on the whole id, hence the remainder. If
// a region had 100 slots, id 230 would ask for the level of position 30. The absolute value keeps
// the remainder from going negative.
void InventoryUI::NotifyLockedWarehouseSlotId(int slotId) {
    const int level =
        Service<ProgressionOutlet>().RequiredWarehouseReputationLevel(std::abs(slotId) % WarehouseSlotsPerRegion);
    Notify(fmt::format(fmt::runtime(kLockedWarehouseSlot), level));
}

// Decides what may be used from the bag and, through FitsQuickSlot, what may lie in a quick slot.
// A new usable kind has to be listed here, or it falls to the default and passes only if it is an
// explosive.
bool InventoryUI::IsUsableItemType(ItemTypeOnline type) {
    using enum ItemTypeOnline;
    switch (type) {
        case Food:
        case Medicine:
        case Other:
        case Backpack:
        case Turret:
        case MedicalСenter:
        case Bonfire:
        case RepairKit:
        case Fence:
        case RenameToken:
        case SkillReset:
        case StoragePrivate:
        case StoragePublic:
        case Workbench:
        case Recycler:
        case VipToken:
        case CaseToken:
        case ExperienceBook:
        case Energetic:
        case DefenseTicket:
        case ExperienceScroll:
        case CombatStim:
        case LootBag:
        case BattlePassToken:
        case AmmoBox:
        case Decor:
        case EmoteToken: return true;
        // A kind that this client does not know, from newer definitions, is not used from the bag.
        default: return ExplosiveRules::IsExplosiveType(type);
    }
}

bool InventoryUI::IsTransportSlotLockedLocal(const SlotCanvas* candidate) {
    return candidate && IsTransportSlotLockedLocal(candidate->slotType, candidate->slotId);
}

// The transport slot is locked only while the local player is mounted and is not a passenger. A
// passenger may still change the transport in the own slot.
bool InventoryUI::IsTransportSlotLockedLocal(SlotType type, int slotId) {
    if (type != SlotType::Equipment || slotId != TransportEquipSlotId) return false;
    const auto& vehicles = Service<VehicleOutlet>();
    return vehicles.IsLocalPlayerMounted() && !vehicles.IsPassenger();
}

void InventoryUI::NotifyTransportSlotLocked() {
    Notify(NoticeText::Of("inventory.no_swap_transport"));
}

// True means refused, and the player has already been told, so the caller only has to return. A
// null item or a target that is no quick slot is not refused. To be accepted, the item must both
// be made for Slot_fast and be of a usable or explosive kind.
bool InventoryUI::RefusesForQuickSlot(const SlotCanvas* target, const ItemDef* item) {
    if (!item || !IsQuickSlot(target)) return false;
    if (item->clothType == ClothTypeOnline::Slot_fast && FitsQuickSlot(*item)) return false;
    Notify(NoticeText::Of("inventory.no_quick_slot"));
    Log::Info("Нельзя положить неиспользуемый предмет в быстрый слот");
    return true;
}

void InventoryUI::ApplyItemZamok(SlotCanvas* target) {
    if (!target) return;
    // An empty slot has both flags cleared, so no mark of the previous item stays on it.
    if (!HoldsItem(target)) return target->SetZamok(false, false);
    const ItemDef& def = target->item()->itemInfo;
    // The first flag is set for either reason, the second only for craft and barter items. An item
    // with just def.block set gives true and false.
    target->SetZamok(def.isCraftBarter || def.block, def.isCraftBarter);
}

void InventoryUI::HandleSlotPointerUp(SlotCanvas* tapped, const PointerEvent& event) {
    if (!tapped) return;
    UpdatePointerDown(tapped);
    const double now = event.time;
    // Also true after a finished double tap, which leaves _lastTappedSlot null, so the next tap
    // counts as a first one.
    if (tapped != _lastTappedSlot) {
        _lastTappedSlot = tapped;
        _lastSlotTapTime = now;
        return;
    }
    const double previous = _lastSlotTapTime;
    _lastSlotTapTime = now;
    if (now - previous <= DoubleTapThreshold) {
        // The selection is dropped only when the transfer was handled. After a refusal the slot
        // stays selected and its item card stays in view.
        if (TryQuickTransfer(tapped)) ClearSelectedSlotAndInfo();
        // A third tap starts over.
        _lastTappedSlot = nullptr;
        _lastSlotTapTime = 0;
    }
}

// Common gate for taps, quick equip and shop moves. The destination comes first and the source
// second. The checks run before anything is changed, so a refused exchange leaves both slots as
// they were and sends nothing.
void InventoryUI::ExchangeSlotData(SlotCanvas* newSlot, SlotCanvas* oldSlot) {
    if (!IsManagedSlot(newSlot) || !IsManagedSlot(oldSlot)) {
        Log::Warning("[InventoryUI] Ignore drag between unmanaged slots. Corpse loot must use CorpseTakeLootRequest.");
        return;
    }
    if (IsLockedWarehouseSlot(newSlot) || IsLockedWarehouseSlot(oldSlot)) {
        // When both slots are locked, the notice speaks of the source.
        return NotifyLockedWarehouseSlot(IsLockedWarehouseSlot(oldSlot) ? oldSlot : newSlot);
    }
    // Only the item on its way into newSlot is tested here. An empty source has nothing to test,
    // and its item must not be dereferenced.
    if (oldSlot->item() && RefusesForQuickSlot(newSlot, &oldSlot->item()->itemInfo)) return;
    if (IsTransportSlotLockedLocal(newSlot) || IsTransportSlotLockedLocal(oldSlot)) return NotifyTransportSlotLocked();

    // TryStackOnto returns false only before it has touched either slot, so the swap starts from
    // unchanged data.
    if (!TryStackOnto(*newSlot, *oldSlot)) SwapSlots(*newSlot, *oldSlot);
}

// Moves as much of the source as the target has room for. With a maximum of 30, a target of 25 and
// a source of 10, the room is 5: the target ends at 30 and the source keeps 5. A source of 3 would
// be used up and its slot cleared.
bool InventoryUI::TryStackOnto(SlotCanvas& target, SlotCanvas& source) {
    // The upgrade level has to match as well, since a merged stack carries a single level.
    if (!target.item() || !source.item() || target.item()->ItemKey() != source.item()->ItemKey() ||
        target.upgradeLevel != source.upgradeLevel) {
        return false;
    }
    // A maximum of zero or less counts as one. A full or overfull target gives a room of zero or
    // below, and the false that follows makes ExchangeSlotData swap the two stacks instead.
    const int room = std::max(1, target.item()->itemInfo.maximumAmount) - target.slotAmount;
    const int moved = std::min(room, source.slotAmount);
    if (moved <= 0) return false;

    // Asked before the slots change. The selection later goes to the target if the source was used
    // up, and otherwise back to the source.
    const bool sourceWasSelected = slot == &source;
    target.slotAmount += moved;
    target.SetAmountText(std::to_string(target.slotAmount));
    source.slotAmount -= moved;
    // The request names the two slots and sets the stack flag, but carries no amount.
    SendRequest(source.slotType, target.slotType, source.slotId, target.slotId, true);
    if (source.slotAmount < 1) {
        ClearSlot(&source);
        if (sourceWasSelected) UpdatePointerDown(&target);
    } else {
        source.SetAmountText(std::to_string(source.slotAmount));
        if (sourceWasSelected) UpdatePointerDown(&source);
    }
    RefreshPowerInventoryText();
    return true;
}

// Exchanges the contents of two slots on screen at once and then sends the request, without
// waiting for an answer. The slots themselves keep their slotId, slotType and clothType; only what
// lies in them changes places. It also serves a plain move, where one side is empty.
void InventoryUI::SwapSlots(SlotCanvas& target, SlotCanvas& source) {
    const bool sourceWasSelected = slot == &source;
    // Taken before the swap, while the image still shows the source's own item. It becomes the
    // icon of the target.
    const Asset<Sprite> shownBySource = source.IconImage() ? source.IconImage()->GetSprite() : nullptr;
    // Both flags must be read before the swap, because afterwards isEmpty and the item already
    // describe what each slot has received.
    const bool sourceWasEmpty = source.isEmpty || !source.item();
    const bool targetWasEmpty = target.isEmpty || !target.item();
    std::swap(target.itemVizual, source.itemVizual);
    std::swap(target.slotAmount, source.slotAmount);
    if (!sourceWasEmpty) {
        // An empty slot's magazine is not shown, so the target keeps its own when the source was empty.
        std::swap(target.slotFmmunitionSafety, source.slotFmmunitionSafety);
        std::swap(target.typeBoezopas, source.typeBoezopas);
        std::swap(target.nameBoezopas, source.nameBoezopas);
        std::swap(target.ammoUnder, source.ammoUnder);
    }
    std::swap(target.bagPrice, source.bagPrice);
    std::swap(target.bagContents, source.bagContents);
    std::swap(target.bagIsOwn, source.bagIsOwn);
    std::swap(target.upgradeLevel, source.upgradeLevel);
    std::swap(target.isEmpty, source.isEmpty);
    // Called only when all the fields have changed places, so that neither slot is told of the
    // change while half of its data is still the old item's.
    target.OnItemChanged();
    source.OnItemChanged();

    // Redraws one slot after the swap. The flag tells whether the other side was empty, and so
    // whether this side now is. The empty case returns early because the rest dereferences the
    // item.
    const auto showReceived = [this](SlotCanvas& side, bool receivesEmpty, const Asset<Sprite>& sprite) {
        if (receivesEmpty) {
            SetEmptySlotIcon(&side);
            side.SetAmountText("");
            side.SetUpgradeLevel(0);
            return;
        }
        side.SetIcon(sprite);
        // The field was already swapped directly, so the same value is passed through the setter
        // to let the shown level follow.
        side.SetUpgradeLevel(side.upgradeLevel);
        // As the server's state of the slot will show it, so that nothing changes when that comes.
        side.SetAmountText(AmountTextFor(side.item()->itemInfo, side.slotAmount));
    };
    // The flags go crosswise: the target is empty now if the source was empty before, and the
    // other way round.
    showReceived(target, sourceWasEmpty, shownBySource);
    showReceived(source, targetWasEmpty, source.item() ? source.item()->icon.Get() : nullptr);
    // Has to come after the swap, since the lock marks are worked out from the item now in the
    // slot.
    ApplyItemZamok(&target);
    ApplyItemZamok(&source);

    // The selection follows the item to its new place.
    if (sourceWasSelected) UpdatePointerDown(&target);
    // Ids and types were not swapped, so they still name the places the item went from and to.
    SendRequest(source.slotType, target.slotType, source.slotId, target.slotId, false);
    RefreshPowerInventoryText();
}

// Last check before the wire. The lists are consulted only to find locked warehouse slots. An id
// outside its list gives null, which counts as unlocked, and the request is still sent with the id
// as given.
void InventoryUI::SendRequest(SlotType fromType, SlotType toType, int fromId, int toId, bool isStack) {
    const auto* fromSlots = GetSlotListByType(fromType);
    const auto* toSlots = GetSlotListByType(toType);
    const auto at = [](const std::vector<SlotCanvas*>* slots, int id) -> SlotCanvas* {
        // An id is used as a position in its list here. The signed size lets a negative id, such
        // as the -1 of the upgrade previews, fail the range test instead of wrapping around.
        return slots && id >= 0 && id < std::ssize(*slots) ? (*slots)[id] : nullptr;
    };
    SlotCanvas* from = at(fromSlots, fromId);
    SlotCanvas* to = at(toSlots, toId);
    if (IsLockedWarehouseSlot(from) || IsLockedWarehouseSlot(to)) {
        return NotifyLockedWarehouseSlot(IsLockedWarehouseSlot(from) ? from : to);
    }
    Send(MessageId::InventoryMoveItemRequest,
         InventoryMoveItemRequest{
             .fromType = fromType, .fromSlotId = fromId, .toType = toType, .toSlotId = toId, .isStack = isStack});
}

bool InventoryUI::IsSkladOpen() const {
    return panel_sclad && panel_sclad->IsActive();
}

// Chooses where a double tap sends an item, by what is open at the moment. True means the tap has
// been dealt with, not that an item has surely moved.
bool InventoryUI::TryQuickTransfer(SlotCanvas* source) {
    if (!source || !source->item() || source->SlotShop || source->isReloadingThisSlot) return false;
    auto& economy = Service<EconomyOutlet>();
    // A trade slot takes the tap even when the trade cannot be edited, so it never falls through
    // to the moves between bag and equipment.
    if (source->isTradeSlot) {
        if (economy.IsTradeEditing()) economy.OnDropFromTrade(source->tradeSlotIndex, std::nullopt, 0);
        return true;
    }
    switch (source->slotType) {
        case SlotType::Inventory:
            // The order sets the priority: storage panel, recycler, trade, warehouse, and
            // equipping only when none of them is open. The first that applies takes the tap, and
            // the later ones are not tried.
            if (StoragePanelUI* panel = StoragePanelUI::Instance.Get(); panel && panel->IsVisible()) {
                panel->OnDropFromInventory(source, -1);
                return true;
            }
            if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get(); panel && panel->IsVisible()) {
                panel->OnDropFromInventory(source, -1);
                return true;
            }
            if (economy.IsTradeEditing()) {
                economy.OnInventorySlotClicked(source->slotType, source->slotId);
                return true;
            }
            // With the warehouse open, a failed move ends here. The item is not equipped as a
            // second choice.
            if (IsSkladOpen()) return TryMoveToSlotType(source, SlotType::Sklad);
            return TryQuickEquip(source);
        case SlotType::Sklad: return IsSkladOpen() && TryMoveToSlotType(source, SlotType::Inventory);
        case SlotType::Equipment: return TryQuickUnequip(source, IsSkladOpen() ? SlotType::Sklad : SlotType::Inventory);
    }
    return false;
}

// True means that a slot was found and handed to ExchangeSlotData. That method returns nothing, so
// a refusal on its side is not seen here; MoveAll therefore compares the slot before and after.
bool InventoryUI::TryMoveToSlotType(SlotCanvas* source, SlotType target) {
    if (!source || !source->item()) return false;
    if (SlotCanvas* found = FindBestTransferTarget(target, source->item()->itemName, source->slotAmount)) {
        ExchangeSlotData(found, source);
        return true;
    }
    // Any target other than the bag gets the storage text.
    Notify(NoticeText::Of(target == SlotType::Inventory ? "inventory.no_space_inv" : "inventory.no_space_storage"));
    return false;
}

bool InventoryUI::TryQuickUnequip(SlotCanvas* source, SlotType target) {
    if (!source || !source->item() || source->slotType != SlotType::Equipment) return false;
    // A weapon must stay in place while the local player reloads.
    if (HoldsWeapon(source) && IsLocalPlayerReloading()) return false;
    return TryMoveToSlotType(source, target);
}

// Looks at the slot to be replaced, not at the incoming item: during a reload no item may push out
// a weapon.
bool InventoryUI::IsWeaponSwapBlocked(const SlotCanvas* target) const {
    return HoldsWeapon(target) && IsLocalPlayerReloading();
}

// Fails without a notice when there is no fitting slot or a reload is under way. Notices for the
// other refusals come from ExchangeSlotData.
bool InventoryUI::TryQuickEquip(SlotCanvas* source) {
    if (!source || !source->item()) return false;
    SlotCanvas* target = FindBestEquipmentTarget(source);
    if (!target || IsWeaponSwapBlocked(target)) return false;
    ExchangeSlotData(target, source);
    return true;
}

// Finds the equipment slot for an item by its clothType: the first free one, or else an occupied
// one, which the caller then swaps with. Callers that want no swap must check the result
// themselves, as CanEquipIntoFreeSlot does. Null means the item cannot be worn or no slot takes
// it.
SlotCanvas* InventoryUI::FindBestEquipmentTarget(const SlotCanvas* source) {
    if (!source || !source->item()) return nullptr;
    const ItemDef& def = source->item()->itemInfo;
    if (def.itemType == ItemTypeOnline::Boezopas || def.clothType == ClothTypeOnline::None) return nullptr;

    SlotCanvas* firstOccupied = nullptr;
    for (SlotCanvas* candidate : slotsAmynitions) {
        // A slot in the middle of its own reload is passed over, whether as a free slot or as one
        // to swap with.
        if (candidate->clothType != def.clothType || candidate->isReloadingThisSlot) continue;
        if (!candidate->item() || candidate->isEmpty) return candidate;
        if (!firstOccupied) firstOccupied = candidate;
    }
    // With every quick slot taken, the first one swaps.
    if (def.clothType == ClothTypeOnline::Slot_fast && kFirstQuickSlot < std::ssize(slotsAmynitions)) {
        return slotsAmynitions[kFirstQuickSlot];
    }
    // Reached when every slot passed over so far was either unfit or occupied; it is null if none
    // fitted.
    return firstOccupied;
}

// Makes up to three passes over the slots, with both bounds included: a stack that takes the whole
// amount, then an empty slot, then a stack with some room. Say a stack holds 30 and 10 are to
// move. A stack of 12 wins over an earlier one of 25; without it an empty slot is taken; without
// that the 25 takes 5, if partial moves are allowed.
SlotCanvas* InventoryUI::FindTransferTargetInRange(const std::vector<SlotCanvas*>& slots, std::string_view itemName,
                                                   int amount, int from, int to, bool allowPartial) {
    // Pinned slots and locked warehouse slots are never offered, so a quick transfer does not
    // disturb a slot the player has pinned.
    const auto eligible = [&](const SlotCanvas* candidate) {
        return candidate->slotId >= from && candidate->slotId <= to &&
               !SortLocks::IsSortLocked(candidate->slotType, candidate->slotId) && !IsLockedWarehouseSlot(candidate);
    };
    const auto sameItem = [&](const SlotCanvas* candidate) {
        return candidate->item() && !candidate->isEmpty && candidate->item()->itemName == itemName;
    };
    // Dereferences the item, so it may only be called after sameItem has succeeded. The order of
    // the conditions in the passes ensures that.
    const auto room = [](const SlotCanvas* candidate) {
        return candidate->item()->itemInfo.maximumAmount - candidate->slotAmount;
    };
    for (SlotCanvas* candidate : slots) {
        if (eligible(candidate) && sameItem(candidate) && room(candidate) >= amount) return candidate;
    }
    for (SlotCanvas* candidate : slots) {
        if (eligible(candidate) && (candidate->isEmpty || !candidate->item())) return candidate;
    }
    if (!allowPartial) return nullptr;
    for (SlotCanvas* candidate : slots) {
        if (eligible(candidate) && sameItem(candidate) && room(candidate) > 0) return candidate;
    }
    return nullptr;
}

// The bag and equipment are searched whole. The warehouse is searched on the current page first,
// so that the item lands where the player is looking, and only then from end to end.
SlotCanvas* InventoryUI::FindBestTransferTarget(SlotType type, std::string_view itemName, int amount) {
    constexpr int kEverySlot = std::numeric_limits<int>::max();
    switch (type) {
        case SlotType::Inventory:
        case SlotType::Equipment:
            return FindTransferTargetInRange(*GetSlotListByType(type), itemName, amount, 0, kEverySlot, true);
        case SlotType::Sklad: {
            const SkladPages* pages = SkladPages::Instance.Get();
            if (!pages) {
                Log::Warning("[SkladPages] Instance == null — перенос пойдёт в первый свободный слот склада!");
                return FindTransferTargetInRange(slots_sklad, itemName, amount, 0, kEverySlot, true);
            }
            const int start = pages->PageStartSlot();
            const int end = pages->PageEndSlot();
            // Partial merges are ruled out on the page. A free slot elsewhere in the warehouse is
            // thus preferred to splitting the stack over this page.
            SlotCanvas* found = FindTransferTargetInRange(slots_sklad, itemName, amount, start, end, false);
            // The page is counted from one for the log: a start of 40 with 20 slots per page gives
            // 3. The lower bound of one avoids a division by zero.
            Log::Info("[SkladPages] Перенос '{}': страница {}, диапазон {}-{}, найден слот: {}", itemName,
                      start / std::max(1, pages->slotsPerPage) + 1, start, end,
                      found ? std::to_string(found->slotId) : std::string("нет"));
            return found ? found : FindTransferTargetInRange(slots_sklad, itemName, amount, 0, kEverySlot, true);
        }
    }
    return nullptr;
}

// Answers whether TryQuickEquip could go ahead, without a notice or a change. It uses the same
// target search and repeats the refusals of ExchangeSlotData, so a new refusal there belongs here
// too.
bool InventoryUI::CanEquipFromShop(SlotCanvas* source) {
    if (!IsManagedSlot(source) || !HoldsItem(source) || source->isReloadingThisSlot) return false;
    if (source->slotType == SlotType::Equipment || IsLockedWarehouseSlot(source)) return false;
    SlotCanvas* target = FindBestEquipmentTarget(source);
    if (!target || IsTransportSlotLockedLocal(target) || IsWeaponSwapBlocked(target)) return false;
    return !IsQuickSlot(target) || FitsQuickSlot(source->item()->itemInfo);
}

bool InventoryUI::TryEquipFromShop(SlotCanvas* source) {
    return CanEquipFromShop(source) && TryQuickEquip(source);
}

// Moves to the warehouse come only from the bag and take the first empty, unlocked slot in list
// order. They neither merge with a stack nor prefer the current page, unlike TryMoveToSlotType.
bool InventoryUI::TryMoveFromShop(SlotCanvas* source, SlotType target) {
    if (!IsManagedSlot(source) || !source->item() || source->isReloadingThisSlot || IsLockedWarehouseSlot(source)) {
        return false;
    }
    switch (target) {
        case SlotType::Sklad: {
            if (source->slotType != SlotType::Inventory) return false;
            for (SlotCanvas* candidate : slots_sklad) {
                if (candidate->isEmpty && !candidate->isReloadingThisSlot && !IsLockedWarehouseSlot(candidate)) {
                    ExchangeSlotData(candidate, source);
                    return true;
                }
            }
            Notify(NoticeText::Of("inventory.no_space_storage"));
            return false;
        }
        case SlotType::Inventory:
            return source->slotType == SlotType::Equipment ? TryQuickUnequip(source, SlotType::Inventory)
                                                           : TryMoveToSlotType(source, SlotType::Inventory);
        // Equipping has its own entry in TryEquipFromShop.
        case SlotType::Equipment: return false;
    }
    return false;
}

// An active backpack selection takes the button over. Otherwise the selected slot may lie in the
// bag or the warehouse, but not in the equipment or a shop.
void InventoryUI::OnEquipSelectedButton() {
    if (_bpSelActive) return TryBackpackEquipSelected();
    if (!slot || !slot->item() || slot->slotType == SlotType::Equipment || slot->SlotShop ||
        slot->isReloadingThisSlot) {
        return;
    }
    if (TryQuickEquip(slot)) ClearSelectedSlotAndInfo();
}

bool InventoryUI::CanEquipIntoFreeSlot(SlotCanvas* source) {
    if (!HoldsItem(source) || source->slotType != SlotType::Inventory || source->SlotShop ||
        source->isReloadingThisSlot || source->slot_armore) {
        return false;
    }
    const SlotCanvas* target = FindBestEquipmentTarget(source);
    // The search may return an occupied slot as a candidate for a swap, which is no free slot. As
    // the target is empty here, no weapon is pushed out and the reload needs no check.
    if (!target || HoldsItem(target) || IsTransportSlotLockedLocal(target)) return false;
    return !IsQuickSlot(target) || FitsQuickSlot(source->item()->itemInfo);
}

// Moves every unpinned stack of one list, repeating a stack while it shrinks. If 50 are to move
// and the chosen stack has room for 30, the first try leaves 20, and the loop looks for a place
// for those.
void InventoryUI::MoveAll(SlotType from, SlotType to) {
    if (!IsSkladOpen()) return;
    bool moved = false;
    for (SlotCanvas* each : *GetSlotListByType(from)) {
        if (SortLocks::IsSortLocked(from, each->slotId)) continue;
        while (HoldsItem(each)) {
            // Item and amount are noted before the move to tell a partial merge from all else. If
            // the item changed or the amount did not fall, as after a swap or a refused exchange,
            // the loop leaves the slot; without that a refused slot would be tried forever.
            const ItemAsset before = each->item();
            const int amount = each->slotAmount;
            // The first item that does not fit ends it all, and its notice has been shown.
            if (!TryMoveToSlotType(each, to)) return;
            moved = true;
            // A merge that took only part of the stack leaves the rest for another try.
            if (each->item() != before || each->slotAmount >= amount) break;
        }
    }
    if (moved) ClearSelectedSlotAndInfo();
}

void InventoryUI::TakeAllFromSklad() {
    MoveAll(SlotType::Sklad, SlotType::Inventory);
}

void InventoryUI::PutAllToSklad() {
    MoveAll(SlotType::Inventory, SlotType::Sklad);
}

}  // namespace cinder
