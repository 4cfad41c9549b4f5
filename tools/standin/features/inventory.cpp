// Each character's inventory, warehouse and equipment: a starting kit, and the moves, splits, removals, uses, sorts
// and unloads that the inventory window asks for. Every change is answered with the state of the slots it touched.

#include "shared/protocol/messages/items/inventory.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/emotes.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/radio_stations.h"
#include "tools/standin/features/turrets.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// SizeBelongings resizes to these counts, so lowering either one cuts off what lies in the slots
// beyond it, while raising it only adds empty slots at the end.
constexpr int kCarriedSlots = 36;
constexpr int kWarehouseSlotsPerRegion = 50;

}  // namespace

/// A blade spends a stroke of its magazine with each blow, as a gun spends a round, and is never reloaded here.
constexpr int32_t kBladeStrokes = 100000;

// Gives the kit on the first call for a character and returns the same lists afterwards, so one
// who has used everything up gets no second kit. The lists come back only as long as they were
// filled, which is why the handlers below call SizeBelongings before they look up a slot.
Belongings& BelongingsOf(Character& character) {
    auto& belongings = character.State<Belongings>();
    if (belongings.given) return belongings;
    belongings.given = true;
    // The bag holds what a newcomer plays with, cartridges for each of his guns among it, and leaves nine of its cells
    // free for what he finds; the rest of what there is to try waits on the first camp's shelf of the warehouse.
    belongings.inventory = {{"Автомат «Ветеран»", 1, 3, 30, "7.62x51мм"},
                            {"Топор", 1, 0, kBladeStrokes},
                            {"Нож", 1, 0, kBladeStrokes},
                            {"Граната", 2},
                            {"7.62x51мм", 120},
                            {"Рация", 1},
                            {"Аптечка", 3},
                            {"Бинт", 8},
                            {"Спирт", 3},
                            {"Тушёнка", 4},
                            {"Хлеб", 2},
                            {"Мясо", 5},
                            {"Рыба", 2},
                            {"Мухомор", 7},
                            {"Древесина", 24},
                            {"Шестерёнки", 11},
                            {"Канистра бензина", 1},
                            {"Фонарь", 1},
                            {"Модоген", 9},
                            {"Ключ от сундука", 1},
                            {"Противогаз", 1},
                            {"Пистолет ПМ", 1, 0, 8, "9x19мм"},
                            {"Бинт", 15},
                            {"Ящик с боеприпасами I", 2},
                            {"Краска: красная", 2},
                            {"9x19мм", 48},
                            {"12-калибр", 20}};
    belongings.sklad = {{"Краска: зелёная", 1}, {"Растворитель", 1}, {"Смена имени", 1},    {"Факел", 2},
                        {"Фальшфейер", 2},      {"Заряд C4", 2},     {"Детонатор", 1},      {"Мина", 2},
                        {"Энергетик", 2},       {"Свиток опыта", 1}, {"Мазь от ожогов", 1}, {"Книга", 2},
                        {"Забор", 8},           {"Костёр", 3},       {"Медпункт", 1},       {"Велосипед", 1},
                        {"Верстак", 1},         {"Станок декора", 1}};
    // Position matters here too: the three empty entries hold slots 8 to 10 open, so that the last
    // item lands in slot 11.
    belongings.equipment = {{"Ушанка", 1},
                            {"Куртка", 1},
                            {"Штаны", 1},
                            {"Берцы", 1},
                            {"АК-47", 1, 0, 30, "7.62x51мм"},
                            {"Бинт", 5},
                            {"Обрез", 1, 0, 2, "12-калибр"},
                            {"Тушёнка", 2},
                            {},
                            {},
                            {},
                            {"Волк", 1}};
    return belongings;
}

namespace {

// Handlers reach the belongings through here, so whichever request comes first gives the kit.
Belongings& Of(Peer& player) {
    return BelongingsOf(*player.character);
}

// An empty slot yields a record with its type and id alone, the other fields at their defaults.
// SendSlotState depends on this to report a slot that has just been emptied.
InventorySlotDto Record(SlotType type, int32_t id, const StoredSlot& slot) {
    if (slot.IsEmpty()) return {.slotType = type, .slotId = id};
    return {.slotType = type,
            .slotId = id,
            .itemName = slot.item,
            .amount = slot.amount,
            .ammoInWeapon = slot.rounds,
            .ammoName = slot.ammo,
            .upgradeLevel = slot.level,
            .bagContents = slot.metadata};
}

// Sends the three lists in one message. Empty slots are left out, which works because each record
// carries its own slot id and does not rely on its place in the list.
void SendAll(Peer& player) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    InventoryFullStateMessage state;
    const auto list = [](SlotType type, const std::vector<StoredSlot>& slots, std::vector<InventorySlotDto>& records) {
        for (int32_t id = 0; id < std::ssize(slots); ++id) {
            if (!slots[id].IsEmpty()) records.push_back(Record(type, id, slots[id]));
        }
    };
    list(SlotType::Inventory, belongings.inventory, state.inventory);
    list(SlotType::Sklad, belongings.sklad, state.sklad);
    list(SlotType::Equipment, belongings.equipment, state.equipment);
    player.Send(state);
}

}  // namespace

// Pads short lists with empty slots and trims longer ones. This has to come before a pointer to a
// slot is taken, since growing a vector can move its elements. Once the sizes are right, a further
// call changes nothing, so pointers held across GiveItems or GiveToPlayer, which size the lists
// again, stay valid.
void SizeBelongings(Belongings& belongings) {
    belongings.inventory.resize(kCarriedSlots);
    belongings.equipment.resize(kEquipmentSlots);
    belongings.sklad.resize(kWarehouseSlotsPerRegion * ReputationCatalog::Regions().size());
}

// Reads the slot as it is at the time of the call, so it belongs after the change. A type and id
// that name no slot send nothing.
void SendSlotState(Peer& player, SlotType type, int32_t id) {
    if (const StoredSlot* slot = Of(player).At(type, id)) {
        player.Send(InventorySlotStateMessage::Of(Record(type, id, *slot)));
    }
}

namespace {

// Either tops up the target stack or swaps the two slots whole, with rounds, ammunition and
// metadata. A move to an empty slot is a swap with nothing.
void Move(StandIn& server, Peer& player, const InventoryMoveItemRequest& move) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* from = belongings.At(move.fromType, move.fromSlotId);
    StoredSlot* to = belongings.At(move.toType, move.toSlotId);
    // Equal pointers mean a slot moved onto itself, which would otherwise add the stack to itself
    // and then take it away again.
    if (!from || !to || from == to || from->IsEmpty()) return;
    const bool sameStack = !to->IsEmpty() && to->item == from->item && to->level == from->level;
    if (move.isStack && sameStack) {
        // With a limit of 10, 5 moved onto 7 gives min(10 - 7, 5) = 3: the target holds 10 and 2
        // stay behind. Onto a full stack nothing moves, and the two are not swapped either.
        const int32_t moved = std::min(StackLimitOf(server, to->item) - to->amount, from->amount);
        if (moved > 0) {
            to->amount += moved;
            from->amount -= moved;
            if (from->amount < 1) *from = {};
        }
    } else {
        std::swap(*from, *to);
    }
    // Both slots are reported even if nothing moved.
    SendSlotState(player, move.fromType, move.fromSlotId);
    SendSlotState(player, move.toType, move.toSlotId);
    if (move.fromType == SlotType::Equipment || move.toType == SlotType::Equipment) SendAppearance(server, player);
}

// Puts part of a stack into the first empty slot of the same list.
void Split(Peer& player, const InventorySplitStackRequest& split) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* source = belongings.At(split.slotType, split.sourceSlotId);
    // The part must be smaller than the stack, so the source never ends up empty and a single
    // item, such as a gun, cannot be split. That is why the new stack needs only the item's name,
    // amount and level.
    if (!source || source->IsEmpty() || split.amountToMove < 1 || split.amountToMove >= source->amount) return;
    auto& list = *belongings.List(split.slotType);
    const auto free = std::ranges::find_if(list, &StoredSlot::IsEmpty);
    // Nothing has been taken from the source yet, so a full list leaves it as it was.
    if (free == list.end()) return player.Tell("Нет свободного места.");
    *free = {source->item, split.amountToMove, source->level};
    source->amount -= split.amountToMove;
    SendSlotState(player, split.slotType, split.sourceSlotId);
    SendSlotState(player, split.slotType, static_cast<int32_t>(free - list.begin()));
}

void Remove(Peer& player, const InventoryRemoveFromSlotRequest& removal) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* slot = belongings.At(removal.slotType, removal.slotId);
    if (!slot || slot->IsEmpty() || removal.amount < 1) return;
    // Asking for more than there is takes what there is: 10 from a stack of 4 leaves 0, and the
    // slot is then reset so that no name or level stays behind.
    slot->amount -= std::min(removal.amount, slot->amount);
    if (slot->amount < 1) *slot = {};
    SendSlotState(player, removal.slotType, removal.slotId);
}

/// A repair kit mends what the client chose beside him, in the order that it looks for it: a fence, a turret of his, a
/// radio station. Whether one was mended.
bool Repair(StandIn& server, Peer& player, const InventoryUseItemRequest& use) {
    // The first repair that succeeds ends the chain, and one that fails passes on to the next.
    // Fence ids start at 0, while 0 means no turret or radio station: with fence -1, turret 0 and
    // radio 7, only the radio station is tried.
    return (use.repairFenceId >= 0 && RepairFence(server, player, use.repairFenceId)) ||
           (use.repairAllyNetId > 0 && RepairTurret(server, player, use.repairAllyNetId)) ||
           (use.repairRadioId > 0 && RepairRadioStation(server, player, use.repairRadioId));
}

/// Eating, healing and the other uses take what was used; consumables then share a short cooldown.
void Use(StandIn& server, Peer& player, const InventoryUseItemRequest& use) {
    // The use runs in two stages. First come the checks that can refuse it, and a refused build,
    // repair or emote token sends the slot back unchanged. After them the effects are applied and
    // the amount is taken. PlaceBuild, Repair and UnlockEmoteOfToken act as they check, so nothing
    // after them may refuse the use.
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* slot = belongings.At(use.slotType, use.slotId);
    // The dead use nothing of what they carry.
    if (!slot || slot->IsEmpty() || use.amount < 1 || IsDead(player)) return;
    // A build that cannot stand where it was asked for keeps its item.
    if (use.isBuild && !PlaceBuild(server, player, use, slot->item))
        return SendSlotState(player, use.slotType, use.slotId);
    // A repair kit is spent only on a build that it mends.
    if (const ItemDef* kit = use.isBuild ? nullptr : ItemNamed(server, slot->item);
        kit && kit->itemType == ItemTypeOnline::RepairKit && !Repair(server, player, use))
        return SendSlotState(player, use.slotType, use.slotId);
    // An emote token is spent only on an emote that the player does not own yet.
    if (const ItemDef* token = use.isBuild ? nullptr : ItemNamed(server, slot->item);
        token && token->itemType == ItemTypeOnline::EmoteToken && !UnlockEmoteOfToken(server, player, *token))
        return SendSlotState(player, use.slotType, use.slotId);
    // A request for 5 from a stack of 3 uses 3, and experience is counted by this capped number.
    const int32_t used = std::min(use.amount, slot->amount);
    // The effects read the item's name from the slot, so they have to run before the amount is
    // taken, as an emptied slot has lost its name.
    if (!use.isBuild) GiveEffectOfUse(server, player, slot->item);
    if (!use.isBuild && slot->item == "Фейерверк") LaunchFirework(server, player);
    if (const ItemDef* item = use.isBuild ? nullptr : ItemNamed(server, slot->item)) {
        Heal(server, player, *item);
        // A book teaches what it holds.
        if (item->expAmount > 0) GainExperience(server, player, item->expAmount * used);
    }
    // A copy, because the slot may be reset on the next lines and RefillQuickSlot still has to
    // know which item and level to look for.
    const StoredSlot spent = *slot;
    slot->amount -= used;
    if (slot->amount < 1) *slot = {};
    // Comes before the slot is reported, so that the client is told of the refilled slot and not
    // of an empty one in between.
    RefillQuickSlot(player, use.slotType, use.slotId, spent);
    SendSlotState(player, use.slotType, use.slotId);
    if (use.slotType == SlotType::Equipment) SendAppearance(server, player);
    if (!use.isBuild) player.Send(ConsumableCooldownStateMsg{.remainingSeconds = 3, .durationSeconds = 3});
}

/// Sorts a list, or the given range of it, in the order asked for, leaving the pinned slots where they are. Stacks of
/// one item at one level come together first, as far as the item's stack allows.
void Sort(StandIn& server, Peer& player, const InventorySortRequest& sort) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    const SlotType type = sort.isInventory ? SlotType::Inventory : SlotType::Sklad;
    auto& list = *belongings.List(type);
    // A negative bound means the end of the list on that side. For the 36 carried slots, -1 to -1
    // covers 0 to 35, and an end of 50 is cut to 35. A start beyond the last slot sorts nothing.
    const int32_t first = sort.startSlot < 0 ? 0 : sort.startSlot;
    const int32_t last = sort.endSlot < 0 ? static_cast<int32_t>(list.size()) - 1
                                          : std::min(sort.endSlot, static_cast<int32_t>(list.size()) - 1);
    const std::vector<int32_t> pinned = sort.lockedSlots.value_or(std::vector<int32_t>{});
    std::vector<int32_t> places;
    std::vector<StoredSlot> items;
    for (int32_t id = first; id <= last; ++id) {
        // A pinned slot is neither read nor written: its stack takes no part in the merging, and
        // the sorted stacks are laid around it.
        if (std::ranges::find(pinned, id) != pinned.end()) continue;
        places.push_back(id);
        items.push_back(list[id]);
    }
    // As many empty slots as there were stacks are always enough, since storing one stack fills at
    // most one new slot.
    std::vector<StoredSlot> merged(items.size());
    for (StoredSlot& item : items) Store(server, item, merged);
    items = std::move(merged);
    SortStacks(server, items, sort.sortMode == 1 ? SortOrder::Quantity : SortOrder::Quality);
    // Places were collected in ascending order and SortStacks puts the empty slots last, so the
    // gaps left by merging gather at the end of the range. With slot 1 pinned in 0 to 3, the
    // sorted stacks go to 0, 2 and 3.
    for (size_t i = 0; i < places.size(); ++i) {
        list[places[i]] = items[i];
        SendSlotState(player, type, places[i]);
    }
}

/// Unloading puts the weapon's cartridges back among the carried things, onto their stacks first.
void Discharge(StandIn& server, Peer& player, SlotType type, int32_t slotId) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* weapon = belongings.At(type, slotId);
    // The starting kit's blades have strokes in their magazine but no ammunition name, so they
    // stop here and their strokes cannot be turned into items.
    if (!weapon || weapon->IsEmpty() || weapon->rounds < 1 || weapon->ammo.empty()) return;
    // The rounds are cleared only after the bag has taken them all. Without room for every one,
    // the weapon stays loaded.
    if (!GiveItems(server, player, weapon->ammo, weapon->rounds)) return player.Tell("Нет свободного места.");
    weapon->rounds = 0;
    SendSlotState(player, type, slotId);
}

/// An ammunition box turns into cartridges of its own kind.
void OpenAmmoBox(StandIn& server, Peer& player, const AmmoBoxOpenRequestMsg& request) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot* box = belongings.At(request.slotType, request.slotId);
    // An empty or unknown slot gives a null definition, so the check below answers it in the same
    // way as an item that is not a box.
    const ItemDef* boxDef = box && !box->IsEmpty() ? ItemNamed(server, box->item) : nullptr;
    const ItemDef* ammo = ItemWithId(server, request.ammoItemId);
    if (!boxDef || boxDef->itemType != ItemTypeOnline::AmmoBox) {
        return player.Send(AmmoBoxOpenResponseMsg{.error = "Ящик не найден."});
    }
    if (!ammo || !AmmoBoxRules::CanPickFromAmmoBox(*ammo, boxDef->tipBoezopas)) {
        return player.Send(AmmoBoxOpenResponseMsg{.error = "Эти патроны не из этого ящика."});
    }
    // The cartridges go onto the stacks that the bag holds first, as any other gift.
    const int32_t amount = boxDef->ammoAmount > 0 ? boxDef->ammoAmount : std::max(1, ammo->maximumAmount);
    // The box is still in its slot while the room is counted, so the slot of a last box does not
    // count as free. It is spent only once the cartridges are in the bag.
    if (!GiveItems(server, player, ammo->itemName, amount)) {
        return player.Send(AmmoBoxOpenResponseMsg{.error = "Нет свободного места."});
    }
    if (--box->amount < 1) *box = {};
    SendSlotState(player, request.slotType, request.slotId);
    player.Send(AmmoBoxOpenResponseMsg{.ok = true, .itemName = ammo->itemName, .amount = amount});
}

}  // namespace

// When a quick slot has run empty, moves the first carried stack of the same item and level into
// it. In the starting bag that would be the 8 bandages in slot 7, before the 15 in slot 22.
void RefillQuickSlot(Peer& player, SlotType type, int32_t id, const StoredSlot& spent) {
    if (type != SlotType::Equipment || std::ranges::find(kQuickSlots, id) == kQuickSlots.end()) return;
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    StoredSlot& quick = belongings.equipment[id];
    if (!quick.IsEmpty() || spent.IsEmpty()) return;
    const auto next = std::ranges::find_if(belongings.inventory, [&spent](const StoredSlot& carried) {
        return !carried.IsEmpty() && carried.item == spent.item && carried.level == spent.level;
    });
    if (next == belongings.inventory.end()) return;
    // The whole stack moves, with its rounds and metadata, and leaves its carried slot empty.
    quick = std::exchange(*next, {});
    // Only the carried slot is reported here. The caller reports the quick slot itself, as Use
    // does right after this call.
    SendSlotState(player, SlotType::Inventory, static_cast<int32_t>(next - belongings.inventory.begin()));
}

// The pointer leads into the character's own list, so a change made through it is a change to his
// belongings, and the caller has to report it with SendSlotState. It is null where no such slot
// exists.
StoredSlot* PlayerSlot(Peer& player, SlotType type, int32_t id) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    return belongings.At(type, id);
}

// Takes from `item` what finds a place and leaves the rest in it, so the caller sees from `item`
// whether everything went in. Stacks merge only if both item and level match.
void Store(StandIn& server, StoredSlot& item, std::span<StoredSlot> into) {
    const int32_t limit = StackLimitOf(server, item.item);
    // Every matching stack is topped up before an empty slot is used. With a limit of 10 and the
    // slots empty and 7, storing 5 makes the second 10 and puts the last 2 into the first.
    for (StoredSlot& slot : into) {
        if (item.IsEmpty()) return;
        if (slot.IsEmpty() || slot.item != item.item || slot.level != item.level) continue;
        const int32_t moved = std::min(limit - slot.amount, item.amount);
        // A full stack gives 0, and one above the limit a negative number, which would move items
        // the wrong way.
        if (moved <= 0) continue;
        slot.amount += moved;
        item.amount -= moved;
    }
    for (StoredSlot& slot : into) {
        if (item.IsEmpty()) return;
        if (!slot.IsEmpty()) continue;
        // The whole rest goes into one slot without a look at the limit, so a caller should pass
        // no more than one stack.
        slot = item;
        item = {};
    }
    if (item.amount < 1) item = {};
}

// Unlike GiveItems, this may succeed in part: false means that `item` still holds what found no
// place, which remains the caller's to deal with.
bool GiveToPlayer(StandIn& server, Peer& player, StoredSlot& item, int32_t preferredSlot) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    const std::vector<StoredSlot> before = belongings.inventory;
    // The preferred slot is tried alone first, and takes the item only if it is empty or holds a
    // matching stack. The rest then goes through the whole bag.
    if (StoredSlot* preferred = belongings.At(SlotType::Inventory, preferredSlot)) {
        Store(server, item, std::span(preferred, 1));
    }
    Store(server, item, belongings.inventory);
    for (int32_t id = 0; id < std::ssize(before); ++id) {
        const StoredSlot& now = belongings.inventory[id];
        // Item and amount are enough to find the changed slots, since Store either raises an
        // amount or fills a slot that was empty.
        if (now.item != before[id].item || now.amount != before[id].amount) {
            SendSlotState(player, SlotType::Inventory, id);
        }
    }
    return item.IsEmpty();
}

bool GiveItems(StandIn& server, Peer& player, const std::string& item, int32_t amount) {
    Belongings& belongings = Of(player);
    SizeBelongings(belongings);
    const int32_t limit = StackLimitOf(server, item);
    // Everything fits, or nothing is given.
    int32_t room = 0;
    // With a limit of 60, an empty slot and a stack of 50 have room for 60 + 10 = 70, so 70 are
    // given and 71 refused. Only stacks of level 0 count, because the items given are of level 0
    // and would not merge with others.
    for (const StoredSlot& slot : belongings.inventory) {
        if (slot.IsEmpty())
            room += limit;
        else if (slot.item == item && slot.level == 0)
            room += std::max(limit - slot.amount, 0);
    }
    if (room < amount) return false;
    // A stack at a time, so that no slot holds more than one stack.
    while (amount > 0) {
        StoredSlot stack{.item = item, .amount = std::min(limit, amount)};
        amount -= stack.amount;
        // The result needs no check, as the room was counted above. An amount below 1 never gets
        // here and counts as given.
        GiveToPlayer(server, player, stack);
    }
    return true;
}

// Empty slots go last in either order, and ties end with the item's name. The sort is stable, so
// stacks that compare equal keep their order.
void SortStacks(StandIn& server, std::span<StoredSlot> stacks, SortOrder order) {
    const auto rarity = [&server](const StoredSlot& slot) {
        const ItemDef* def = ItemNamed(server, slot.item);
        // An item that the catalog does not know ranks with rarity 0.
        return def ? static_cast<int32_t>(def->itemRarity) : 0;
    };
    std::ranges::stable_sort(stacks, [&](const StoredSlot& a, const StoredSlot& b) {
        // Two empty slots compare as equal, which the sort needs for a consistent order.
        if (a.IsEmpty() || b.IsEmpty()) return !a.IsEmpty() && b.IsEmpty();
        if (order == SortOrder::Quantity && a.amount != b.amount) return a.amount > b.amount;
        if (order == SortOrder::Quality) {
            if (const int32_t ra = rarity(a), rb = rarity(b); ra != rb) return ra > rb;
            // Level decides only between stacks of the same item. Different items of one rarity go
            // by name, whatever their levels.
            if (a.item == b.item && a.level != b.level) return a.level > b.level;
        }
        return a.item < b.item;
    });
}

void InstallInventory(StandIn& server) {
    // The owner's state is asked for once the location is in place, and the inventory comes with it.
    server.On(LocalPlayerStatsRequestMsg::kId, [](Peer& player) { SendAll(player); });
    // The handlers hold the server by reference, so it has to outlive them. Split and Remove need
    // only the player and are registered directly.
    server.On<InventoryMoveItemRequest>([&server](Peer& player, const auto& move) { Move(server, player, move); });
    server.On<InventorySplitStackRequest>(Split);
    server.On<InventoryRemoveFromSlotRequest>(Remove);
    server.On<InventoryUseItemRequest>([&server](Peer& player, const auto& use) { Use(server, player, use); });
    server.On<InventorySortRequest>([&server](Peer& player, const auto& sort) { Sort(server, player, sort); });
    server.On<InventoryDischargeWeaponRequest>(
        [&server](Peer& player, const auto& request) { Discharge(server, player, request.slotType, request.slotId); });
    server.On<AmmoBoxOpenRequestMsg>(
        [&server](Peer& player, const auto& request) { OpenAmmoBox(server, player, request); });
}

}  // namespace cinder::standin
