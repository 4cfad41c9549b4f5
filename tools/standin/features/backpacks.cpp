// The backpacks that players carry: each a plain list of slots as long as its item says, kept with the character
// under the slot that holds it. A backpack goes into no backpack.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/health.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using Slots = std::vector<StoredSlot>;

/// A character's backpacks, by the slot that holds each.
struct Backpacks {
    static constexpr std::string_view kSavedAs = "backpacks";
    std::map<std::string, Slots> bySlot;

    static void Fields(auto& field, auto& self) { field("bySlot", self.bySlot); }
};

std::string BackpackKey(SlotType type, int32_t id) {
    return fmt::format("{}:{}", static_cast<int>(type), id);
}

/// The contents of the backpack in that slot, sized to it; null when the slot holds no backpack.
Slots* BackpackIn(StandIn& server, Peer& player, SlotType type, int32_t id) {
    const StoredSlot* slot = PlayerSlot(player, type, id);
    const ItemDef* def = slot && !slot->IsEmpty() ? ItemNamed(server, slot->item) : nullptr;
    if (!def || def->backpackSlots < 1) return nullptr;
    Slots& contents = player.character->State<Backpacks>().bySlot[BackpackKey(type, id)];
    contents.resize(def->backpackSlots);
    return &contents;
}

void SendBackpack(StandIn& server, Peer& player, SlotType type, int32_t id) {
    Slots* contents = BackpackIn(server, player, type, id);
    if (!contents) {
        return player.Send(
            BackpackActionResponseMsg{.ok = false, .error = "Рюкзак не найден.", .slotType = type, .slotId = id});
    }
    player.Send(BackpackContentsMsg{.slotType = type,
                                    .slotId = id,
                                    .slotCount = static_cast<int32_t>(contents->size()),
                                    .slots = Wire(*contents, contents->size())});
}

void RefuseBackpack(Peer& player, SlotType type, int32_t id, std::string error) {
    player.Send(BackpackActionResponseMsg{.ok = false, .error = std::move(error), .slotType = type, .slotId = id});
}

void DepositToBackpack(StandIn& server, Peer& player, const BackpackDepositRequestMsg& request) {
    Slots* contents = BackpackIn(server, player, request.slotType, request.slotId);
    StoredSlot* from = PlayerSlot(player, request.fromSlotType, request.fromSlotId);
    if (!contents || !from || from->IsEmpty()) return;
    if (const ItemDef* def = ItemNamed(server, from->item); def && def->backpackSlots > 0) {
        return RefuseBackpack(player, request.slotType, request.slotId, "Рюкзак в рюкзак не положить.");
    }
    if (request.toIndex >= 0 && request.toIndex < std::ssize(*contents)) {
        StoredSlot& target = (*contents)[request.toIndex];
        if (!target.IsEmpty() && (target.item != from->item || target.level != from->level)) {
            std::swap(target, *from);
        } else {
            Store(server, *from, std::span(&target, 1));
        }
    } else {
        Store(server, *from, *contents);
    }
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    SendBackpack(server, player, request.slotType, request.slotId);
}

void WithdrawFromBackpack(StandIn& server, Peer& player, const BackpackWithdrawRequestMsg& request) {
    Slots* contents = BackpackIn(server, player, request.slotType, request.slotId);
    if (!contents) return;
    bool full = false;
    for (int32_t index = 0; index < std::ssize(*contents); ++index) {
        if (request.contentIndex >= 0 && index != request.contentIndex) continue;
        StoredSlot& entry = (*contents)[index];
        if (!entry.IsEmpty()) full |= !GiveToPlayer(server, player, entry, request.toSlotId);
    }
    if (full) RefuseBackpack(player, request.slotType, request.slotId, "В рюкзаке нет места.");
    SendBackpack(server, player, request.slotType, request.slotId);
}

void MoveInBackpack(StandIn& server, Peer& player, const BackpackMoveRequestMsg& request) {
    Slots* contents = BackpackIn(server, player, request.slotType, request.slotId);
    const auto valid = [&](int32_t index) { return contents && index >= 0 && index < std::ssize(*contents); };
    if (!valid(request.fromIndex) || !valid(request.toIndex)) return;
    std::swap((*contents)[request.fromIndex], (*contents)[request.toIndex]);
    SendBackpack(server, player, request.slotType, request.slotId);
}

void EquipFromBackpack(StandIn& server, Peer& player, const BackpackEquipRequestMsg& request) {
    Slots* contents = BackpackIn(server, player, request.slotType, request.slotId);
    StoredSlot* worn = PlayerSlot(player, SlotType::Equipment, request.equipSlotId);
    if (!contents || !worn || request.contentIndex < 0 || request.contentIndex >= std::ssize(*contents)) return;
    StoredSlot& entry = (*contents)[request.contentIndex];
    if (entry.IsEmpty() || entry.item != request.item) {
        return RefuseBackpack(player, request.slotType, request.slotId, "Предмет не найден.");
    }
    std::swap(entry, *worn);
    SendSlotState(player, SlotType::Equipment, request.equipSlotId);
    SendAppearance(server, player);
    SendBackpack(server, player, request.slotType, request.slotId);
}

/// The entry that the item card acts on; null, with the player told, when it is not what he saw.
StoredSlot* EntryOf(StandIn& server, Peer& player, SlotType type, int32_t id, int32_t index) {
    Slots* contents = BackpackIn(server, player, type, id);
    if (!contents) return nullptr;
    StoredSlot* entry = index >= 0 && index < std::ssize(*contents) ? &(*contents)[index] : nullptr;
    if (!entry || entry->IsEmpty()) {
        RefuseBackpack(player, type, id, "Предмет не найден.");
        return nullptr;
    }
    return entry;
}

void DeleteFromBackpack(StandIn& server, Peer& player, const BackpackDeleteRequestMsg& request) {
    StoredSlot* entry = EntryOf(server, player, request.slotType, request.slotId, request.contentIndex);
    if (!entry || request.amount < 1) return;
    if (entry->item != request.item)
        return RefuseBackpack(player, request.slotType, request.slotId, "Предмет не найден.");
    entry->amount -= std::min(request.amount, entry->amount);
    if (entry->amount < 1) *entry = {};
    SendBackpack(server, player, request.slotType, request.slotId);
}

void SplitInBackpack(StandIn& server, Peer& player, const BackpackSplitRequestMsg& request) {
    StoredSlot* entry = EntryOf(server, player, request.slotType, request.slotId, request.contentIndex);
    if (!entry || request.amount < 1 || request.amount >= entry->amount) return;
    Slots& contents = *BackpackIn(server, player, request.slotType, request.slotId);
    const auto free = std::ranges::find_if(contents, &StoredSlot::IsEmpty);
    if (free == contents.end()) {
        return RefuseBackpack(player, request.slotType, request.slotId, "В рюкзаке нет места.");
    }
    *free = *entry;
    free->amount = request.amount;
    entry->amount -= request.amount;
    SendBackpack(server, player, request.slotType, request.slotId);
}

void UseFromBackpack(StandIn& server, Peer& player, const BackpackUseRequestMsg& request) {
    StoredSlot* entry = EntryOf(server, player, request.slotType, request.slotId, request.contentIndex);
    if (!entry) return;
    if (entry->item != request.item)
        return RefuseBackpack(player, request.slotType, request.slotId, "Предмет не найден.");
    if (request.isBuild) {
        // A build from a backpack stands as one from the bag does, and only then is it spent.
        const InventoryUseItemRequest use{.pos = {request.posX, request.posY}, .isBuild = true, .flipX = request.flipX};
        if (!PlaceBuild(server, player, use, entry->item)) return;
        if (--entry->amount < 1) *entry = {};
        return SendBackpack(server, player, request.slotType, request.slotId);
    }
    if (const ItemDef* item = ItemNamed(server, entry->item)) Heal(server, player, *item);
    if (--entry->amount < 1) *entry = {};
    player.Send(ConsumableCooldownStateMsg{.remainingSeconds = 3, .durationSeconds = 3});
    SendBackpack(server, player, request.slotType, request.slotId);
}

}  // namespace

void InstallBackpacks(StandIn& server) {
    server.On<BackpackOpenRequestMsg>([&server](Peer& player, const auto& request) {
        SendBackpack(server, player, request.slotType, request.slotId);
    });
    server.On<BackpackDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToBackpack(server, player, request); });
    server.On<BackpackWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromBackpack(server, player, request); });
    server.On<BackpackMoveRequestMsg>(
        [&server](Peer& player, const auto& request) { MoveInBackpack(server, player, request); });
    server.On<BackpackEquipRequestMsg>(
        [&server](Peer& player, const auto& request) { EquipFromBackpack(server, player, request); });
    server.On<BackpackDeleteRequestMsg>(
        [&server](Peer& player, const auto& request) { DeleteFromBackpack(server, player, request); });
    server.On<BackpackSplitRequestMsg>(
        [&server](Peer& player, const auto& request) { SplitInBackpack(server, player, request); });
    server.On<BackpackUseRequestMsg>(
        [&server](Peer& player, const auto& request) { UseFromBackpack(server, player, request); });
}

}  // namespace cinder::standin
