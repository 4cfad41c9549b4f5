/*
 * Holds the pinned slot numbers of two lists in memory and stores each as comma-separated text
 * under a key made from the nickname and the list. Lookups go through GetSortLockSet, which first
 * reloads both sets if the nickname has changed. A change made to a returned set reaches the
 * preferences only through Save.
 */
#include "client/items/inventory/sort_locks.h"

#include <charconv>
#include <ranges>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "client/player/player_client_registry.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {

std::set<int>* SortLocks::GetSortLockSet(SlotType type) {
    if (type != SlotType::Inventory && type != SlotType::Sklad) return nullptr;
    EnsureSortLocksLoaded();
    return type == SlotType::Inventory ? &_sortLockedInventory : &_sortLockedSklad;
}

bool SortLocks::IsSortLocked(SlotType type, int slotId) {
    const auto* pins = GetSortLockSet(type);
    return pins && pins->contains(slotId);
}

std::vector<int> SortLocks::GetSortLockedInventorySlots() {
    // No null check is needed, because the inventory list always has a set.
    const auto* pins = GetSortLockSet(SlotType::Inventory);
    return {pins->begin(), pins->end()};
}

std::string SortLocks::SortLockPrefsKey(SlotType type, std::string_view name) {
    return fmt::format("SortLock_{}{}", name, type == SlotType::Inventory ? "_inv" : "_sklad");
}

void SortLocks::EnsureSortLocksLoaded() {
    const auto& registry = PlayerClientRegistry::Instance;
    // Without a registry the nickname is empty and has a key of its own; once a real nickname
    // appears it differs from the stored one and both sets are reloaded.
    const std::string nick = registry ? registry->NickName() : std::string();
    if (_sortLocksLoaded && nick == _sortLocksLoadedFor) return;
    _sortLocksLoaded = true;
    _sortLocksLoadedFor = nick;
    LoadSortLocks(_sortLockedInventory, SortLockPrefsKey(SlotType::Inventory, nick));
    LoadSortLocks(_sortLockedSklad, SortLockPrefsKey(SlotType::Sklad, nick));
}

void SortLocks::LoadSortLocks(std::set<int>& locks, const std::string& key) {
    locks.clear();
    const std::string text = Service<Preferences>().GetString(key);
    for (const auto part : std::views::split(std::string_view(text), ',')) {
        const std::string_view number(part.begin(), part.end());
        int value = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // Only a part that is entirely a non-negative number counts: 3,x,7a,-1,5 loads 3 and 5.
        // Empty text loads no pins.
        if (error == std::errc() && end == number.data() + number.size() && value >= 0) locks.insert(value);
    }
}

void SortLocks::Save(SlotType type) {
    if (const std::set<int>* pins = GetSortLockSet(type)) {
        Service<Preferences>().SetString(SortLockPrefsKey(type, _sortLocksLoadedFor),
                                         fmt::format("{}", fmt::join(*pins, ",")));
    }
}

}  // namespace cinder
