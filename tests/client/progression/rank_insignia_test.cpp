#include <set>

#include <gtest/gtest.h>

#include "client/progression/ranks/rank_icons.h"
#include "client/progression/ranks/rank_insignia_drawing.h"
#include "client/progression/ranks/rank_insignia_factory.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/text/glyph_atlas.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using namespace RankInsigniaDrawing;

struct Pixels {
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
    std::set<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>> Colours() const {
        std::set<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>> colours;
        for (const Color32& each : pixels) colours.emplace(each.r, each.g, each.b, each.a);
        return colours;
    }
};

Pixels DrawRank(int32_t rankId) {
    return {Draw(&RankCatalog::Get(rankId).insignia)};
}

TEST(RankInsignia, AnEmptyRecipeIsAnOliveBoardWithADarkOutline) {
    const Pixels board{Draw(nullptr)};
    ASSERT_EQ(board.pixels.size(), 14'976u);
    EXPECT_EQ(board.Colours(), (std::set<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>>{
                                   {0, 0, 0, 0}, {74, 79, 60, 255}, {32, 34, 26, 255}}));
    EXPECT_TRUE(board.At(0, 77) == ColorBorder);  // The stroke's 3 x 3 squares reach past the outline.
    EXPECT_TRUE(board.At(80, 39) == ColorField);
    EXPECT_TRUE(board.At(191, 0) == Transparent);  // Beside the point of the board.
    EXPECT_TRUE(board.At(191, 77) == Transparent);
    EXPECT_EQ(DrawRank(0).pixels, board.pixels);  // The private's board bears nothing.
}

TEST(RankInsignia, RectanglesIncludeBothEndsAndRowZeroIsTheBottom) {
    // Three narrow stripes: x from 0.12 (23.04 -> 23) to 0.195 (37.44 -> 37), y from 0.12 (9.36 -> 9) to 0.88
    // (68.64 -> 69).
    const Pixels sergeant = DrawRank(3);
    EXPECT_TRUE(sergeant.At(23, 9) == ColorStripe);
    EXPECT_TRUE(sergeant.At(37, 69) == ColorStripe);
    EXPECT_TRUE(sergeant.At(22, 39) == ColorField);
    EXPECT_TRUE(sergeant.At(38, 39) == ColorField);
    EXPECT_TRUE(sergeant.At(23, 8) == ColorField);

    // One gap band, y from 34.32 -> 34 to 43.68 -> 44, under one star.
    const Pixels junior = DrawRank(6);
    EXPECT_TRUE(junior.At(15, 34) == ColorGap);
    EXPECT_TRUE(junior.At(154, 44) == ColorGap);
    EXPECT_TRUE(junior.At(14, 39) == ColorField);
    EXPECT_TRUE(junior.At(155, 39) == ColorField);

    // The general's zigzag has its peaks up, at 0.8 of the height.
    const Pixels general = DrawRank(13);
    EXPECT_TRUE(general.At(21, 62) == ColorZigzag);
    EXPECT_TRUE(general.At(21, 16) == ColorFieldGeneral);
}

TEST(RankInsignia, StarsStandWhereTheirCountPutsThemAndAreFilledOverTheirEdge) {
    const auto one = StarPlaces(1, 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 95.42f, 0.01f);
    EXPECT_EQ(one[0].y, 39);
    EXPECT_NEAR(one[0].radius, 15.6f, 1e-4f);
    EXPECT_NEAR(StarPlaces(1, 3)[0].radius, 32.76f, 1e-4f);
    EXPECT_NEAR(StarPlaces(1, 7)[0].radius, 32.76f, 1e-4f);
    const auto four = StarPlaces(4, 0);
    ASSERT_EQ(four.size(), 4u);
    const float xs[] = {38.4f, 72.96f, 107.52f, 142.08f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(four[i].x, xs[i], 1e-3f) << i;
    EXPECT_TRUE(StarPlaces(0, 1).empty());

    // The star's tip at (95.42, 54.6) keeps its edge; its middle is filled over the stroke.
    const Pixels junior = DrawRank(6);
    EXPECT_TRUE(junior.At(95, 55) == ColorStarEdge);
    EXPECT_TRUE(junior.At(95, 39) == ColorStar);
    EXPECT_TRUE(junior.At(95, 50) == ColorStar);
}

class RankInsigniaFactoryTest : public EngineTest {};

TEST_F(RankInsigniaFactoryTest, EachRankIsDrawnOnceUntilItsIconSourceChanges) {
    const Asset<Sprite> captain = RankInsigniaFactory::Get(9);
    ASSERT_TRUE(captain);
    EXPECT_EQ(captain->Size(), Vec2(1.92f, 0.78f));
    EXPECT_EQ(captain->Name(), "RankInsignia_9");
    EXPECT_EQ(RankInsigniaFactory::Get(9), captain);
    // An id that the catalog lacks is drawn as its first rank, and kept under the id asked for.
    const Asset<Sprite> unknown = RankInsigniaFactory::Get(400);
    EXPECT_EQ(unknown->ToBitmap(), RankInsigniaFactory::Get(0)->ToBitmap());
    EXPECT_EQ(RankInsigniaFactory::Get(400), unknown);

    Object& scene = Object::Create("Scene");
    auto& binder = scene.Add<RankIconsBinder>();
    EXPECT_NE(RankInsigniaFactory::Get(9), captain);  // Registering cleared the cache.
    const Asset<Sprite> redrawn = RankInsigniaFactory::Get(9);
    Object& other = Object::Create("Other");
    auto& second = other.Add<RankIconsBinder>();
    EXPECT_NE(RankInsigniaFactory::Get(9), redrawn);
    const Asset<Sprite> third = RankInsigniaFactory::Get(9);
    binder.Owner().DestroyNow();  // Not the registered one: nothing changes.
    EXPECT_EQ(RankInsigniaFactory::Get(9), third);
    second.Owner().DestroyNow();
    EXPECT_NE(RankInsigniaFactory::Get(9), third);
}

TEST_F(RankInsigniaFactoryTest, ADrawnBoardLiesOnThePageOfTheTextsAsItWasDrawn) {
    auto& atlas = Service<GlyphAtlas>();
    const Asset<Sprite> captain = RankInsigniaFactory::Get(9);
    ASSERT_EQ(captain->GetTexture(), atlas.Page()) << "so that a plate's rank is drawn in the call of its name";
    const Pixels drawn = DrawRank(9);
    const Rect area = captain->Area();
    ASSERT_EQ(area.Size(), Vec2(kWidth, kHeight));
    const Texture& page = *captain->GetTexture();
    const auto at = [&](float x, float y) { return page.Pixel(static_cast<int>(x), static_cast<int>(y)); };
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) differing += at(area.x + x, area.y + y) == drawn.At(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
    // Around it the page repeats its edges, as a texture of its own that clamps is sampled.
    EXPECT_EQ(at(area.x - 1, area.y - 1), drawn.At(0, 0));
    EXPECT_EQ(at(area.Right(), area.y + 5), drawn.At(kWidth - 1, 5));
    EXPECT_EQ(at(area.x + 7, area.Top()), drawn.At(7, kHeight - 1));
    // Another rank drawn alike shares its place; once the page has grown, the board is taken from the new one.
    EXPECT_EQ(RankInsigniaFactory::Get(400)->Area(), RankInsigniaFactory::Get(0)->Area());
    const std::vector<Color32> wide(static_cast<size_t>(GlyphAtlas::kPageSide - 2) * 300, Color32{1, 2, 3, 4});
    atlas.Picture("Wide", {GlyphAtlas::kPageSide - 2, 300}, wide);
    const Asset<Sprite> again = RankInsigniaFactory::Get(9);
    EXPECT_EQ(again->GetTexture(), atlas.Page());
    EXPECT_EQ(again->ToBitmap(), captain->ToBitmap());
}

TEST(RankIcons, TheAuthorsListFollowsTheCatalogAndKeepsChosenIcons) {
    const auto entries = SyncEntries({{.rankId = 17, .icon = "Ranks/Marshal"}, {.rankId = 99, .icon = "X"}});
    ASSERT_EQ(entries.size(), RankCatalog::All().size());
    EXPECT_EQ(entries[0].rankName, "0. Рядовой (от 0 очк.)");
    EXPECT_EQ(entries[15].rankName, "15. Генерал-полковник (от 8800 очк., мест 100)");
    EXPECT_EQ(entries[17].icon, "Ranks/Marshal");
    EXPECT_TRUE(entries[16].icon.empty());
    RankIconsAsset asset{.icons = {{.rankId = 3}, {.rankId = 3, .icon = "Ranks/Third"}}};
    EXPECT_EQ(asset.Get(3), "Ranks/Third");  // Empty entries are passed over.
    EXPECT_EQ(asset.Get(4), "");
}

}  // namespace
}  // namespace cinder
