// What backpacks and loot bags hold: their contents travel inside the slot as a list of entries, and a loot bag's
// also as an object with its owner's name.

#include "base/json_value.h"
#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/shell/localization/naming.h"

namespace cinder {
namespace {

// Gives one result per list element, in order. A missing or mistyped name becomes empty text and a
// missing amount becomes 0, so positions still match the source list.
std::vector<LootBagEntry> ReadEntries(const Json& list) {
    std::vector<LootBagEntry> entries;
    for (const Json& entry : list.Items()) {
        // An empty cell keeps its place.
        entries.push_back({entry["itemName"].AsString().value_or(""), entry["amount"].AsInt().value_or(0)});
    }
    return entries;
}

/// A loot bag's contents in their object form, with the name of the player who fell.
struct LootBagPayload {
    std::string owner;
    std::vector<LootBagEntry> items;
};

// An object whose items are absent or not a list still yields its owner, with no entries.
LootBagPayload ReadPayload(const Json& object) {
    const Json& items = object["items"];
    return {.owner = object["owner"].AsString().value_or(""),
            .items = items.IsArray() ? ReadEntries(items) : std::vector<LootBagEntry>{}};
}

// Skips leading whitespace, so "  {" counts as an object, while "[" and blank text do not.
bool StartsAsObject(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

// Filters out empty cells but keeps the original positions: a list of A x2, an empty cell and B x1
// gives cells with index 0 and 2.
std::vector<BackpackCell> ParseBackpackCells(std::string_view bagContents) {
    std::vector<BackpackCell> cells;
    if (bagContents.empty()) return cells;
    const auto json = Json::Parse(bagContents);
    if (!json || !json->IsArray()) return cells;
    int index = 0;
    for (const LootBagEntry& entry : ReadEntries(*json)) {
        if (!entry.itemName.empty() && entry.amount > 0) cells.push_back({index, entry.itemName, entry.amount});
        // Counts skipped cells too; otherwise B in such a list would get index 1 and point at the
        // empty cell.
        ++index;
    }
    return cells;
}

// Both outputs are cleared before the first check, so they are empty after a failure. The two text
// builders below rely on that and ignore the result.
bool ParseLootBag(std::string_view json, std::string& owner, std::vector<LootBagEntry>& entries) {
    owner.clear();
    entries.clear();
    if (IsBlank(json)) return false;
    const auto parsed = Json::Parse(json);
    if (!parsed) return false;
    if (StartsAsObject(json)) {
        if (!parsed->IsObject()) return false;
        LootBagPayload payload = ReadPayload(*parsed);
        owner = std::move(payload.owner);
        entries = std::move(payload.items);
        return true;
    }
    if (!parsed->IsArray()) return false;
    entries = ReadEntries(*parsed);
    return true;
}

// A bare list carries no owner, so it gives empty text, just as unreadable contents do.
std::string BuildLootBagOwnerText(std::string_view bagContents) {
    std::string owner;
    std::vector<LootBagEntry> entries;
    ParseLootBag(bagContents, owner, entries);
    return owner;
}

// Writes one line per filled entry, with a line break between lines but none at the end. An item
// that FindItem does not know is listed under its raw name.
std::string BuildLootBagContentsText(std::string_view bagContents) {
    std::string owner;
    std::vector<LootBagEntry> entries;
    ParseLootBag(bagContents, owner, entries);
    std::string text;
    for (const LootBagEntry& entry : entries) {
        if (entry.itemName.empty() || entry.amount < 1) continue;
        const ItemAsset item = FindItem(entry.itemName);
        if (!text.empty()) text += '\n';
        text +=
            fmt::format("• {} x{}", item ? ItemNaming::GetDisplayName(item->itemInfo) : entry.itemName, entry.amount);
    }
    return text;
}

// A backpack whose list holds only empty cells counts as having no payload, and so does text in
// the object form, because ParseBackpackCells accepts nothing but a list.
bool InventoryUI::HasBagPayload(const SlotCanvas* candidate) {
    if (!candidate || !candidate->item() || candidate->item()->itemInfo.itemType != ItemTypeOnline::Backpack ||
        candidate->bagContents.empty()) {
        return false;
    }
    return !ParseBackpackCells(candidate->bagContents).empty();
}

}  // namespace cinder
