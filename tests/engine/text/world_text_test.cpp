/*
 * Draws a single bold letter in the world and reads one row of pixels across its stem. The row
 * shows sharpness, outline and colour as a string, so most checks compare strings or match
 * patterns. The last test fills the shared glyph atlas until its page grows and later starts
 * afresh, and checks that the letter looks the same at each stage.
 */
#include "engine/text/world_text.h"

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

class WorldTextTest : public UiTest {
protected:
    WorldTextTest() {
        text.Owner().SetPosition(Vec2(32, 32));
        // Cancels the units per point, so the font size equals the letter's size in world units.
        text.SetCharacterSize(1 / WorldText::kUnitsPerPoint);
        TextStyle style = text.Style();
        style.size = 40;
        style.fontStyle = FontStyle::Bold;
        text.SetStyle(style);
        text.SetText("I");
    }

    /// The row of pixels across the stem of the letter.
    static std::string Stem() { return Draw().Sketch(0, 32, kSide, 1); }

    WorldText& text = Object::Create("Text").Add<WorldText>();
};

TEST_F(WorldTextTest, StaysSharpWhenTheCameraZoomsIn) {
    // A small font is drawn once at the old zoom before the camera comes closer. The pattern then
    // allows at most one blurred pixel on either side of the stem, which glyphs merely stretched
    // from the first drawing would exceed.
    text.SetFontSize(10);
    Draw();
    camera->SetSize(kSide / 16.0f);
    EXPECT_THAT(Stem(), testing::MatchesRegex(R"(\.+\??W{8,}\??\.+)"));
}

TEST_F(WorldTextTest, OutlineSurroundsTheTagsColourAndInvisibleRunsLeaveNothing) {
    text.SetEffects({.outlineWidth = 3, .outlineColor = colors::kBlue});
    text.SetText("<color=#FF0000>I</color>");
    EXPECT_THAT(Stem(), testing::MatchesRegex(R"(\.+\??B{2,3}\??R+\??B{2,3}\??\.+)"));
    text.SetText("<color=#FF000000>I</color>");
    // An alpha of zero in the tag hides the outline along with the letter.
    EXPECT_EQ(Stem(), std::string(kSide, '.'));
}

TEST_F(WorldTextTest, VerticesCanBeEdited) {
    // The handler gets the finished corners and may change them in place before they are drawn.
    text.MeshBuilt.Subscribe([](std::span<Vertex> corners) {
        for (Vertex& corner : corners) corner.color = {0, 255, 0, 255};
    });
    EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kGreen));
}

TEST_F(WorldTextTest, SurvivesTheAtlasGrowingAndFillingUp) {
    const std::string before = Stem();
    auto& atlas = Service<GlyphAtlas>();
    const Font::Glyph wide = Font::Default()->Find(U'Ж', FontStyle::Bold);
    const Font::Glyph stem = Font::Default()->Find(U'I', FontStyle::Bold);
    ASSERT_EQ(atlas.Page()->Height(), GlyphAtlas::kFirstPageHeight);
    // Remembers where a small glyph lies on the first page, to compare with its place after the
    // page grew.
    const GlyphAtlas::Slot small = atlas.Find(*stem.face, stem.index, {10});

    float size = 300;
    const Texture* lowPage = atlas.Page().get();
    // Each pass asks for a new size, because a size asked for before would be found again and take
    // no room.
    for (; atlas.Page().get() == lowPage; ++size) atlas.Find(*wide.face, wide.index, {size});
    EXPECT_GT(atlas.Page()->Height(), GlyphAtlas::kFirstPageHeight);
    EXPECT_EQ(Stem(), before);
    // The higher page begins with the same glyphs, in the same rows.
    const GlyphAtlas::Slot moved = atlas.Find(*stem.face, stem.index, {10});
    EXPECT_EQ(moved.pixels, small.pixels);
    const float grown = static_cast<float>(atlas.Page()->Height()) / GlyphAtlas::kFirstPageHeight;
    // The page keeps its width and gains height, so a glyph's u stays and its v shrinks: on a page
    // twice as high, v is halved.
    EXPECT_EQ(moved.uv.Min(), (small.uv.Min() * Vec2(1, 1 / grown)));
    const Vec2i corner(moved.uv.Min() * Vec2(atlas.Page()->Size()) + 1.0f);
    EXPECT_GT(atlas.Page()->Pixel(corner.x + 1, corner.y + 1).a, 0) << "the glyph was not copied";
    // Plain colour is drawn from the page too, from the middle of a white square.
    ASSERT_TRUE(atlas.Page()->PlainTexel());
    // The neighbours must be white as well, so that filtering around the middle mixes in no other
    // colour.
    for (const Vec2i& step : {Vec2i(-1), Vec2i(0), Vec2i(1)}) {
        const Vec2i texel = *atlas.Page()->PlainTexel() + step;
        EXPECT_EQ(atlas.Page()->Pixel(texel.x, texel.y), Color32(255, 255, 255, 255));
    }
    // Forces the mesh to be built anew from the current page; the check before it ran without
    // that.
    text.InvalidateMesh();
    EXPECT_EQ(Stem(), before);

    // Grows the page to its full square first. The loop after it then fills the square until
    // another page takes its place, at the first height again.
    for (; atlas.Page()->Height() < GlyphAtlas::kPageSide; ++size) atlas.Find(*wide.face, wide.index, {size});
    const Texture* squarePage = atlas.Page().get();
    for (; atlas.Page().get() == squarePage; ++size) atlas.Find(*wide.face, wide.index, {size});
    EXPECT_EQ(atlas.Page()->Height(), GlyphAtlas::kFirstPageHeight) << "a full square is followed by a fresh page";

    EXPECT_EQ(Stem(), before);
    text.InvalidateMesh();
    EXPECT_EQ(Stem(), before);
}

}  // namespace
}  // namespace cinder
