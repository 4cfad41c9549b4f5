#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/maps/map_tile_loader.h"
#include "client/maps/map_ui.h"
#include "client/maps/tile_map_ui.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/catalogs/locations/world_tiles.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class TileLoading : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        session.Start();
        loader = &Object::Create("Tiles").Add<MapTileLoader>();
    }
    /// The tiles of the finest level, row by row, and then those of the coarser ones: 85 in all.
    static std::vector<std::tuple<int, int, int>> AllTiles() {
        std::vector<std::tuple<int, int, int>> tiles;
        for (int zoom = WorldTiles::kZoomLevels - 1; zoom >= 0; --zoom) {
            for (int y = 0; y < (1 << zoom); ++y) {
                for (int x = 0; x < (1 << zoom); ++x) tiles.emplace_back(zoom, x, y);
            }
        }
        return tiles;
    }
    MapTileLoader* loader = nullptr;
};

TEST_F(TileLoading, OneReadServesEveryRequestOfATileAndACachedOneAnswersAtOnce) {
    EXPECT_EQ(MapTileLoader::MakeKey("MapTiles", 2, 3, 1), "MapTiles/z2/t_3_1");
    std::vector<std::string> heard;
    const auto note = [&](std::string who) {
        return [&heard, who](const Asset<Texture>& texture) { heard.push_back(who + (texture ? "+" : "-")); };
    };
    loader->RequestTile("MapTiles", 1, 0, 1, note("a"));
    loader->RequestTile("MapTiles", 1, 0, 1, note("b"));
    loader->RequestTile("MapTiles", 1, 0, 1, {});
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"a+", "b+"}));
    EXPECT_EQ(loader->LoadCount(), 1);
    loader->RequestTile("MapTiles", 1, 0, 1, note("c"));
    EXPECT_EQ(heard.back(), "c+");

    // A tile that is not there comes as nothing, and is not kept.
    loader->RequestTile("MapTiles", 9, 0, 0, note("d"));
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard.back(), "d-");
    EXPECT_FALSE(loader->IsCached("MapTiles/z9/t_0_0"));

    // A cancelled load tells nobody.
    loader->RequestTile("MapTiles", 0, 0, 0, note("e"));
    loader->CancelRequest("MapTiles", 0, 0, 0);
    RunFrames(3);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FALSE(loader->IsLoading("MapTiles/z0/t_0_0"));
}

TEST_F(TileLoading, TheEightyFirstTileEvictsTheOneUsedLongestAgo) {
    const auto tiles = AllTiles();
    ASSERT_EQ(tiles.size(), 85u);
    int delivered = 0;
    for (size_t index = 0; index < MapTileLoader::MaxCacheSize; ++index) {
        const auto [zoom, x, y] = tiles[index];
        loader->RequestTile("MapTiles", zoom, x, y,
                            [&](const Asset<Texture>& texture) { delivered += texture != nullptr; });
    }
    ASSERT_TRUE(RunUntil([&] { return delivered == MapTileLoader::MaxCacheSize; }));
    EXPECT_EQ(loader->CachedCount(), 80u);
    // The first one asked for is used again, so the second is now the oldest.
    const auto [zoom0, x0, y0] = tiles[0];
    loader->RequestTile("MapTiles", zoom0, x0, y0, {});
    const auto [zoom, x, y] = tiles[80];
    loader->RequestTile("MapTiles", zoom, x, y, {});
    ASSERT_TRUE(RunUntil([&] { return loader->IsCached(MapTileLoader::MakeKey("MapTiles", zoom, x, y)); }));
    EXPECT_EQ(loader->CachedCount(), 80u);
    EXPECT_TRUE(loader->IsCached(MapTileLoader::MakeKey("MapTiles", zoom0, x0, y0)));
    const auto [zoom1, x1, y1] = tiles[1];
    EXPECT_FALSE(loader->IsCached(MapTileLoader::MakeKey("MapTiles", zoom1, x1, y1)));
}

class TiledWorldMap : public Play {
protected:
    void OpenTiledMap() {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil([] { return MapUI::Instance && TileMapUI::Instance; }));
        // Before anything is read, the world's box is empty and every point lies at its corner.
        EXPECT_EQ(TileMapUI::Instance->WorldToContainerPos(Vec2(500, 700)), Vec2(0));
        player.Click("MapButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("TileMapButton"); }));
        player.Click("TileMapButton");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("TileMapSheet"); }));
        RunFrames(3);
    }
    static TileMapUI& Map() { return *TileMapUI::Instance; }
};

TEST_F(TiledWorldMap, WheelingInShowsOnlyTheFinestTilesInView) {
    ASSERT_NO_FATAL_FAILURE(OpenTiledMap());
    TileMapUI& map = Map();
    EXPECT_FALSE(player.Finds("MapSheet")) << "the map window makes room for it";
    EXPECT_EQ(map.MaxScale(), 8);
    const std::pair<float, int> levels[] = {{1, 0}, {1.99f, 0}, {2, 1}, {3.9f, 1}, {4, 2}, {7.99f, 2}, {8, 3}};
    for (const auto& [scale, level] : levels) EXPECT_EQ(map.ScaleToTileLevel(scale), level) << scale;
    EXPECT_EQ(map.TileLevel(), 0);
    ASSERT_TRUE(RunUntil([&] { return map.ShownTile(0, 0, 0) && map.ShownTile(0, 0, 0)->GetTexture(); }));
    EXPECT_TRUE(player.Finds("TileMapPlayer"));

    for (int notch = 0; notch < 40 && map.TargetScale() < 8; ++notch) player.Scroll("TileMapViewport", 1);
    ASSERT_TRUE(RunUntil([&] { return map.CurrentScale() == 8; }));
    RunFrames(3);
    EXPECT_EQ(map.TileLevel(), 3);
    // The view of 760 by about 470 units over a picture of 4096: at most 3 by 3 of the 64 tiles, all of level 3.
    EXPECT_GE(map.ShownTileCount(), 1);
    EXPECT_LE(map.ShownTileCount(), 9);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (const RawImage* tile = map.ShownTile(3, x, y)) EXPECT_TRUE(tile->Owner().IsActiveSelf());
        }
    }
    EXPECT_EQ(map.ShownTile(0, 0, 0), nullptr);
    EXPECT_LE(MapTileLoader::Instance->LoadCount(), 1 + 2 * 9) << "tiles out of view are not read";

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("TileMapSheet"));
    EXPECT_EQ(map.ShownTileCount(), 0);
}

TEST_F(TiledWorldMap, ATileThatCannotBeReadStaysGrey) {
    ASSERT_NO_FATAL_FAILURE(OpenTiledMap());
    TileMapUI& map = Map();
    map.Close();
    map._tilesFolder = "MapTilesElsewhere";
    map.Open();
    RunFor(0.5s);
    const RawImage* tile = map.ShownTile(0, 0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetTexture(), nullptr);
    EXPECT_EQ(tile->GetColor(), map._placeholderColor);
    // The metadata of before still holds.
    EXPECT_EQ(map.MaxScale(), 8);
}

// Departs from reading absent members as 0: metadata without levels would give a largest scale of 0.5 and level -1,
// so it counts as missing, as unreadable metadata does.
TEST_F(TiledWorldMap, MetadataWithoutLevelsIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(OpenTiledMap());
    TileMapUI& map = Map();
    const std::string_view ignored[] = {
        R"({"worldMinX": 0, "worldMaxX": 10, "worldMaxY": 10})",
        R"({"worldMaxX": 10, "worldMaxY": 10, "zoomLevels": 0})",
        "{not json",
    };
    for (const std::string_view text : ignored) {
        EXPECT_FALSE(map.ApplyMetadata(text)) << text;
        EXPECT_EQ(map.MaxScale(), 8) << text;
    }
    EXPECT_TRUE(map.ApplyMetadata(R"({"worldMaxX": 100, "worldMaxY": 50, "zoomLevels": 2})"));
    EXPECT_EQ(map.MaxScale(), 2);
    EXPECT_EQ(map.WorldToContainerPos(Vec2(50, 25)), Vec2(256, 256));
    // A box of no width puts every point at its corner.
    EXPECT_TRUE(map.ApplyMetadata(R"({"worldMaxX": 0, "worldMaxY": 50, "zoomLevels": 2})"));
    EXPECT_EQ(map.WorldToContainerPos(Vec2(50, 25)), Vec2(0));
}

TEST_F(TiledWorldMap, DraggingPansAndTheClampKeepsThePictureInView) {
    ASSERT_NO_FATAL_FAILURE(OpenTiledMap());
    TileMapUI& map = Map();
    map.ZoomAt(4, Vec2(100, 100));
    RunFor(1s);
    UiRect& content = *map._container;
    const Vec2 before = content.AnchoredPosition();
    const Vec2 middle = map._viewport->ScreenArea().Min() + map._viewport->ScreenArea().Size() / 2.0f;
    player.Drag(middle, middle + Vec2(-60, 0));
    RunFrames(2);
    EXPECT_LT(content.AnchoredPosition().x, before.x);
    // Far beyond the picture's edge, the clamp holds it so that half the view still shows the picture.
    content.SetAnchoredPosition(Vec2(5000, -9000));
    map.ClampPosition();
    const Vec2 view = map._viewport->Size();
    const float half = std::max(view.x, view.y) / 2;
    EXPECT_EQ(content.AnchoredPosition(), Vec2(view.x - half, half - 512 * map.CurrentScale()));
}

}  // namespace
}  // namespace cinder
