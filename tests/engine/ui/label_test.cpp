#include "engine/ui/graphics/label.h"

#include <vector>

#include "engine/render/resources/texture.h"
#include "engine/text/glyph_atlas.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

using LabelTest = UiTest;

std::vector<Color32> PixelsOf(const Texture& page) {
    return {page.Pixels().begin(), page.Pixels().end()};
}

TEST_F(LabelTest, AForeseenTextsGlyphsAreMadeAFewACallAndTheFirstDrawingOfItMakesNoneAgain) {
    // Centred and small, the glyphs stand between pixels, each shift a picture of its own; with a rim and a shadow.
    Open(R"(<label name="Line" fontSize="9" align="center" width="61" wrap="true"/>)");
    auto& line = Part<Label>("Line");
    line.SetEffects({.outlineWidth = 1, .shadowOffset = {1, -1}});
    Draw();
    const std::string text = "Made: 12 trees, 3 fences and a well";
    const Label::Forecast forecast = line.Foresee(text);
    ASSERT_GT(forecast.layout.Lines().size(), 1u) << "it wraps as the label would";

    auto& atlas = Service<GlyphAtlas>();
    std::vector<Color32> before = PixelsOf(*atlas.Page());
    int calls = 0;
    for (bool done = false; !done;) {
        done = forecast.PrepareGlyphs(2);
        std::vector<Color32> after = PixelsOf(*atlas.Page());
        ++calls;
        if (!done) EXPECT_NE(after, before) << "call " << calls << " made no glyph";
        before = std::move(after);
    }
    // The letters, their rims and their shadows' rims, two a call.
    EXPECT_GT(calls, 20);

    const Asset<Texture> page = atlas.Page();
    line.SetText(text);
    const Shot shot = Draw();
    EXPECT_EQ(atlas.Page(), page);
    EXPECT_EQ(PixelsOf(*page), before) << "the first drawing made glyphs of its own";
    EXPECT_THAT(shot.Sketch(0, 0, kSide, kSide), testing::HasSubstr("?")) << "nothing was drawn";
    EXPECT_TRUE(line.Foresee(text).PrepareGlyphs(0));
}

}  // namespace
}  // namespace cinder
