#include "engine/render/still_world.h"

#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/sprite_mask.h"
#include "engine/render/resources/material.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/render/window.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

/// Ground of overlapping translucent squares, a figure that walks over it, and a camera that can stand where the
/// still world's tiles meet.
class StillWorldTest : public RenderTest {
protected:
    StillWorldTest() {
        SortingLayers::Define({"Ground", "Houses"});
        const std::vector<Color> colors{colors::kRed, colors::kGreen.WithAlpha(0.5f), colors::kBlue.WithAlpha(0.7f)};
        for (int index = 0; index < 12; ++index) {
            const Vec3 place(240 + index * 5 % 37, 230 + index * 11 % 41, 0);
            auto& square = Square(colors[index % colors.size()], place, 9 + index % 4);
            square.SetSorting("Ground", index % 3);
            ground.push_back(&square);
        }
        figure = &Square(colors::kWhite.WithAlpha(0.8f), {250, 250, 0}, 6);
        figure->SetSortingLayer("Houses");
        // Across the corner where four tiles meet.
        camera->Owner().SetPosition(Vec3(StillWorld::kTileSide - 5, StillWorld::kTileSide - 3, -10));
    }

    void SetStill(bool still) {
        for (SpriteRenderer* square : ground) square->SetStill(still);
    }

    /// The picture as every renderer draws itself, and then from the still world's tiles, which must be the same.
    void ExpectSameFromTiles(const std::string& what) {
        SetStill(false);
        const Shot live = Draw();
        SetStill(true);
        const int64_t drawnBefore = Service<StillWorld>().TilesDrawn();
        Draw();
        const Shot fromTiles = Draw();
        EXPECT_GT(Service<StillWorld>().TilesDrawn(), drawnBefore) << what;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ASSERT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2))
                    << what << " at " << x << ", " << y;
            }
        }
    }

    std::vector<SpriteRenderer*> ground;
    SpriteRenderer* figure = nullptr;
};

TEST_F(StillWorldTest, DrawsTheSamePictureFromItsTiles) {
    ExpectSameFromTiles("in full light");

    Object& sun = Object::Create("Sun");
    auto& light = sun.Add<Light>();
    light.kind = LightKind::Global;
    light.color = Color(1, 0.8f, 0.6f);
    light.intensity = 0.5f;
    ExpectSameFromTiles("under a dim light");

    // What moves, drawn before some of the still ground, leaves the tiles only what comes before it.
    figure->SetSorting("Ground", 1);
    ExpectSameFromTiles("with the figure among the ground");
}

TEST_F(StillWorldTest, HoldsAllThatIsStillOnATileThatNothingElseReaches) {
    // Houses in front of the figure and behind it, across the tiles' seams, as the scenery that actors walk among.
    std::vector<SpriteRenderer*> houses;
    for (int index = 0; index < 8; ++index) {
        const Vec3 place(238 + index * 7 % 31, 236 + index * 13 % 37, index % 2 == 0 ? -1.0f : 1.0f);
        auto& house = Square(index % 2 == 0 ? colors::kBlue.WithAlpha(0.6f) : colors::kRed, place, 10);
        house.SetSortingLayer("Houses");
        ground.push_back(&house);
        houses.push_back(&house);
    }
    // Only the figure's own tile draws what comes after the ground in the frame.
    ExpectSameFromTiles("with the figure among the houses");
    const int64_t trianglesFromTiles = Service<Window>().Device().FrameCounts().triangles;
    SetStill(false);
    Draw();
    EXPECT_LT(trianglesFromTiles, Service<Window>().Device().FrameCounts().triangles);

    // It walks to another tile, a house in front of it fades, and one lies under a dimmer light.
    figure->Owner().SetPosition(Vec3(262, 262, 0));
    houses[0]->SetColor(houses[0]->GetColor().WithAlpha(0.2f));
    ExpectSameFromTiles("after a walk and a fade");
    Object& sun = Object::Create("Sun");
    auto& light = sun.Add<Light>();
    light.kind = LightKind::Global;
    light.intensity = 0.6f;
    ExpectSameFromTiles("under a dim light");

    // With a second figure on a tile apart, the houses are drawn again on both tiles, cut to each, and still in the
    // calls of their paint: one for the tiles and one for all the squares.
    Square(colors::kWhite.WithAlpha(0.8f), {240, 240, 0}, 6).SetSortingLayer("Houses");
    ExpectSameFromTiles("with a figure on each of two tiles");
    EXPECT_EQ(Service<Window>().Device().FrameCounts().drawCalls, 2);
}

TEST_F(StillWorldTest, HoldsAllOnTheCellsOfATileThatNothingElseReaches) {
    // Within one tile, the figure in one of its cells and houses in front of it and behind it in three others.
    const float cell = StillWorld::kCellSide;
    camera->Owner().SetPosition(Vec3(2 * cell, 2 * cell, -10));
    auto& under = Square(colors::kGreen, {cell + 32, cell + 32, 0}, 64);
    under.SetSortingLayer("Ground");
    ground.push_back(&under);
    std::vector<SpriteRenderer*> houses;
    for (const Vec2& place : {Vec2(135, 100), Vec2(100, 135), Vec2(140, 140), Vec2(150, 132)}) {
        auto& house = Square(houses.size() % 2 == 0 ? colors::kBlue.WithAlpha(0.6f) : colors::kRed,
                             Vec3(place, houses.size() % 2 == 0 ? -1.0f : 1.0f), 10);
        house.SetSortingLayer("Houses");
        ground.push_back(&house);
        houses.push_back(&house);
    }
    figure->Owner().SetPosition(Vec3(100, 100, 0));
    ExpectSameFromTiles("with the figure in one cell of the tile");
    const auto& counts = Service<Window>().Device().FrameCounts();
    // Of a frame after the one that draws the tiles again.
    const auto triangles = [&] {
        Draw();
        Draw();
        return counts.triangles;
    };
    // The houses on the cells that the figure does not reach come from the tile alone.
    const int64_t withHouses = triangles();
    for (SpriteRenderer* house : houses) house->SetEnabled(false);
    EXPECT_EQ(withHouses, triangles());
    for (SpriteRenderer* house : houses) house->SetEnabled(true);

    // A second figure walks onto a house's cell, which is drawn again at once.
    auto& visitor = Square(colors::kWhite.WithAlpha(0.8f), {140, 140, 0}, 6);
    visitor.SetSortingLayer("Houses");
    const Shot fromTiles = Draw();
    SetStill(false);
    const Shot live = Draw();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            ASSERT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2)) << x << ", " << y;
        }
    }
    // The cell that it leaves holds all again once it has stayed free a while, and not in each frame that something
    // sways at its edge.
    SetStill(true);
    Draw();
    visitor.Owner().SetPosition(Vec3(1000, 1000, 0));
    const int64_t justLeft = triangles();
    for (uint64_t frame = 0; frame < StillWorld::kFramesBeforeHoldingMore; ++frame) Draw();
    EXPECT_LT(triangles(), justLeft);
}

TEST_F(StillWorldTest, HoldsWhatStandsAloneUnderASortingGroupOfItsOwn) {
    // Walls in front of the figure and behind it, each drawn by a group of its own at its place, as a player's builds.
    std::vector<SpriteRenderer*> walls;
    for (int index = 0; index < 6; ++index) {
        Object& wall = Object::Create("Wall");
        wall.SetPosition(Vec3(238 + index * 7 % 31, 236 + index * 13 % 37, index % 2 == 0 ? -1.0f : 1.0f));
        wall.Add<SortingGroup>().SetSortingLayer("Houses");
        auto& body = Square(colors::kBlue.WithAlpha(0.6f), wall.Position(), 10, &wall);
        body.SetSortingLayer("Houses");
        ground.push_back(&body);
        walls.push_back(&body);
    }
    EXPECT_TRUE(Service<DrawOrder>().StandsForItsGroup(*walls[0]));
    ExpectSameFromTiles("with the figure among the walls");
    const int64_t trianglesFromTiles = Service<Window>().Device().FrameCounts().triangles;
    SetStill(false);
    Draw();
    EXPECT_LT(trianglesFromTiles, Service<Window>().Device().FrameCounts().triangles);

    // A second part under a wall's group, or a group in another place than its wall, leaves the wall to the group.
    Square(colors::kRed, walls[1]->Owner().Position() + Vec3(2, 2, 0), 4, walls[1]->Owner().Parent())
        .SetSortingLayer("Houses");
    EXPECT_FALSE(Service<DrawOrder>().StandsForItsGroup(*walls[1]));
    walls[2]->Owner().Parent()->Get<SortingGroup>()->SetSortingOrder(3);
    EXPECT_FALSE(Service<DrawOrder>().StandsForItsGroup(*walls[2]));
    ExpectSameFromTiles("with walls that their groups place");
}

TEST_F(StillWorldTest, HoldsWhatDrawsOpaqueOrNothingOnEveryCellAndHidesWhatItStandsInFrontOf) {
    // Within one cell, the figure between an opaque wall behind it and one in front of it, as a player's builds.
    std::vector<Entry> entries;
    AddPicture(entries, "Wall", {10, 10}, {0, 0, 255, 255}, 0);
    AddPicture(entries, "Glass", {8, 8}, {255, 0, 0, 128}, 0);
    Service<AssetLibrary>().Mount("walls", Pack::FromBytes(Pack::Build(std::move(entries))));
    const float cell = StillWorld::kCellSide;
    camera->Owner().SetPosition(Vec3(2 * cell, 2 * cell, -10));
    auto& under = Square(colors::kGreen, {cell + 32, cell + 32, 0}, 64);
    under.SetSortingLayer("Ground");
    ground.push_back(&under);
    figure->Owner().SetPosition(Vec3(100, 100, 0));
    const auto wall = [&](Vec3 place) -> SpriteRenderer& {
        auto& wall = Show(Resources::Load<Sprite>("Wall"), place);
        wall.SetSortingLayer("Houses");
        ground.push_back(&wall);
        return wall;
    };
    auto& behind = wall({98, 97, 1});
    auto& inFront = wall({103, 102, -1});
    ASSERT_TRUE(behind.DrawsOpaqueOrNothing(camera->ViewFor(Vec2i(kSide))));
    ExpectSameFromTiles("with the figure between two walls");

    // Both walls come from the tile alone: the frame draws the tile, the figure, and over the figure's cell the depth
    // of the wall in front of it, which it leaves out once nothing stands in front of the figure.
    const auto& counts = Service<Window>().Device().FrameCounts();
    const auto triangles = [&] {
        Draw();
        Draw();
        return counts.triangles;
    };
    const int64_t withWalls = triangles();
    behind.SetEnabled(false);
    EXPECT_EQ(triangles(), withWalls);
    behind.SetEnabled(true);
    inFront.SetEnabled(false);
    EXPECT_LT(triangles(), withWalls);
    inFront.SetEnabled(true);

    // Still glass behind the wall behind it, which the tiles do not hold there, and a wall that fades.
    auto& glass = Show(Resources::Load<Sprite>("Glass"), {96, 96, 2});
    glass.SetSortingLayer("Houses");
    ground.push_back(&glass);
    ExpectSameFromTiles("with glass behind the walls");
    inFront.SetColor(colors::kWhite.WithAlpha(0.2f));
    ExpectSameFromTiles("with the wall in front faded");
}

TEST_F(StillWorldTest, HidesWhatWalksBehindOpaqueSceneryByTheDepthOfItsTiles) {
    // A figure of two parts under a sorting group walks behind a wall and out in front of it, and then more comes
    // before it in the order, which moves every place after it, while the tile keeps its picture.
    std::vector<Entry> entries;
    AddPicture(entries, "Wall", {10, 10}, {0, 0, 255, 255}, 0);
    Service<AssetLibrary>().Mount("walls", Pack::FromBytes(Pack::Build(std::move(entries))));
    const float cell = StillWorld::kCellSide;
    camera->Owner().SetPosition(Vec3(2 * cell, 2 * cell, -10));
    auto& under = Square(colors::kGreen, {cell + 32, cell + 32, 0}, 64);
    under.SetSortingLayer("Ground");
    ground.push_back(&under);
    figure->SetEnabled(false);
    for (const Vec3& place : {Vec3(100, 100, 0), Vec3(104, 96, 2)}) {
        auto& wall = Show(Resources::Load<Sprite>("Wall"), place);
        wall.SetSortingLayer("Houses");
        ground.push_back(&wall);
    }
    Object& walker = Object::Create("Walker");
    walker.SetPosition(Vec3(101, 99, 1));
    walker.Add<SortingGroup>().SetSortingLayer("Houses");
    Square(colors::kWhite.WithAlpha(0.8f), walker.Position(), 6, &walker).SetSortingLayer("Ground");
    Square(colors::kRed, walker.Position() + Vec3(3, 3, 0), 4, &walker).SetSortingLayer("Houses");
    SetStill(true);
    Draw();
    Draw();

    const auto expectLive = [&](const std::string& what) {
        const int64_t tilesDrawn = Service<StillWorld>().TilesDrawn();
        const Shot fromTiles = Draw();
        EXPECT_EQ(Service<StillWorld>().TilesDrawn(), tilesDrawn) << what;
        SetStill(false);
        const Shot live = Draw();
        SetStill(true);
        Draw();
        Draw();
        EXPECT_EQ(fromTiles.bitmap, live.bitmap) << what;
    };
    expectLive("between the walls");
    walker.SetPosition(Vec3(101, 99, 3));
    expectLive("behind both");
    walker.SetPosition(Vec3(101, 99, -1));
    expectLive("in front of both");
    // Where it came before what they hold, they are drawn again.
    walker.SetPosition(Vec3(101, 99, 1));
    Draw();
    for (int index = 0; index < 3; ++index) {
        Square(colors::kBlue.WithAlpha(0.5f), {96 + index * 3, 95, 5}, 5).SetSortingLayer("Houses");
    }
    expectLive("between the walls after more than came before it");
}

TEST_F(StillWorldTest, HoldsWhatComesBeforeTheFirstPlaceThatAnythingElseTakesOnACell) {
    // Ground cover that moves at a place of its own sets the boundary in one cell; a shadow after it lies over that
    // cell and the next, where the figure stands between two walls on the houses' layer, as a crowd in a shelter.
    std::vector<Entry> entries;
    AddPicture(entries, "Wall", {10, 10}, {0, 0, 255, 255}, 0);
    Service<AssetLibrary>().Mount("walls", Pack::FromBytes(Pack::Build(std::move(entries))));
    const float cell = StillWorld::kCellSide;
    camera->Owner().SetPosition(Vec3(2 * cell, 2 * cell, -10));
    auto& under = Square(colors::kGreen, {cell + 32, cell + 32, 0}, 128);
    under.SetSortingLayer("Ground");
    ground.push_back(&under);
    auto& cover = Square(colors::kRed.WithAlpha(0.5f), {135, 100, 0}, 15);
    cover.SetSorting("Ground", 5);
    auto& shadow = Square(colors::kBlack.WithAlpha(0.4f), {100, 100, 0}, 50);
    shadow.SetSorting("Ground", 6);
    ground.push_back(&shadow);
    figure->Owner().SetPosition(Vec3(100, 100, 0));
    const auto wall = [&](Vec3 place) -> SpriteRenderer& {
        auto& wall = Show(Resources::Load<Sprite>("Wall"), place);
        wall.SetSortingLayer("Houses");
        ground.push_back(&wall);
        return wall;
    };
    auto& behind = wall({98, 97, 1});
    wall({103, 102, -1});
    wall({140, 103, 1});
    ExpectSameFromTiles("with the shadow over the cover and under the figure");

    // Under the figure the shadow and the wall behind it come from the tile alone; over the cover the shadow is drawn
    // again, and the wall is not: the cover is drawn only where it stands in front of it.
    const auto& counts = Service<Window>().Device().FrameCounts();
    const auto triangles = [&] {
        Draw();
        Draw();
        return counts.triangles;
    };
    const int64_t withAll = triangles();
    behind.SetEnabled(false);
    EXPECT_EQ(triangles(), withAll);
    behind.SetEnabled(true);
    behind.Owner().SetPosition(Vec3(137, 98, 1));
    EXPECT_EQ(triangles(), withAll);
    ExpectSameFromTiles("with the wall over the cover");
    behind.Owner().SetPosition(Vec3(98, 97, 1));

    // The figure steps off the walls and down among the ground, drawn by a group at the shadow's place and then
    // before the cover, whatever its own layer: the cell that held the shadow is drawn again at once, and then so is
    // the whole view, whose boundary moved.
    const auto expectLive = [&](const std::string& what) {
        const Shot fromTiles = Draw();
        SetStill(false);
        const Shot live = Draw();
        SetStill(true);
        Draw();
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ASSERT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2))
                    << what << " at " << x << ", " << y;
            }
        }
    };
    Draw();
    figure->SetEnabled(false);
    Object& walker = Object::Create("Walker");
    walker.SetPosition(Vec3(115, 115, 1));
    auto& group = walker.Add<SortingGroup>();
    group.SetSortingLayer("Ground");
    group.SetSortingOrder(6);
    Square(colors::kWhite.WithAlpha(0.8f), walker.Position(), 6, &walker).SetSortingLayer("Houses");
    expectLive("behind the shadow at its place");
    walker.SetPosition(Vec3(115, 115, -1));
    expectLive("in front of the shadow at its place");
    group.SetSortingOrder(4);
    expectLive("before the cover");
}

TEST_F(StillWorldTest, DrawsATileAgainWhenWhatItHoldsChanges) {
    SetStill(true);
    Draw();
    Draw();
    const auto expectLive = [&](const std::string& what) {
        const Shot fromTiles = Draw();
        SetStill(false);
        const Shot live = Draw();
        SetStill(true);
        Draw();
        EXPECT_EQ(fromTiles.bitmap, live.bitmap) << what;
    };

    ground[0]->SetColor(colors::kWhite);
    expectLive("a new colour");
    ground[1]->Owner().SetPosition(Vec3(260, 245, 0));
    expectLive("moved");
    ground[2]->SetSortingOrder(7);
    expectLive("a new order");
    ground[3]->SetEnabled(false);
    expectLive("switched off");

    // A change that no renderer tells is seen once it is said.
    auto material = Material::Lit()->Copy();
    ground[4]->SetMaterial(material);
    Draw();
    const Shot before = Draw();
    material->SetTint(colors::kBlack);
    EXPECT_EQ(Draw().bitmap, before.bitmap);
    Service<StillWorld>().MarkStale(Rect{0, 0, 1000, 1000});
    expectLive("marked stale");
}

TEST_F(StillWorldTest, DrawsTheOpaqueCellsOfItsTilesAsTheyAreAndTheRestOverWhatIsBehind) {
    // Opaque ground over the lower cells in view and most of the upper ones, which show the background above it.
    camera->SetBackground(Color(0.2f, 0.3f, 0.6f));
    auto& field = Square(colors::kRed, {190, 100, 0}, 175);
    field.SetSorting("Ground", -1);
    ground.push_back(&field);
    ExpectSameFromTiles("on opaque and partly covered cells");
    Object& sun = Object::Create("Sun");
    auto& light = sun.Add<Light>();
    light.kind = LightKind::Global;
    light.intensity = 0.5f;
    ExpectSameFromTiles("under a dim light");

    // Cells that were opaque are no longer, drawn again row by row: each row as it now is.
    StillWorld& still = Service<StillWorld>();
    still.LimitRedraws(1);
    field.Owner().SetPosition(Vec3(230, 100, 0));
    field.SetColor(colors::kRed.WithAlpha(0.6f));
    int frames = 0;
    do {
        RunFrames();
        Draw();
    } while (still.RedrawsOwed() && ++frames < 40);
    const Shot fromTiles = Draw();
    SetStill(false);
    const Shot live = Draw();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            ASSERT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2)) << x << ", " << y;
        }
    }
    still.LimitRedraws(std::nullopt);
}

TEST_F(StillWorldTest, UnderALimitDrawsTheTilesThatLagBehindRowByRowAndThoseWithoutAPictureAtOnce) {
    StillWorld& still = Service<StillWorld>();
    // The rows owed are drawn at the start of a frame, before its painting.
    const auto frame = [&] {
        RunFrames();
        return Draw();
    };
    const auto tilesDrawn = [&] {
        const int64_t before = still.TilesDrawn();
        frame();
        return still.TilesDrawn() - before;
    };
    const auto expectLive = [&](const Shot& fromTiles, const std::string& what) {
        SetStill(false);
        EXPECT_EQ(Draw().bitmap, fromTiles.bitmap) << what;
        SetStill(true);
    };
    still.LimitRedraws(0);
    SetStill(true);
    EXPECT_EQ(tilesDrawn(), 4) << "the four tiles in view had no picture yet";
    expectLive(Draw(), "the first pictures");

    still.LimitRedraws(1);
    Draw();
    for (SpriteRenderer* square : ground) square->SetColor(colors::kWhite);
    constexpr int kRows = StillWorld::kTileSide / StillWorld::kCellSide;
    int frames = 0;
    do {
        // After the frame that finds them out of date, a tile's rows of cells from the bottom, one a frame: the last
        // finishes it.
        EXPECT_EQ(tilesDrawn(), frames > 0 && frames % kRows == 0 ? 1 : 0);
        ++frames;
    } while (still.RedrawsOwed() && frames < 40);
    EXPECT_EQ(frames, 4 * kRows + 1) << "a frame for each row of the four tiles";
    expectLive(Draw(), "all four drawn again");

    // A change to a tile drawn in part begins it again from the bottom.
    for (SpriteRenderer* square : ground) square->SetColor(colors::kRed);
    frame();
    frame();
    frame();
    for (SpriteRenderer* square : ground) square->SetColor(colors::kBlue);
    frames = 0;
    do {
        frame();
    } while (still.RedrawsOwed() && ++frames < 40);
    expectLive(Draw(), "changed again while drawn in part");

    // The rows drawn at the start of a frame go to their page at the start of the next: a zoom in between lays new
    // tiles, which they do not mar.
    for (SpriteRenderer* square : ground) square->SetColor(colors::kGreen);
    frame();
    RunFrames();
    camera->SetSize(camera->Size() * 0.75f);
    expectLive(Draw(), "zoomed while a row waited for its page");
    still.LimitRedraws(std::nullopt);
}

TEST_F(StillWorldTest, DrawsTheTilesInViewInOneCall) {
    SetStill(true);
    Draw();
    Draw();
    const auto& counts = Service<Window>().Device().FrameCounts();
    // Four tiles meet in view, and the figure walks over them.
    EXPECT_EQ(counts.drawCalls, 2);
    EXPECT_EQ(Service<StillWorld>().Pages(), 1u);

    // A camera that goes gives its tiles back, as on leaving a location: the next one, far from all that is still,
    // keeps no page.
    camera->Owner().DestroyNow();
    Object& next = Object::Create("Next camera");
    next.SetPosition(Vec3(5000, 5000, -10));
    next.Add<Camera>().SetSize(kSide / 2.0f);
    Draw();
    EXPECT_EQ(Service<StillWorld>().Pages(), 0u);
}

TEST_F(StillWorldTest, DrawsTheSamePictureFromTilesInAnyPlaceOfTheirPage) {
    // Ground at each stop of a walk to the right, whose tiles take the places of a page's first row and then of its
    // second: those of the last stop lie beyond the first row.
    constexpr int kStops = 4;
    for (int stop = 1; stop <= kStops; ++stop) {
        for (SpriteRenderer* square : std::vector(ground.begin(), ground.begin() + 12)) {
            const Vec3 place = square->Owner().Position() + Vec3(stop * StillWorld::kTileSide, 0, 0);
            auto& copy = Square(square->GetColor(), place, 9 + stop % 4);
            copy.SetSorting("Ground", square->SortingOrder());
            ground.push_back(&copy);
        }
    }
    SetStill(true);
    const Vec3 start = camera->Owner().Position();
    for (int stop = 0; stop <= kStops; ++stop) {
        camera->Owner().SetPosition(start + Vec3(stop * StillWorld::kTileSide, 0, 0));
        Draw();
    }
    const Shot fromTiles = Draw();
    EXPECT_EQ(Service<StillWorld>().Pages(), 1u);
    SetStill(false);
    const Shot live = Draw();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            ASSERT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2)) << x << ", " << y;
        }
    }
}

struct Shading {
    Color shade;
    bool still;
};

/// A shelter's shade: a translucent colour over all the ground but a diamond that a tilted mask cuts out of it, in a
/// place of its own after the ground, far from the world's origin, with the ground in the still world's tiles or not.
class StillWorldShade : public RenderTest, public testing::WithParamInterface<Shading> {};

TEST_P(StillWorldShade, DarkensTheGroundOutsideItsMaskOnly) {
    const auto [shadeColor, still] = GetParam();
    SortingLayers::Define({"Ground", "Roads", "Houses"});
    const Vec3 centre(6900, 17, 0);
    const Color ground(0.5f, 0.6f, 0.7f);
    auto& floor = Square(ground, centre - Vec3(kSide / 2, kSide / 2, 0), kSide);
    floor.SetSortingLayer("Ground");
    floor.SetStill(still);

    const Asset<Texture> white = Texture::Create("White square", 4, 4);
    white->SetPixels(std::vector<Color32>(16, Color32{255, 255, 255, 255}));
    const Asset<Sprite> square = Sprite::Create(white, {.pivot = Vec2(0.5f), .pixelsPerUnit = 4});
    Object& mask = Object::Create("Mask");
    mask.Add<SpriteMask>().SetSprite(square);
    mask.SetPosition(centre);
    mask.SetRotation(FromEuler({60, 0, 45}));
    mask.SetLocalScale({20, 20, 1});
    auto& shade = Show(square, centre);
    shade.SetColor(shadeColor);
    shade.SetSorting("Roads", 500);
    shade.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    shade.Owner().SetLocalScale({600, 600, 1});
    camera->Owner().SetPosition(centre + Vec3(0, 0, -10));

    Draw();
    const Shot shot = Draw();
    const Color outside = ground * (1 - shadeColor.a) + shadeColor * shadeColor.a;
    EXPECT_THAT(shot.At(2, 2), IsAbout(outside.WithAlpha(1), 2));
    EXPECT_THAT(shot.At(kSide - 3, kSide - 3), IsAbout(outside.WithAlpha(1), 2));
    EXPECT_THAT(shot.At(kSide / 2, kSide / 2), IsAbout(ground, 2));
    EXPECT_EQ(Service<StillWorld>().TilesDrawn() > 0, still);
}

INSTANTIATE_TEST_SUITE_P(Shades, StillWorldShade,
                         testing::Values(Shading{Color(0, 0, 0, 0.45f), true}, Shading{Color(0, 0, 0, 0.45f), false},
                                         Shading{Color(1, 0, 0, 0.45f), true}, Shading{colors::kBlack, true}));

}  // namespace
}  // namespace cinder
