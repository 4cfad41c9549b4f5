/*
 * Checks which renderer ends up in front, by sorting layer, order, depth, age and groups. Most
 * tests stack squares over the pixel at the origin and read its colour, changing one thing at a
 * time, so each expectation rests on the state that the earlier steps left. Two tests instead
 * compare the lists of the lasting DrawOrder service, which has sorted earlier states, with those
 * of a fresh DrawOrder. The others cover a steady frame that allocates nothing and the ids of the
 * layers.
 */
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/renderers/line_renderer.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/sorting/sorting_group.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Sorting : public RenderTest {
protected:
    // The layers are defined before each test's body runs. "Default" is not in the list and still
    // exists, behind "Houses".
    Sorting() { SortingLayers::Define({"Houses", "Players"}); }

    static std::string Front() { return Draw().Sketch(0, 0, 1, 1); }
};

TEST_F(Sorting, GoesByLayerThenOrderThenDepthThenAge) {
    struct Place {
        std::string_view layer;
        int order;
        float z;
    };
    // The second place of each pair must win. Its later keys often pull the other way, as in the
    // first pair, where the layer beats both a higher order and a nearer depth. The order 40000
    // lies beyond the 16-bit maximum of 32767: wrapped around, it would be -25536 and fall behind
    // 32766. A smaller z is nearer.
    const std::array<std::pair<Place, Place>, 6> behindAndInFront{{
        {{"Houses", 32767, -9}, {"Players", -32768, 9}},
        {{"Default", 5, 0}, {"Houses", 0, 0}},
        {{"Houses", -1, -9}, {"Houses", 0, 9}},
        {{"Houses", 32766, 0}, {"Houses", 40000, 0}},
        {{"Houses", 0, 0.01f}, {"Houses", 0, -0.01f}},
        {{"Houses", 0, -1}, {"Houses", 0, -2}},
    }};
    auto& older = Square(colors::kRed, {}, 8);
    auto& younger = Square(colors::kGreen, {}, 8);
    EXPECT_EQ(Front(), "G");

    for (const auto& [behind, inFront] : behindAndInFront) {
        // The older square gets the place in front. At equal places the younger one wins, so red
        // can only come from the key under test and not from age.
        younger.SetSorting(behind.layer, behind.order);
        younger.Owner().SetPosition(Vec3(0, 0, behind.z));
        older.SetSorting(inFront.layer, inFront.order);
        older.Owner().SetPosition(Vec3(0, 0, inFront.z));
        EXPECT_EQ(Front(), "R") << inFront.layer << ' ' << inFront.order << ' ' << inFront.z;
    }
}

TEST_F(Sorting, TreatsNestedGroupsAsOnePiece) {
    Object& figure = Object::Create("Figure");
    auto& figureGroup = figure.Add<SortingGroup>();
    Object& arm = Object::Create("Arm", &figure);
    auto& armGroup = arm.Add<SortingGroup>();
    Square(colors::kRed, {}, 8, &arm).SetSorting("Players", 100);
    Square(colors::kGreen, {}, 8, &figure).SetSortingOrder(1);
    Square(colors::kBlue, {0, 0, -1}, 8);
    // Red's layer and its order of 100 count only inside the arm's group. Seen from outside, the
    // figure is one piece at depth 0, behind the blue at -1.
    EXPECT_EQ(Front(), "B");

    figure.SetPosition(Vec3(0, 0, -2));
    // The figure is now nearer than the blue. Inside it green's order of 1 beats the arm's group,
    // which stands at 0 whatever the red in it has.
    EXPECT_EQ(Front(), "G");
    armGroup.SetSortingOrder(2);
    EXPECT_EQ(Front(), "R");

    figureGroup.SetSortingOrder(-1);
    EXPECT_EQ(Front(), "B");
    figureGroup.SetEnabled(false);
    // With the outer group off, the arm's group competes on its own: its order of 2 beats green's
    // 1 and blue's 0.
    EXPECT_EQ(Front(), "R");
}

TEST_F(Sorting, FollowsAPartMovedIntoAnotherGroup) {
    Object& back = Object::Create("Back");
    back.Add<SortingGroup>().SetSortingOrder(1);
    Object& front = Object::Create("Front");
    front.Add<SortingGroup>().SetSortingOrder(2);
    Object& arm = Object::Create("Arm", &back);
    Square(colors::kRed, {}, 8, &arm).SetSortingOrder(100);
    Square(colors::kGreen, {}, 8, &front);
    EXPECT_EQ(Front(), "G");

    // Red's order of 100 now counts against green's 0 within the same group. Going back and forth
    // checks that no membership from an earlier parent lingers.
    arm.SetParent(&front);
    EXPECT_EQ(Front(), "R");
    arm.SetParent(&back);
    EXPECT_EQ(Front(), "G");
    arm.SetParent(&front);
    EXPECT_EQ(Front(), "R");
    arm.Add<SortingGroup>().SetSortingOrder(-1);
    EXPECT_EQ(Front(), "G");
}

TEST_F(Sorting, GivesTheSameOrderWhetherThingsMovedLittleOrMuch) {
    std::vector<SpriteRenderer*> squares;
    for (int index = 0; index < 60; ++index) {
        squares.push_back(&Square(colors::kRed, {0, 0, static_cast<float>(index % 7)}, 8));
    }
    const auto sorted = [](DrawOrder& order) {
        const auto visible = Service<RendererIndex>().FindVisible(Rect{-1, -1, 2, 2}, Layers::kAll);
        const auto drawn = order.Sort(visible);
        return std::vector(drawn.begin(), drawn.end());
    };
    const auto move = [&](auto depthOf) {
        for (size_t index = 0; index < squares.size(); ++index) {
            squares[index]->Owner().SetPosition(Vec3(0, 0, depthOf(static_cast<float>(index))));
        }
    };
    // The first depths lift every third square by 1.5 from where it began, the next two reverse
    // the whole order, and the last spreads sixty squares over eleven depths, so that many ties
    // are left to age.
    const std::array<std::function<float(float)>, 4> depths{
        [](float index) { return std::fmod(index, 7.0f) + (std::fmod(index, 3.0f) == 0 ? 1.5f : 0.0f); },
        [](float index) { return -index; },
        [](float index) { return index; },
        [](float index) { return std::fmod(index * 17, 11.0f); },
    };
    // This first sort gives the service an order to start from. Without it the first comparison
    // would be between two orders that both begin with nothing.
    static_cast<void>(sorted(Service<DrawOrder>()));
    for (const auto& depthOf : depths) {
        move(depthOf);
        DrawOrder fresh;
        EXPECT_EQ(sorted(Service<DrawOrder>()), sorted(fresh));
    }
}

TEST_F(Sorting, GivesTheSameOrderAsThingsComeIntoViewAndLeaveIt) {
    // Figures among walls, each wall in a group of its own, some of them out of view in each frame.
    std::vector<SpriteRenderer*> squares;
    std::vector<SortingGroup*> walls;
    for (int index = 0; index < 60; ++index) {
        Object* wall = index % 4 == 0 ? &Object::Create("Wall") : nullptr;
        if (wall) {
            walls.push_back(&wall->Add<SortingGroup>());
            // The walls get the orders 1, 5, 9 and so on up to 57, so no two of them tie.
            walls.back()->SetSortingOrder(index + 1);
        }
        squares.push_back(&Square(colors::kRed, {}, 8, wall));
    }
    const auto sorted = [](DrawOrder& order) {
        const auto visible = Service<RendererIndex>().FindVisible(Rect{-1, -1, 2, 2}, Layers::kAll);
        const auto drawn = order.Sort(visible);
        return std::vector(drawn.begin(), drawn.end());
    };
    for (int frame = 0; frame < 6; ++frame) {
        for (int index = 0; index < 60; ++index) {
            // A square at x = 100 is outside the searched area. Two, three or four of every ten
            // squares are away in turn, and the frame's number shifts which ones.
            const bool away = (index * 7 + frame * 13) % 10 < 2 + frame % 3;
            const auto depth = static_cast<float>(index * (frame + 3) % 11);
            squares[index]->Owner().SetPosition(Vec3(away ? 100 : 0, 0, depth));
        }
        DrawOrder fresh;
        // A fresh order has to be told of the groups before it sorts.
        for (const SortingGroup* wall : walls) fresh.Add(*wall);
        EXPECT_EQ(sorted(Service<DrawOrder>()), sorted(fresh)) << frame;
    }
}

TEST_F(Sorting, TakesATiltedSpritesDepthFromItsSortPoint) {
    auto& tilted = Square(colors::kRed, {}, 8);
    tilted.Owner().SetRotation(FromEuler({60, 0, 0}));
    Square(colors::kGreen, {0, 0, 1}, 8);
    // The square's middle lies 4 × sin 60°, about 3.46, deep and so behind the green at 1, while
    // its pivot at 0 lies in front of it.
    EXPECT_EQ(Front(), "G");
    tilted.SetSortPoint(SpriteSortPoint::Pivot);
    EXPECT_EQ(Front(), "R");
}

TEST_F(Sorting, CullsAndBatchesASteadyFrameWithoutAllocating) {
    Object& figure = Object::Create("Figure");
    figure.Add<SortingGroup>();
    figure.Add<LineRenderer>().SetPoints(std::array{Vec3(0), Vec3(9, 9, 0)});
    Square(colors::kRed, {}, 8, &figure).SetDrawMode(SpriteDrawMode::Tiled);
    Square(colors::kGreen, {}, 8, &figure);
    Square(colors::kBlue, {500, 0, 0}, 8);

    // Up to the graphics driver, whose allocations are its own.
    Painter painter;
    const auto frame = [&] {
        // The figure moves in each frame, so the counted one has to update places and not just
        // repeat itself.
        figure.SetPosition(figure.Position2D() + 1.0f);
        painter.Begin(camera->ViewFor({kSide, kSide}));
        const auto visible = Service<RendererIndex>().FindVisible(camera->VisibleArea(), Layers::kAll);
        for (Renderer* renderer : Service<DrawOrder>().Sort(visible)) renderer->Draw(painter);
    };
    // The first frame may allocate, and only the second is counted.
    frame();
    EXPECT_EQ(CountAllocations(frame), 0);
    // The line, the red and the green square give four vertices each. The blue one at x = 500 is
    // out of view and gives none.
    EXPECT_EQ(painter.List().vertices.size(), 3 * 4);
    EXPECT_EQ(painter.List().batches.size(), 2);
}

TEST_F(Sorting, LayersKeepTheirIdsWhenTheListChanges) {
    const int32_t houses = SortingLayers::IdOf("Houses");
    SortingLayers::Define({"Roads", "Default", "Houses"});
    // "Houses" moved to the end of the list and is now on top with the id that it had before.
    // "Players" is gone from the list, and its name falls back to the default layer.
    EXPECT_EQ(SortingLayers::Top(), houses);
    EXPECT_EQ(SortingLayers::NameOf(SortingLayers::Bottom()), "Roads");
    EXPECT_EQ(SortingLayers::IdOf("Players"), SortingLayers::kDefault);
}

}  // namespace
}  // namespace cinder
