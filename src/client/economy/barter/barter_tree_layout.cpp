/*
 * Turns the item catalogue into positions for slots, titles and connecting lines, without touching
 * any scene object. Build filters the items into two sets of nodes, links each node to a parent
 * through its requirements, and then emits the geometry. The second group gets its lanes first,
 * because its height decides where the sections below it start. Slot positions go down as negative
 * y, while title tops are positive distances from the upper edge.
 */
#include "client/economy/barter/barter_tree_layout.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/text.h"

namespace cinder {
namespace {

// The top margin enters the title offsets, the slot rows and the total height, so all three must
// use the same constant. The bottom one only adds to the total.
constexpr float kTopMargin = 20;
constexpr float kBottomMargin = 30;

// Parent and Children point into the vector that holds the nodes, so that vector must not grow or
// be reordered once it is linked. The placed mark is used for the second group only.
struct Node {
    ItemAsset Item;
    std::string Section;
    std::vector<Node*> Children;
    Node* Parent = nullptr;
    Vec2 Pos{};
    bool placed = false;

    const ItemDef& Def() const { return Item->itemInfo; }
    int32_t Id() const { return Item->itemInfo.id; }
};

/// The first requirement that names another node of `index` that `accepts`, as the parent.
void LinkParents(std::vector<Node>& nodes, std::map<int32_t, Node*>& index,
                 const std::function<bool(Node&, Node&)>& accepts) {
    for (Node& node : nodes) {
        for (const RequirementDef& need : node.Def().requirements) {
            const auto found = index.find(need.itemId);
            // Skips a requirement that is not a node, that is the node itself, or that the caller
            // rejects. With needs 7, 3 and 5, where 7 is no node, the parent is 3.
            if (found == index.end() || found->second == &node || !accepts(node, *found->second)) continue;
            node.Parent = found->second;
            found->second->Children.push_back(&node);
            // Stopping here gives a node at most one parent, so it appears in only one list of
            // children.
            break;
        }
    }
}

}  // namespace

Color BarterTreeLayout::LineColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Standard: return {0.32f, 0.88f, 0.42f, 1};
        case ItemRarity::Rare: return {0.25f, 0.6f, 1.0f, 1};
        case ItemRarity::Valuable: return {0.72f, 0.38f, 0.95f, 1};
        case ItemRarity::Legendary: return {1.0f, 0.67f, 0.16f, 1};
        default: return {0.76f, 0.78f, 0.8f, 1};
    }
}

BarterTreeLayout BarterTreeLayout::Build(const std::vector<ItemAsset>& catalogue, const BarterTreeRules& rules,
                                         const BarterTreeMetrics& m) {
    BarterTreeLayout layout;

    // The tree's nodes, in the catalogue's order, each with its parent of the same section.
    std::vector<Node> tree;
    for (const ItemAsset& item : catalogue) {
        if (!item) continue;
        if (auto section = rules.sectionOf(item->itemInfo)) tree.push_back({.Item = item, .Section = *section});
    }
    std::map<int32_t, Node*> treeIndex;
    // The index is filled after the vector is complete, as growth could move the nodes. With a
    // repeated id, emplace keeps the first one.
    for (Node& node : tree) treeIndex.emplace(node.Id(), &node);
    LinkParents(tree, treeIndex,
                [&](Node& node, Node& parent) { return rules.sameSection(node.Section, parent.Section); });
    layout.treeNodes = static_cast<int>(tree.size());

    // The second group: ordered by rarity and id, each under the first requirement that is one of them.
    std::vector<Node> group;
    for (const ItemAsset& item : catalogue) {
        if (item && rules.inSecondGroup(item->itemInfo)) group.push_back({.Item = item});
    }
    // Sorting has to come before the index and the links, because it moves nodes to other
    // addresses.
    std::ranges::stable_sort(group, [](const Node& a, const Node& b) {
        if (a.Def().itemRarity != b.Def().itemRarity) return a.Def().itemRarity < b.Def().itemRarity;
        return a.Id() < b.Id();
    });
    std::map<int32_t, Node*> groupIndex;
    for (Node& node : group) groupIndex.emplace(node.Id(), &node);
    LinkParents(group, groupIndex, [](Node&, Node&) { return true; });

    // Its lanes: each root takes one, and every further child of a node a new one below all taken so far.
    int lanes = 0;
    int widest = 0;
    std::map<const Node*, int> laneOf;
    // Walks depth first: the first child stays in its parent's lane, and each further one opens a
    // new lane. If A has children B and C, and B has D and E, in id order, then A, B and D share
    // lane 0, E takes 1 and C takes 2.
    const std::function<void(Node&, int, int)> place = [&](Node& node, int column, int lane) {
        // Ends the walk when requirements form a ring.
        if (node.placed) return;
        node.placed = true;
        node.Pos = {m.X(column), 0};
        laneOf[&node] = lane;
        widest = std::max(widest, column);
        std::vector<Node*> children = node.Children;
        std::ranges::sort(children, {}, &Node::Id);
        bool first = true;
        for (Node* child : children) {
            if (child->placed) continue;
            place(*child, column + 1, first ? lane : lanes++);
            first = false;
        }
    };
    std::vector<Node*> roots;
    for (Node& node : group) {
        if (!node.Parent) roots.push_back(&node);
    }
    std::ranges::sort(roots, {}, &Node::Id);
    for (Node* root : roots) place(*root, 0, lanes++);
    // Nodes still unplaced belong to a ring of requirements, which has no root to reach them from.
    // The first one met starts a lane at column 0.
    for (Node& node : group) {
        if (!node.placed) place(node, 0, lanes++);
    }

    // Sizes.
    const float groupHeight = group.empty() ? 0 : m.sectionGap + m.titleHeight + m.laneStep * static_cast<float>(lanes);
    int counted = 0;
    for (const BarterTreeRules::Section& section : rules.sections) {
        const bool has =
            std::ranges::any_of(tree, [&](const Node& n) { return rules.sameSection(n.Section, section.key); });
        if (rules.countsEverySection || has) ++counted;
    }
    // Each section reserves three lanes whatever it holds. With the default metrics that is 62 +
    // 40 + 3 * 142 = 528.
    const float sectionHeight = m.sectionGap + m.titleHeight + 3 * m.laneStep;
    // The width covers the tier columns even when the second group is narrower. With the defaults
    // and 8 as the widest column it is 205 * 8 + 2 * 105 = 1850.
    layout.size = {m.columnStep * static_cast<float>(std::max(widest, rules.lastColumn)) + 2 * m.firstX,
                   groupHeight + sectionHeight * static_cast<float>(counted) + kTopMargin + kBottomMargin};

    // The sections: a root and one chain per branch, each following the first child by branch order.
    const auto byBranch = [&](std::vector<Node*> nodes) {
        // Sorts its own copy, so the node's children keep their order. Branches of equal rank stay
        // in catalogue order.
        std::ranges::stable_sort(nodes, [&](const Node* a, const Node* b) {
            return rules.branchOrder(a->Def().barterBranch) < rules.branchOrder(b->Def().barterBranch);
        });
        return nodes;
    };
    float top = groupHeight + kTopMargin;
    for (const BarterTreeRules::Section& section : rules.sections) {
        Node* root = nullptr;
        bool any = false;
        for (Node& node : tree) {
            if (!rules.sameSection(node.Section, section.key)) continue;
            any = true;
            if (!root && node.Def().barterBranch == "root" && !node.Parent) root = &node;
        }
        // A section without items or without a parentless root is left out and does not move top,
        // so the next one takes its place.
        if (!any || !root) continue;
        layout.titles.push_back({section.title.empty() ? ToUpper(section.key) : section.title, top});
        // The centre line of the first lane. With the defaults and top at 20 it is -110, the root
        // sits one lane lower at -252, and the branches go to -110, -252 and -394.
        const float base = -(top + m.titleHeight + m.slotSize / 2);
        root->Pos = {m.X(0), base - m.laneStep};
        layout.slots.push_back({root->Item, root->Pos});
        std::set<const Node*> visited{root};
        const std::vector<Node*> branches = byBranch(root->Children);
        for (size_t k = 0; k < branches.size(); ++k) {
            const float y = base - static_cast<float>(k) * m.laneStep;
            // The insert fails for a node already drawn, which ends the chain if it leads back on
            // itself.
            for (Node* node = branches[k]; node && visited.insert(node).second;) {
                // The column comes from the item's own data and not from its depth, so a chain can
                // leave columns free.
                node->Pos = {m.X(rules.chainColumn(node->Def())), y};
                layout.slots.push_back({node->Item, node->Pos});
                layout.links.push_back({node->Parent->Pos, node->Pos, LineColor(node->Def().itemRarity)});
                // Only the first child by branch order continues the chain. Its siblings get no
                // slot, though treeNodes counts them.
                const std::vector<Node*> next = byBranch(node->Children);
                node = next.empty() ? nullptr : next.front();
            }
        }
        top += sectionHeight;
    }

    // The second group, at the top.
    if (!group.empty()) {
        layout.titles.push_back({rules.secondGroupTitle, kTopMargin});
        for (Node& node : group) {
            node.Pos.y =
                -(m.titleHeight + kTopMargin + m.slotSize / 2 + static_cast<float>(laneOf[&node]) * m.laneStep);
            layout.slots.push_back({node.Item, node.Pos});
        }
        // A separate pass, because a link copies both positions and a parent can stand later in
        // the vector than its child.
        for (const Node& node : group) {
            // In a ring, the node placed first has its parent further right, and that backward
            // line is left out.
            if (node.Parent && node.Parent->Pos.x < node.Pos.x) {
                layout.links.push_back({node.Parent->Pos, node.Pos, LineColor(node.Def().itemRarity)});
            }
        }
    }
    return layout;
}

}  // namespace cinder
