#pragma once

#include <string_view>
#include <vector>

#include "client/items/catalog/client_items_bootstrap.h"

namespace cinder {

/// A list of item assets that is searched by `ItemKey`.
class ItemIndex {
public:
    ItemIndex() = default;
    explicit ItemIndex(std::vector<ItemAsset> items);

    const std::vector<ItemAsset>& Items() const { return _items; }
    /// Also finds an item whose key has changed since the index was made.
    ItemAsset Find(std::string_view key) const;

private:
    /// Of two items with one key the later wins.
    void Rebuild();

    std::vector<ItemAsset> _items;
    ClientItemsBootstrap::ItemsByName _byKey;
};

}  // namespace cinder
