/*
 * Finds items by key through a map filled at construction, with a scan of the whole list when the
 * map has no such key.
 */
#include "client/items/catalog/item_index.h"

#include <algorithm>
#include <utility>

namespace cinder {

ItemIndex::ItemIndex(std::vector<ItemAsset> items) : _items(std::move(items)) {
    // Nulls go first, because Rebuild and the scan in Find read the key of each entry.
    std::erase(_items, nullptr);
    Rebuild();
}

void ItemIndex::Rebuild() {
    _byKey.clear();
    for (const ItemAsset& item : _items) _byKey[item->ItemKey()] = item;
}

ItemAsset ItemIndex::Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    if (const auto cached = _byKey.find(key); cached != _byKey.end()) return cached->second;
    const auto found = std::ranges::find(_items, key, &ItemScriptblObjectsOnline::ItemKey);
    return found == _items.end() ? nullptr : *found;
}

}  // namespace cinder
