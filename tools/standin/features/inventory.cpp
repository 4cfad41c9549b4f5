// Each character's inventory, warehouse and equipment: a starting kit, and the moves, splits and removals that the
// inventory window asks for. Every change is answered with the state of the slots it touched.

#include "shared/protocol/messages/items/inventory.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/assets/resources.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kCarriedSlots = 36;
constexpr int kEquipmentSlots = 12;
constexpr int kWarehouseSlotsPerRegion = 50;

struct StoredSlot {
    std::string item;
    int32_t amount = 0;
    int32_t level = 0;
    int32_t rounds = 0;  ///< Loaded in a weapon.
    std::string ammo;

    bool IsEmpty() const { return item.empty() || amount < 1; }

    static void Fields(auto& field, auto& self) {
        field("item", self.item);
        field("amount", self.amount);
        field("level", self.level);
        field("rounds", self.rounds);
        field("ammo", self.ammo);
    }
};

struct Belongings {
    static constexpr std::string_view kSavedAs = "inventory";

    bool given = false;
    std::vector<StoredSlot> inventory;
    std::vector<StoredSlot> sklad;
    std::vector<StoredSlot> equipment;

    std::vector<StoredSlot>* List(SlotType type) {
        switch (type) {
            case SlotType::Inventory: return &inventory;
            case SlotType::Sklad: return &sklad;
            case SlotType::Equipment: return &equipment;
        }
        return nullptr;
    }
    StoredSlot* At(SlotType type, int32_t id) {
        auto* list = List(type);
        return list && id >= 0 && id < std::ssize(*list) ? &(*list)[id] : nullptr;
    }

    static void Fields(auto& field, auto& self) {
        field("given", self.given);
        field("inventory", self.inventory);
        field("sklad", self.sklad);
        field("equipment", self.equipment);
    }
};

/// The largest stack of each item, from the game's own definitions.
struct StackLimits {
    std::map<std::string, int32_t, std::less<>> byName;
    bool loaded = false;

    int32_t For(std::string_view item) {
        if (!loaded) {
            loaded = true;
            if (const auto text = Resources::ReadText("items")) {
                if (const auto defs = FromJson<ItemsDbData>(*text)) {
                    for (const ItemDef& def : defs->items) byName[def.itemName] = def.maximumAmount;
                }
            }
        }
        const auto found = byName.find(item);
        return found == byName.end() ? 1 : std::max(1, found->second);
    }
};

Belongings& Of(Peer& player) {
    auto& belongings = player.character->State<Belongings>();
    if (belongings.given) return belongings;
    belongings.given = true;
    belongings.inventory = {{"Автомат «Ветеран»", 1, 3, 30, "7.62x51мм"},
                            {"Топор", 1},
                            {"Нож", 1},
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
                            {"Модоген", 1},
                            {"Ключ от сундука", 1},
                            {"Противогаз", 1},
                            {"Пистолет ПМ", 1, 0, 8, "9x19мм"},
                            {"Бинт", 15}};
    belongings.equipment = {{"Ушанка", 1},
                            {"Куртка", 1},
                            {"Штаны", 1},
                            {"Берцы", 1},
                            {"АК-47", 1, 0, 30, "7.62x51мм"},
                            {"Бинт", 5},
                            {"Обрез", 1, 0, 2, "12-калибр"}};
    return belongings;
}

void Size(Belongings& belongings) {
    belongings.inventory.resize(kCarriedSlots);
    belongings.equipment.resize(kEquipmentSlots);
    belongings.sklad.resize(kWarehouseSlotsPerRegion * ReputationCatalog::Regions().size());
}

InventorySlotDto Record(SlotType type, int32_t id, const StoredSlot& slot) {
    if (slot.IsEmpty()) return {.slotType = type, .slotId = id};
    return {.slotType = type,
            .slotId = id,
            .itemName = slot.item,
            .amount = slot.amount,
            .ammoInWeapon = slot.rounds,
            .ammoName = slot.ammo,
            .upgradeLevel = slot.level};
}

void SendAll(Peer& player) {
    Belongings& belongings = Of(player);
    Size(belongings);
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

void SendSlot(Peer& player, SlotType type, int32_t id) {
    if (const StoredSlot* slot = Of(player).At(type, id)) {
        const InventorySlotDto record = Record(type, id, *slot);
        player.Send(InventorySlotStateMessage{.slotType = record.slotType,
                                              .slotId = record.slotId,
                                              .itemName = record.itemName,
                                              .amount = record.amount,
                                              .ammoInWeapon = record.ammoInWeapon,
                                              .ammoName = record.ammoName,
                                              .upgradeLevel = record.upgradeLevel});
    }
}

void Move(StandIn& server, Peer& player, const InventoryMoveItemRequest& move) {
    Belongings& belongings = Of(player);
    Size(belongings);
    StoredSlot* from = belongings.At(move.fromType, move.fromSlotId);
    StoredSlot* to = belongings.At(move.toType, move.toSlotId);
    if (!from || !to || from == to || from->IsEmpty()) return;
    const bool sameStack = !to->IsEmpty() && to->item == from->item && to->level == from->level;
    if (move.isStack && sameStack) {
        const int32_t moved = std::min(server.State<StackLimits>().For(to->item) - to->amount, from->amount);
        if (moved > 0) {
            to->amount += moved;
            from->amount -= moved;
            if (from->amount < 1) *from = {};
        }
    } else {
        std::swap(*from, *to);
    }
    SendSlot(player, move.fromType, move.fromSlotId);
    SendSlot(player, move.toType, move.toSlotId);
}

void Split(Peer& player, const InventorySplitStackRequest& split) {
    Belongings& belongings = Of(player);
    Size(belongings);
    StoredSlot* source = belongings.At(split.slotType, split.sourceSlotId);
    if (!source || source->IsEmpty() || split.amountToMove < 1 || split.amountToMove >= source->amount) return;
    auto& list = *belongings.List(split.slotType);
    const auto free = std::ranges::find_if(list, &StoredSlot::IsEmpty);
    if (free == list.end()) return player.Tell("Нет свободного места.");
    *free = {source->item, split.amountToMove, source->level};
    source->amount -= split.amountToMove;
    SendSlot(player, split.slotType, split.sourceSlotId);
    SendSlot(player, split.slotType, static_cast<int32_t>(free - list.begin()));
}

void Remove(Peer& player, const InventoryRemoveFromSlotRequest& removal) {
    Belongings& belongings = Of(player);
    Size(belongings);
    StoredSlot* slot = belongings.At(removal.slotType, removal.slotId);
    if (!slot || slot->IsEmpty() || removal.amount < 1) return;
    slot->amount -= std::min(removal.amount, slot->amount);
    if (slot->amount < 1) *slot = {};
    SendSlot(player, removal.slotType, removal.slotId);
}

}  // namespace

void InstallInventory(StandIn& server) {
    // The owner's state is asked for once the location is in place, and the inventory comes with it.
    server.On(LocalPlayerStatsRequestMsg::kId, [](Peer& player) { SendAll(player); });
    server.On<InventoryMoveItemRequest>([&server](Peer& player, const auto& move) { Move(server, player, move); });
    server.On<InventorySplitStackRequest>(Split);
    server.On<InventoryRemoveFromSlotRequest>(Remove);
}

}  // namespace cinder::standin
