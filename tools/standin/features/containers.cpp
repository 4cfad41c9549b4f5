// The first scene's shared chest and recycler, beside where new characters arrive: each a plain list of slots. The
// chest starts with a backpack and some fuel in it; the recycler counts as the asking player's own, burns a canister
// for every few rounds and turns one of each input into part of what it was made of every 5 s.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kChestId = 1;
constexpr int32_t kRecyclerId = 1;
constexpr int kStorageSlots = 24;
constexpr int kMaxLevel = 5;
constexpr int kSections = 4;
constexpr int kOutputsPerSection = 5;
constexpr int32_t kFuelItemId = 145;
constexpr float kFuelPerCanister = 50;
constexpr float kFuelPerRound = 10;
constexpr Seconds kRound = 5s;
constexpr int kLabelLength = 24;
constexpr int32_t kUpgradeCost[] = {0, 100000, 200000, 300000, 400000, 500000};
constexpr int kReturnPercent[] = {50, 60, 70, 80, 85, 90};
constexpr Vec2 kChestOffset{5, 3};
constexpr Vec2 kRecyclerOffset{-5.5f, 3};

using Slots = std::vector<StoredSlot>;

struct Chest {
    int32_t level = 1;
    std::string label;
    Slots slots;
    std::set<int32_t> pinned;
    bool stocked = false;

    static void Fields(auto& field, auto& self) {
        field("level", self.level);
        field("label", self.label);
        field("slots", self.slots);
        field("pinned", self.pinned);
        field("stocked", self.stocked);
    }
};

struct Recycler {
    int32_t level = 0;
    Slots inputs;
    Slots outputs;
    StoredSlot fuelSlot;
    float fuel = 0;

    static void Fields(auto& field, auto& self) {
        field("level", self.level);
        field("inputs", self.inputs);
        field("outputs", self.outputs);
        field("fuelSlot", self.fuelSlot);
        field("fuel", self.fuel);
    }
};

struct CampContainers {
    static constexpr std::string_view kSavedAs = "containers";
    Chest chest;
    Recycler recycler;

    static void Fields(auto& field, auto& self) {
        field("chest", self.chest);
        field("recycler", self.recycler);
    }
};

/// Whom to tell when the recycler's contents change.
struct Watching {
    bool recycler = false;
};

CampContainers& Camp(StandIn& server) {
    auto& camp = server.State<CampContainers>();
    camp.chest.slots.resize(kStorageSlots);
    camp.recycler.inputs.resize(kSections);
    camp.recycler.outputs.resize(kSections * kOutputsPerSection);
    if (!camp.chest.stocked) {
        camp.chest.stocked = true;
        camp.chest.slots[0] = {"Рюкзак", 1};
        camp.chest.slots[1] = {"Канистра бензина", 3};
        camp.chest.slots[2] = {"Древесина", 40};
        camp.chest.slots[3] = {"Переработчик", 1};
        camp.chest.slots[4] = {"Шестерёнки", 6};
    }
    return camp;
}

Vec2 PlaceOf(StandIn& server, Vec2 offset) {
    return EntryOf(server, kFirstScene) + offset;
}

// The chest.

int OpenSlots(const Chest& chest) {
    return 4 + 4 * std::clamp(chest.level, 0, kMaxLevel);
}

StorageState ChestState(StandIn& server) {
    return {.id = kChestId,
            .pos = PlaceOf(server, kChestOffset),
            .ownerName = "",
            .accessPublic = true,
            .itemName = "Общий ящик",
            .level = Camp(server).chest.level};
}

void SendChest(StandIn& server, Peer& player) {
    const Chest& chest = Camp(server).chest;
    player.Send(StorageContentsMsg{.storageId = kChestId,
                                   .slots = Wire(chest.slots, OpenSlots(chest)),
                                   .pinnedSlots = std::vector<int32_t>(chest.pinned.begin(), chest.pinned.end())});
}

void TellChestViewers(StandIn& server) {
    for (Peer* player : server.PlayersIn(kFirstScene)) SendChest(server, *player);
}

void RefuseChest(Peer& player, std::string error) {
    player.Send(StorageActionResponseMsg{.ok = false, .error = std::move(error), .storageId = kChestId});
}

std::span<StoredSlot> OpenPart(Chest& chest) {
    return std::span(chest.slots).first(OpenSlots(chest));
}

void DepositToChest(StandIn& server, Peer& player, const StorageDepositRequestMsg& request) {
    if (request.storageId != kChestId) return RefuseChest(player, "Хранилище не найдено.");
    Chest& chest = Camp(server).chest;
    Belongings& belongings = BelongingsOf(*player.character);
    SizeBelongings(belongings);
    if (request.fromSlotId < 0) {
        const std::vector<int32_t> kept = request.excludeSlots.value_or(std::vector<int32_t>{});
        for (int32_t id = 0; id < std::ssize(belongings.inventory); ++id) {
            StoredSlot& slot = belongings.inventory[id];
            if (slot.IsEmpty() || std::ranges::find(kept, id) != kept.end()) continue;
            const int before = slot.amount;
            Store(server, slot, OpenPart(chest));
            if (slot.amount != before || slot.IsEmpty()) SendSlotState(player, SlotType::Inventory, id);
        }
        return TellChestViewers(server);
    }
    StoredSlot* from = belongings.At(request.fromSlotType, request.fromSlotId);
    if (!from || from->IsEmpty()) return RefuseChest(player, "Нечего положить.");
    std::span<StoredSlot> open = OpenPart(chest);
    if (request.toSlotIndex >= 0 && request.toSlotIndex < std::ssize(open)) {
        StoredSlot& target = open[request.toSlotIndex];
        if (!target.IsEmpty() && (target.item != from->item || target.level != from->level)) {
            std::swap(target, *from);  // A drop onto another item changes places.
        } else {
            Store(server, *from, std::span(&target, 1));
        }
    } else {
        Store(server, *from, open);
    }
    if (!from->IsEmpty() && request.toSlotIndex < 0) player.Tell("В хранилище нет места.");
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    TellChestViewers(server);
}

void WithdrawFromChest(StandIn& server, Peer& player, const StorageWithdrawRequestMsg& request) {
    if (request.storageId != kChestId) return RefuseChest(player, "Хранилище не найдено.");
    std::span<StoredSlot> open = OpenPart(Camp(server).chest);
    bool full = false;
    for (int32_t index = 0; index < std::ssize(open); ++index) {
        if (request.storageSlotIndex >= 0 && index != request.storageSlotIndex) continue;
        if (!open[index].IsEmpty()) full |= !GiveToPlayer(server, player, open[index]);
    }
    if (full) RefuseChest(player, "В рюкзаке нет места.");
    TellChestViewers(server);
}

/// The item card's buttons for a stack of the chest: throw away, split off, use or put on.
void ActOnChestItem(StandIn& server, Peer& player, const StorageItemActionRequestMsg& request) {
    if (request.storageId != kChestId) return RefuseChest(player, "Хранилище не найдено.");
    std::span<StoredSlot> open = OpenPart(Camp(server).chest);
    if (request.slotIndex < 0 || request.slotIndex >= std::ssize(open)) return RefuseChest(player, "Ячейка закрыта.");
    StoredSlot& slot = open[request.slotIndex];
    if (slot.IsEmpty() || slot.item != request.item) return RefuseChest(player, "Предмета уже нет.");
    const int32_t amount = std::min(request.amount, slot.amount);
    switch (request.action) {
        case 0:  // Throw away.
            if (amount < 1) return;
            slot.amount -= amount;
            break;
        case 1: {  // Split off into a free cell.
            if (amount < 1 || amount >= slot.amount) return;
            const auto free = std::ranges::find_if(open, &StoredSlot::IsEmpty);
            if (free == open.end()) return RefuseChest(player, "В хранилище нет места.");
            *free = slot;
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
            if (!worn) return RefuseChest(player, "Туда это не надеть.");
            std::swap(*worn, slot);
            SendSlotState(player, SlotType::Equipment, request.equipSlotId);
            SendAppearance(server, player);
            break;
        }
        default: return;
    }
    if (slot.amount < 1) slot = {};
    TellChestViewers(server);
}

void MoveInChest(StandIn& server, const StorageMoveRequestMsg& request) {
    std::span<StoredSlot> open = OpenPart(Camp(server).chest);
    if (request.fromIndex < 0 || request.toIndex < 0 || request.fromIndex >= std::ssize(open) ||
        request.toIndex >= std::ssize(open)) {
        return;
    }
    std::swap(open[request.fromIndex], open[request.toIndex]);
    TellChestViewers(server);
}

void SortChest(StandIn& server) {
    Chest& chest = Camp(server).chest;
    std::span<StoredSlot> open = OpenPart(chest);
    std::vector<int32_t> places;
    Slots items;
    for (int32_t index = 0; index < std::ssize(open); ++index) {
        if (chest.pinned.contains(index)) continue;
        places.push_back(index);
        items.push_back(open[index]);
    }
    SortStacks(server, items, SortOrder::Quality);
    for (size_t i = 0; i < places.size(); ++i) open[places[i]] = items[i];
    TellChestViewers(server);
}

/// Gold pays for an upgrade; the administrator's are free.
bool Pay(Peer& player, int32_t cost) {
    Character& character = *player.character;
    if (IsAdministrator(character)) return true;
    if (character.money < cost) return false;
    character.money -= cost;
    return true;
}

void UpgradeChest(StandIn& server, Peer& player) {
    Chest& chest = Camp(server).chest;
    if (chest.level >= kMaxLevel) {
        return player.Send(StorageUpgradeResponseMsg{
            .message = "Хранилище уже улучшено до предела.", .storageId = kChestId, .newLevel = chest.level});
    }
    if (!Pay(player, kUpgradeCost[chest.level + 1])) {
        return player.Send(
            StorageUpgradeResponseMsg{.message = "Не хватает золота.", .storageId = kChestId, .newLevel = chest.level});
    }
    ++chest.level;
    player.Send(StorageUpgradeResponseMsg{.ok = true,
                                          .message = "Хранилище улучшено.",
                                          .storageId = kChestId,
                                          .newLevel = chest.level,
                                          .newSlotCount = OpenSlots(chest),
                                          .newMoney = player.character->money});
    server.Broadcast(kFirstScene, StorageSpawnMsg{.state = ChestState(server)});
    TellChestViewers(server);
}

void RenameChest(StandIn& server, const StorageRenameRequestMsg& request) {
    if (request.storageId != kChestId) return;
    Chest& chest = Camp(server).chest;
    chest.label = Utf16Left(Trim(request.label), kLabelLength);
    server.Broadcast(kFirstScene, StorageLabelsMsg{.ids = {kChestId}, .labels = {chest.label}});
}

void PinInChest(StandIn& server, const StoragePinSlotRequestMsg& request) {
    Chest& chest = Camp(server).chest;
    if (request.storageId != kChestId || request.slotIndex < 0 || request.slotIndex >= OpenSlots(chest)) return;
    if (request.pinned) {
        chest.pinned.insert(request.slotIndex);
    } else {
        chest.pinned.erase(request.slotIndex);
    }
    TellChestViewers(server);
}

// The recycler.

bool IsSectionOpen(int level, int section) {
    return section >= 0 && section < kSections && level >= RecyclerConfig::SectionUnlockLevel[section];
}

RecyclerState RecyclerStateFor(StandIn& server, const Peer& player) {
    return {.id = kRecyclerId,
            .pos = PlaceOf(server, kRecyclerOffset),
            .ownerName = player.character->name,
            .itemName = "Переработчик",
            .level = Camp(server).recycler.level};
}

void SendRecycler(StandIn& server, Peer& player) {
    const Recycler& recycler = Camp(server).recycler;
    player.Send(RecyclerContentsMsg{.recyclerId = kRecyclerId,
                                    .level = recycler.level,
                                    .inputs = Wire(recycler.inputs, recycler.inputs.size()),
                                    .outputs = Wire(recycler.outputs, recycler.outputs.size()),
                                    .fuel = recycler.fuel,
                                    .fuelSlot = Wire(recycler.fuelSlot)});
}

void TellRecyclerViewers(StandIn& server) {
    for (Peer* player : server.PlayersIn(kFirstScene)) {
        if (player->State<Watching>().recycler) SendRecycler(server, *player);
    }
}

void RefuseRecycler(Peer& player, std::string error) {
    player.Send(RecyclerActionResponseMsg{.ok = false, .error = std::move(error), .recyclerId = kRecyclerId});
}

void DepositToRecycler(StandIn& server, Peer& player, const RecyclerDepositRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    StoredSlot* from = PlayerSlot(player, request.fromSlotType, request.fromSlotId);
    if (!from || from->IsEmpty()) return;
    const ItemDef* def = ItemNamed(server, from->item);
    if (request.toFuel) {
        if (!def || def->id != kFuelItemId) return RefuseRecycler(player, "Это не топливо.");
        Store(server, *from, std::span(&recycler.fuelSlot, 1));
    } else {
        if (!def || def->requirements.empty()) return RefuseRecycler(player, "Это нельзя переработать.");
        if (!IsSectionOpen(recycler.level, request.sectionIndex)) return RefuseRecycler(player, "Секция закрыта.");
        StoredSlot& input = recycler.inputs[request.sectionIndex];
        if (!input.IsEmpty() && input.item != from->item) return RefuseRecycler(player, "Секция занята.");
        Store(server, *from, std::span(&input, 1));
    }
    SendSlotState(player, request.fromSlotType, request.fromSlotId);
    TellRecyclerViewers(server);
}

void WithdrawFromRecycler(StandIn& server, Peer& player, const RecyclerWithdrawRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    StoredSlot* slot = nullptr;
    if (request.area == 2) {
        slot = &recycler.fuelSlot;
    } else {
        Slots& area = request.area == 0 ? recycler.inputs : recycler.outputs;
        if (request.slotIndex >= 0 && request.slotIndex < std::ssize(area)) slot = &area[request.slotIndex];
    }
    if (!slot || slot->IsEmpty()) return;
    if (!GiveToPlayer(server, player, *slot)) RefuseRecycler(player, "В рюкзаке нет места.");
    TellRecyclerViewers(server);
}

void MoveInRecycler(StandIn& server, const RecyclerMoveRequestMsg& request) {
    Recycler& recycler = Camp(server).recycler;
    Slots& area = request.area == 0 ? recycler.inputs : recycler.outputs;
    const auto valid = [&](int32_t index) { return index >= 0 && index < std::ssize(area); };
    if (!valid(request.fromIndex) || !valid(request.toIndex)) return;
    std::swap(area[request.fromIndex], area[request.toIndex]);
    TellRecyclerViewers(server);
}

void UpgradeRecycler(StandIn& server, Peer& player) {
    Recycler& recycler = Camp(server).recycler;
    if (recycler.level >= kMaxLevel) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Станок уже улучшен до предела.", .recyclerId = kRecyclerId, .newLevel = recycler.level});
    }
    if (!Pay(player, kUpgradeCost[recycler.level + 1])) {
        return player.Send(RecyclerUpgradeResponseMsg{
            .message = "Не хватает золота.", .recyclerId = kRecyclerId, .newLevel = recycler.level});
    }
    ++recycler.level;
    player.Send(RecyclerUpgradeResponseMsg{.ok = true,
                                           .message = "Станок улучшен.",
                                           .recyclerId = kRecyclerId,
                                           .newLevel = recycler.level,
                                           .newMoney = player.character->money});
    server.Broadcast(kFirstScene, RecyclerStateMsg{.id = kRecyclerId, .level = recycler.level});
    TellRecyclerViewers(server);
}

/// One of each input becomes part of what it was made of, while there is fuel.
void Recycle(StandIn& server) {
    Recycler& recycler = Camp(server).recycler;
    const bool loaded = std::ranges::any_of(recycler.inputs, [](const StoredSlot& s) { return !s.IsEmpty(); });
    if (!loaded) return;
    if (recycler.fuel < kFuelPerRound && !recycler.fuelSlot.IsEmpty()) {
        recycler.fuel = std::min(100.0f, recycler.fuel + kFuelPerCanister);
        if (--recycler.fuelSlot.amount < 1) recycler.fuelSlot = {};
    }
    if (recycler.fuel < kFuelPerRound) return TellRecyclerViewers(server);
    recycler.fuel -= kFuelPerRound;
    const int percent = kReturnPercent[std::clamp(recycler.level, 0, kMaxLevel)];
    for (int section = 0; section < kSections; ++section) {
        StoredSlot& input = recycler.inputs[section];
        const ItemDef* def = input.IsEmpty() ? nullptr : ItemNamed(server, input.item);
        if (!def || !IsSectionOpen(recycler.level, section)) continue;
        if (--input.amount < 1) input = {};
        auto cells = std::span(recycler.outputs).subspan(section * kOutputsPerSection, kOutputsPerSection);
        for (const auto& need : def->requirements) {
            const ItemDef* material = ItemWithId(server, need.itemId);
            if (!material) continue;
            StoredSlot returned{material->itemName, std::max(1, need.quantity * percent / 100)};
            Store(server, returned, cells);
        }
    }
    TellRecyclerViewers(server);
}

/// The storages and recyclers of the player's scene.
void SendPlaced(StandIn& server, Peer& player) {
    if (player.character->scene != kFirstScene) {
        player.Send(StorageFullSnapshotMsg{});
        return player.Send(RecyclerFullSnapshotMsg{});
    }
    player.Send(StorageFullSnapshotMsg{.items = std::vector{ChestState(server)}});
    const Chest& chest = Camp(server).chest;
    if (!chest.label.empty()) player.Send(StorageLabelsMsg{.ids = {kChestId}, .labels = {chest.label}});
    player.Send(RecyclerFullSnapshotMsg{.items = std::vector{RecyclerStateFor(server, player)}});
}

}  // namespace

StorageSlot Wire(const StoredSlot& slot) {
    if (slot.IsEmpty()) return {};
    return {.item = slot.item, .amount = slot.amount, .upgradeLevel = slot.level};
}

std::vector<StorageSlot> Wire(const std::vector<StoredSlot>& slots, size_t count) {
    std::vector<StorageSlot> wired;
    for (size_t index = 0; index < std::min(count, slots.size()); ++index) wired.push_back(Wire(slots[index]));
    return wired;
}

void InstallContainers(StandIn& server) {
    // The scene's storages are asked for once it has loaded; the recyclers come along, as nothing else asks.
    server.On(StorageSnapshotRequestMsg::kId, [&server](Peer& player) { SendPlaced(server, player); });
    // A login into the scene that is still loaded, after a reconnect, asks for neither, though the lost connection
    // emptied both registries: the server tells them of their own accord.
    server.OnLoggedIn.Subscribe([&server](const Ref<Peer>& player) {
        if (player->character->scene == kFirstScene) SendPlaced(server, *player);
    });
    server.On<StorageOpenRequestMsg>([&server](Peer& player, const auto& request) {
        if (request.storageId != kChestId) return RefuseChest(player, "Хранилище не найдено.");
        SendChest(server, player);
    });
    server.On<StorageDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToChest(server, player, request); });
    server.On<StorageWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromChest(server, player, request); });
    server.On<StorageMoveRequestMsg>([&server](Peer&, const auto& request) { MoveInChest(server, request); });
    server.On<StorageItemActionRequestMsg>(
        [&server](Peer& player, const auto& request) { ActOnChestItem(server, player, request); });
    server.On<StorageSortRequestMsg>([&server](Peer&, const auto&) { SortChest(server); });
    server.On<StorageUpgradeRequestMsg>([&server](Peer& player, const auto&) { UpgradeChest(server, player); });
    server.On<StorageRenameRequestMsg>([&server](Peer&, const auto& request) { RenameChest(server, request); });
    server.On<StoragePinSlotRequestMsg>([&server](Peer&, const auto& request) { PinInChest(server, request); });

    server.On(RecyclerSnapshotRequestMsg::kId, [&server](Peer& player) {
        if (player.character->scene != kFirstScene) return player.Send(RecyclerFullSnapshotMsg{});
        player.Send(RecyclerFullSnapshotMsg{.items = std::vector{RecyclerStateFor(server, player)}});
    });
    server.On<RecyclerOpenRequestMsg>([&server](Peer& player, const auto& request) {
        if (request.recyclerId != kRecyclerId) return RefuseRecycler(player, "Станок не найден.");
        player.State<Watching>().recycler = true;
        SendRecycler(server, player);
    });
    server.On<RecyclerDepositRequestMsg>(
        [&server](Peer& player, const auto& request) { DepositToRecycler(server, player, request); });
    server.On<RecyclerWithdrawRequestMsg>(
        [&server](Peer& player, const auto& request) { WithdrawFromRecycler(server, player, request); });
    server.On<RecyclerMoveRequestMsg>([&server](Peer&, const auto& request) { MoveInRecycler(server, request); });
    server.On<RecyclerUpgradeRequestMsg>([&server](Peer& player, const auto&) { UpgradeRecycler(server, player); });
    server.Every(kRound, [&server] { Recycle(server); });
}

}  // namespace cinder::standin
