// The preview of a shared map: its frame on the picture, the colours of ground, decals, walls and objects, the spawn
// marker, and the PNG file that carries it.

#include "editor/maps/preview/map_editor_preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/pack/bitmap.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

using Cell = MapEditorCatalog::Cell;
namespace Preview = MapEditorPreview;

// Compared exactly with rendered pixels, so a change of the renderer's background or default
// ground has to be made here too.
constexpr Color32 kBackground{18, 20, 23, 255};
constexpr Color32 kGround{76, 133, 56, 255};

/// A flat grid, one world unit a cell across and half a unit deep, so that cells are easy to find on the picture.
MapEditorCatalog FlatCatalog() {
    MapEditorCatalog cat;
    cat.rotateZDegrees = 0;
    return cat;
}

// Ground 99 shows as `kGround` in the pictures below, the same bytes as `DefaultGround`, so the
// tests rest on the fallback colour and not on a particular ground.
MapEditorMap MapOf(float side) {
    MapEditorMap map;
    map.sizeX = side;
    map.sizeY = side;
    map.ground = 99;
    return map;
}

/// A sprite of one colour, `side` units across about its middle.
Asset<Sprite> PlainSprite(Color32 colour, int side = 2) {
    // Eight pixels make a unit, so the default side of 2 gives a texture of 16 by 16 pixels.
    const Asset<Texture> texture = Texture::Paint("плитка", 8 * side, 8 * side, [colour](int, int) { return colour; });
    return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = 8});
}

// Row 0 is the bottom row here, unlike in a decoded PNG, where it is the top one.
Color32 At(const Texture& picture, int column, int row) {
    return picture.Pixel(column, row);
}

/// The picture's pixel over the middle of a cell of the flat grid on a map of 20 by 20 cells (15.4 pixels a unit).
Color32 AtCell(const Texture& picture, int x, int y) {
    // The map is 20 units wide and 10 deep. A margin of 6 pixels on each side leaves 320 - 12 =
    // 308 across, and 308 / 20 = 15.4. The height would allow 188 / 10 = 18.8, so the width
    // decides. The map's middle lies at pixel (160, 100): cell (2, 2) is read at column 198 and
    // row 119.
    const float scale = 15.4f;
    const int column = static_cast<int>((static_cast<float>(x) + 0.5f) * scale + 160);
    const int row = static_cast<int>((static_cast<float>(y) + 0.5f) / 2 * scale + 100);
    return At(picture, column, row);
}

TEST(MapEditorPreview, ATurnedSquareMapFillsTheFrameAsADiamondWithItsMarginsAndNothingElse) {
    MapEditorCatalog cat;
    cat.rotateZDegrees = 45;
    // Turned by 45 degrees the square is 160 × √2, about 226.3 units across and half that deep.
    // Fitted to 308 pixels of width it is 154 pixels high, from 23 to 177 around row 100, hence
    // the bottom row 23 and the top row 176 below.
    const MapEditorMap map = MapOf(160);
    const Asset<Texture> picture = Preview::Render(&map, &cat);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Name(), "Превью карты");
    ASSERT_EQ(picture->Size(), Vec2i(320, 200));

    // Each bound starts past the opposite end, so the first ground pixel sets all four, and a
    // picture without ground fails the checks that follow.
    int left = 320, right = -1, bottom = 200, top = -1;
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 320; ++column) {
            const Color32 pixel = At(*picture, column, row);
            if (pixel == kBackground) continue;
            // Fatal, so the first pixel of a foreign colour ends the test instead of reporting
            // thousands.
            ASSERT_EQ(pixel, kGround) << column << "," << row;
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }
    }
    // The side tips are single points, which the pixels' middles may just miss.
    EXPECT_NEAR(left, 6, 1);
    EXPECT_NEAR(right, 313, 1);
    EXPECT_EQ(bottom, 23);
    EXPECT_EQ(top, 176);
    // A diamond: the corners of its box are background.
    EXPECT_EQ(At(*picture, 10, 30), kBackground);
    EXPECT_EQ(At(*picture, 160, 100), kGround);
}

TEST(MapEditorPreview, ThePictureIsAlways320By200AndItsPngHasTheTopRowFirst) {
    const MapEditorCatalog cat = FlatCatalog();
    // A missing map gives an empty result from both calls, not a blank picture.
    EXPECT_FALSE(Preview::Render(nullptr, &cat));
    EXPECT_FALSE(Preview::RenderPng(nullptr, &cat));
    // A very deep map is limited by the frame's height and the other two by its width, yet the
    // picture's size stays the same.
    for (const auto& [x, y] : {std::pair{20.0f, 1000.0f}, {1000.0f, 20.0f}, {20.0f, 20.0f}}) {
        MapEditorMap map = MapOf(20);
        map.sizeX = x;
        map.sizeY = y;
        map.hasSpawn = true;
        map.spawnX = 0;
        map.spawnY = -2;
        const std::optional<std::string> png = Preview::RenderPng(&map, &cat);
        ASSERT_TRUE(png);
        const std::optional<Bitmap> bitmap = DecodeBitmap(*png);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width, 320);
        EXPECT_EQ(bitmap->height, 200);
        const Asset<Texture> picture = Preview::Render(&map, &cat);
        for (const int row : {0, 60, 100, 199}) {
            // The bitmap's rows run from the top and the texture's from the bottom, so texture row
            // 0 is stored as row 199.
            const uint8_t* stored = bitmap->At(160, 199 - row);
            EXPECT_EQ((Color32{stored[0], stored[1], stored[2], stored[3]}), At(*picture, 160, row)) << row;
        }
    }
}

TEST(MapEditorPreview, TheSpawnMarkerIsARedDiscInAWhiteRingCutAtThePicturesEdge) {
    const MapEditorCatalog cat = FlatCatalog();
    MapEditorMap map = MapOf(20);
    map.hasSpawn = true;
    // Looks over the whole frame for exact matches, so a marker blended into its surroundings
    // would not be counted.
    const auto count = [](const Texture& picture, Color32 colour) {
        int n = 0;
        for (int row = 0; row < 200; ++row) {
            for (int column = 0; column < 320; ++column) n += At(picture, column, row) == colour;
        }
        return n;
    };
    Asset<Texture> picture = Preview::Render(&map, &cat);
    // The counts fit whole-pixel discs: 13 offsets lie within a radius of 2 and 29 within a radius
    // of 3, which leaves 16 for the ring.
    EXPECT_EQ(count(*picture, Preview::SpawnInner), 13);
    EXPECT_EQ(count(*picture, Preview::SpawnRing), 16);
    EXPECT_EQ(At(*picture, 160, 100), Preview::SpawnInner);

    // On the left edge only the middle column and the right half are drawn.
    map.spawnX = -160 / 15.4f;
    picture = Preview::Render(&map, &cat);
    // Of the inner disc, columns 0, 1 and 2 hold 5, 3 and 1 pixels. The full disc has 7, 5, 5 and
    // 1 in columns 0 to 3, and 18 - 9 leaves 9 for the ring.
    EXPECT_EQ(count(*picture, Preview::SpawnInner), 9);
    EXPECT_EQ(count(*picture, Preview::SpawnRing), 9);
    EXPECT_EQ(At(*picture, 0, 100), Preview::SpawnInner);
}

TEST(MapEditorPreview, ACellTakesOnlyAKindOfHigherPriority) {
    // Together the cases put Wall and Shoot above Water, Water above NoBuild and NoBuild above
    // Walkable, while Skip does not displace Shoot. The order in which overlapping things are
    // merged therefore does not decide between these pairs.
    struct Case {
        Cell before;
        Cell added;
        Cell after;
    };
    for (const Case& c :
         {Case{Cell::Wall, Cell::Walkable, Cell::Wall}, Case{Cell::Wall, Cell::Water, Cell::Wall},
          Case{Cell::Water, Cell::Shoot, Cell::Shoot}, Case{Cell::Water, Cell::NoBuild, Cell::Water},
          Case{Cell::Walkable, Cell::NoBuild, Cell::NoBuild}, Case{Cell::Shoot, Cell::Skip, Cell::Shoot}}) {
        Preview::CellMap cells{{1, c.before}};
        Preview::Merge(cells, 1, c.added);
        EXPECT_EQ(cells[1], c.after) << static_cast<int>(c.before) << " + " << static_cast<int>(c.added);
    }
    // A cell without an entry takes whatever kind comes first, even a low one.
    Preview::CellMap empty;
    Preview::Merge(empty, 2, Cell::Walkable);
    EXPECT_EQ(empty[2], Cell::Walkable);
}

TEST(MapEditorPreview, WallsObjectsAndPaintBlendIntoTheirCells) {
    MapEditorCatalog cat = FlatCatalog();
    // Both items cover a single cell, so the pixel of that cell shows the effect of one kind.
    cat.items.push_back({.key = "Колодец", .w = 1, .h = 1, .cells = {static_cast<uint8_t>(Cell::Water)}});
    cat.items.push_back({.key = "Тропа", .w = 1, .h = 1, .cells = {static_cast<uint8_t>(Cell::Walkable)}});
    MapEditorMap map = MapOf(20);
    // Two ways to have no colour: a terrain whose name is not known, at index 2, and index 7,
    // which lies past the end of the list. Both leave the ground as it is.
    map.terrains = {"Вода", "Песок", "Неизвестная"};
    map.paint = {MapEditorMap::PackCell(2, 2, 0), MapEditorMap::PackCell(3, 2, 1), MapEditorMap::PackCell(4, 2, 2),
                 MapEditorMap::PackCell(5, 2, 7)};
    // The same cell as the water object's: its y of -1.5 is row -3, as a cell is half a unit deep.
    // The last object has a key that the catalog lacks, and rendering has to get through it.
    map.walls = {MapEditorMap::PackCell(-3, -3, 0)};
    // The object's anchor is the grid corner nearest its position; its one cell lies up and right of it.
    map.objects = {{.k = "Колодец", .x = -3, .y = -1.5f}, {.k = "Тропа", .x = 0, .y = -2.5f}, {.k = "Нет такого"}};
    const Asset<Texture> picture = Preview::Render(&map, &cat);

    EXPECT_EQ(AtCell(*picture, 2, 2), (Color32{51, 107, 168, 255}));
    EXPECT_EQ(AtCell(*picture, 3, 2), (Color32{209, 184, 122, 255}));
    EXPECT_EQ(AtCell(*picture, 4, 2), kGround);
    EXPECT_EQ(AtCell(*picture, 5, 2), kGround);
    // The wall is not turned into water by the object over it.
    EXPECT_EQ(AtCell(*picture, -3, -3), (Color32{48, 51, 32, 255}));
    // The object's y of -2.5 divided by the depth of 0.5 gives row -5.
    EXPECT_EQ(AtCell(*picture, 0, -5), (Color32{98, 147, 80, 255}));
}

TEST(MapEditorPreview, ADecalMarksTheCellsWhoseMiddlesItCovers) {
    const MapEditorCatalog cat = FlatCatalog();
    const Asset<Sprite> sprite = PlainSprite({200, 0, 0, 255});
    // Two units square about (0.5, 0.25): cells -1..1 across and -2..2 deep, edges included.
    const MapEditorMap::Decal flat{.x = 0.5f, .y = 0.25f};
    // Fills a fresh map for each call, so its size is the number of cells this one decal covers. A
    // null paint map asks for the kinds alone.
    const auto covered = [&](MapEditorMap::Decal decal) {
        Preview::CellMap cells;
        Preview::RasterDecal(decal, sprite, cat, nullptr, &cells, Cell::Water);
        return cells.size();
    };
    // `change` edits a copy of the plain decal, so no case inherits settings from the one before.
    struct Case {
        const char* what;
        std::function<void(MapEditorMap::Decal&)> change;
        size_t cells;
    };
    // The plain decal spans x from -0.5 to 1.5 and y from -0.75 to 1.25. Cell middles lie at x +
    // 0.5 and (y + 0.5) / 2, so 3 columns and 5 rows fit: 15 cells. A decal that is too wide or
    // has no finite bounds must cover nothing, as scanning its cells could take very long or have
    // no end.
    const std::vector<Case> cases = {
        {"as it is", [](auto&) {}, 15},
        {"a rotation of zeros is none", [](auto& d) { d.qw = 0; }, 15},
        {"a zero x scale is 1",
         [](auto& d) {
             // The depth doubles to 4, from -1.75 to 2.25, which holds 9 rows. With the width
             // still 2 this makes 3 × 9 = 27.
             d.sx = 0;
             d.sy = 2;
         },
         27},
        {"a size of its own",
         [](auto& d) {
             // Four units of width reach from -1.5 to 2.5, 5 columns, and the depth of 2 keeps its
             // 5 rows.
             d.mode = 1;
             d.w = 4;
             d.h = 2;
         },
         25},
        {"a size is used only in a mode",
         [](auto& d) {
             d.w = 4;
             d.h = 2;
         },
         15},
        {"turned a quarter",
         [](auto& d) {
             // A rotation by 90 degrees about z, which lays the doubled width along y. The span is
             // then -0.6 to 1.4 across, 2 columns, and -1.8 to 2.2 deep, 8 rows. The centre is
             // moved so that no edge falls on a cell's middle, where rounding would decide.
             d.qz = std::sqrt(0.5f);
             d.qw = std::sqrt(0.5f);
             d.sx = 2;
             d.x = 0.4f;
             d.y = 0.2f;
         },
         16},
        {"too wide to scan", [](auto& d) { d.sx = 800; }, 0},
        {"not a number", [](auto& d) { d.x = std::numeric_limits<float>::quiet_NaN(); }, 0},
        {"infinitely large", [](auto& d) { d.sy = std::numeric_limits<float>::infinity(); }, 0},
    };
    for (const Case& c : cases) {
        MapEditorMap::Decal decal = flat;
        c.change(decal);
        EXPECT_EQ(covered(decal), c.cells) << c.what;
    }

    // A painted one replaces the cover's colour with its sprite's average; a marking one merges its kind.
    Preview::PaintMap paint{{Preview::CellKey(0, 0), Preview::Sand}};
    Preview::RasterDecal(flat, sprite, cat, &paint, nullptr, Cell::Skip);
    // The sand cell lies under the decal, so it is overwritten and the count stays at 15 rather
    // than 16.
    EXPECT_EQ(paint.size(), 15u);
    EXPECT_NEAR(paint[Preview::CellKey(0, 0)].r, 200 / 255.0f, 1e-5);
    Preview::CellMap cells{{Preview::CellKey(0, 0), Cell::Wall}};
    Preview::RasterDecal(flat, sprite, cat, nullptr, &cells, Cell::Water);
    // Marking goes by priority, unlike painting: the wall stays, while the free cell at the corner
    // of the covered area becomes water.
    EXPECT_EQ(cells[Preview::CellKey(0, 0)], Cell::Wall);
    EXPECT_EQ(cells[Preview::CellKey(1, 2)], Cell::Water);
}

TEST(MapEditorPreview, ASpritesAverageCountsItsOpaqueSamplesOnlyAndIsKept) {
    const Color plain = Preview::Avg(PlainSprite({255, 51, 0, 255}));
    EXPECT_FLOAT_EQ(plain.r, 1);
    // 51 of 255 is 0.2.
    EXPECT_NEAR(plain.g, 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(plain.a, 1);

    // Half opaque blue, half nearly clear red: only the blue counts.
    const Asset<Texture> halves = Texture::Paint(
        "половины", 16, 16, [](int x, int) { return x < 8 ? Color32{0, 0, 255, 255} : Color32{255, 0, 0, 70}; });
    const Color blue = Preview::Avg(Sprite::Create(halves));
    // An alpha of 70 is still too low to count. If the red half were mixed in, blue would fall
    // below 1.
    EXPECT_FLOAT_EQ(blue.b, 1);
    EXPECT_FLOAT_EQ(blue.r, 0);

    const Asset<Sprite> clear = PlainSprite({255, 255, 255, 60});
    const Color fallback = Preview::Avg(clear);
    EXPECT_FLOAT_EQ(fallback.g, Preview::DefaultGround.g);
    // Now every pixel is opaque white, yet the answer must stay the default ground: the average is
    // kept for the sprite, the fallback included. Painting over a texture later does not change
    // it.
    clear->GetTexture()->Fill({255, 255, 255, 255});
    EXPECT_FLOAT_EQ(Preview::Avg(clear).g, Preview::DefaultGround.g);
    EXPECT_FLOAT_EQ(Preview::Avg(nullptr).r, Preview::DefaultGround.r);
}

TEST(MapEditorPreview, TheKindsBlendTowardsTheirColours) {
    // Clamps before rounding to the nearest byte, so the expected values can be written as whole
    // colours.
    const auto bytes = [](Color c) {
        const auto b = [](float v) { return static_cast<int>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return std::array<int, 4>{b(c.r), b(c.g), b(c.b), b(c.a)};
    };
    // Water moves the ground eight tenths of the way to the water colour 51, 107, 168 of the
    // painted cell above: red goes from 76 to 76 - 0.8 × 25 = 56.
    EXPECT_EQ(bytes(Preview::ObjectColor(Cell::Water, Preview::DefaultGround)),
              (std::array<int, 4>{56, 112, 146, 255}));
    EXPECT_EQ(bytes(Preview::ObjectColor(Cell::Shoot, Preview::Sand)), (std::array<int, 4>{143, 130, 105, 255}));
    // Skip has no colour of its own and gives the base back unchanged.
    EXPECT_EQ(bytes(Preview::ObjectColor(Cell::Skip, Preview::Sand)), (std::array<int, 4>{209, 184, 122, 255}));
    EXPECT_EQ(bytes(Preview::DefaultGround), (std::array<int, 4>{76, 133, 56, 255}));
}

}  // namespace
}  // namespace cinder
