/*
 * Bakes short recipes into packs in memory and compares the sprites' pixels and geometry with
 * values worked out by hand. Draw writes the recipes to one file of the test's project and bakes
 * the whole project, so a second Draw in a test replaces the first recipes but keeps other files.
 * BakedSprite decodes a sprite's record, then the page that the record names, and reads pixels
 * through the sprite's place on that page. Rows turns them into text, so that shapes can be
 * compared by eye.
 */
#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "base/color.h"
#include "base/rect.h"
#include "engine/assets/pack/sprite_record.h"
#include "tests/tools/bake/project_fixture.h"
#include "tools/bake/art/palette.h"

namespace cinder::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Expected colours go through the palette too, so the tests hold to a paint's name and shade and
// not to its bytes.
Color32 ColorOf(std::string_view paint) {
    return FixedPaint(paint).Shifted().ToColor();
}

/// A sprite read back from its page.
struct BakedSprite : SpriteRecord {
    // The base is initialised before the members, so `page` is already decoded when the second
    // read needs it as a key.
    BakedSprite(const Pack& pack, std::string_view key)
        : SpriteRecord(Decode(pack.Read(EntryKind::Sprite, key).value().bytes)),
          pixels(PageRecord::Decode(pack.Read(EntryKind::Page, page).value().bytes)) {}

    // Rows count from the top. Nothing is clamped here: a column of -1 or of `width` reads the
    // texel beside the sprite on its page, which the test of repeated edges relies on.
    Color32 At(int column, int row) const {
        const uint8_t* pixel = pixels.bitmap.At(x + column, y + row);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    /// '#' where it is painted.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows(height);
        // Cells run row by row: with a width of 5, cell 7 is column 2 of row 1. Even the faintest
        // alpha counts as painted.
        for (int cell = 0; cell < width * height; ++cell) {
            rows[cell / width] += At(cell % width, cell / width).a > 0 ? '#' : '.';
        }
        return rows;
    }

    PageRecord pixels;
};

class Pictures : public ProjectFixture {
protected:
    Pack Draw(std::string_view recipes) const {
        Write("assets/a.art", recipes);
        return Bake();
    }
};

TEST_F(Pictures, ShapesCoverThePixelsTheyName) {
    // Corners are inclusive and rows run downwards. `rect~` paints only over what is painted, so
    // the pixel cleared before it stays open. In the Hook case $n is 1+1 = 2, so the line of width
    // 1 runs (0,1), (0,0), (4,0); flipped and set at 4,1 it becomes (4,2), (4,1), (0,1).
    const struct {
        std::string body;
        std::vector<std::string> rows;
    } cases[] = {
        {"rect red3 1 0 2 1", {".##..", ".##..", "....."}},
        {"ellipse red3 0 0 4 2", {".###.", "#####", ".###."}},
        {"poly red3 0 0 2 2 0 2", {"#....", "##...", "###.."}},
        {"line red3 2 0 0 3 0", {"####.", "####.", "....."}},
        {"dots red3 0 0 1 2; mirror", {"#...#", ".....", ".#.#."}},
        {"rect red3 0 0 4 0; rect clear 1 0 1 0; rect~ red3 0 0 4 2", {"#.###", ".....", "....."}},
        {"repeat 3 2,0 dots red3 0 $i", {"#....", "..#..", "....#"}},
        {"use Hook at=4,1 flip=1 $n=1+1", {".....", "#####", "....#"}},
        {"grid 1 1 a=red3\n  | a.a .a", {".....", ".#.#.", "..#.."}},
        {"dots red3 2 1; outline 1", {"..#..", ".###.", "..#.."}},
    };
    for (const auto& [body, rows] : cases) {
        // The part Hook stands in front of every case, though only one uses it; the body follows
        // indented, as a step of the shape A.
        const Pack pack = Draw("part Hook $n=1\n  line red3 1 0 1 0 0 $n*2 0\nshapes A size=5,3\n  " + body);
        EXPECT_EQ(BakedSprite(pack, "A").Rows(), rows) << body;
    }
}

TEST_F(Pictures, CapitalShapesAreLitFromTheUpperLeft) {
    const BakedSprite sprite(Draw("shapes A size=8\n  Rect stone4 0 0 7 7"), "A");
    // The named shade stays in the middle, with one shade up, 4 to 5, at the lit corner and one
    // down, 4 to 3, at the opposite one.
    EXPECT_EQ(sprite.At(0, 0), ColorOf("stone5"));
    EXPECT_EQ(sprite.At(3, 3), ColorOf("stone4"));
    EXPECT_EQ(sprite.At(7, 7), ColorOf("stone3"));
}

TEST_F(Pictures, VariantsAndFramesShareAnAtlasWithRepeatedEdges) {
    const Pack pack = Draw(R"(
defaults folder=Hats size=2,1
shapes Red $band=gold4
  dots red3 0 0; dots $band+1 1 0
variant Blue of=Red swap=red:blue $band=stone2
shapes Blink frames=11
  dots stone0+$frame 0 0
)");
    const BakedSprite blue(pack, "Hats/Blue");
    EXPECT_EQ(blue.page, BakedSprite(pack, "Hats/Red").page);
    EXPECT_EQ(blue.At(0, 0), ColorOf("blue3"));
    // Blue's own $band replaces Red's gold4, and the inherited recipe adds one to it: stone2
    // becomes stone3.
    EXPECT_EQ(blue.At(1, 0), ColorOf("stone3"));
    // The texels just outside repeat the nearest edge pixel, so that filtering at the border does
    // not mix in another sprite of the atlas.
    EXPECT_EQ(blue.At(-1, -1), blue.At(0, 0));
    EXPECT_EQ(blue.At(2, 1), blue.At(1, 0));
    // With eleven frames, a key ending in a bare 10 would sort before one ending in 2. The third
    // key being frame 2 shows that the list keeps the frames in order.
    EXPECT_EQ(BakedSprite(pack, pack.List(EntryKind::Sprite, "Hats/Blink").at(2)).At(0, 0), ColorOf("stone2"));
}

TEST_F(Pictures, AFullAtlasContinuesOnAnotherPage) {
    // A frame of Big is 64 * 8 = 512 pixels a side. Ten of them do not fit on one page beside A,
    // and all 1 + 10 sprites are listed whichever page they land on.
    const Pack pack = Draw("shapes A size=1\nshapes Big size=64 zoom=8 frames=10");
    EXPECT_EQ(pack.List(EntryKind::Page).size(), 2u);
    EXPECT_EQ(pack.List(EntryKind::Sprite).size(), 11u);
}

TEST_F(Pictures, SpritesOfSeveralFoldersShareTheAtlasTheyName) {
    Write("assets/people/a.art", R"(
shapes Body size=2 atlas=Figures
  rect red3 0 0 1 1
shapes Icon size=2
  dots red3 0 0
)");
    Write("assets/items/b.art", R"(
defaults atlas=Figures
shapes Gun size=3
  rect blue3 0 0 2 2
shapes Alone size=2 alone=1
  dots red3 0 0
)");
    // Gun takes its atlas from the defaults of its file, Body from its own option. Icon names none
    // and falls back to an atlas called after its folder, while alone=1 outweighs the defaults and
    // gives a page under the sprite's own key.
    const Pack pack = Bake();
    const BakedSprite body(pack, "Body");
    const BakedSprite gun(pack, "Gun");
    EXPECT_EQ(body.page, "Atlases/Figures/1");
    EXPECT_EQ(gun.page, body.page);
    EXPECT_EQ(body.At(1, 1), ColorOf("red3"));
    EXPECT_EQ(gun.At(2, 2), ColorOf("blue3"));
    EXPECT_EQ(BakedSprite(pack, "Icon").page, "Atlases/assets/people/1");
    EXPECT_THAT(pack.List(EntryKind::Page), ElementsAre("Alone", "Atlases/Figures/1", "Atlases/assets/people/1"));

    // This file belongs to the pack winter, and an atlas cannot be spread over two packs, so the
    // name is refused at the line of the shape.
    Write("assets/packs/winter/art/c.art", "shapes Snow size=2 atlas=Figures\n  rect snow6 0 0 1 1");
    EXPECT_THAT(Faults(), HasSubstr("assets/packs/winter/art/c.art:1: the atlas \"Figures\" is already made"));
}

TEST_F(Pictures, InkRingsTheSilhouetteInTheSameAtlasAroundTheSamePivot) {
    // Origin 1,1 shifts the strokes: the red column covers column 1, rows 1 to 3 of Arm, hence
    // column 2, rows 2 to 4 of the larger ink sprite. The faint dot would lie at column 3, row 5
    // there.
    const Pack pack = Draw(R"(
defaults atlas=Figures ink=1
shapes Arm size=3,5 origin=1,1
  rect red3 0 0 0 2; dots red3@40 1 3
shapes Hat size=2
  rect blue3 0 0 1 1
)");
    const BakedSprite arm(pack, "Arm");
    const BakedSprite ink(pack, "Ink/Arm");
    EXPECT_EQ(ink.page, arm.page) << "Both are drawn in one call.";
    EXPECT_EQ(Vec2i(ink.width, ink.height), Vec2i(arm.width, arm.height) + 2);
    EXPECT_EQ(ink.pivot, arm.pivot + Vec2(1)) << "It lies one pixel out on every side.";
    // The pen is round, so the ring leaves the corners of its square out; a faint pixel leaves no ink.
    EXPECT_THAT(ink.Rows(), ElementsAre(".....", "..#..", ".###.", ".###.", ".###.", "..#..", "....."));
    // The ink fills the silhouette as well as the ring: this is the middle of the red column.
    EXPECT_EQ(ink.At(2, 3), ColorOf("coal1"));
    EXPECT_TRUE(pack.Read(EntryKind::Sprite, "Ink/Hat"));
    EXPECT_FALSE(Draw("shapes Plain size=2\n  rect red3 0 0 1 1").Read(EntryKind::Sprite, "Ink/Plain"));
}

TEST_F(Pictures, TrimmingAndZoomingKeepThePivotInPlace) {
    const BakedSprite sprite(Draw("shapes A origin=10,10 trim=1 zoom=2 border=1,0,0,2\n  rect red3 -1 -2 2 4"), "A");
    // The rect spans columns -1 to 2 and rows -2 to 4, which is 4 by 7 pixels, doubled to 8 by 14.
    // The pivot counts from the lower left: 1 pixel from the left edge and 5 from the bottom edge,
    // doubled to 2 and 10. The border is doubled likewise.
    EXPECT_EQ(Vec2i(sprite.width, sprite.height), Vec2i(8, 14));
    EXPECT_EQ(sprite.pivot, Vec2(2, 10));
    EXPECT_EQ(sprite.border, (SpriteRecord::Border{2, 0, 0, 4}));
}

TEST_F(Pictures, ASolidKnowsTheGroundItStandsOn) {
    const Pack pack = Draw(R"(
solid Hut
  box stone4 -12 -12 0 24 24 20; box stone4 -30 -30 20 60 60 2; box stone4 12 0 0 9 9 2 loose=1
variant Arch of=Hut
  block -12 -12 3 3; block 9 9 3 3
)");
    const BakedSprite hut(pack, "Hut");
    // Only the first box makes the footprint, a diamond 2 units wide and 1 high. The second starts
    // at height 20 and hangs over it; the third rests on the ground but is marked loose.
    EXPECT_THAT(hut.footprint, ElementsAre(Vec2(-1, 0), Vec2(0, -0.5f), Vec2(1, 0), Vec2(0, 0.5f)));
    // The footprint's corners without the upper one: its edge that faces down the screen, from
    // left to right.
    EXPECT_THAT(hut.footLine, ElementsAre(Vec2(-1, 0), Vec2(0, -0.5f), Vec2(1, 0)));
    EXPECT_THAT(hut.colliders, ElementsAre(hut.footprint));
    // Two blocks give two colliders and not three, so naming blocks takes the place of the
    // collider made from the footprint.
    EXPECT_EQ(BakedSprite(pack, "Arch").colliders.size(), 2u);

    const BakedSprite shadow(pack, hut.shadow);
    EXPECT_GT(shadow.width - shadow.pivot.x, shadow.pivot.x) << "The shadow falls to the right.";
}

// A post with an arm at its top: whoever stands beside the post is hidden by nothing, and below the arm's height the
// silhouette is as narrow as the post.
TEST_F(Pictures, AWorldObjectTellsWhatItDrawsBandByBand) {
    const Pack pack = Draw(R"(
solid Post
  box stone4 -2 -2 0 4 4 60; box stone4 -30 -1 56 30 2 4
shapes Icon size=8
  rect red3 0 0 8 8
)");
    const BakedSprite post(pack, "Post");
    ASSERT_FALSE(post.silhouette.empty());
    EXPECT_TRUE(BakedSprite(pack, "Icon").silhouette.empty()) << "no world object";

    // In units from the pivot, y up, back to pixels from the top-left corner.
    const auto pixel = [&](Vec2 point) {
        // The pivot counts from the bottom edge and rows from the top, hence the turned sign: with
        // a height of 14 and a pivot at 10, the point 0,0 lands on row 4.
        return Vec2(point.x, -point.y) * post.pixelsPerUnit + Vec2(post.pivot.x, post.height - post.pivot.y);
    };
    const int pole = post.height * 2 / 3;  // A row of the post alone, below the arm.
    int poleWidth = 0;
    std::vector<bool> covered(post.height);
    for (const std::vector<Vec2>& band : post.silhouette) {
        ASSERT_EQ(band.size(), 4u);
        // Corner 3 is the upper left of a band and corner 1 the lower right. Turning y over makes
        // them the minimum and the maximum, so Top() is the band's lower end on the screen.
        const Rect box = Rect::FromMinMax(pixel(band[3]), pixel(band[1]));
        if (box.y <= pole && pole < box.Top()) poleWidth = static_cast<int>(box.width);
        // Every painted pixel of the band's rows lies inside it.
        for (int row = static_cast<int>(box.y); row < static_cast<int>(box.Top()); ++row) {
            // `at` throws if a band reaches past the sprite's rows.
            covered.at(row) = true;
            for (int column = 0; column < post.width; ++column) {
                // Pixels under half alpha may stick out, so a band can be tighter than a softened
                // edge.
                if (post.At(column, row).a < 128) continue;
                EXPECT_TRUE(column >= box.x && column < box.Right()) << column << " " << row;
            }
        }
    }
    for (int row = 0; row < post.height; ++row) EXPECT_TRUE(covered[row]) << "every row of the post draws";
    // Still 0 if no band crosses the pole's row, which the next check alone would let through.
    EXPECT_GT(poleWidth, 0);
    EXPECT_LT(poleWidth, post.width / 3) << "below the arm only the post";
}

TEST_F(Pictures, ACutCarvesOnlyThePiecesBeforeIt) {
    const Pack pack = Draw(R"(
solid Whole
  box stone4 0 0 0 8 8 8
solid Carved
  box red4 0 0 0 8 8 30; box cut -1 -1 -1 10 10 40; box stone4 0 0 0 8 8 8
)");
    // The cut encloses the whole red box. Had it spared that box, Carved would be taller than
    // Whole; had it reached the stone box after it, Carved would be empty.
    EXPECT_EQ(BakedSprite(pack, "Carved").Rows(), BakedSprite(pack, "Whole").Rows());
}

TEST_F(Pictures, ARepaintedSpriteKeepsItsPivotAndFootprint) {
    constexpr std::string_view kRecipe = "solid A\n  box stone4 0 0 0 8 8 8\n";
    const BakedSprite drawn(Draw(kRecipe), "A");
    // The painting has the drawn sprite's size, and 255 in each byte makes it opaque white, unlike
    // the stone box.
    Bitmap painting(drawn.width, drawn.height);
    std::ranges::fill(painting.rgba, 255);
    Write("assets/files/a.png", EncodePng(painting));

    // The path is taken from the assets folder. The box stays in the recipe: the pivot and
    // footprint still come from it, while the pixels come from the file.
    const BakedSprite painted(Draw(std::string(kRecipe) + "  file files/a.png"), "A");
    EXPECT_EQ(painted.At(0, 0), ColorOf("tint7"));
    EXPECT_EQ(painted.pivot, drawn.pivot);
    EXPECT_EQ(painted.footprint, drawn.footprint);
}

TEST_F(Pictures, AGroundHasNoSeam) {
    const BakedSprite ground(Draw("ground A\n  fill grass3; fill wood4 cover=.5 patch=30 ragged=0"), "A");
    ASSERT_TRUE(ground.pixels.repeats);
    ASSERT_EQ(ground.width, ground.height);
    EXPECT_EQ(ground.width / ground.pixelsPerUnit, 16);

    // Across a seam about half of the texels would differ.
    const int last = ground.width - 1;
    // Opposite edges are compared in both directions, 2 * width pairs in all. Unrelated edges
    // would give about `width` changes, ten times the limit below.
    int changes = 0;
    for (int along = 0; along <= last; ++along) {
        changes += (ground.At(0, along) != ground.At(last, along)) + (ground.At(along, 0) != ground.At(along, last));
    }
    EXPECT_LT(changes, ground.width / 10);
}

TEST_F(Pictures, PlantsDifferBySeedAndOnlyTrunksBlockTheWay) {
    const Pack pack = Draw(R"(
tree Oak height=40 crown=14 lobes=5 lobe=6
variant Twin of=Oak
variant Other of=Oak seed=2
variant Bush of=Oak trunk=0
spruce Fir height=30 radius=8
)");
    // Twin differs from Oak in its key alone, so the shape must follow from the options and the
    // seed, not from the name.
    EXPECT_EQ(BakedSprite(pack, "Twin").Rows(), BakedSprite(pack, "Oak").Rows());
    EXPECT_NE(BakedSprite(pack, "Other").Rows(), BakedSprite(pack, "Oak").Rows());
    EXPECT_EQ(BakedSprite(pack, "Fir").colliders.size(), 1u);
    EXPECT_TRUE(BakedSprite(pack, "Bush").colliders.empty());
}

TEST_F(Pictures, BerriesAsWideAsTheRecipeSaysStandOutOfTheLeaves) {
    const Pack pack = Draw(R"(
tree Bush height=30 crown=22,15 lobes=10 lobe=10 trunk=0 fruit=red4
variant Laden of=Bush berry=4
tree Bare height=30 crown=22,15 lobes=10 lobe=10 trunk=0
)");
    // Counts the pixels in the fruit's named shade and the two below it, where shading may put
    // parts of a berry.
    const auto berryPixels = [&](std::string_view key) {
        const BakedSprite sprite(pack, key);
        int count = 0;
        for (int cell = 0; cell < sprite.width * sprite.height; ++cell) {
            const Color32 colour = sprite.At(cell % sprite.width, cell / sprite.width);
            for (const char* tone : {"red2", "red3", "red4"}) count += colour == ColorOf(tone);
        }
        return count;
    };
    EXPECT_GT(berryPixels("Bush"), 0);
    EXPECT_GT(berryPixels("Laden"), 2 * berryPixels("Bush"));
    // The control: without fruit the leaves have none of these reds, so the counts above are of
    // berries only.
    EXPECT_EQ(berryPixels("Bare"), 0);
}

}  // namespace
}  // namespace cinder::bake

namespace cinder::bake {
namespace {

// A post with an arm at its top draws on few of its pixels: it is drawn only in bands that hold whatever of it can
// show, its painted pixels and their neighbours, which filtering mixes in; a sprite painted all over is drawn whole.
TEST_F(Pictures, ASpriteTellsInWhichBandsItsPixelsCanShow) {
    const Pack pack = Draw(R"(
shapes Tee size=24,32
  rect red3 10 4 13 31; rect red3 0 4 23 7
shapes Big size=24,32 zoom=2
  rect red3 10 4 13 31; rect red3 0 4 23 7
shapes Full size=8
  rect red3 0 0 7 7
)");
    // An empty list stands for a sprite that is drawn whole.
    EXPECT_TRUE(BakedSprite(pack, "Full").shown.empty());
    for (const std::string_view key : {"Tee", "Big"}) {
        SCOPED_TRACE(key);
        const BakedSprite tee(pack, key);
        ASSERT_FALSE(tee.shown.empty());
        int below = 0;
        int drawn = 0;
        for (const SpriteRecord::Area& band : tee.shown) {
            // As `below` starts at 0 and follows each band's top, bands that pass cannot overlap,
            // and `drawn` counts no pixel twice.
            EXPECT_GE(band.bottom, below) << "bottom to top, apart";
            below = band.top;
            drawn += (band.right - band.left) * (band.top - band.bottom);
        }
        // Tee with its neighbours needs 24 * 6 pixels for the arm and 6 * 23 for the rest of the
        // post, 282 in all, under the limit of 24 * 32 / 2 = 384.
        EXPECT_LT(drawn, tee.width * tee.height / 2);
        const auto isShown = [&](int column, int rowFromTop) {
            // Bands count rows from the bottom and At from the top: in a height of 32, row 0
            // becomes row 31.
            const int row = tee.height - 1 - rowFromTop;
            return std::ranges::any_of(tee.shown, [&](const SpriteRecord::Area& band) {
                return column >= band.left && column < band.right && row >= band.bottom && row < band.top;
            });
        };
        for (int row = 0; row < tee.height; ++row) {
            for (int column = 0; column < tee.width; ++column) {
                if (tee.At(column, row).a == 0) continue;
                for (const int y : {row - 1, row, row + 1}) {
                    for (const int x : {column - 1, column, column + 1}) {
                        if (x < 0 || y < 0 || x >= tee.width || y >= tee.height) continue;
                        EXPECT_TRUE(isShown(x, y)) << x << " " << y << " beside a painted pixel";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace cinder::bake

namespace cinder::bake {
namespace {

// What is wholly opaque or clear in every pixel is told apart from what has a translucent one, as a cast shadow has.
TEST_F(Pictures, ASpriteTellsWhetherEachOfItsPixelsIsOpaqueOrClear) {
    // Sign is zoomed, so scaling that softened its edges would show here as translucent pixels.
    // One translucent corner is enough to make Glass false.
    const Pack pack = Draw(R"(
shapes Sign size=12,8 zoom=2
  rect red3 2 2 9 5
shapes Glass size=12,8
  rect red3 2 2 9 5; rect blue1@42 0 0 3 3
solid Hut
  box stone4 -12 -12 0 24 24 20
)");
    const BakedSprite hut(pack, "Hut");
    // The first pair is written with its type, from which the list's type is deduced; the others
    // are converted to it.
    for (const auto& [key, opaqueOrClear] :
         {std::pair<std::string, bool>{"Sign", true}, {"Glass", false}, {"Hut", true}, {hut.shadow, false}}) {
        EXPECT_EQ(BakedSprite(pack, key).opaqueOrClear, opaqueOrClear) << key;
    }
}

}  // namespace
}  // namespace cinder::bake
