// The first scene's shared chest, beside where new characters arrive: a plain list of slots, which starts with a
// backpack and some fuel in it. A stash or chest that a player placed keeps its slots in the same way
// (placed_containers.cpp), a stash for its owner alone. The scene's storages and recyclers are told of here.

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/text.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/placed_containers.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Longest label a chest can carry. RenameChest trims the text first and cuts afterwards, so
// surrounding spaces don't use up any of the 24.
constexpr int kLabelLength = 24;
// Added by PlaceOf to the entry point of the first scene: with an entry at (10, 10) the chest
// stands at (15, 13).
constexpr Vec2 kChestOffset{5, 3};

}  // namespace

// Gives the camp's shared state, sized and stocked on the way, so code here reaches the camp chest
// through this function and not through the raw state. Resizing to the same fixed sizes on a later
// call moves nothing, so pointers and spans into the slots taken earlier stay valid.
CampContainers& Camp(StandIn& server) {
    auto& camp = server.State<CampContainers>();
    camp.chest.slots.resize(kStorageSlots);
    camp.recycler.inputs.resize(kSections);
    camp.recycler.outputs.resize(kSections * kOutputsPerSection);
    // The flag, not emptiness, decides about stocking: a chest that players have emptied is not
    // filled again.
    if (!camp.chest.stocked) {
        camp.chest.stocked = true;
        camp.chest.slots[0] = {"Рюкзак", 1};
        camp.chest.slots[1] = {"Канистра бензина", 3};
        camp.chest.slots[2] = {"Древесина", 40};
        camp.chest.slots[3] = {"Переработчик", 1};
        // Index 4 is the fifth slot. At level 0 OpenSlots gives four, so this stack is neither
        // sent nor reachable until the chest has been upgraded.
        camp.chest.slots[4] = {"Шестерёнки", 6};
    }
    return camp;
}

// Worked out from the entry point on each call and not stored, so whatever is placed this way
// follows the scene's entry.
Vec2 PlaceOf(StandIn& server, Vec2 offset) {
    return EntryOf(server, kFirstScene) + offset;
}

// Takes the whole cost or nothing: false means that the money is untouched. Administrators pass
// without being charged. The player is told nothing here, neither of a refusal nor of his new
// balance; that is left to the caller, as UpgradeChest does.
bool Pay(Peer& player, int32_t cost) {
    Character& character = *player.character;
    if (IsAdministrator(character)) return true;
    if (character.money < cost) return false;
    character.money -= cost;
    return true;
}

namespace {

// Level 0 opens 4 slots and each level adds 4, so level 1 opens 8. The clamp keeps a level outside
// 0 to kMaxLevel from giving a negative or oversized count, which OpenPart would turn into a bad
// span.
int OpenSlots(const Chest& chest) {
    return 4 + 4 * std::clamp(chest.level, 0, kMaxLevel);
}

/// A chest as one who asks for it by its id finds it in his scene: the camp's or one that a player placed.
struct FoundChest {
    // Borrowed from the server's state, not owned. It is looked up anew for each request and not
    // kept between them.
    Chest* chest = nullptr;
    int32_t scene = 0;
    // A copy made at lookup. A change to the chest afterwards does not show in it, which is why
    // UpgradeChest writes the new level into it before broadcasting.
    StorageState state;
    /// The character whose stash it is; 0 for a chest that everyone may use.
    int32_t keeper = 0;

    bool MayBeUsedBy(const Peer& player) const { return keeper == 0 || keeper == player.character->id; }
};

// The camp chest is not among the placed storages, so its state is built here by hand, with the
// level read afresh each time.
StorageState ChestState(StandIn& server) {
    return {.id = kCampChestId,
            .pos = PlaceOf(server, kChestOffset),
            .ownerName = "",
            .accessPublic = true,
            .itemName = "Общий ящик",
            .level = Camp(server).chest.level};
}

// Looks a chest up by scene and id together, without asking who wants it. The camp chest's id
// counts only in the first scene, where it is tried before the placed ones; elsewhere the same id
// goes to the placed storages like any other.
std::optional<FoundChest> ChestIn(StandIn& server, int32_t scene, int32_t id) {
    if (scene == kFirstScene && id == kCampChestId) {
        return FoundChest{.chest = &Camp(server).chest, .scene = scene, .state = ChestState(server)};
    }
    PlacedStorage* placed = PlacedStorageIn(server, scene, id);
    if (!placed) return std::nullopt;
    // Public access wins over ownership: a public chest gets keeper 0, so its owner has no special
    // right to it here.
    return FoundChest{.chest = &placed->chest,
                      .scene = scene,
                      .state = StateOf(*placed),
                      .keeper = placed->accessPublic ? 0 : placed->ownerCharacter};
}

void RefuseChest(Peer& player, int32_t storageId, std::string error) {
    player.Send(StorageActionResponseMsg{.ok = false, .error = std::move(error), .storageId = storageId});
}

/// The chest that the player asks for, when he may use it; otherwise he is told why not.
std::optional<FoundChest> UsableChest(StandIn& server, Peer& player, int32_t storageId) {
    // The search covers only the scene the player is in, so an id from another scene is answered
    // as not found. Both refusals are sent from here, and callers just return on nullopt.
    std::optional<FoundChest> found = ChestIn(server, player.character->scene, storageId);
    if (!found) {
        RefuseChest(player, storageId, "Хранилище не найдено.");
        return std::nullopt;
    }
    if (!found->MayBeUsedBy(player)) {
        RefuseChest(player, storageId, "Это чужой тайник.");
        return std::nullopt;
    }
    return found;
}

// Sends only the open slots; what lies in closed ones stays on the server.
void SendChest(Peer& player, const FoundChest& found) {
    const Chest& chest = *found.chest;
    player.Send(StorageContentsMsg{.storageId = found.state.id,
                                   .slots = Wire(chest.slots, OpenSlots(chest)),
                                   .pinnedSlots = std::vector<int32_t>(chest.pinned.begin(), chest.pinned.end())});
}

/// Everyone in the chest's scene who may use it sees what it now holds.
void TellChestViewers(StandIn& server, const FoundChest& found) {
    // No record is kept of who has a chest open, so everyone in the scene with a right to it gets
    // the full contents after each change, the one who made it included.
    for (Peer* player : server.PlayersIn(found.scene)) {
        if (found.MayBeUsedBy(*player)) SendChest(*player, found);
    }
}

// The writable view of the open slots, which the handlers index so that closed ones stay out of
// reach. It needs at least OpenSlots entries in the chest: std::span::first beyond the size is
// undefined. For the camp chest Camp has seen to that.
std::span<StoredSlot> OpenPart(Chest& chest) {
    return std::span(chest.slots).first(OpenSlots(chest));
}

/// Puts all of the bag but the slots `kept` into the chest, as far as it holds them.
void DepositBag(StandIn& server, Peer& player, Chest& chest, const std::vector<int32_t>& kept) {
    Belongings& belongings = BelongingsOf(*player.character);
    for (int32_t id = 0; id < std::ssize(belongings.inventory); ++id) {
        StoredSlot& slot = belongings.inventory[id];
        if (slot.IsEmpty() || std::ranges::find(kept, id) != kept.end()) continue;
        // Store may take only part of a stack. Comparing with the amount before it lets the player
        // hear only of slots that changed, so once the chest is full the remaining stacks cause no
        // messages.
        const int before = slot.amount;
        Store(server, slot, OpenPart(chest));
        if (slot.amount != before || slot.IsEmpty()) SendSlotState(player, SlotType::Inventory, id);
    }
}

void DepositToChest(StandIn& server, Peer& player, const StorageDepositRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    Chest& chest = *found->chest;
    Belongings& belongings = BelongingsOf(*player.character);
    SizeBelongings(belongings);
    // A negative source slot means the whole bag, with excludeSlots naming the bag slots to leave
    // alone. No message about a lack of room follows in this case.
    if (request.fromSlotId < 0) {
        DepositBag(server, player, chest, request.excludeSlots.value_or(std::vector<int32_t>{}));
        return TellChestViewers(server, *found);
    }
    StoredSlot* from = belongings.At(request.fromSlotType, request.fromSlotId);
    if (!from || from->IsEmpty()) return RefuseChest(player, request.storageId, "Нечего положить.");
    std::span<StoredSlot> open = OpenPart(chest);
    if (request.toSlotIndex >= 0 && request.toSlotIndex < std::ssize(open)) {
        StoredSlot& target = open[request.toSlotIndex];
        // The level counts as well as the name: the same item at another level swaps instead of
        // stacking.
        if (!target.IsEmpty() && (target.item != from->item || target.level != from->level)) {
            std::swap(target, *from);  // A drop onto another item changes places.
        } else {
            // A span of one cell keeps Store from spilling the rest into other cells. What doesn't
            // fit stays in the player's slot.
            Store(server, *from, std::span(&target, 1));
        }
    } else {
        Store(server, *from, open);
    }
    // Only a deposit without a chosen cell reports a lack of room. After a swap the source slot is
    // also not empty, but it holds the chest's former item and not a leftover, and the test on
    // toSlotIndex keeps that from being reported.
    if (!from->IsEmpty() && request.toSlotIndex < 0) player.Tell("В хранилище нет места.");
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    TellChestViewers(server, *found);
}

void WithdrawFromChest(StandIn& server, Peer& player, const StorageWithdrawRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    std::span<StoredSlot> open = OpenPart(*found->chest);
    bool full = false;
    for (int32_t index = 0; index < std::ssize(open); ++index) {
        // A negative index takes every open slot in turn; otherwise only the matching one passes.
        // An index beyond the open slots matches nothing, and the chest is simply sent again.
        if (request.storageSlotIndex >= 0 && index != request.storageSlotIndex) continue;
        // The flag gathers failures without stopping the loop, so a stack that doesn't fit doesn't
        // keep later ones from being tried. The refusal may therefore follow a withdrawal that
        // partly succeeded.
        if (!open[index].IsEmpty()) full |= !GiveToPlayer(server, player, open[index]);
    }
    if (full) RefuseChest(player, request.storageId, "В рюкзаке нет места.");
    TellChestViewers(server, *found);
}

/// The item card's buttons for a stack of the chest: throw away, split off, use or put on.
void ActOnChestItem(StandIn& server, Peer& player, const StorageItemActionRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    const auto refuse = [&](std::string error) { RefuseChest(player, request.storageId, std::move(error)); };
    std::span<StoredSlot> open = OpenPart(*found->chest);
    if (request.slotIndex < 0 || request.slotIndex >= std::ssize(open)) return refuse("Ячейка закрыта.");
    StoredSlot& slot = open[request.slotIndex];
    // Others may have changed a shared chest since the player saw it. Comparing the item he named
    // with the one now there keeps the action from hitting a different stack.
    if (slot.IsEmpty() || slot.item != request.item) return refuse("Предмета уже нет.");
    // Capped at what is there: asking to throw away 50 of 40 removes 40. Only throwing away and
    // splitting use this amount.
    const int32_t amount = std::min(request.amount, slot.amount);
    switch (request.action) {
        case 0:  // Throw away.
            if (amount < 1) return;
            slot.amount -= amount;
            break;
        case 1: {  // Split off into a free cell.
            // A split must leave something behind: 15 of 40 gives 25 and 15, while 40 of 40 does
            // nothing.
            if (amount < 1 || amount >= slot.amount) return;
            const auto free = std::ranges::find_if(open, &StoredSlot::IsEmpty);
            if (free == open.end()) return refuse("В хранилище нет места.");
            *free = slot;
            // The copy brought over item and level along with the full amount, so both amounts
            // must be set after it. The free cell can't be the source itself, as that was found
            // not empty.
            free->amount = amount;
            slot.amount -= amount;
            break;
        }
        case 2:  // Use one, as from the bag.
            if (const ItemDef* item = ItemNamed(server, slot.item)) Heal(server, player, *item);
            --slot.amount;
            player.Send(ConsumableCooldownStateMsg{.remainingSeconds = 3, .durationSeconds = 3});
            break;
        case 3: {  // Put on: what was worn there goes into the chest's cell.
            StoredSlot* worn = PlayerSlot(player, SlotType::Equipment, request.equipSlotId);
            if (!worn) return refuse("Туда это не надеть.");
            // With nothing worn there, the swap leaves the chest's cell empty. The player's
            // equipment slot and his looks are sent here, since the chest update below covers only
            // the chest.
            std::swap(*worn, slot);
            SendSlotState(player, SlotType::Equipment, request.equipSlotId);
            SendAppearance(server, player);
            break;
        }
        default: return;
    }
    // Clears item and level together with a used-up amount, so no named stack of zero stays
    // behind. This must come before the viewers are told.
    if (slot.amount < 1) slot = {};
    TellChestViewers(server, *found);
}

// Exchanges two open cells as they are: equal items are not merged, and an empty target makes it a
// plain move. Pins belong to the cell index and don't travel with the item. Indexes out of range
// are ignored without an answer.
void MoveInChest(StandIn& server, Peer& player, const StorageMoveRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    std::span<StoredSlot> open = OpenPart(*found->chest);
    if (request.fromIndex < 0 || request.toIndex < 0 || request.fromIndex >= std::ssize(open) ||
        request.toIndex >= std::ssize(open)) {
        return;
    }
    std::swap(open[request.fromIndex], open[request.toIndex]);
    TellChestViewers(server, *found);
}

// Sorts only what lies in unpinned cells. With cell 1 of four pinned, the items of 0, 2 and 3 are
// sorted and written back to 0, 2 and 3 in that order, while cell 1 keeps its stack.
void SortChest(StandIn& server, Peer& player, const StorageSortRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    Chest& chest = *found->chest;
    std::span<StoredSlot> open = OpenPart(chest);
    std::vector<int32_t> places;
    Slots items;
    for (int32_t index = 0; index < std::ssize(open); ++index) {
        if (chest.pinned.contains(index)) continue;
        places.push_back(index);
        // Empty cells are copied too, so there is one item for each place. The write-back below
        // indexes by place and relies on SortStacks not shortening the list.
        items.push_back(open[index]);
    }
    SortStacks(server, items, SortOrder::Quality);
    for (size_t i = 0; i < places.size(); ++i) open[places[i]] = items[i];
    TellChestViewers(server, *found);
}

void UpgradeChest(StandIn& server, Peer& player, const StorageUpgradeRequestMsg& request) {
    std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    Chest& chest = *found->chest;
    const int32_t id = found->state.id;
    // Checked before paying, so a chest at its limit costs nothing, and the cost lookup below
    // never goes past index kMaxLevel.
    if (chest.level >= kMaxLevel) {
        return player.Send(StorageUpgradeResponseMsg{
            .message = "Хранилище уже улучшено до предела.", .storageId = id, .newLevel = chest.level});
    }
    // Costs are indexed by the level being bought: going from level 0 to 1 takes kUpgradeCost[1].
    if (!Pay(player, kUpgradeCost[chest.level + 1])) {
        return player.Send(
            StorageUpgradeResponseMsg{.message = "Не хватает золота.", .storageId = id, .newLevel = chest.level});
    }
    ++chest.level;
    player.Send(StorageUpgradeResponseMsg{.ok = true,
                                          .message = "Хранилище улучшено.",
                                          .storageId = id,
                                          .newLevel = chest.level,
                                          .newSlotCount = OpenSlots(chest),
                                          .newMoney = player.character->money});
    found->state.level = chest.level;
    // The whole scene gets the new state, including players who may not use the chest; the
    // contents go only to those who may.
    server.Broadcast(found->scene, StorageSpawnMsg{.state = found->state});
    TellChestViewers(server, *found);
}

void RenameChest(StandIn& server, Peer& player, const StorageRenameRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    Chest& chest = *found->chest;
    chest.label = Utf16Left(Trim(request.label), kLabelLength);
    // An empty label is broadcast as well, as it has to replace the old one for players who were
    // already sent it.
    server.Broadcast(found->scene, StorageLabelsMsg{.ids = {found->state.id}, .labels = {chest.label}});
}

// Pins are a set, so pinning twice or unpinning a free cell changes nothing. Of the handlers here
// only SortChest heeds them: deposits, withdrawals and moves treat a pinned cell like any other.
void PinInChest(StandIn& server, Peer& player, const StoragePinSlotRequestMsg& request) {
    const std::optional<FoundChest> found = UsableChest(server, player, request.storageId);
    if (!found) return;
    Chest& chest = *found->chest;
    if (request.slotIndex < 0 || request.slotIndex >= OpenSlots(chest)) return;
    if (request.pinned) {
        chest.pinned.insert(request.slotIndex);
    } else {
        chest.pinned.erase(request.slotIndex);
    }
    TellChestViewers(server, *found);
}

/// The storages and recyclers of the player's scene, with the storages' labels.
void SendPlaced(StandIn& server, Peer& player) {
    const int32_t scene = player.character->scene;
    std::vector<StorageState> storages = PlacedStorageStatesIn(server, scene);
    if (scene == kFirstScene) storages.insert(storages.begin(), ChestState(server));
    StorageLabelsMsg labels;
    for (const StorageState& storage : storages) {
        // The lookup can't fail, because each id was just listed for this same scene. It goes past
        // UsableChest, so labels of other players' stashes are included.
        const std::string& label = ChestIn(server, scene, storage.id)->chest->label;
        if (label.empty()) continue;
        labels.ids.push_back(storage.id);
        labels.labels.push_back(label);
    }
    // The list is moved away here, so the labels had to be gathered before. They are sent after
    // the snapshot that names their storages.
    player.Send(StorageFullSnapshotMsg{.items = std::move(storages)});
    if (!labels.ids.empty()) player.Send(labels);
    player.Send(RecyclerFullSnapshotMsg{.items = RecyclersFor(server, player)});
}

}  // namespace

// Adds the camp's chest and recycler to the caller's list and leaves what is already in it. Other
// scenes get nothing added.
void AddCampFootings(StandIn& server, int32_t scene, std::vector<Footing>& footings) {
    if (scene != kFirstScene) return;
    const StorageState chest = ChestState(server);
    footings.push_back(
        {.kind = BuildPickupKind::Storage, .id = chest.id, .itemName = chest.itemName, .pos = chest.pos});
    footings.push_back({.kind = BuildPickupKind::Recycler,
                        .id = kCampRecyclerId,
                        .itemName = std::string(kCampRecyclerItem),
                        .pos = CampRecyclerPos(server)});
}

// Lets code that changed a storage by id refresh its viewers without access to the file-local
// FoundChest. An id unknown in that scene is ignored.
void TellStorageViewers(StandIn& server, int32_t scene, int32_t storageId) {
    if (const std::optional<FoundChest> found = ChestIn(server, scene, storageId)) TellChestViewers(server, *found);
}

// An empty slot goes out as a default one, so no item name or level left in it reaches the player.
StorageSlot Wire(const StoredSlot& slot) {
    if (slot.IsEmpty()) return {};
    return {.item = slot.item, .amount = slot.amount, .upgradeLevel = slot.level};
}

// Empty slots are kept as entries, so a position in the result is the slot's index. A count beyond
// the list is cut to its size.
std::vector<StorageSlot> Wire(const std::vector<StoredSlot>& slots, size_t count) {
    std::vector<StorageSlot> wired;
    for (size_t index = 0; index < std::min(count, slots.size()); ++index) wired.push_back(Wire(slots[index]));
    return wired;
}

// The handlers hold the server by reference, so it has to outlive them. Each chest handler looks
// its chest up again and checks the right to it, whether or not the player opened it before.
void InstallContainers(StandIn& server) {
    // The scene's storages are asked for once it has loaded; the recyclers come along, as nothing else asks.
    server.On(StorageSnapshotRequestMsg::kId, [&server](Peer& player) { SendPlaced(server, player); });
    // A login into the scene that is still loaded, after a reconnect, asks for neither, though the lost connection
    // emptied both registries: the server tells them of their own accord.
    server.OnLoggedIn.Subscribe([&server](const Ref<Peer>& player) {
        const int32_t scene = player->character->scene;
        // The first scene always has the camp's chest to tell of; any other is worth a message
        // only if a storage or recycler stands in it.
        if (scene == kFirstScene || !PlacedStoragesIn(server, scene).empty() ||
            !PlacedRecyclersIn(server, scene).empty()) {
            SendPlaced(server, *player);
        }
    });
    server.On<StorageOpenRequestMsg>([&server](Peer& player, const auto& request) {
        if (const std::optional<FoundChest> found = UsableChest(server, player, request.storageId)) {
            SendChest(player, *found);
        }
    });
    server.On<StorageDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToChest(server, player, request); });
    server.On<StorageWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromChest(server, player, request); });
    server.On<StorageMoveRequestMsg>(
        [&server](Peer& player, const auto& request) { MoveInChest(server, player, request); });
    server.On<StorageItemActionRequestMsg>(
        [&server](Peer& player, const auto& request) { ActOnChestItem(server, player, request); });
    server.On<StorageSortRequestMsg>(
        [&server](Peer& player, const auto& request) { SortChest(server, player, request); });
    server.On<StorageUpgradeRequestMsg>(
        [&server](Peer& player, const auto& request) { UpgradeChest(server, player, request); });
    server.On<StorageRenameRequestMsg>(
        [&server](Peer& player, const auto& request) { RenameChest(server, player, request); });
    server.On<StoragePinSlotRequestMsg>(
        [&server](Peer& player, const auto& request) { PinInChest(server, player, request); });
}

}  // namespace cinder::standin
