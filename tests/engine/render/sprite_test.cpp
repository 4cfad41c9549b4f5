/*
 * Shows sprites in a small view and reads the pixels back, to check placing, slicing, tiling,
 * masks, texture updates, filtering and what watchers are told. Sketches list their rows from the
 * top, while textures count theirs from the bottom, which matters when an expected string is
 * changed. Several tests draw once, change something and draw again, because a texture or a
 * renderer that has already been drawn has to follow later changes. Where pictures are compared,
 * the first is the reference and the second shows the variant.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_library.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"
#include "engine/render/painter.h"
#include "engine/render/renderers/sprite_mask.h"
#include "engine/render/resources/material.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

using Sprites = RenderTest;

TEST_F(Sprites, StandOnTheirPivotAndFlipAboutIt) {
    auto& sprite = Show(Art("RG BW"), {10, 10, 0});
    EXPECT_EQ(Draw().Sketch(8, 8, 4, 4), "..RG ..BW .... ....");

    sprite.SetFlipX(true);
    sprite.SetFlipY(true);
    // The pivot is the lower left corner, so turning both ways moves the sprite from the pixels 10
    // and 11 to 8 and 9, while the pivot stays at (10, 10).
    EXPECT_EQ(Draw().Sketch(8, 8, 4, 4), ".... .... WB.. GR..");

    sprite.Owner().SetActive(false);
    // The bounds are asked for after the object was switched off, and they still follow the flips.
    EXPECT_EQ(sprite.WorldBounds().min, Vec3(8, 8, 0));
    EXPECT_EQ(sprite.WorldBounds().max, Vec3(10, 10, 0));
}

TEST_F(Sprites, BlendTheirTintOverWhatIsBehind) {
    Square(colors::kBlue, {0, 0, 1}, 8);
    Square(colors::kRed.WithAlpha(0.25f), {0, 0, 0}, 8);
    EXPECT_THAT(Draw().At(4, 4), IsAbout({0.25f, 0, 0.75f}));
}

TEST_F(Sprites, AreForeshortenedWhenTiltedAndNeverClippedByDepth) {
    auto& ground = Square(colors::kGreen, {0, 0, -5000}, 8);
    ground.Owner().SetRotation(FromEuler({60, 0, 0}));
    // Tilted by 60 degrees, the 8 units of height shrink to 8 × cos 60° = 4, so (7, 3) is the
    // topmost right pixel of the sprite, and its neighbours above and beside it are empty.
    EXPECT_EQ(Draw().Sketch(7, 3, 2, 2), ".. G.");
}

TEST_F(Sprites, KeepTheirBorderWhenSlicedOrTiled) {
    auto& frame = Show(Art("RWWR BGWB RWWR", {Vec2(0), 1, {1, 1, 1, 1}}), {0, 0, 0});
    frame.SetSize({6, 4});
    frame.SetDrawMode(SpriteDrawMode::Sliced);
    // The border keeps one pixel on each side, and the inner G and W stretch from two columns to
    // four.
    EXPECT_EQ(Draw().Sketch(0, 0, 7, 4), "RWWWWR. BGGWWB. BGGWWB. RWWWWR.");

    frame.SetDrawMode(SpriteDrawMode::Tiled);
    frame.SetSize({7, 4});
    // Five inner columns hold two and a half tiles of G and W, so the last tile is cut after its G
    // rather than squeezed.
    EXPECT_EQ(Draw().Sketch(0, 0, 7, 4), "RWWWWWR BGWGWGB BGWGWGB RWWWWWR");
}

TEST_F(Sprites, TileAHugeAreaWithOnlyTheTilesInView) {
    // The corner at -12000 is a multiple of the tile's two pixels, so tiles begin at even pixels
    // and the sketch from column 60 starts with a whole one.
    auto& ground = Show(Art("RG BW"), {-12000, -12000, 0});
    ground.SetDrawMode(SpriteDrawMode::Tiled);
    ground.SetSize({24000, 24000});
    EXPECT_EQ(Draw().Sketch(60, 62, 4, 2), "RGRG BWBW");

    Painter painter;
    painter.Begin(camera->ViewFor({kSide, kSide}));
    ground.Draw(painter);
    // The view of 64 pixels holds 32 tiles each way, with four vertices a tile. The whole area
    // would have 12000 tiles each way.
    EXPECT_EQ(painter.List().vertices.size(), 32 * 32 * 4);
    EXPECT_EQ(painter.List().batches.size(), 1);
}

TEST_F(Sprites, ShowWhatIsSetLaterOnATexturePartlySentToTheDevice) {
    const auto page = Texture::Create("Page", 4, 64, {.drawnOnlyWhereSet = true});
    page->SetPixel(0, 0, colors::kRed.ToBytes());
    Show(Sprite::Create(page, {.pivot = Vec2(0), .pixelsPerUnit = 1}), {0, 0, 0});
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "R...");

    // Above the rows sent so far, with untouched rows between and a neighbour that has been sent already.
    page->SetPixel(1, 40, colors::kGreen.ToBytes());
    page->SetPixel(2, 20, colors::kBlue.ToBytes());
    page->SetPixel(3, 1, colors::kWhite.ToBytes());
    const Shot shot = Draw();
    EXPECT_EQ(shot.Sketch(0, 0, 4, 2), "...W R...");
    EXPECT_EQ(shot.Sketch(0, 10, 4, 1), "....");
    EXPECT_EQ(shot.Sketch(0, 19, 4, 3), ".... ..B. ....");
    EXPECT_EQ(shot.Sketch(0, 39, 4, 3), ".... .G.. ....");
}

/// Every pixel the same but for the rounding of where a triangle's corners put its texels.
void ExpectAlike(const Shot& shot, const Shot& expected) {
    // A failed assertion returns from this helper at the first differing pixel, which keeps the
    // log short, but the calling test goes on.
    for (int y = 0; y < expected.bitmap.height; ++y) {
        for (int x = 0; x < expected.bitmap.width; ++x) {
            ASSERT_THAT(shot.At(x, y), IsAbout(Color::FromBytes(expected.At(x, y)), 1)) << x << " " << y;
        }
    }
}

// A sprite drawn only where its pixels can show, as the baker tells for the large ones, is the same picture however it
// is scaled, turned and filtered, unless its material also draws where the texture is transparent.
TEST_F(Sprites, DrawOnlyWhereTheyCanShowAndLookTheSame) {
    // Rows from the top; the shown bands hold every pixel next to a painted one.
    const std::vector<std::string> rows{"__R___", "_GGG__", "______", "______", "_____B"};
    // The first band is the lower right corner round the blue texel (5, 0). The second covers the
    // columns 0 to 4 of the upper three rows, round the red and the green ones. If the art
    // changes, the bands have to change with it, or the two sprites will differ.
    const std::vector<Rect> shown{{4, 0, 2, 2}, {0, 2, 5, 3}};
    const auto colourAt = [&](int x, int y) {
        // The strings run from the top and y from the bottom, so the rows are read in reverse: y =
        // 0 is the last string.
        const char letter = rows.rbegin()[y][x];
        return letter == 'R'   ? Color32{255, 0, 0, 255}
               : letter == 'G' ? Color32{0, 255, 0, 200}
               : letter == 'B' ? Color32{0, 0, 255, 255}
                               : Color32{255, 255, 255, 0};
    };
    camera->SetBackground(colors::kWhite);
    Square(colors::kBlue.WithAlpha(0.5f), {8, 8, 1}, 40);
    // Without blending, even a clear texel overwrites what lies behind. With this material,
    // drawing just the two bands would leave holes, so the parts have to cover the whole area
    // again.
    const auto opaque = std::make_shared<Material>("Opaque", Shader::Create("Opaque", "#pragma blend opaque"));

    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        const auto texture = Texture::Paint("Art", 6, 5, colourAt, {.filter = filter});
        const Rect area{0, 0, 6, 5};
        // A texel is 1 / 0.13, about 7.7, pixels wide, so its edges fall inside pixels and a
        // filter has room to mix neighbours.
        const SpriteLayout layout{.pivot = Vec2(0.3f), .pixelsPerUnit = 0.13f};
        const auto whole = std::make_shared<Sprite>("Whole", texture, area, layout);
        const auto parts = std::make_shared<Sprite>("Parts", texture, area, layout, shown);
        auto& sprite = Show(whole, {30, 28, 0});
        for (const float degrees : {0.0f, 17.0f}) {
            for (const bool flip : {false, true}) {
                // The end of each pass leaves the opaque material and the divided sprite behind,
                // so both are put back before the reference is drawn.
                sprite.SetMaterial(nullptr);
                sprite.SetSprite(whole);
                sprite.SetFlipX(flip);
                sprite.Owner().SetRotation(FromEuler({0, 0, degrees}));
                SCOPED_TRACE(testing::Message() << degrees << " degrees, flipped " << flip);
                const Shot expected = Draw();
                sprite.SetSprite(parts);
                ExpectAlike(Draw(), expected);

                Painter painter;
                painter.Begin(camera->ViewFor({kSide, kSide}));
                sprite.Draw(painter);
                // Each band is one quad of four vertices. An equal picture alone would not show
                // that the clear part was left out.
                EXPECT_EQ(painter.List().vertices.size(), 8u) << "two bands";

                sprite.SetMaterial(opaque);
                sprite.SetSprite(whole);
                const Shot drawnOver = Draw();
                sprite.SetSprite(parts);
                ExpectAlike(Draw(), drawnOver);
            }
        }
        sprite.Owner().DestroyNow();
    }
}

// What the still world holds on every cell: drawn twice over what lies behind, it leaves the pixels of once.
TEST_F(Sprites, DrawOpaqueOrNothingOnlyWhereEachPixelShowsOneOpaqueOrClearTexel) {
    std::vector<Entry> entries;
    // The two pictures differ only in their alpha: 255 can be drawn twice without a trace, while
    // 128 grows denser each time.
    AddPicture(entries, "Opaque", {6, 4}, {255, 0, 0, 255}, 0);
    AddPicture(entries, "Translucent", {6, 4}, {255, 0, 0, 128}, 0);
    Service<AssetLibrary>().Mount("pictures", Pack::FromBytes(Pack::Build(std::move(entries))));
    const Asset<Sprite> opaque = Resources::Load<Sprite>("Opaque");
    const auto added = std::make_shared<Material>("Added", Shader::Create("Added", "#pragma blend additive"));
    // A half transparent square behind part of the sprite makes blending visible: anything not
    // fully opaque or clear would change when it is drawn a second time.
    Square(colors::kBlue.WithAlpha(0.5f), {8, 8, 1}, 40);

    const struct {
        const char* what;
        std::function<void(SpriteRenderer&)> set;
        bool opaqueOrNothing;
    } cases[] = {
        {"opaque texels at their size", [](SpriteRenderer&) {}, true},
        {"flipped at twice their size",
         [](SpriteRenderer& sprite) {
             sprite.SetFlipX(true);
             sprite.Owner().SetLocalScale(Vec3(2, 2, 1));
         },
         true},
        {"at one and a half times their size",
         [](SpriteRenderer& sprite) { sprite.Owner().SetLocalScale(Vec3(1.5f, 1.5f, 1)); }, false},
        {"turned", [](SpriteRenderer& sprite) { sprite.Owner().SetRotation(FromEuler({0, 0, 90})); }, false},
        {"under a translucent tint", [](SpriteRenderer& sprite) { sprite.SetColor(colors::kWhite.WithAlpha(0.9f)); },
         false},
        {"of translucent texels",
         [](SpriteRenderer& sprite) { sprite.SetSprite(Resources::Load<Sprite>("Translucent")); }, false},
        {"made at run time",
         [&](SpriteRenderer& sprite) { sprite.SetSprite(Sprite::Create(opaque->GetTexture(), {.pixelsPerUnit = 1})); },
         false},
        {"sliced", [](SpriteRenderer& sprite) { sprite.SetDrawMode(SpriteDrawMode::Sliced); }, false},
        {"added to what lies behind", [&](SpriteRenderer& sprite) { sprite.SetMaterial(added); }, false},
    };
    // At one and a half pixels a texel some pixels lie across two texels, and a tint of alpha 0.9
    // makes every texel translucent, so neither may be drawn twice. Flipping and whole scales keep
    // one texel to a pixel.
    for (const auto& [what, set, opaqueOrNothing] : cases) {
        SCOPED_TRACE(what);
        auto& first = Show(opaque, {20, 21, 0});
        set(first);
        EXPECT_EQ(first.DrawsOpaqueOrNothing(camera->ViewFor({kSide, kSide})), opaqueOrNothing);
        if (opaqueOrNothing) {
            const Shot once = Draw();
            // The second sprite gets the same place and the same settings, so the picture is the
            // sprite drawn twice over its backdrop.
            auto& again = Show(opaque, first.Owner().Position());
            set(again);
            EXPECT_EQ(Draw().bitmap, once.bitmap);
            again.Owner().DestroyNow();
        }
        first.Owner().DestroyNow();
    }
}

TEST_F(Sprites, CopyBlocksOfTheirTextureTopRowFirstAsItsPixelsRead) {
    const auto texture = Art("RGB_ BW.R GGRB")->GetTexture();
    // Inside the picture, and reaching past its sides, where coordinates are clamped.
    const struct {
        int x, y, width, height;
    } blocks[] = {{0, 0, 4, 3}, {1, 1, 2, 2}, {3, 0, 1, 1}, {2, -1, 3, 3}};
    for (const auto& [x, y, width, height] : blocks) {
        const Bitmap copy = texture->ToBitmap(x, y, width, height);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // The copy begins with its top row and the texture with its bottom one: in a block
                // three high, the texture's row 0 is the copy's row 2.
                const uint8_t* copied = copy.At(column, height - 1 - row);
                EXPECT_EQ((Color32{copied[0], copied[1], copied[2], copied[3]}), texture->Pixel(x + column, y + row))
                    << x << " " << y << ": " << column << " " << row;
            }
        }
    }
}

TEST_F(Sprites, AreCutByTheOpaquePartOfAMask) {
    Object::Create("Mask").Add<SpriteMask>().SetSprite(Art("_W_W"));
    Square(colors::kBlue, {0, 0, 1}, 8);
    auto& fill = Square(colors::kRed, {0, 0, 0}, 8);

    fill.SetMaskInteraction(MaskInteraction::VisibleOutsideMask);
    // The mask is opaque in columns 1 and 3. Column 4 lies beyond its picture and counts as
    // outside, just like the clear texels.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "RBRBR");
    fill.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "BRBRB");
}

TEST_F(Sprites, AppearAndVanishWithTheirStateAndTheirAncestorsPlace) {
    Object& parent = Object::Create("Parent");
    auto& sprite = Square(colors::kRed, {1000, 0, 0}, 8, &parent);
    const auto isShown = [] { return Draw().Sketch(0, 0, 1, 1) == "R"; };
    EXPECT_FALSE(isShown());

    // The child stands at 1000 - 1000 = 0 although only its parent moved, so a renderer's place
    // must be brought up to date when an ancestor moves.
    parent.SetPosition(Vec2(-1000, 0));
    EXPECT_TRUE(isShown());

    sprite.SetForcedHidden(true);
    EXPECT_FALSE(isShown());
    // Hiding is kept apart from the enabled state, so code that hides a sprite does not disturb
    // code that switches it on and off.
    EXPECT_TRUE(sprite.IsEnabled());
    sprite.SetForcedHidden(false);

    sprite.SetEnabled(false);
    EXPECT_FALSE(isShown());
    sprite.SetEnabled(true);

    // The copy lies exactly over the original, so it is seen only after the original is gone, and
    // it must not vanish along with it.
    Object& copy = parent.Clone();
    parent.DestroyNow();
    EXPECT_TRUE(isShown());
    copy.DestroyNow();
    EXPECT_FALSE(isShown());
}

/// Notes what a sprite renderer showed each time that it told of a change.
class Watcher final : public Tracked, public SpriteWatcher {
public:
    // A snapshot of the renderer at the moment of the call. Sprites are compared by address, so
    // two sprites with equal pixels count as different.
    struct Told {
        uint32_t slot;
        bool running, hidden, flipX;
        float alpha;
        const Sprite* sprite;
        SpriteDrawMode mode;
        bool operator==(const Told&) const = default;
    };

    void SpriteChanged(const SpriteRenderer& renderer, uint32_t slot) override {
        told.push_back({slot, renderer.IsActiveAndEnabled(), renderer.IsForcedHidden(), renderer.FlipX(),
                        renderer.GetColor().a, renderer.GetSprite().get(), renderer.DrawMode()});
    }
    // The watcher is passed twice, once as the Tracked object whose life the reference follows and
    // once as the interface to call.
    Ref<SpriteWatcher> Handle() { return {*this, *this}; }

    std::vector<Told> told;
};

TEST_F(Sprites, TellTheirWatchersOfEveryChangeToWhatTheyShowWhileTheyLive) {
    auto& sprite = Show(Art("RG BW"), {10, 10, 0});
    const Sprite* first = sprite.GetSprite().get();
    const Asset<Sprite> second = Art("R");
    Watcher watcher;
    sprite.Watch(watcher.Handle(), 7);

    // The steps build on each other: every expected state carries what the earlier ones set, such
    // as the alpha of 0.5 from the first step, so their order cannot be changed alone.
    const std::vector<std::pair<std::function<void()>, Watcher::Told>> changes{
        {[&] { sprite.SetColor(colors::kWhite.WithAlpha(0.5f)); },
         {7, true, false, false, 0.5f, first, SpriteDrawMode::Simple}},
        {[&] { sprite.SetFlipX(true); }, {7, true, false, true, 0.5f, first, SpriteDrawMode::Simple}},
        {[&] { sprite.SetSprite(second); }, {7, true, false, true, 0.5f, second.get(), SpriteDrawMode::Simple}},
        {[&] { sprite.SetDrawMode(SpriteDrawMode::Tiled); },
         {7, true, false, true, 0.5f, second.get(), SpriteDrawMode::Tiled}},
        {[&] { sprite.SetForcedHidden(true); }, {7, true, true, true, 0.5f, second.get(), SpriteDrawMode::Tiled}},
        {[&] { sprite.SetEnabled(false); }, {7, false, true, true, 0.5f, second.get(), SpriteDrawMode::Tiled}},
        {[&] { sprite.SetEnabled(true); }, {7, true, true, true, 0.5f, second.get(), SpriteDrawMode::Tiled}},
        {[&] { sprite.Owner().SetActive(false); }, {7, false, true, true, 0.5f, second.get(), SpriteDrawMode::Tiled}},
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        watcher.told.clear();
        changes[step].first();
        // Exactly one call is expected for each change, made when the new value can already be
        // read from the renderer.
        EXPECT_THAT(watcher.told, testing::ElementsAre(changes[step].second)) << step;
    }

    // Setting the sprite that it shows already, or the hiding that it has, changes nothing, and a watcher that is
    // gone hears nothing more.
    watcher.told.clear();
    sprite.SetSprite(second);
    sprite.SetForcedHidden(true);
    EXPECT_THAT(watcher.told, testing::IsEmpty());
    {
        Watcher gone;
        sprite.Watch(gone.Handle(), 1);
    }
    sprite.SetFlipX(false);
    // The second Watch did not replace the first watcher, which is still told. The sprite's object
    // is inactive since the last step, and the change is told all the same.
    EXPECT_EQ(watcher.told.size(), 1u);
}

TEST_F(Sprites, FollowChangesToTheirTexture) {
    const auto art = Art("RR RR");
    Show(art, {0, 0, 0});
    // Draws once with the red texture, so that the pixel set next has to reach a texture already
    // in use.
    Draw();
    art->GetTexture()->SetPixel(1, 0, {0, 255, 0, 255});
    EXPECT_EQ(Draw().Sketch(0, 0, 2, 2), "RR RG");
}

TEST_F(Sprites, ShowWhatIsDrawnIntoAFreshTextureAndNothingElse) {
    const auto texture = Texture::Create("Page", 4, 8);
    texture->SetPixel(0, 1, {255, 0, 0, 255});
    Show(Sprite::Create(texture, {.pivot = Vec2(0), .pixelsPerUnit = 1}), {0, 0, 0});
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 8), ".... .... .... .... .... .... R... ....");

    texture->SetPixel(2, 6, {0, 255, 0, 255});
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 8), ".... ..G. .... .... .... .... R... ....");
}

TEST_F(Sprites, ShowWhatCodePaintedWithItsFirstRowAtTheBottom) {
    const auto texture = Texture::Paint("Painted", 3, 2, [](int x, int y) {
        if (x == 2) return Color32{0, 255, 0, 255};
        // Color32{} has an alpha of 0, so these pixels show nothing.
        return x == 0 && y == 0 ? Color32{255, 0, 0, 255} : Color32{};
    });
    Show(Sprite::Create(texture, {.pivot = Vec2(0), .pixelsPerUnit = 1}), {0, 0, 0});
    EXPECT_EQ(Draw().Sketch(0, 0, 3, 2), "..G R.G");
}

TEST_F(Sprites, StayExactAtAWholeScaleWhereverTheyStand) {
    auto& sprite = Show(Art("RGB", {.pivot = Vec2(0), .pixelsPerUnit = 0.5f}), {0, 0, 0});
    for (const float offset : {0.0f, 0.3f, -0.4f}) {
        // A texel is two pixels wide here. The left edge at 1, 1.3 or 0.6 goes to the nearest
        // whole pixel, which is 1 each time, so the three pictures are the same.
        sprite.Owner().SetPosition(Vec2(1 + offset, offset));
        EXPECT_EQ(Draw().Sketch(0, 0, 8, 1), ".RRGGBB.") << offset;
    }
}

TEST_F(Sprites, MixOnlyThePixelsOnASeamAtOtherScales) {
    Show(Art("RGB", {.pivot = Vec2(0), .pixelsPerUnit = 0.4f}), {0, 0, 0});
    // At 2.5 pixels a texel, the seam between red and green falls in the middle of pixel 2, which
    // mixes both. The next one, at 5, falls between two pixels and mixes nothing.
    EXPECT_EQ(Draw().Sketch(0, 0, 7, 1), "RR?GGBB");
}

TEST_F(Sprites, LeaveNoDarkFringeBesideTransparentPixels) {
    camera->SetBackground(colors::kWhite);
    Show(Art("W_W", {.pivot = Vec2(0), .pixelsPerUnit = 0.4f}), {0, 0, 0});
    // Pixel 2 lies half on white and half on the clear texel. If the clear texel's colour were
    // mixed in without regard to its alpha, the pixel would turn grey on the white background.
    EXPECT_THAT(Draw().At(2, 0), IsAbout(colors::kWhite, 1));
}

TEST_F(Sprites, ShowEachTranslucentTexelAsItsColourTimesItsAlphaRoundedToTheNearestValue) {
    // Opaque rows, then one texel of every alpha: they reach the device apart, and the screen shows rows 60 to 79.
    constexpr Color32 kColour{201, 97, 255, 0};
    constexpr Color32 kOpaque{10, 20, 30, 255};
    constexpr int kFirstTranslucentRow = 64;
    const auto texture = Texture::Create("Alphas", 16, 80);
    texture->Fill(kOpaque);
    for (int alpha = 0; alpha < 256; ++alpha) {
        texture->SetPixel(alpha % 16, kFirstTranslucentRow + alpha / 16,
                          {kColour.r, kColour.g, kColour.b, static_cast<uint8_t>(alpha)});
    }
    Show(Sprite::Create(texture, {.pivot = Vec2(0), .pixelsPerUnit = 1}), {0, -60, 0});

    const Shot shot = Draw();
    const auto times = [](uint8_t channel, int alpha) {
        // For example, 201 at an alpha of 128 gives 100.9 and must show as 101, where cutting off
        // the fraction would give 100.
        return static_cast<uint8_t>(std::lround(channel * alpha / 255.0));
    };
    for (int alpha = 0; alpha < 256; ++alpha) {
        const Color32 expected{times(kColour.r, alpha), times(kColour.g, alpha), times(kColour.b, alpha), 255};
        EXPECT_EQ(shot.At(alpha % 16, kFirstTranslucentRow - 60 + alpha / 16), expected) << alpha;
    }
    EXPECT_EQ(shot.At(3, 1), kOpaque);
}

TEST_F(Sprites, NeitherShimmerNorJitterAsTheCameraGlidesFarFromTheOrigin) {
    constexpr float kPixelsPerUnit = 24;
    const Vec2 place(15000, -15000);
    // The camera's size is half the height of its view in units: 32 pixels at 24 a unit.
    camera->SetSize(kSide / 2.0f / kPixelsPerUnit);
    Show(Art("RGBWRGBW WBGRWBGR RGBWRGBW WBGRWBGR", {.pivot = Vec2(0), .pixelsPerUnit = 50}), Vec3(place, 0));

    // At 15000 neighbouring floats are about 0.001 units apart, or 0.02 pixels here, so errors in
    // the places can add up to a visible jitter if large coordinates are multiplied before the
    // camera's place is taken off.
    camera->Owner().SetPosition(place);
    const Shot still = Draw();
    // Makes sure that there is a picture at the centre, as blank frames would match each other at
    // any shift.
    ASSERT_NE(still.Sketch(32, 32, 4, 1), "....");
    for (const float pixels : {0.2f, 0.4f, 0.7f, 1.3f, 5.8f}) {
        camera->Owner().SetPosition(place + Vec2(pixels / kPixelsPerUnit, 0));
        const Shot moved = Draw();
        for (int x = 30; x < 38; ++x) {
            // The camera moves to the right and the picture to the left by whole pixels only: 0.2
            // and 0.4 move it by none, 0.7 and 1.3 by one and 5.8 by six.
            EXPECT_THAT(moved.At(x - RoundToInt(pixels), 32), IsAbout(Color::FromBytes(still.At(x, 32)))) << pixels;
        }
    }
}

TEST_F(Sprites, ComeFromPictureFilesTheRightWayUpOrNameTheBadOne) {
    const std::string png = EncodePng(Art("RG BW")->ToBitmap());
    const auto texture = Texture::Decode("Good", png);
    ASSERT_TRUE(texture);
    // Blue is the lower left pixel of the art, so the picture, stored with its top row first, was
    // turned back over in decoding.
    EXPECT_THAT(texture->Pixel(0, 0), IsAbout(colors::kBlue, 0));

    EXPECT_FALSE(Texture::Decode("Cut", png.substr(0, png.size() / 2)));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"Cut\"")));
    // The picture is two pixels each way and so exceeds the limit of 1 given last. The errors were
    // taken after the cut file, so the list below holds just this one.
    EXPECT_FALSE(Texture::Decode("Large", png, {}, 1));
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"Large\"")));
}

}  // namespace
}  // namespace cinder
