#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "editor/maps/web/shared_maps_api.h"

namespace cinder {

struct CharacterData;

/// The copy of an online character that walks a map on this device: its name, level and coins, what it wears and,
/// once a snapshot of the character has come, what it carries. It is only ever read from the online side: whatever
/// befalls it in a walk stays here and goes with the walk.
class MapVisitHero {
public:
    /// One thing of the copy. Lists hold them shared, so that play changes stacks and magazines in place and keeps a
    /// thing's identity while it moves between lists.
    struct Item {
        /// Worn: the equipment slot (0 head, 1 torso, 2 legs, 3 boots, 4 weapon, 6 second weapon); carried: the
        /// number that the snapshot sends.
        int32_t slot = 0;
        /// As the online side names it.
        std::string name;
        int32_t quantity = 0;
        /// Only copies of the character menu's record carry it; a snapshot's things have 0.
        int32_t upgrade = 0;
        /// Never null in a built copy.
        ItemAsset so;
        /// Cartridges in the magazine.
        int32_t mag = 0;
        /// The key of the loaded ammunition; empty for none.
        std::string ammo;
    };
    using ItemRef = std::shared_ptr<Item>;

    /// Filled from a snapshot: only then do the bag, the magazines and local play exist.
    bool loaded = false;
    std::vector<ItemRef> bag;
    /// Also the key by which the snapshot is asked for.
    std::string name;
    int32_t level = 0;
    int32_t coins = 0;
    /// Worn, in the order received.
    std::vector<ItemRef> items;

    /// A view-only copy of a character of the online list: what it wears, without its bag.
    static std::shared_ptr<MapVisitHero> From(const CharacterData& character);
    /// Replaces the worn things and the bag with the snapshot's, and marks the copy loaded.
    void ApplySnapshot(const SharedMapsApi::Response& reply);
    /// Appends the snapshot's things that name a known item and at least one piece.
    static void Fill(std::vector<ItemRef>& destination,
                     const std::optional<std::vector<SharedMapsApi::SnapItem>>& source);

    /// The item asset of a key; null for an empty or unknown one.
    static ItemAsset FindItem(std::string_view itemName);
    /// Every item asset of the game by its key, the first loaded of a key winning; made once.
    static const std::map<std::string, ItemAsset, std::less<>>& ItemsByName();
    /// The same assets, in the order they were added.
    static const std::vector<ItemAsset>& AllItems();

    /// The asset of the first worn thing in that slot.
    ItemAsset InSlot(int32_t slot) const;
    /// The asset of the first worn thing of that cloth type, the second weapon left out.
    ItemAsset Worn(ClothTypeOnline type) const;
};

}  // namespace cinder
