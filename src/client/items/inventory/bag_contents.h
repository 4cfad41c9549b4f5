#pragma once

// What backpacks and loot bags hold, read from the text that travels inside their slot.

#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// One entry of a backpack's or a loot bag's contents.
struct LootBagEntry {
    std::string itemName;
    int amount = 0;
};

/// A filled cell of a backpack, at its place.
struct BackpackCell {
    int index = 0;
    std::string itemName;
    int amount = 0;
};

/// The filled cells of a backpack's contents, by their place; text that is not a list of entries holds none.
std::vector<BackpackCell> ParseBackpackCells(std::string_view bagContents);
/// A loot bag's owner and entries, as an object with an owner or as a bare list; false for text that is neither.
bool ParseLootBag(std::string_view json, std::string& owner, std::vector<LootBagEntry>& entries);
std::string BuildLootBagOwnerText(std::string_view bagContents);
std::string BuildLootBagContentsText(std::string_view bagContents);

}  // namespace cinder
