#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shared/protocol/slot_type.h"

namespace cinder {

/// The slots of the carried list and of the warehouse that the player pinned, which sorting and putting everything
/// away leave where they are. They are kept in the preferences for each character.
class SortLocks {
public:
    /// The pins of the carried list or the warehouse, loaded for the character of the moment; null for another list.
    static std::set<int>* GetSortLockSet(SlotType type);
    static bool IsSortLocked(SlotType type, int slotId);
    static std::vector<int> GetSortLockedInventorySlots();
    static std::string SortLockPrefsKey(SlotType type, std::string_view name);
    /// Keeps the pins of a list in the preferences of the character they were loaded for.
    static void Save(SlotType type);

private:
    static void EnsureSortLocksLoaded();
    static void LoadSortLocks(std::set<int>& locks, const std::string& key);

    static inline std::set<int> _sortLockedInventory;
    static inline std::set<int> _sortLockedSklad;
    static inline std::string _sortLocksLoadedFor;
    static inline bool _sortLocksLoaded = false;
};

}  // namespace cinder
