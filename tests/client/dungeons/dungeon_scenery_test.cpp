/*
 * Checks how dungeon keys are read and how forest trees are kept off walkable cells. The key test
 * passes plain strings to static parsers. The tree tests build small object hierarchies with real
 * sprite renderers and a made-up wall rule, then look at where the trunks stand, since the trunk
 * and not the sprite's pivot decides a tree's cell.
 */
#include "client/modes/dungeons/dungeon_scenery.h"

#include <gtest/gtest.h>

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

TEST(DungeonScenery, GeneratedFloorKeysNameTheirDungeonAndFloor) {
    const auto twelve = DungeonSceneryLook::ParseFloorKey("Dungeons/Gen_dungeon_3_floor12_x/");
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->dungeon, "Gen_dungeon_3");
    EXPECT_EQ(twelve->floor, 12);
    // Refused are the floor numbers 32 and 0, a key that ends right after its number, a name of
    // another form and an empty key.
    for (const char* key : {"Gen_dungeon_3_floor32_x", "Gen_dungeon_3_floor0_x", "Gen_dungeon_3_floor5", "Лес", ""}) {
        EXPECT_FALSE(DungeonSceneryLook::ParseFloorKey(key)) << key;
    }
    EXPECT_TRUE(DungeonForestTrees::IsForest("Dungeons/Gen_dungeon_1_floor2_x"));
    // Dungeon 10 starts with the same characters as dungeon 1, so a bare prefix match would
    // wrongly take it for forest.
    EXPECT_FALSE(DungeonForestTrees::IsForest("Gen_dungeon_10_floor2_x"));
    EXPECT_FALSE(DungeonForestTrees::IsForest(""));
}

/// Trees of 100 by 200 pixels at 100 a unit, their pivot at the lower middle; walls wherever x >= 10.
class ForestTrees : public EngineTest {
protected:
    SpriteRenderer& Tree(Object& dressing, std::string name, Vec2 at) {
        static const Asset<Texture> texture = Texture::Create("Trees", 100, 200);
        Object& tree = Object::Create(std::move(name), &dressing);
        tree.SetLocalPosition(Vec3(at, 0));
        // The sprite's name is the same for each tree, so only the object's name can tell the
        // kinds apart.
        return tree.Add<SpriteRenderer>(
            std::make_shared<Sprite>("Дерево", texture, Rect{0, 0, 100, 200}, SpriteLayout{.pivot = {0.5f, 0}}));
    }
    static bool Wall(GridCell cell) { return cell.x >= 10; }
};

TEST_F(ForestTrees, ATrunkIsFoundByTheTreesNameAndMirroredWithIt) {
    Object& room = Object::Create("Комната");
    SpriteRenderer& oak = Tree(room, "Дуб", {0, 0});
    EXPECT_NEAR(DungeonForestTrees::TryGetTrunk(oak)->x, 0.08f, 1e-5);
    oak.SetFlipX(true);
    EXPECT_NEAR(DungeonForestTrees::TryGetTrunk(oak)->x, -0.08f, 1e-5);
    EXPECT_FALSE(DungeonForestTrees::TryGetTrunk(Tree(room, "Куст", {0, 0})));
}

TEST_F(ForestTrees, TreesInThePathMoveToTheNearestWalledSpotOrHide) {
    Object& room = Object::Create("Комната");
    // ClearPaths is handed the room alone and has to find this dressing two levels below it.
    Object& dressing = Object::Create("Оформление (Дубовый лес)", &Object::Create("Декорации", &room));
    Tree(dressing, "Сосна", {4.65f, 0});
    Tree(dressing, "Сосна", {4.65f, 0});
    Tree(dressing, "Береза", {-40, 0});
    const std::vector rooms{Ref<Object>(room)};
    // Floor rather than a bare cast: x = -0.5 lies in cell -1, while truncation would put it in
    // cell 0.
    const auto cellOf = [](Vec2 at) {
        return GridCell(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    };
    const auto centreOf = [](GridCell cell) { return Vec2(cell) + Vec2(0.5f); };
    DungeonForestTrees::ClearPaths(rooms, cellOf, centreOf, Wall);
    // The first takes the nearest walled cell whose neighbours are walls too, and its 3 by 3 block; the second must go
    // further; the third has no wall within 12 cells.
    const auto trunkCell = [&](int i) {
        return cellOf(*DungeonForestTrees::TryGetTrunk(dressing.Child(i).Require<SpriteRenderer>()));
    };
    // Column 10 is wall but borders the open column 9, so 11 is the first column that qualifies.
    EXPECT_EQ(trunkCell(0), GridCell(11, 0));
    // The first tree's block spans rows -1 to 1, which leaves (11, -2) and (11, 2) equally near.
    EXPECT_EQ(trunkCell(1), GridCell(11, -2)) << "of two as near, the first in the search order";
    EXPECT_FALSE(dressing.Child(2).IsActiveSelf());
}

}  // namespace
}  // namespace cinder
