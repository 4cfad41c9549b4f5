/*
 * Opens small canvases from markup, changes them at run time and checks what is drawn, what the
 * pointer hits and how much work is done. Pictures are read as strings, one letter to a pixel and
 * rows from the top down, so a test can compare whole areas. Canvases on the screen are checked
 * for order, fading, masks and images. Those in the world are also checked for the bounds they
 * report and for drawings they keep and reuse. Counting components reveal whether something was
 * measured or built again, and repeated drawing shows that no stale result is left after a change.
 */
#include "engine/ui/core/canvas.h"

#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/render/gl/device.h"
#include "engine/render/painter.h"
#include "engine/render/still_world.h"
#include "engine/render/window.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/hit_query.h"
#include "engine/ui/drawing/canvas_painter.h"
#include "engine/ui/drawing/canvas_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/masks.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/graphics/vertex_modifier.h"
#include "engine/ui/graphics/whole_pixel_fit.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

/// Paints its graphic green and counts how often it was asked to.
class GreenPaint final : public VertexModifier {
public:
    // Overwrites the colour of each corner, alpha included, so the graphic's own colour no longer
    // shows.
    void ModifyMesh(UiMesh& mesh) override {
        ++runs;
        for (Vertex& vertex : mesh.vertices) vertex.color = {0, 255, 0, 255};
    }

    int runs = 0;
};

class CanvasTest : public UiTest {
protected:
    /// The names of what is under a point, front first.
    static std::string HitsAt(Vec2 point) {
        std::string names;
        for (const UiHit& hit : FindUiHits(point)) names += hit.graphic->Owner().Name();
        return names;
    }

    // Anchors the image at the lower left, so that pixel 0, 0 is its corner, and turns the aspect
    // off, so that it fills its size. The reference returned is good until the root is destroyed.
    Image& OpenImage(std::string_view attributes, std::string_view art, SpriteBorder border = {}) {
        Open(fmt::format("<image anchor='bottom-left' preserveAspect='false' {}/>", attributes));
        Part<Image>("Image").SetSprite(Art(art, {.border = border}));
        return Part<Image>("Image");
    }
};

TEST_F(CanvasTest, WhatIsInFrontIsDrawnLastAndHitFirst) {
    Open(R"(<canvas name="Inner" order="1"><panel name="B" color="#0000FF" size="8"/></canvas>
            <panel name="R" color="#FF0000"><panel name="G" color="#00FF00" size="16"/></panel>
            <label text="."/>)");
    // The label is last in the markup and yet missing here, because a label takes no pointers by
    // default.
    EXPECT_EQ(HitsAt({32, 32}), "BGR");
    // Around the centre at 32, G covers 24 to 40 and B covers 28 to 36. The row from 23 therefore
    // has one pixel of R, four of G and then B.
    EXPECT_EQ(Draw().Sketch(23, 32, 6, 1), "RGGGGB");

    // Without its own sorting the inner canvas falls back to its place in the tree. It comes first
    // there, so it is now behind the other panels.
    Part<Canvas>("Inner").SetOverrideSorting(false);
    EXPECT_EQ(HitsAt({32, 32}), "GRB");
    EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kGreen));

    Part<Canvas>("Inner").SetOverrideSorting(true);
    // Switching off the outer canvas also hides the inner one, although that sorts itself.
    root->Require<Canvas>().SetEnabled(false);
    EXPECT_EQ(HitsAt({32, 32}), "");
    EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kBlack));
}

TEST_F(CanvasTest, GroupsFadeAndLetPointersThroughIndependently) {
    Open(R"(<panel name="Outer" alpha="0.5"><panel name="A" alpha="0.5" color="#FFFFFF"/></panel>)");
    // The alphas multiply: 0.5 times 0.5 leaves a quarter of the white over black.
    EXPECT_THAT(Draw().At(1, 1), IsAbout({0.25f, 0.25f, 0.25f}));

    auto& outer = Part<CanvasGroup>("Outer");
    // Fading to nothing and refusing interaction both leave the hit in place; only SetBlocksHits
    // lets the pointer through.
    outer.SetAlpha(0);
    outer.SetInteractable(false);
    EXPECT_EQ(HitsAt({1, 1}), "A");
    EXPECT_FALSE(CanvasGroup::AllowInteraction(root->Part("A")));
    outer.SetBlocksHits(false);
    EXPECT_EQ(HitsAt({1, 1}), "");
}

TEST_F(CanvasTest, AConcealedGroupGetsBackWhatItHeld) {
    Open(R"(<panel name="Outer" alpha="0.5"><panel name="A" color="#FFFFFF"/></panel>)");
    auto& outer = Part<CanvasGroup>("Outer");
    // Set before concealing, so that restoring has a value to bring back that differs from the one
    // a new group would have.
    outer.SetInteractable(false);

    // Hides the group and lets pointers through in one step, and returns the earlier settings for
    // Restore.
    const CanvasGroup::State held = outer.Conceal();
    EXPECT_EQ(HitsAt({1, 1}), "");
    EXPECT_THAT(Draw().At(1, 1), IsAbout(colors::kBlack));

    outer.Restore(held);
    EXPECT_EQ(HitsAt({1, 1}), "A");
    EXPECT_FALSE(CanvasGroup::AllowInteraction(root->Part("A")));
    EXPECT_THAT(Draw().At(1, 1), IsAbout({0.5f, 0.5f, 0.5f}));
}

TEST_F(CanvasTest, MasksHideFromEyeAndPointer) {
    Open(R"(<panel size="3 2" anchor="bottom-left" clip="true">
              <image size="4 2" anchor="bottom-left" Mask.showGraphic="false" hitTarget="false">
                <panel name="A" size="40" color="#FF0000"/>
              </image>
            </panel>)");
    Part<Image>("Image").SetSprite(Art("W_WW _WWW", {}));
    // The art's rows are W_WW over _WWW. The outer clip keeps three columns of them, giving R.R
    // over .RR, and the third row lies above the clip.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "..... R.R.. .RR..");
    EXPECT_EQ(HitsAt({2.5f, 1}), "A");
    // The point lies within the mask's four columns but past the clip's three, so the clip alone
    // turns it away.
    EXPECT_EQ(HitsAt({3.5f, 1}), "");
}

// A clip switched on or off, resized or removed between two frames shows in the next one.
TEST_F(CanvasTest, AClipChangedAtRunTimeShowsInTheNextFrame) {
    Open(R"(<panel name="Clip" size="3 2" anchor="bottom-left" clip="true">
              <panel name="A" size="40" color="#FF0000"/>
              <panel name="B" size="1" anchor="bottom-left" offset="4 0" color="#00FF00"/>
            </panel>)");
    auto& clip = Part<RectMask>("Clip");
    // A stays red over the whole area and B sits at x 4, beyond the three columns of the clip.
    const std::string clipped = Draw().Sketch(0, 0, 5, 3);
    EXPECT_EQ(clipped, "..... RRR.. RRR..");

    // B, wholly hidden until now, was never built.
    clip.SetEnabled(false);
    // B shows at the lower right, so its mesh had to be built now, when the clip stopped hiding
    // it.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRRR RRRRR RRRRG");
    clip.SetEnabled(true);
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), clipped);

    Part("Clip").SetSize({4, 3});
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRR. RRRR. RRRR.");
    // The first padding value is the left side: one column goes there and the other three sides
    // stay.
    clip.SetPadding({1, 0, 0, 0});
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), ".RRR. .RRR. .RRR.");

    clip.DestroyNow();
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRRR RRRRR RRRRG");
}

TEST_F(CanvasTest, AMaskSwitchedAtRunTimeShowsInTheNextFrame) {
    Open(R"(<image size="4 2" anchor="bottom-left" Mask.showGraphic="false">
              <panel name="A" size="40" color="#FF0000"/>
            </image>)");
    Part<Image>("Image").SetSprite(Art("W_WW _WWW", {}));
    auto& mask = Part<Mask>("Image");
    const std::string masked = Draw().Sketch(0, 0, 5, 3);
    // The hole in each row of the art is a gap in the red, while the art itself is not drawn.
    EXPECT_EQ(masked, "..... R.RR. .RRR.");

    mask.SetEnabled(false);
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRRR RRRRR RRRRR");
    mask.SetEnabled(true);
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), masked);

    // The mask must follow the new size of its image, not the shape it had when first drawn.
    Part("Image").SetSize({5, 3});
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "..... RRRRR .RRRR");
    mask.DestroyNow();
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 3), "RRRRR RRRRR RRRRR");
}

TEST_F(CanvasTest, ImagesCoverTheirRectangleByType) {
    const struct {
        const char* attributes;
        const char* art;
        SpriteBorder border;
        const char* picture;
    } cases[] = {
        {"", "RG", {}, "RRRGGG RRRGGG RRRGGG RRRGGG"},
        {"imageType='sliced'", "RRG RBG WWW", {1, 1, 1, 1}, "RRRRRG RBBBBG RBBBBG WWWWWW"},
        {"imageType='sliced' fillCenter='false'", "RRG RBG WWW", {1, 1, 1, 1}, "RRRRRG R....G R....G WWWWWW"},
        {"imageType='tiled'", "RGBW", {}, "RGBWRG RGBWRG RGBWRG RGBWRG"},
        {"fillAmount='0.5' fillOrigin='right'", "RG", {}, "...GGG ...GGG ...GGG ...GGG"},
        {"fillAmount='0.25' fillMethod='vertical'", "R", {}, "...... ...... ...... RRRRRR"},
        {"fillAmount='0.75' fillMethod='radial' fillOrigin='top'", "R", {}, "...RRR ...RRR RRRRRR RRRRRR"},
    };
    for (const auto& [attributes, art, border, picture] : cases) {
        OpenImage(fmt::format("size='6 4' {}", attributes), art, border);
        EXPECT_EQ(Draw().Sketch(0, 0, 6, 4), picture) << attributes;
        // The next case opens its own canvas, which this one would otherwise overlap.
        root->DestroyNow();
    }
    // Square art in a room of 6 by 2 keeps its shape and takes 2 by 2.
    OpenImage("size='6 2'", "R").SetPreserveAspect(true);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 2), "RR.... RR....");
}

// Pixel art drawn at three and a half screen pixels to a pixel would give some pixels three and others four.
TEST_F(CanvasTest, AWholePixelFitDrawsEachPixelOfTheArtAsWide) {
    OpenImage("size='7 5' component='WholePixelFit'", "RG").SetPreserveAspect(true);
    // Art of 2 by 1 pixels fits three times into a width of 7, giving 6 by 3. The spare column is
    // on the left, and the two spare rows are split between top and bottom.
    EXPECT_EQ(Draw().Sketch(0, 0, 7, 5), "....... .RRRGGG .RRRGGG .RRRGGG .......");

    // At least one screen pixel to a pixel, should the room be smaller than the art.
    const struct {
        Vec2 sprite, room;
        int scale;
    } cases[] = {{{13, 9}, {52, 52}, 4}, {{13, 9}, {51.9999f, 52}, 4}, {{13, 9}, {51, 52}, 3}, {{26, 26}, {20, 20}, 1}};
    for (const auto& [sprite, room, scale] : cases) EXPECT_EQ(WholePixelFit::Scale(sprite, room), scale) << room.x;
}

// A moustache that draws a few pixels on the canvas of a whole head fills the room with those pixels when trimmed;
// untrimmed it keeps the canvas's empty margins.
TEST_F(CanvasTest, ATrimmingWholePixelFitLeavesOutTheEmptyMarginsOfTheCanvas) {
    const Asset<Sprite> canvas = Art("____ _RG_ ____");
    // Names the two drawn pixels in the middle of the 4 by 3 canvas; the sprite made from it
    // reports this as its drawn area.
    const Rect drawn{1, 1, 2, 1};
    const auto moustache =
        std::make_shared<Sprite>("Усы", canvas->GetTexture(), canvas->Area(), SpriteLayout{}, std::span(&drawn, 1));
    EXPECT_EQ(moustache->DrawnArea(), drawn);
    // A sprite made without drawn areas reports its full size, even though its margins are empty.
    EXPECT_EQ(canvas->DrawnArea(), (Rect{0, 0, 4, 3}));

    const struct {
        bool trim;
        std::string_view picture;
    } cases[] = {{false, "........ ........ ..RRGG.. ..RRGG.. ........ ........"},
                 {true, "........ RRRRGGGG RRRRGGGG RRRRGGGG RRRRGGGG ........"}};
    for (const auto& [trim, picture] : cases) {
        // The attribute is what adds the fitting component; the value under test is set further
        // down.
        Image& image = OpenImage("size='8 6' WholePixelFit.trim='false'", "R");
        image.SetPreserveAspect(true);
        image.SetSprite(moustache);
        image.Owner().Require<WholePixelFit>().SetTrim(trim);
        EXPECT_EQ(Draw().Sketch(0, 0, 8, 6), picture) << trim;
        root->DestroyNow();
    }
}

TEST_F(CanvasTest, ARawImageShowsPartOfItsTextureInsideTheSafeArea) {
    Open(R"(<panel component="SafeArea"><rawImage size="4 1" anchor="bottom-left" uv="0.5 0 0.5 1"/></panel>)");
    Part<RawImage>("RawImage").SetTexture(Art("RRGB")->GetTexture());
    // The uv rectangle starts at half the width and is half as wide, so it shows the last two of
    // the four pixels, each drawn two wide.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "GGBB.");
}

TEST_F(CanvasTest, AHairlineBetweenPixelsIsStillDrawn) {
    // From 2.1 to 2.4 the panel covers no pixel centre, and plain rasterizing would drop it.
    Open(R"(<panel color="#FF0000" size="0.3 4" anchor="bottom-left" offset="2.1 0"/>)");
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "..R..");
}

TEST_F(CanvasTest, AWorldCanvasIsSortedAmongSprites) {
    root = Template(R"(<canvas mode="world" order="5" size="10" scale="2" position="20 20" color="#FF0000"
                               hitTarget="true" name="A"/>)")
               .Instantiate();
    Square(colors::kBlue, {0, 0, 0}, 20).SetSortingOrder(4);
    Square(colors::kGreen, {12, 0, 0}, 20).SetSortingOrder(6);
    // The canvas is 10 wide at scale 2 around 20, so it covers 10 to 30. Blue below it runs to 20
    // and green above it starts at 12: pixel 9 is blue, 10 and 11 are red, and 12 is green.
    EXPECT_EQ(Draw().Sketch(9, 15, 4, 1), "BRRG");
    EXPECT_EQ(HitsAt({29, 29}), "A");
    // The hit area ends at 30 along with the drawing.
    EXPECT_EQ(HitsAt({31, 29}), "");
}

TEST_F(CanvasTest, APlateInTheWorldIsHitOnlyThroughWhatTakesPointersAndPassedOverWithoutIt) {
    // A plate that code makes takes pointers as a canvas does by default.
    root = Template(R"(<canvas mode="world" size="10" scale="2" position="20 20" hitTarget="true">
                         <label name="Name" text="8" size="4" fontSize="4"/>
                         <panel name="Row" size="4">
                           <panel name="Icon" size="4" color="#FF0000"/>
                           <panel name="Button" size="4" color="#00FF00"/>
                         </panel>
                       </canvas>)")
               .Instantiate();
    auto& plate = root->Require<Canvas>();
    Graphic& icon = Part("Row/Icon").Owner().Require<Graphic>();
    Object& button = Part("Row/Button").Owner();
    // With the icon taking no pointers and the button inactive, nothing on the plate can be hit.
    // The canvas says so without a search of its contents by the caller.
    icon.SetHitTarget(false);
    button.SetActive(false);
    EXPECT_FALSE(plate.HoldsHitTargets()) << "a name and an icon take no pointers";
    EXPECT_EQ(HitsAt({20, 20}), "");
    // Moving the whole plate changes nothing about what it holds. The last place is the first one
    // again, so that the hits below can go on using the point 20, 20.
    for (const Vec2& place : {Vec2(23, 20), Vec2(-5, 2), Vec2(20, 20)}) {
        root->SetPosition(place);
        UpdateCanvases();
        EXPECT_FALSE(plate.HoldsHitTargets()) << "after the plate moved as a whole";
    }

    // Each change that brings something under the pointer is seen, and so is the one that takes it away again.
    Object* late = nullptr;
    // Each entry has a change, its undoing and the name then hit. The undoing must restore the
    // state exactly, since the next entry starts from it.
    const std::tuple<std::string_view, std::function<void()>, std::function<void()>, std::string_view> changes[] = {
        {"a button shown", [&] { button.SetActive(true); }, [&] { button.SetActive(false); }, "Button"},
        {"an icon that takes pointers", [&] { icon.SetHitTarget(true); }, [&] { icon.SetHitTarget(false); }, "Icon"},
        {"a button that came",
         [&] { late = &Template(R"(<panel name="Late" size="4" color="#0000FF"/>)").Instantiate(root.Get()); },
         [&] { late->DestroyNow(); }, "Late"},
        {"the name made to take pointers", [&] { Part<Label>("Name").SetHitTarget(true); },
         [&] { Part<Label>("Name").SetHitTarget(false); }, "Name"},
    };
    for (const auto& [change, make, unmake, hit] : changes) {
        make();
        // Asked straight after the change, with no update of the canvases between, so the answer
        // may not wait for one.
        EXPECT_TRUE(plate.HoldsHitTargets()) << change;
        EXPECT_EQ(HitsAt({20, 20}), hit) << change;
        unmake();
        EXPECT_FALSE(plate.HoldsHitTargets()) << "once undone: " << change;
        EXPECT_EQ(HitsAt({20, 20}), "") << "once undone: " << change;
    }
}

TEST_F(CanvasTest, APlateInTheWorldIsReadAndMovedAsOneWhole) {
    root = Template(R"(<canvas mode="world" size="10" scale="2" position="20 20" rotation="0 0 30">
                         <panel name="Row" size="4" anchor="bottom-left" offset="1 2">
                           <panel name="Bar" size="2" anchor="top-right" color="#FF0000"/>
                         </panel>
                       </canvas>)")
               .Instantiate();
    UiRect& bar = Part("Row/Bar");
    // Reads the area first, so that what the rectangle keeps is up to date before the generation
    // is noted.
    bar.ScreenArea();
    const uint64_t generation = UiRect::Generation();
    root->SetPosition(Vec2(23.5f, 18));
    // ChangedSince on the root sees the move, while the parts inside report no change of their
    // own. A reader inside the plate therefore has to ask its ancestors too.
    EXPECT_TRUE(root->Require<UiRect>().ChangedSince(generation));
    EXPECT_FALSE(Part("Row").ChangedItselfSince(generation)) << "the move stops at the top of the plate";
    EXPECT_FALSE(bar.ChangedItselfSince(generation));

    // What the plate's insides tell is what their own world matrices give, once the plate moved, turned or a part of
    // it was placed anew.
    const auto expectSame = [&](std::string_view after) {
        // Corner 0 is the lower left and corner 2 the upper right of the rectangle's own area,
        // also when the plate is turned.
        const std::array<Vec3, 4> corners = bar.WorldCorners();
        const Vec2 screen = bar.LocalToScreen(bar.Area().Max());
        const Vec2 local = bar.ScreenToLocal(screen);
        const Object& owner = bar.Owner();
        EXPECT_EQ(corners[0], owner.LocalToWorld(Vec3(bar.Area().Min(), 0))) << after;
        EXPECT_EQ(corners[2], owner.LocalToWorld(Vec3(bar.Area().Max(), 0))) << after;
        EXPECT_EQ(screen, Vec2(camera->WorldToScreen(owner.LocalToWorld(Vec3(bar.Area().Max(), 0))))) << after;
        // Going to the screen and back loses a little to rounding, hence a tolerance here, while
        // the checks above are exact.
        EXPECT_NEAR(local.x, bar.Area().Right(), 1e-3f) << after;
        EXPECT_NEAR(local.y, bar.Area().Top(), 1e-3f) << after;
    };
    expectSame("a move");
    root->SetLocalRotation(RotationZ(-45));
    // Fills what the rectangle keeps for the turned plate, so that the move after it meets a kept
    // result that has gone out of date.
    bar.ScreenArea();
    expectSame("a turn");
    root->SetPosition(Vec2(20, 20));
    bar.ScreenArea();
    const uint64_t later = UiRect::Generation();
    Part("Row").SetAnchoredPosition({3, 0});
    EXPECT_TRUE(Part("Row").ChangedItselfSince(later));
    expectSame("a part placed anew");
}

TEST_F(CanvasTest, AWorldCanvasReachesAsFarAsWhatItDrawsAndNoFarther) {
    root = Template(R"(<canvas mode="world" size="10" scale="2" position="20 20">
                         <panel name="Row" size="4" anchor="bottom-left" offset="1 2">
                           <panel name="Bar" size="2" anchor="top-right" color="#FF0000"/>
                         </panel>
                         <canvas name="Own" order="3"><panel size="30" color="#00FF00"/></canvas>
                         <panel name="Empty" size="50" color="#0000FF"/>
                       </canvas>)")
               .Instantiate();
    // This panel is the largest of all, so counting a disabled graphic would show at once in the
    // bounds.
    Part("Empty").Owner().Require<Graphic>().SetEnabled(false);
    UpdateCanvases();
    const auto& renderer = root->Require<CanvasRenderer>();
    const auto expectAround = [&](std::string_view path, std::string_view after) {
        // The plate is not turned here, so corners 0 and 2 are also the least and greatest
        // coordinates.
        const std::array<Vec3, 4> corners = Part(path).WorldCorners();
        const Bounds box = renderer.WorldBounds();
        EXPECT_NEAR(box.min.x, corners[0].x, 1e-4f) << after;
        EXPECT_NEAR(box.min.y, corners[0].y, 1e-4f) << after;
        EXPECT_NEAR(box.max.x, corners[2].x, 1e-4f) << after;
        EXPECT_NEAR(box.max.y, corners[2].y, 1e-4f) << after;
    };
    // Neither the canvas that sorts itself nor the rectangle that draws nothing counts.
    expectAround("Row/Bar", "at first");
    Part("Row").SetAnchoredPosition({-3, 1});
    UpdateCanvases();
    expectAround("Row/Bar", "once its row moved");
    Part("Row/Bar").Owner().SetActive(false);
    UpdateCanvases();
    // With the bar inactive and the large panel disabled, the box is marked as nothing instead of
    // shrinking to a point.
    EXPECT_TRUE(renderer.WorldBounds().IsNothing()) << "with nothing shown";
    Part("Empty").Owner().Require<Graphic>().SetEnabled(true);
    UpdateCanvases();
    expectAround("Empty", "once a panel shows");
    // Moving the whole canvas, as a plate over a walking head, keeps what was measured within it.
    root->SetPosition(Vec2(30, 25));
    UpdateCanvases();
    expectAround("Empty", "after the canvas moved");
}

/// A plain rectangle that counts how often a canvas asked where it draws.
class CountedPanel final : public Graphic {
public:
    // Counts each question, including those asked by the test's own walk, and answers with the
    // whole rectangle.
    std::optional<Rect> DrawnArea() override {
        ++asked;
        return GetRect().Area();
    }

    int asked = 0;
};

TEST_F(CanvasTest, AWorldCanvasMeasuresWhatItHoldsAgainOnlyOnceThatChanged) {
    root = Template(R"(<canvas mode="world" size="10" scale="2" position="20 20">
                         <panel name="Row" size="4" anchor="bottom-left" offset="1 2">
                           <panel name="Bar" size="2" anchor="top-right" color="#FF0000"/>
                           <label name="Text" text="8" size="2" fontSize="4" anchor="bottom-left"/>
                         </panel>
                       </canvas>)")
               .Instantiate();
    UiRect& probeRect = UiRect::Create("Probe", &Part("Row").Owner());
    probeRect.Pin({0, 0}, {-3, -3});
    probeRect.SetSize({1, 1});
    auto& probe = probeRect.Owner().Add<CountedPanel>();
    const auto& renderer = root->Require<CanvasRenderer>();
    // The box of what is shown, as a walk of the whole tree finds it, read as drawing reads it: through the plate.
    const auto expectAroundShown = [&](std::string_view after) {
        std::vector<Graphic*> graphics;
        root->CollectInChildren(graphics);
        Bounds shown = Bounds::Nothing();
        for (Graphic* graphic : graphics) {
            if (!graphic->IsActiveAndEnabled()) continue;
            const auto area = graphic->DrawnArea();
            // A graphic that can't name its drawn area, signalled by an empty optional, is
            // measured by the corners of its mesh.
            const Bounds drawn =
                area ? Bounds{Vec3(area->Min(), 0), Vec3(area->Max(), 0)} : Bounds::Around(graphic->Mesh().vertices);
            shown.Include(drawn.Transformed(graphic->Owner().WorldMatrixFrom(*root)));
        }
        const Bounds box = renderer.WorldBounds();
        // Emptiness is compared first, because the limits of an empty box mean nothing and can't
        // be compared.
        ASSERT_EQ(box.IsNothing(), shown.IsNothing()) << after;
        if (shown.IsNothing()) return;
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(box.min[axis], shown.min[axis], 1e-4f) << after;
            EXPECT_NEAR(box.max[axis], shown.max[axis], 1e-4f) << after;
        }
    };
    UpdateCanvases();
    expectAroundShown("at first");

    // Taken after the check above, whose own walk asks the probe as well. For the same reason the
    // count is compared below before the next check runs.
    const int asked = probe.asked;
    for (const Vec2& place : {Vec2(23, 20), Vec2(23, 27), Vec2(-5, 2)}) {
        root->SetPosition(place);
        UpdateCanvases();
        FollowCanvasContents(*camera);
    }
    EXPECT_EQ(probe.asked, asked) << "a plate moved as a whole measures nothing within it again";
    expectAroundShown("after the plate moved");

    // The changes build on one another: Late and Holder must come before they are moved or
    // removed, and the last one leaves the plate empty. Holder has no rectangle, so it is reached
    // through the object's Part and not the fixture's.
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"a part grew", [&] { Part("Row/Bar").SetSize({6, 6}); }},
        {"a text grew", [&] { Part<Label>("Row/Text").SetText("88888888"); }},
        {"a part was placed anew", [&] { probeRect.SetAnchoredPosition({-8, 1}); }},
        {"a part was hidden", [&] { Part("Row/Bar").Owner().SetActive(false); }},
        {"a part came", [&] { UiRect::Create("Late", root.Get()).Owner().Add<CountedPanel>(); }},
        {"a part came below an object without a rectangle",
         [&] { UiRect::Create("Held", &Object::Create("Holder", root.Get())).Owner().Add<CountedPanel>(); }},
        {"the object without a rectangle moved", [&] { root->Part("Holder").SetLocalPosition(Vec3(-9, 7, 0)); }},
        {"the plate was resized", [&] { root->Require<UiRect>().SetSize({30, 30}); }},
        {"a part went", [&] { root->Part("Late").DestroyNow(); }},
        {"the object without a rectangle went", [&] { root->Part("Holder").DestroyNow(); }},
        {"the row went", [&] { root->Part("Row").DestroyNow(); }},
    };
    for (const auto& [change, make] : changes) {
        make();
        UpdateCanvases();
        expectAroundShown(change);
    }
    // Row, Late and Holder are gone by now, so the limits of earlier parts must not linger.
    EXPECT_TRUE(renderer.WorldBounds().IsNothing()) << "once nothing is left";
}

TEST_F(CanvasTest, APlateInTheWorldDrawnFromItsLastWalkDrawsWhatWalkingItDraws) {
    root = Template(R"(<canvas mode="world" size="10" scale="0.5" position="20 20">
                         <column name="Info" anchor="bottom" width="10" fit="height" gap="1">
                           <label name="Name" text="Player" fontSize="4" color="#FFFFFF"/>
                           <panel name="Health" height="2" width="6" color="#14161AE0">
                             <panel name="Bar" margin="0.2" color="#FFEB04"/>
                           </panel>
                         </column>
                       </canvas>)")
               .Instantiate();
    auto& group = Part("Info").Owner().Add<CanvasGroup>();
    auto& renderer = root->Require<CanvasRenderer>();
    // Off the pixel grid, so that the parts fit to pixels each in its own way as the plate moves.
    const View view{.size = Vec2i(kSide),
                    .eye = {20, 20, 0},
                    .eyePixel = Vec2(kSide / 2),
                    .right = {2.7f, 0, 0},
                    .up = {0, 2.7f, 0}};
    // One painter gets what the renderer draws, which may come from its kept result; the other
    // gets a fresh walk of the canvas for comparison.
    Painter kept;
    Painter walked;
    const auto expectSame = [&](std::string_view after) {
        UpdateCanvases();
        kept.Begin(view, camera.Get());
        // Drawn before the fresh walk, so that the walk can't prepare anything for it.
        renderer.Draw(kept);
        walked.Begin(view, camera.Get());
        DrawCanvas(root->Require<Canvas>(), walked);
        const DrawList& one = kept.List();
        const DrawList& other = walked.List();
        // Two empty lists would be equal too, so at least two rectangles of four corners must be
        // there.
        EXPECT_GE(other.vertices.size(), 8) << after << ": the plate lies in view";
        // Must stop the check on a mismatch, because the loop below reads both lists by the same
        // index.
        ASSERT_EQ(one.vertices.size(), other.vertices.size()) << after;
        for (size_t index = 0; index < one.vertices.size(); ++index) {
            EXPECT_EQ(one.vertices[index].position, other.vertices[index].position) << after << ", vertex " << index;
            EXPECT_EQ(one.vertices[index].color, other.vertices[index].color) << after << ", vertex " << index;
            EXPECT_EQ(one.vertices[index].uv, other.vertices[index].uv) << after << ", vertex " << index;
        }
        EXPECT_EQ(one.indices, other.indices) << after;
        ASSERT_EQ(one.batches.size(), other.batches.size()) << after;
        for (size_t index = 0; index < one.batches.size(); ++index) {
            EXPECT_EQ(one.batches[index].state, other.batches[index].state) << after;
            EXPECT_EQ(one.batches[index].indexCount, other.batches[index].indexCount) << after;
        }
    };
    // Keeps growing over all the changes, so the plate takes a new place in each frame.
    float step = 0;
    // The first drawing after a change walks the plate, and those after it, as the plate moves on, draw from what
    // it kept.
    const auto expectSameAsItMoves = [&](std::string_view after) {
        for (int frame = 0; frame < 3; ++frame) {
            // Moves 0.37 to the right and a third of that down, so that the two axes meet the
            // pixel grid differently.
            step += 0.37f;
            root->SetPosition(Vec2(20 + step, 20 - step / 3));
            expectSame(fmt::format("{}, frame {}", after, frame));
        }
    };
    expectSameAsItMoves("at first");

    // Applied in turn to the same plate. The name hidden in one entry is shown again later, and
    // Late and Holder are removed after they came. Each is followed by three frames, which cover
    // both the drawing after the change and the reuse of it.
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"a text changed", [&] { Part<Label>("Info/Name").SetText("Somebody else"); }},
        {"a colour changed", [&] { Part<Graphic>("Info/Health/Bar").SetColor(colors::kRed); }},
        {"a tint changed", [&] { Part<Graphic>("Info/Health").SetTint(Color(1, 1, 1, 0.5f)); }},
        {"a group faded", [&] { group.SetAlpha(0.25f); }},
        {"a part grew", [&] { Part("Info/Health").SetWidth(9); }},
        {"a part was moved by its own placement",
         [&] { Part("Info/Health/Bar").Owner().SetLocalPosition(Vec3(0.3f, -0.6f, 0)); }},
        {"a part was hidden", [&] { Part("Info/Name").Owner().SetActive(false); }},
        {"a part came",
         [&] {
             UiRect& late = UiRect::Create("Late", &Part("Info").Owner());
             late.SetSize({3, 3});
             late.Owner().Add<CountedPanel>().SetColor(colors::kGreen);
         }},
        {"a part came below an object without a rectangle",
         [&] { UiRect::Create("Held", &Object::Create("Holder", &Part("Info").Owner())).Owner().Add<CountedPanel>(); }},
        {"the object without a rectangle went", [&] { root->Part("Info/Holder").DestroyNow(); }},
        {"a part was shown again", [&] { Part("Info/Name").Owner().SetActive(true); }},
        {"a part went", [&] { root->Part("Info/Late").DestroyNow(); }},
        {"the plate was turned", [&] { root->SetLocalRotation(RotationZ(20)); }},
    };
    // The first of the three frames would show a change that was missed, and the other two one
    // that was kept wrongly.
    for (const auto& [change, make] : changes) {
        make();
        expectSameAsItMoves(change);
    }
}

TEST_F(CanvasTest, AWorldCanvasTellsWhereTheRectanglesBelowItLie) {
    root = Template(R"(<canvas mode="world" size="10" scale="2" position="20 20">
                         <panel name="Row" size="4" anchor="bottom-left" offset="1 2">
                           <label name="Text" text="" size="3 1" anchor="top-right" offset="5 0"/>
                         </panel>
                         <panel name="Hidden" size="40" active="false"/>
                       </canvas>)")
               .Instantiate();
    const auto& renderer = root->Require<CanvasRenderer>();
    // Around the rectangles of the row and its text, empty as it is, read through the plate as drawing reads them.
    const auto expectAround = [&](std::string_view after) {
        Bounds shown = Bounds::Nothing();
        // The inactive panel is left out on purpose: its size of 40 would dominate the box if it
        // counted.
        for (std::string_view path : {"Row", "Row/Text"}) {
            const Rect& area = Part(path).Area();
            // The inverse of the plate's matrix brings the corners into the plate's own space, so
            // the box expected does not depend on where the plate stands.
            shown.Include(Bounds{Vec3(area.Min(), 0), Vec3(area.Max(), 0)}.Transformed(
                glm::inverse(root->WorldMatrix()) * Part(path).Owner().WorldMatrixFrom(*root)));
        }
        const std::optional<Bounds> box = renderer.RectanglesBelow();
        // No value means that the canvas can't tell, which differs from an empty box, and reading
        // it below would be undefined.
        ASSERT_TRUE(box) << after;
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(box->min[axis], shown.min[axis], 1e-4f) << after;
            EXPECT_NEAR(box->max[axis], shown.max[axis], 1e-4f) << after;
        }
    };
    UpdateCanvases();
    expectAround("at first");
    root->SetPosition(Vec2(-7, 3));
    UpdateCanvases();
    expectAround("after the plate moved as a whole");
    // Its rectangle counts even though the label is empty and draws nothing, so its move must
    // widen the box.
    Part("Row/Text").SetAnchoredPosition({9, -4});
    UpdateCanvases();
    expectAround("once the text was placed anew");

    // What lies below an inner canvas or an object without a rectangle is placed in ways that no rectangle here tells.
    Template(R"(<canvas name="Inner" order="3"><panel size="3"/></canvas>)").Instantiate(&Part("Row").Owner());
    UpdateCanvases();
    EXPECT_FALSE(renderer.RectanglesBelow()) << "with an inner canvas";
    // The answer must come back once the obstacle is gone, not stay unknown for good.
    root->Part("Row/Inner").DestroyNow();
    UpdateCanvases();
    expectAround("once the inner canvas went");
    Object::Create("Holder", root.Get());
    UpdateCanvases();
    EXPECT_FALSE(renderer.RectanglesBelow()) << "with an object without a rectangle";
}

/// Houses in the still world about a canvas in the world, among them in the drawing order, with the camera across the
/// corner where four of the still world's tiles meet.
class WorldCanvasAmongStillScenery : public CanvasTest {
protected:
    WorldCanvasAmongStillScenery() {
        SortingLayers::Define({"Ground", "Houses"});
        // Scatters ten houses over x 226 to 272 and y 228 to 270, many of them overlapping. They
        // alternate between translucent blue and solid red at two depths, so a wrong order shows
        // as a wrong colour.
        for (int index = 0; index < 10; ++index) {
            const Vec3 place(226 + index * 17 % 47, 228 + index * 13 % 43, index % 2 == 0 ? -1.0f : 1.0f);
            auto& house = Square(index % 2 == 0 ? colors::kBlue.WithAlpha(0.6f) : colors::kRed, place, 12);
            house.SetSortingLayer("Houses");
            houses.push_back(&house);
        }
        camera->Owner().SetPosition(Vec3(StillWorld::kTileSide - 5, StillWorld::kTileSide - 3, -10));
        root = Template(R"(<canvas mode="world" sortingLayer="Houses" size="20" position="266 266">
                             <label name="Text" text="88" size="20" fontSize="12" color="#FFFF00"/>
                           </canvas>)")
                   .Instantiate();
        text = &Part("Text").Owner();
        // The canvas starts with nothing to draw; tests show the text when they need it.
        text->SetActive(false);
    }

    void SetStill(bool still) {
        for (SpriteRenderer* house : houses) house->SetStill(still);
    }

    /// The picture from the still world's tiles, after checking it against every renderer drawing itself.
    Shot ExpectSameAsLive(const std::string& what) {
        UpdateCanvases();
        // First the picture with each house drawing itself, which serves as the measure for the
        // tiles.
        SetStill(false);
        const Shot live = Draw();
        SetStill(true);
        // One drawing goes by before the one that is compared. That one comes last, so Triangles
        // read after this method counts a frame drawn from the tiles.
        Draw();
        const Shot fromTiles = Draw();
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                EXPECT_THAT(fromTiles.At(x, y), IsAbout(Color::FromBytes(live.At(x, y)), 2))
                    << what << " at " << x << ", " << y;
                // Stops at the first wrong pixel, or a single fault would print a message for a
                // large part of the picture. It also returns early if the test had already failed
                // before.
                if (testing::Test::HasFailure()) return fromTiles;
            }
        }
        return fromTiles;
    }

    static int64_t Triangles() { return Service<Window>().Device().FrameCounts().triangles; }

    std::vector<SpriteRenderer*> houses;
    Object* text = nullptr;
};

TEST_F(WorldCanvasAmongStillScenery, LeavesTheTilesWholeWhileItDrawsNothing) {
    // Sets the number of triangles to expect while the canvas draws nothing.
    root->SetActive(false);
    ExpectSameAsLive("without the canvas");
    const int64_t withoutCanvas = Triangles();
    root->SetActive(true);
    const Shot empty = ExpectSameAsLive("with an empty canvas");
    // An active canvas with nothing to draw must cost no more than none at all: no tile gives up a
    // house for it.
    EXPECT_EQ(Triangles(), withoutCanvas) << "every tile holds its houses";

    text->SetActive(true);
    const Shot shown = ExpectSameAsLive("with a text on the canvas");
    // Houses near the text have to be drawn one by one to keep the order around it, which takes
    // more triangles.
    EXPECT_GT(Triangles(), withoutCanvas) << "the houses about the text are drawn live";
    EXPECT_NE(shown.bitmap, empty.bitmap) << "the text is drawn";

    // It moves onto another tile, changes, and goes.
    Part("Text").SetAnchoredPosition({-30, -20});
    ExpectSameAsLive("with the text moved");
    Part<Label>("Text").SetText("8888");
    ExpectSameAsLive("with a longer text");
    text->SetActive(false);
    EXPECT_EQ(ExpectSameAsLive("once the text went").bitmap, empty.bitmap);
    // Once the text is hidden, both the picture and the cost return to what they were, so nothing
    // stays live without need.
    EXPECT_EQ(Triangles(), withoutCanvas);
}

TEST_F(CanvasTest, ACanvasTakesItsRootFromWhereverItIsNow) {
    Open(R"(<panel name="Holder"/>)");
    Canvas& outer = root->Require<Canvas>();
    Object& holder = Part<UiRect>("Holder").Owner();
    Object& loose = Object::Create("Loose");
    Canvas& inner = Object::Create("Inner", &loose).Add<Canvas>();
    // With no canvas above it, a canvas is its own root.
    EXPECT_TRUE(inner.IsRoot());
    // A canvas that comes around it, then the tree it is in moving under another, and the one around it going.
    Canvas& around = loose.Add<Canvas>();
    EXPECT_EQ(&inner.Root(), &around);
    // Moves an ancestor and not the canvas itself, so the root has to be found anew for canvases
    // deeper in the moved tree.
    loose.SetParent(&holder);
    EXPECT_EQ(&inner.Root(), &outer);
    EXPECT_EQ(&around.Root(), &outer);
    loose.SetParent(nullptr);
    EXPECT_EQ(&inner.Root(), &around);
    around.DestroyNow();
    // The parent stays and loses only its canvas component, and that alone must make the inner
    // canvas a root again.
    EXPECT_TRUE(inner.IsRoot());
    // A copy finds its own.
    EXPECT_EQ(&inner.Owner().Clone(&holder).Require<Canvas>().Root(), &outer);
}

TEST_F(CanvasTest, ACameraCanvasStaysPutFarFromTheOrigin) {
    Open(R"(<panel name="A" color="#FF0000" size="2" anchor="bottom-left" margin="1"/>)");
    root->Require<Canvas>().SetMode(CanvasMode::Camera);
    root->Require<Canvas>().SetCamera(camera);
    camera->SetSize(0.7f);
    // Near 15000 a float steps by about 0.001, which the strong zoom makes visible. Positions
    // worked out through the world would jitter, yet the panel must cover exactly pixels 1 and 2.
    camera->Owner().SetPosition(Vec2(15'000.123f, -400));
    EXPECT_EQ(HitsAt({2, 2}), "A");
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 4), ".... .RR. .RR. ....");
}

TEST_F(CanvasTest, ModifiersRunOnlyWhenAVisibleMeshIsBuilt) {
    Open(R"(<panel size="20" clip="true"><panel name="Row" size="20" color="#FF0000" offset="0 -20"/></panel>)");
    auto& paint = root->Part("Row").Add<GreenPaint>();
    Draw();
    // The row lies a full height below the clip, so no mesh is built and the modifier is not
    // asked.
    EXPECT_EQ(paint.runs, 0);

    for (const float y : {-1.0f, 0.0f}) {
        Part("Row").SetAnchoredPosition({0, y});
        EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kGreen));
    }
    // Coming into view builds the mesh once; moving the row from -1 to 0 reuses it.
    EXPECT_EQ(paint.runs, 1);

    // Switching the modifier off has to build the mesh again, or the green would stay.
    paint.SetEnabled(false);
    EXPECT_THAT(Draw().At(32, 32), IsAbout(colors::kRed));
}

// As the tiles of a long palette scrolled out of view: a row wholly outside the clip is not walked in each frame,
// while what reaches into the view from a row outside it is drawn, and so is whatever a change brings in.
TEST_F(CanvasTest, AClipWalksOnlyTheRowsThatReachIntoIt) {
    Open(R"(<panel size="4 1" anchor="bottom-left" clip="true">
              <panel name="Content" size="4 1" anchor="bottom-left">
                <panel name="In" size="1" anchor="bottom-left" color="#FF0000"/>
                <panel name="Out" size="1" anchor="bottom-left" offset="6 0" color="#0000FF">
                  <panel name="Reach" size="1" anchor="bottom-left" offset="-5 0" color="#00FF00"/>
                </panel>
                <panel name="Far" size="1" anchor="bottom-left" offset="8 0" color="#0000FF"/>
              </panel>
            </panel>)");
    UiRect& probeRect = UiRect::Create("Probe", &Part("Content/Far").Owner());
    probeRect.Pin({0.5f, 0.5f});
    probeRect.SetSize({1, 1});
    auto& probe = probeRect.Owner().Add<CountedPanel>();
    // In is at 0, and Reach is at 6 minus 5, that is 1, so it shows although its parent lies
    // outside the clip. The probe is in the middle of Far at 8 and stays hidden.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "RG...");
    const int asked = probe.asked;
    Draw();
    Draw();
    EXPECT_EQ(probe.asked, asked) << "the hidden row was walked";

    // Moved by its object alone, not through its rectangle's placement.
    probeRect.Owner().SetLocalPosition(probeRect.Owner().LocalPosition() - Vec3(6, 0, 0));
    // The probe went from 8 to 2 and is white, as no colour was set. Its row is still outside, so
    // the clip has to notice a move deep within a row it skips.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "RGW..");
    Part("Content").SetAnchoredPosition({-6, 0});
    // With the content six to the left, Out comes to 0 and Far to 2, while In, Reach and the probe
    // leave on the other side.
    EXPECT_EQ(Draw().Sketch(0, 0, 5, 1), "B.B..");
}

TEST_F(CanvasTest, AnUnchangedWindowAllocatesNothing) {
    Open(R"(<column clip="true" color="#203040"><repeat count="3"><label text="Патроны"/></repeat></column>)");
    Painter painter;
    // Kept outside the frame, as the painter is, so that their storage is used again and not
    // counted as a new allocation.
    std::vector<UiHit> hits;
    const auto frame = [&] {
        RunFrames();
        FindUiHits({5, 5}, hits);
        painter.Begin({.size = Vec2i(kSide)});
        DrawOverlayCanvases(painter);
    };
    // Two frames run first, so that glyphs, meshes and buffers exist before the allocations of the
    // third are counted.
    frame();
    frame();
    EXPECT_EQ(CountAllocations(frame), 0);
    // More corners than a single rectangle has, which proves that the labels were drawn and not
    // just the background.
    EXPECT_GT(painter.List().vertices.size(), 4);
}

}  // namespace
}  // namespace cinder
