/*
 * Checks where BarterTreeLayout puts items, titles and links. Each test writes its items as short
 * Def rows, Catalogue turns them into item assets, and Build lays these out under the weapon or
 * armour rules with one shared set of metrics. The tests then look up positions by item id. Slot
 * positions grow more negative downwards while title tops are positive, so a lane further down has
 * a smaller y.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_tree_layout.h"
#include "client/economy/barter/barter_trees.h"

namespace cinder {
namespace {

constexpr BarterTreeMetrics kMetrics{.slotSize = 100, .titleHeight = 40};

// The defaults describe a ranged weapon of the class "автомат" at tier 1 with no requirements, so
// a row need only spell out what its test is about.
struct Def {
    int32_t id;
    std::string branch;
    int32_t tier = 1;
    std::vector<int32_t> needs = {};
    std::string weaponClass = "автомат";
    ClothTypeOnline cloth = ClothTypeOnline::Weapon;
    bool ranged = true;
};

std::vector<ItemAsset> Catalogue(const std::vector<Def>& defs) {
    std::vector<ItemAsset> items;
    for (const Def& def : defs) {
        auto item = std::make_shared<ItemScriptblObjectsOnline>();
        // The id goes in twice because At searches by itemInfo.id, not by the asset's own id.
        item->id = def.id;
        item->itemInfo.id = def.id;
        item->itemInfo.clothType = def.cloth;
        item->itemInfo.weaponClass = def.weaponClass;
        item->itemInfo.barterBranch = def.branch;
        item->itemInfo.barterTier = def.tier;
        item->itemInfo.dist_damage = def.ranged;
        for (int32_t need : def.needs) item->itemInfo.requirements.push_back({.itemId = need, .quantity = 1});
        items.push_back(item);
    }
    return items;
}

/// Where each item went, by id; none for an item that is not shown.
std::optional<Vec2> At(const BarterTreeLayout& layout, int32_t id) {
    for (const auto& slot : layout.slots) {
        if (slot.item->itemInfo.id == id) return slot.position;
    }
    return std::nullopt;
}

BarterTreeLayout Weapons(const std::vector<Def>& defs) {
    return BarterTreeLayout::Build(Catalogue(defs), BarterWeaponTree::Rules(), kMetrics);
}

TEST(BarterTree, BranchesTakeLanesByTheirOrderAroundTheRoot) {
    const auto layout = Weapons({{1, "root", 0},
                                 {2, "accuracy", 2, {1}},
                                 {3, "damage", 1, {1}},
                                 {4, "speed", 9, {1}},
                                 {5, "damage", 3, {3}},
                                 {6, "damage", 4, {3}}});  // A second child of a chain node is not drawn.
    // Without melee weapons the first section's title stands 20 from the top.
    ASSERT_EQ(layout.titles.size(), 1u);
    EXPECT_EQ(layout.titles[0].text, "ШТУРМОВЫЕ ВИНТОВКИ");
    EXPECT_EQ(layout.titles[0].top, 20);
    // The first lane's centre: 20 of margin, 40 of title and half of a 100 slot give -110. Lanes
    // follow 142 apart, with damage first, accuracy and the root second at -252, and speed third
    // at -394.
    const float base = -(20 + 40 + 50);
    EXPECT_EQ(At(layout, 1), Vec2(kMetrics.X(0), base - 142));
    EXPECT_EQ(At(layout, 3), Vec2(kMetrics.X(1), base));
    EXPECT_EQ(At(layout, 5), Vec2(kMetrics.X(3), base));
    EXPECT_EQ(At(layout, 2), Vec2(kMetrics.X(2), base - 142));
    // Tier 9 lands in column 8, the same column that the width below is reckoned from.
    EXPECT_EQ(At(layout, 4), Vec2(kMetrics.X(8), base - 284));
    EXPECT_EQ(At(layout, 6), std::nullopt);
    // Three links leave the root and one joins item 3 to item 5; the undrawn item 6 adds none.
    EXPECT_EQ(layout.links.size(), 4u);
    // One section counts: its gap, title and three lanes, and the margins.
    EXPECT_EQ(layout.size, Vec2(205 * 8 + 210, (62 + 40 + 3 * 142) + 20 + 30));
}

TEST(BarterTree, TheParentIsTheFirstRequirementOfTheSameClass) {
    const auto layout = Weapons(
        {{1, "root", 0}, {2, "root", 0, {}, "дробовик"}, {3, "damage", 0, {2, 1}}});  // Tier 0 goes to column 1.
    // Item 3 names item 2 first, but that is a "дробовик", so the "автомат" root becomes its
    // parent. The y check shows this, as the item stands one lane above item 1.
    EXPECT_EQ(At(layout, 3)->x, kMetrics.X(1));
    EXPECT_EQ(At(layout, 3)->y, At(layout, 1)->y + 142);
}

TEST(BarterTree, AClassWithoutARootHasNoSectionButCountsInTheHeight) {
    const auto layout = Weapons({{1, "damage", 1, {}, "пулемет"}, {2, "root", 0, {}, "пистолет"}});
    ASSERT_EQ(layout.titles.size(), 1u);
    EXPECT_EQ(layout.titles[0].text, "ПИСТОЛЕТЫ");
    // The rootless class takes no room above this title, although the height below counts two
    // sections: 2 x 528 + 50 = 1106.
    EXPECT_EQ(layout.titles[0].top, 20);
    EXPECT_EQ(layout.size.y, 2 * (62 + 40 + 3 * 142) + 20 + 30);
}

TEST(BarterTree, MeleeLanesFollowIdsAndEachFurtherChildTakesANewLane) {
    const auto melee = [](int32_t id, std::vector<int32_t> needs = {}) {
        return Def{.id = id, .branch = "", .needs = std::move(needs), .weaponClass = "", .ranged = false};
    };
    const auto layout = Weapons(
        {melee(7), melee(3), melee(10, {3}), melee(11, {3}), melee(12, {12}), melee(20, {21}), melee(21, {20})});
    // Turns a y back into a lane number by undoing the first lane's offset of 110 and the step of
    // 142: y = -252 gives lane 1. An item that is not shown has no position to read, so ask only
    // for drawn ones.
    const auto lane = [&](int32_t id) { return (-At(layout, id)->y - (40 + 20 + 50)) / 142; };
    EXPECT_EQ(lane(3), 0);
    EXPECT_EQ(lane(10), 0);
    EXPECT_EQ(lane(11), 1);  // Below every lane taken so far.
    EXPECT_EQ(lane(7), 2);
    EXPECT_EQ(lane(12), 3);  // Requiring itself does not make it its own parent.
    EXPECT_EQ(lane(20), 4);  // A loop: the first in order starts a lane, the other follows it.
    EXPECT_EQ(At(layout, 21)->x, kMetrics.X(1));
    EXPECT_EQ(layout.titles.back().text, "ОРУЖИЕ БЛИЖНЕГО БОЯ");
    // Five lanes are taken, 0 to 4, so the section is 62 + 40 + 710 = 812 high and the whole
    // layout 862.
    EXPECT_EQ(layout.size.y, (62 + 40 + 142 * 5) + 20 + 30);
}

TEST(BarterTree, ArmourPutsHealthAboveAndArmourLevelWithTheRoot) {
    const auto armour = [](int32_t id, std::string branch, std::vector<int32_t> needs = {}) {
        return Def{.id = id,
                   .branch = std::move(branch),
                   .tier = 1,
                   .needs = std::move(needs),
                   .weaponClass = "",
                   .cloth = ClothTypeOnline::Body};
    };
    // All four items share tier 1, so only the branch decides the lane: health first, root and
    // armor second, speed third.
    const auto layout = BarterTreeLayout::Build(
        Catalogue({armour(1, "root"), armour(2, "armor", {1}), armour(3, "health", {1}), armour(4, "speed", {1})}),
        BarterArmorTree::Rules(), kMetrics);
    ASSERT_EQ(layout.titles.size(), 1u);
    EXPECT_EQ(layout.titles[0].text, "КОРПУС");
    EXPECT_EQ(At(layout, 3)->y, At(layout, 1)->y + 142);
    EXPECT_EQ(At(layout, 2)->y, At(layout, 1)->y);
    EXPECT_EQ(At(layout, 4)->y, At(layout, 1)->y - 142);
    EXPECT_EQ(layout.size.y, 4 * (62 + 40 + 3 * 142) + 20 + 30);  // Every body slot counts.
}

TEST(BarterTree, ALineTakesTheColourOfTheItemItLeadsTo) {
    EXPECT_EQ(BarterTreeLayout::LineColor(ItemRarity::Rare), Color(0.25f, 0.6f, 1.0f, 1));
    EXPECT_EQ(BarterTreeLayout::LineColor(ItemRarity::Common), Color(0.76f, 0.78f, 0.8f, 1));
}

}  // namespace
}  // namespace cinder
