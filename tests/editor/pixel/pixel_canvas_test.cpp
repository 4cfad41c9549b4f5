// The pixel editor's picture and what its tools do to it, pixel by pixel; row 0 is the bottom one.

#include "editor/maps/painter/pixel_canvas.h"

#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace cinder {
namespace {

// Draws on small canvases with stamps, lines and fills, then reads the result back as a set of
// coordinates, so a failed comparison prints exact pixels instead of a raw buffer. Each test
// builds its own canvases, so nothing passes between them and their order does not matter. Ink is
// opaque and the paper fully transparent, the state a new canvas starts in. The history test uses
// picture widths as serial numbers to see which pictures survive.
constexpr Color32 kInk{200, 30, 36, 255};
constexpr Color32 kPaper{0, 0, 0, 0};

// Only an exact match of all four channels counts as inked. The set sorts its pairs, so expected
// pixels may be listed in any order.
std::set<std::pair<int, int>> Inked(const PixelCanvas& canvas, Color32 ink = kInk) {
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) == ink) inked.emplace(x, y);
    return inked;
}

TEST(PixelCanvas, IsClampedToOneToSixtyFourPixelsASideAndStartsTransparent) {
    // Each side is clamped on its own: 0 is raised to 1 and 100 is cut to 64.
    const PixelCanvas canvas(0, 100);
    EXPECT_EQ(canvas.Width(), 1);
    EXPECT_EQ(canvas.Height(), 64);
    EXPECT_TRUE(canvas.IsBlank());
    // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes, so 3 cannot describe it.
    const CustomItem::Pixels odd{.width = 2, .height = 2, .rgba = std::vector<uint8_t>(3)};
    EXPECT_TRUE(PixelCanvas(odd).IsBlank()) << "pixels that do not fit their size give a blank canvas";
}

TEST(PixelCanvas, TheBrushGrowsRightAndUpFromItsPixelAndStaysInsideWithItsMirrorTwin) {
    // Size 2 at (4, 4) covers 4 and 5 on both axes, while size 3 is centred and covers 3 to 5. At
    // (31, 31) three of the four pixels fall outside and are dropped, not wrapped. The twin of
    // column x is 31 - x, so columns 15 and 16 mirror onto each other and no further pixel
    // appears.
    const struct {
        int size, x, y;
        bool mirror;
        std::set<std::pair<int, int>> painted;
    } cases[] = {
        {1, 4, 4, false, {{4, 4}}},
        {2, 4, 4, false, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}},
        {3, 4, 4, false, {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}},
        {2, 31, 31, false, {{31, 31}}},
        {1, 0, 7, true, {{0, 7}, {31, 7}}},
        {2, 15, 0, true, {{15, 0}, {16, 0}, {15, 1}, {16, 1}}},
    };
    for (const auto& [size, x, y, mirror, painted] : cases) {
        PixelCanvas canvas(32, 32);
        canvas.Stamp(x, y, size, kInk, mirror);
        EXPECT_EQ(Inked(canvas), painted) << "size " << size << " at " << x << "," << y;
    }
}

TEST(PixelCanvas, ALineStampsEveryPointOfBresenhamsLineBothEndsIncluded) {
    PixelCanvas canvas(32, 32);
    canvas.Line(0, 0, 5, 2, 1, kInk, false);
    // The exact heights at x = 0 to 5 are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1, 1,
    // 2 and 2.
    EXPECT_EQ(Inked(canvas), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    PixelCanvas back(32, 32);
    back.Line(5, 2, 0, 0, 1, kInk, false);
    // Drawn backwards, only the count is fixed: the longer side gives 5 + 1 points.
    EXPECT_EQ(Inked(back).size(), 6u);
    PixelCanvas steep(8, 8);
    steep.Line(1, 7, 0, 0, 1, kInk, false);
    EXPECT_EQ(Inked(steep).size(), 8u) << "one pixel a row, without gaps";
}

TEST(PixelCanvas, AFillFloodsThroughSidesNotCornersAndNothingOnItsOwnColour) {
    PixelCanvas canvas(5, 5);
    // The wall spans row 2 from edge to edge, leaving two rows of 5 pixels below it.
    canvas.Line(0, 2, 4, 2, 1, kInk, false);
    canvas.Stamp(2, 4, 1, kInk, false);
    constexpr Color32 kFlood{255, 214, 60, 255};
    ASSERT_TRUE(canvas.Fill(0, 0, kFlood));
    EXPECT_EQ(Inked(canvas, kFlood).size(), 10u) << "the two rows under the line";
    EXPECT_EQ(canvas.At(0, 4), kPaper) << "the wall holds";
    const PixelCanvas before = canvas;
    EXPECT_FALSE(canvas.Fill(1, 1, kFlood));
    EXPECT_EQ(canvas, before);

    PixelCanvas corner(3, 3);
    // Both side neighbours of (0, 0) are inked, so the flood has nowhere to go.
    corner.Stamp(1, 0, 1, kInk, false);
    corner.Stamp(0, 1, 1, kInk, false);
    ASSERT_TRUE(corner.Fill(0, 0, kFlood));
    EXPECT_EQ(Inked(corner, kFlood), (std::set<std::pair<int, int>>{{0, 0}})) << "(1, 1) touches it by a corner only";
}

TEST(PixelCanvas, FlipsLeftToRightAndResizesByTheNearestPixel) {
    PixelCanvas canvas(32, 32);
    // The pattern is lopsided on purpose: (0, 0) is inked and (31, 0) is not, so a flip that did
    // nothing would fail the checks below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + 3 * y) % 5 == 0) canvas.Stamp(x, y, 1, kInk, false);
    const PixelCanvas original = canvas;

    canvas.Flip();
    EXPECT_EQ(canvas.At(31, 0), original.At(0, 0));
    EXPECT_EQ(canvas.At(0, 5), original.At(31, 5));

    canvas = original;
    EXPECT_FALSE(canvas.Resize(32, 32));
    ASSERT_TRUE(canvas.Resize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.At(x, y), original.At(2 * x, 2 * y)) << x << "," << y;
    ASSERT_TRUE(canvas.Resize(48, 100));
    EXPECT_EQ(canvas.Height(), 64);
    // The second resize reads the 16 by 16 picture, whose pixel 15 was itself taken from 30 in the
    // original.
    EXPECT_EQ(canvas.At(47, 63), original.At(30, 30)) << "min(15, 47 * 16 / 48) and min(15, 63 * 16 / 64)";
}

TEST(PixelCanvas, GivesItsBytesRowByRowFromTheBottom) {
    PixelCanvas canvas(2, 2);
    canvas.Stamp(1, 0, 1, kInk, false);
    const std::vector<uint8_t> bytes = canvas.Rgba();
    ASSERT_EQ(bytes.size(), 16u);
    // Pixel (1, 0) is the second of the bottom row, so its four bytes start at 4.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 8)), (std::vector<uint8_t>{200, 30, 36, 255}));
    EXPECT_FALSE(canvas.IsBlank());
}

TEST(PixelHistory, KeepsTheNewestFortyPictures) {
    PixelHistory history;
    // 41 pushes are one more than the history holds, and every width stays under the canvas limit
    // of 64, so each picture keeps its number.
    for (int step = 1; step <= 41; ++step) history.Push(PixelCanvas(step, 1));
    EXPECT_EQ(history.Size(), PixelHistory::kMostSteps);
    // Pop gives the newest first, so the value left after the loop is the oldest picture kept.
    int oldest = 0;
    while (!history.Empty()) oldest = history.Pop().Width();
    EXPECT_EQ(oldest, 2) << "the first was dropped";
}

}  // namespace
}  // namespace cinder
