#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"

namespace cinder {

/// The lengths of a tree view that a layout needs, in its units.
struct BarterTreeMetrics {
    float columnStep = 205;
    float firstX = 105;
    float laneStep = 142;
    float sectionGap = 62;
    float slotSize = 100;
    float titleHeight = 40;

    float X(int column) const { return firstX + columnStep * static_cast<float>(column); }
};

/// What sets the weapon tree and the armour tree apart.
struct BarterTreeRules {
    struct Section {
        std::string key;
        std::string title;  ///< Empty: the key in capitals.
    };
    std::vector<Section> sections;
    /// The section of an item that belongs to the tree, or none.
    std::function<std::optional<std::string>(const ItemDef&)> sectionOf;
    std::function<bool(std::string_view a, std::string_view b)> sameSection;
    std::function<int(std::string_view branch)> branchOrder;
    /// The column of a node in a chain, the root's aside.
    std::function<int(const ItemDef&)> chainColumn;
    /// Whether the height counts every section, or only those with items.
    bool countsEverySection = false;
    std::function<bool(const ItemDef&)> inSecondGroup;
    std::string secondGroupTitle;
    int lastColumn = 8;  ///< Of the tier columns; it fixes the least width.
};

/// The upgrade trees of a barter page laid out over the item catalogue: sections of chains from a root to the right,
/// one lane per branch, and a second group at the top as a plain forest.
struct BarterTreeLayout {
    struct Slot {
        ItemAsset item;
        Vec2 position;
    };
    struct Title {
        std::string text;
        float top = 0;
    };
    struct Link {
        Vec2 from;
        Vec2 to;
        Color color;
    };

    Vec2 size;
    std::vector<Slot> slots;
    std::vector<Title> titles;
    std::vector<Link> links;
    int treeNodes = 0;  ///< The items of the sections, shown or not.

    static BarterTreeLayout Build(const std::vector<ItemAsset>& catalogue, const BarterTreeRules& rules,
                                  const BarterTreeMetrics& metrics);
    /// The colour of a connector that leads to an item of that rarity.
    static Color LineColor(ItemRarity rarity);
};

}  // namespace cinder
