/*
 * Builds a pack in memory, mounts it and sets renderer fields by name as authored data would, then
 * checks what is drawn, read back or refused. The pack holds a good page and one with damaged
 * pixels, each with a sprite on it, besides a shader and a list of sorting layers.
 */
#include "engine/assets/asset_library.h"
#include "engine/assets/pack/record_io.h"
#include "engine/assets/pack/sprite_record.h"
#include "engine/scene/types/described.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class PackedResources : public RenderTest {
protected:
    PackedResources() {
        const PageRecord atlas{.bitmap = Art("WRG WBW WWW")->ToBitmap()};
        // Takes the right two columns of the atlas's top two rows, RG over BW. The pivot is in
        // pixels: with the renderer at x 2, the flag fills columns 1 and 2.
        const SpriteRecord flag{.page = "Atlas", .x = 1, .width = 2, .height = 2, .pivot = {1, 0}, .pixelsPerUnit = 1};
        // Whole up to its pixels, which are cut short.
        const std::string png = EncodePng(atlas.bitmap);
        RecordWriter damaged;
        // A PNG's closing chunk is 12 bytes long, so cutting 20 also reaches into the chunk before
        // it.
        damaged(false, false, png.substr(0, png.size() - 20));
        const std::string pack = Pack::Build({
            {.kind = EntryKind::Page, .key = "Atlas", .bytes = atlas.Encode()},
            {.kind = EntryKind::Sprite, .key = "Props/Flag", .bytes = flag.Encode()},
            {.kind = EntryKind::Page, .key = "Damaged", .bytes = damaged.Take()},
            {.kind = EntryKind::Sprite,
             .key = "Props/Torn",
             .bytes = SpriteRecord{.page = "Damaged", .width = 3, .height = 3, .pixelsPerUnit = 1}.Encode()},
            {.kind = EntryKind::Shader,
             .key = "Shaders/Swap",
             .bytes = "vec4 Shade() { return MainTexture(vUv).bgra; }"},
            {.kind = EntryKind::Text, .key = "SortingLayers", .bytes = "# Back to front.\nDefault\nДома\n"},
        });
        Service<AssetLibrary>().Mount("test", Pack::FromBytes(pack));
    }

    // Made before the constructor's body mounts the pack, so it starts with no sprite and the
    // tests name one later.
    SpriteRenderer& renderer = Show(nullptr, {2, 0, 0});
};

TEST_F(PackedResources, AreNamedByAuthoredFields) {
    SetField(renderer, "sprite", Json("Props/Flag"));
    EXPECT_EQ(renderer.GetSprite(), Resources::Load<Sprite>("Props/Flag"));
    EXPECT_EQ(renderer.GetSprite()->Name(), "Flag");
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".RG. .BW.");

    // The shader's bgra swaps red with blue and leaves green and white alone, so RG over BW turns
    // into BG over RW.
    SetField(renderer, "material", Json("Shaders/Swap"));
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".BG. .RW.");

    SetField(renderer, "sortingLayer", Json("Дома"));
    // The last layer in the list is the top one, and a clone has to carry it over.
    EXPECT_EQ(renderer.Owner().Clone().Require<SpriteRenderer>().SortingLayerId(), SortingLayers::Top());
}

TEST_F(PackedResources, PagesStayReadableAndChangeableOnceDrawn) {
    SetField(renderer, "sprite", Json("Props/Flag"));
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".RG. .BW.");
    // The device has its copy now, and from the next frame on the page keeps only its stored form.
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".RG. .BW.");

    // The page's pixels come back when they are read.
    const Texture& page = *renderer.GetSprite()->GetTexture();
    // Row 0 is at the bottom here, so row 2 is the atlas's first, WRG, and column 1 of it is red.
    EXPECT_EQ(page.Pixel(1, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(page.Pixels().size(), 9);

    // Changes the flag's green corner after the device has taken its copy, so the next picture is
    // right only if the change is sent too.
    renderer.GetSprite()->GetTexture()->SetPixel(2, 2, {0, 0, 255, 255});
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".RB. .BW.");
}

TEST_F(PackedResources, APageWithDamagedPixelsDrawsNothingAndIsNamed) {
    SetField(renderer, "sprite", Json("Props/Torn"));
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 2), ".... ....");
    // Matches exactly one error, so the same damage reported twice would fail as well.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"Damaged\"")));
    EXPECT_EQ(renderer.GetSprite()->GetTexture()->Pixel(1, 1), Color32{});
}

// A name that leads nowhere has to throw from SetField, whether it is looked up among the pack's
// entries or the sorting layers.
TEST_F(PackedResources, RefuseNamesOfNothing) {
    EXPECT_THROW(SetField(renderer, "material", Json("Shaders/Missing")), FieldError);
    EXPECT_THROW(SetField(renderer, "sortingLayer", Json("Missing")), FieldError);
    EXPECT_THROW(SetField(*camera, "onlyLayers", Json("Missing")), FieldError);
}

}  // namespace
}  // namespace cinder
