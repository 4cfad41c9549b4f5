/*
 * Draws small scenes and compares pixels, mostly as Sketch writes them: one letter for a pixel's
 * colour, a dot where nothing was drawn and a question mark for a blend. AddMapCamera divides the
 * layers between two cameras, so the colours tell which of them drew. Draw gives a shot of the
 * screen, while the tests about kept pictures and about the last frame call Render or DrawScreen
 * themselves to decide when drawing happens. Subscribers to the pipeline's events move objects,
 * note the order of steps or paint overlays in between.
 */
#include <string>
#include <vector>

#include "engine/render/gl/device.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Cameras : public RenderTest {
protected:
    static constexpr int kMapLayer = 9;

    Camera& AddMapCamera() {
        auto& map = Object::Create("Map camera").Add<Camera>();
        // Copies the culling mask too, so the map's own mask is set after this. The main camera
        // then gets the complement, which keeps any layer from being drawn by both.
        map.CopyFrom(*camera);
        map.SetCullingMask(1 << kMapLayer);
        camera->SetCullingMask(~map.CullingMask());
        return map;
    }

    static SpriteRenderer& AddMarker() {
        auto& marker = Square(colors::kGreen, {}, 2);
        marker.Owner().SetLayer(kMapLayer);
        return marker;
    }
};

TEST_F(Cameras, ConvertBetweenWorldViewportAndScreen) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    // A size of 15 is half the visible height, so 720 pixels show 30 units at 24 pixels each. The
    // point (101, 52) is 1 right of and 2 above the centre, which gives 640 + 24 and 360 + 48.
    camera->SetSize(15);
    camera->Owner().SetPosition(Vec2(100, 50));
    EXPECT_EQ(Camera::Main(), camera.Get());
    EXPECT_LT(Distance(camera->WorldToScreen({101, 52}), {664, 408}), 0.01f);
    EXPECT_LT(Distance(camera->ScreenToWorld({664, 408}), {101, 52}), 0.001f);
    EXPECT_LT(Distance(camera->ViewportToWorld({0.5f, 1}), {100, 65}), 0.001f);
    // Window points count y from the top and screen points from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Screen::FromWindowPoint({10, 20}), Vec2(10, 700));

    // The camera is turned a quarter, so one unit up in the world is now 24 pixels to the right on
    // the screen. The upright box around the view is as wide as the view was high, 30 units.
    camera->Owner().SetRotation(RotationZ(90));
    EXPECT_LT(Distance(camera->WorldToScreen({100, 51}), {664, 360}), 0.01f);
    EXPECT_NEAR(camera->VisibleArea().width, 30, 0.001f);
}

TEST_F(Cameras, DrawTheirOwnLayersInDepthOrder) {
    Camera& map = AddMapCamera();
    AddMarker();
    Square(colors::kRed, {0, 0, -1}, 3);

    // The map camera draws first and the main camera then clears its work away, leaving red. At
    // depth 1 the order is reversed and the red is cleared; without clearing, green lies over red
    // although red is nearer by its z.
    map.SetDepth(-1);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "RRR.");
    map.SetDepth(1);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "GG..");
    map.SetClears(false);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "GGR.");
}

TEST_F(Cameras, FollowARendererFromLayerToLayer) {
    Camera& map = AddMapCamera();
    map.SetDepth(1);
    map.SetClears(false);
    auto& marker = AddMarker();
    Square(colors::kRed, {0, 0, -1}, 3);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "GGR.");

    // Now the main camera draws both squares, and the red one at z -1 hides the marker completely.
    marker.Owner().SetLayer(0);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "RRR.");
    marker.SetEnabled(false);
    // The layer changes while the renderer is disabled, so the map camera has to find it there
    // once it is enabled again.
    marker.Owner().SetLayer(kMapLayer);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "RRR.");
    marker.SetEnabled(true);
    EXPECT_EQ(Draw().Sketch(0, 0, 4, 1), "GGR.");
}

TEST_F(Cameras, RenderOnDemandIntoATextureWithStraightAlpha) {
    Camera& map = AddMapCamera();
    // A disabled camera takes no part in the frames and draws when Render is called.
    map.SetEnabled(false);
    map.SetBackground(colors::kClear);
    // The texture has two pixels to a unit, so the marker of 2 units fills 4 by 4 of them: (3, 3)
    // is its last pixel and (4, 4) is already outside.
    map.SetTarget(Texture::CreateTarget("Map", 2 * kSide, 2 * kSide));
    AddMarker().SetColor(colors::kGreen.WithAlpha(0.5f));

    map.Render();
    const Shot photo{Pipeline().ReadBack(*map.Target())};
    // Straight alpha means full green beside an alpha of one half; a colour already multiplied by
    // its alpha would read as a darker green.
    EXPECT_THAT(photo.At(3, 3), IsAbout(colors::kGreen.WithAlpha(0.5f)));
    EXPECT_THAT(photo.At(4, 4), IsAbout(colors::kClear));
}

TEST_F(Cameras, FillTheirTextureForAPictureEvenIfEnabledOnlyInAnEarlierFrame) {
    Camera& map = AddMapCamera();
    map.SetTarget(Texture::CreateTarget("Map", kSide, kSide));
    AddMarker();
    // Stands in the main camera's world at x 10, so the marker inside the picture shows at pixels
    // 10 and 11, the middle two of the four looked at.
    Show(Sprite::Create(map.Target(), {.pivot = Vec2(0), .pixelsPerUnit = 1}), {10, 0, 0});

    RunFrames();
    map.SetEnabled(false);
    RunFrames();
    EXPECT_EQ(Draw().Sketch(9, 0, 4, 1), ".GG.");
}

// A picture that would come out as the one its texture holds is left as it is; whatever shows in it comes out again.
TEST_F(Cameras, DrawTheirTextureAgainOnlyWhenWhatItShowsChanges) {
    Camera& map = AddMapCamera();
    map.SetEnabled(false);
    map.SetTarget(Texture::CreateTarget("Map", kSide, kSide));
    SpriteRenderer& marker = AddMarker();
    const Asset<Texture> drawn = Texture::Create("Drawn", 1, 1, {.filter = TextureFilter::Point});
    drawn->SetPixel(0, 0, {255, 0, 0, 255});
    Show(Sprite::Create(drawn, {.pivot = Vec2(0), .pixelsPerUnit = 1}), {4, 0, 0}).Owner().SetLayer(kMapLayer);
    // Of a page, only the first texel shows, as of a page of glyphs only those of the texts drawn.
    const Asset<Texture> page =
        Texture::Create("Page", 4, 1, {.filter = TextureFilter::Point, .drawnOnlyWhereSet = true});
    page->SetPixel(0, 0, {0, 0, 255, 255});
    auto& glyph = Object::Create("Glyph").Add<MeshRenderer>();
    glyph.Owner().SetLayer(kMapLayer);
    const auto material = Material::Create("Page", kUnlitShader);
    material->SetMainTexture(page);
    glyph.SetMaterial(material);
    // Texture x runs from 0 to 1/4 over the quad, which is the first of the page's four texels;
    // the quad stands at pixel 6.
    const auto corner = [](float x, float y) { return Vertex{{6 + x, y, 0}, {255, 255, 255, 255}, {x / 4, y}}; };
    glyph.CreateMesh("Glyph").AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    gl::Device& device = Service<Window>().Device();
    const auto photo = [&] { return Shot{Pipeline().ReadBack(*map.Target())}.Sketch(0, 0, 8, 1); };
    // Makes a change, renders, and tells from the device's counter whether the picture was kept
    // rather than drawn again.
    const auto kept = [&](const std::function<void()>& change) {
        const int64_t before = device.PicturesKept();
        change();
        map.Render();
        return device.PicturesKept() > before;
    };

    map.Render();
    EXPECT_EQ(photo(), "GG..R.B.");
    EXPECT_TRUE(kept([] {}));
    // Writes texels 2 and 3, which the quad does not show, so the picture may stay. Writing over
    // texel 0 further down must have it drawn again.
    EXPECT_TRUE(kept([&] { page->AddPixels(2, 0, 2, 1, std::vector<Color32>(2, {255, 255, 255, 255})); }))
        << "a glyph new to its page";
    EXPECT_EQ(photo(), "GG..R.B.");

    // The changes add up, which gives the last sketch: red background, blue marker at 1 and 2,
    // white texel at 4, and at 6 the glyph, by then red as well. The final entry draws into the
    // texture from outside the camera, so what it holds can no longer be counted on.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a colour", [&] { marker.SetColor(colors::kBlue); }},
        {"a place", [&] { marker.Owner().SetPosition(Vec2(1, 0)); }},
        {"a texture's pixels", [&] { drawn->SetPixel(0, 0, {255, 255, 255, 255}); }},
        {"the pixels of a page", [&] { page->SetPixels(0, 0, 1, 1, std::vector<Color32>(1, {255, 0, 0, 255})); }},
        {"the background", [&] { map.SetBackground(colors::kRed); }},
        {"another drawing", [&] { device.Clear(map.Target().get(), colors::kGreen); }},
    };
    for (const auto& [change, make] : changes) EXPECT_FALSE(kept(make)) << change;
    EXPECT_EQ(photo(), "RBBRWRRR");
    EXPECT_TRUE(kept([] {}));
}

TEST_F(Cameras, LetHooksChangeWhatOneOfThemSees) {
    auto& far = Square(colors::kRed, {500, 0, 0}, 2);
    // The move is made when the camera is about to draw and must still count for that picture.
    // Undone afterwards, it leaves the square at 500 between frames.
    Pipeline().BeforeCamera.Subscribe([&](Camera&) { far.Owner().SetPosition(Vec2(0, 0)); });
    Pipeline().AfterCamera.Subscribe([&](Camera&) { far.Owner().SetPosition(Vec2(500, 0)); });

    RunFrames(3);
    EXPECT_EQ(Draw().Sketch(0, 0, 3, 1), "RR.");
    EXPECT_EQ(far.Owner().Position().x, 500);
}

TEST_F(Cameras, AreStretchedFromTheRenderScaleWhileOverlaysStaySharp) {
    Square(colors::kRed, {}, 4);
    Pipeline().DrawOverlays.Subscribe([dot = Art("G")](Painter& painter) {
        painter.DrawQuads(dot->Corners(), Mat4(1), {.texture = dot->GetTexture().get()});
    });
    // The square is 2 pixels wide in the half-size picture, and smooth stretching blends its edge
    // over pixels 3 and 4. Point filtering puts the edge exactly at 4. The dot is painted after
    // stretching and stays one pixel wide in both.
    Pipeline().SetRenderScale(0.5f);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 1), "GRR??.");
    Pipeline().SetUpscaleFilter(TextureFilter::Point);
    EXPECT_EQ(Draw().Sketch(0, 0, 6, 1), "GRRR..");
}

TEST_F(Cameras, AreNotStretchedOverWhatTheOverlaysCover) {
    SpriteRenderer& world = Square(colors::kRed, {}, kSide);
    Pipeline().SetRenderScale(0.5f);
    EXPECT_EQ(Draw().Sketch(30, 32, 4, 1), "RRRR");
    // An overlay that says it covers the middle of the screen, and draws nothing there: what the last frame left
    // there stays, where a stretch would have drawn the world's new colour.
    Pipeline().DrawOverlays.Subscribe([](Painter&) { Pipeline().CoverScreen({16, 16, 48, 48}); });
    world.SetColor(colors::kBlue);
    const Shot shot = Draw();
    // The cover is given by two corners and not by a corner and a size, so the old red begins at
    // 16 here and ends at 48 in the next sketch.
    EXPECT_EQ(shot.Sketch(14, 32, 4, 1), "BBRR");
    EXPECT_EQ(shot.Sketch(46, 32, 4, 1), "RRBB");
}

TEST_F(Cameras, DrawAroundWhatTheOverlaysCoverOnlyWhereTheirTrianglesReach) {
    // One batch of two squares in opposite corners and a thin diagonal line just off the screen's lower left corner,
    // whose box takes in that corner, about an overlay's cover in the middle of the screen: of the four parts around
    // the cover, they reach only the one below it and the one above it.
    Square(colors::kRed, {0, 0, 0}, 8);
    Square(colors::kRed, {kSide - 8, kSide - 8, 0}, 8);
    // Going down at 45 degrees from (-40, 30), it keeps to x + y of about -10 and so passes
    // outside the corner at (0, 0). Its box reaches to about 31 both ways, so a test by boxes
    // would also draw the part to the left of the cover.
    SpriteRenderer& line = Square(colors::kRed, {-40, 30, 0}, 1);
    line.Owner().SetLocalRotation(glm::angleAxis(glm::radians(-45.0f), Vec3(0, 0, 1)));
    line.Owner().SetLocalScale(Vec3(100, 1, 1));
    Pipeline().DrawOverlays.Subscribe([](Painter&) { Pipeline().CoverScreen({16, 16, 48, 48}); });
    const Shot shot = Draw();
    // The batch is drawn once for the part below the cover and once for the part above it; both
    // squares must still come out whole, as the sketches at their edges show.
    EXPECT_EQ(Service<Window>().Device().FrameCounts().drawCalls, 2);
    EXPECT_EQ(shot.Sketch(6, 6, 4, 1), "RR..");
    EXPECT_EQ(shot.Sketch(kSide - 10, kSide - 6, 4, 1), "..RR");
}

/// Tells what each camera gave it, among the hooks' own news.
class NotingPass final : public RenderPass {
public:
    explicit NotingPass(std::vector<std::string>& news) : _news(news) {}
    std::string_view Name() const override { return "Noting"; }
    // The texture is null when the camera drew straight to the screen.
    void Record(Camera& camera, const Asset<Texture>& color) override {
        _news.push_back(camera.Owner().Name() + (color ? " drew into " + color->Name() : " drew to the screen"));
    }

private:
    std::vector<std::string>& _news;
};

TEST_F(Cameras, DoThePassesAddedToThemOnceTheyHaveDrawnWithThePictureTheyDrewInto) {
    Camera& map = AddMapCamera();
    map.SetTarget(Texture::CreateTarget("Map", kSide, kSide));
    std::vector<std::string> news;
    NotingPass pass(news);
    // A pass is good for one use, so it is added again before each camera. It runs after the
    // camera's drawing and before AfterCamera.
    Subscription adding = Pipeline().BeforeCamera.Subscribe([&](Camera&) { Pipeline().EnqueuePass(pass); });
    Pipeline().AfterCamera.Subscribe([&](Camera& done) { news.push_back(done.Owner().Name() + " is done"); });

    Draw();
    EXPECT_THAT(news, testing::ElementsAre("Map camera drew into Map", "Map camera is done",
                                           "Camera drew to the screen", "Camera is done"));
    news.clear();
    // At half scale the main camera draws into a picture in between, and the pass must be given
    // that one and not the null that stands for the screen.
    Pipeline().SetRenderScale(0.5f);
    Draw();
    EXPECT_THAT(news, testing::ElementsAre("Map camera drew into Map", "Map camera is done",
                                           "Camera drew into Scaled screen", "Camera is done"));
    news.clear();
    adding.Cancel();
    Draw();
    EXPECT_THAT(news, testing::ElementsAre("Map camera is done", "Camera is done")) << "for one frame alone";
}

TEST_F(Cameras, ShowTheLastFrameOnceTheNextIsPaintedJustBeforeItFirstDrawsIntoTheScreen) {
    Camera& map = AddMapCamera();
    map.SetTarget(Texture::CreateTarget("Map", kSide, kSide));
    SpriteRenderer& world = Square(colors::kRed, {}, kSide);
    // A texture in the screen's place can be read back at any moment, even in the middle of a
    // frame.
    const Asset<Texture> screen = Texture::CreateTarget("Screen", kSide, kSide);
    std::vector<std::string> news;
    Pipeline().BeforeCamera.Subscribe([&](Camera& camera) { news.push_back(camera.Owner().Name() + " paints"); });
    Pipeline().AfterCamera.Subscribe([&](Camera& done) { news.push_back(done.Owner().Name() + " is done"); });
    Pipeline().DrawOverlays.Subscribe([&](Painter&) { news.push_back("the overlays paint"); });
    // What the screen holds when the last frame is shown is that frame, whatever this one draws.
    const auto showLater = [&] {
        Pipeline().ShowLater(
            [&] { news.push_back("the last frame shows " + Shot{Pipeline().ReadBack(*screen)}.Sketch(0, 0, 1, 1)); });
    };
    // Leaves a red frame on the screen. The world turns blue after that, so the letter noted later
    // tells whether the callback ran before or after the new frame went in.
    Pipeline().DrawScreen(*screen);
    showLater();
    world.SetColor(colors::kBlue);
    news.clear();

    Pipeline().DrawScreen(*screen);
    // The map camera draws into its own texture and leaves the screen alone, so the callback waits
    // for the main camera.
    EXPECT_THAT(news, testing::ElementsAre("the overlays paint", "Map camera paints", "Map camera is done",
                                           "Camera paints", "the last frame shows R", "Camera is done"));
    news.clear();
    Pipeline().DrawScreen(*screen);
    EXPECT_THAT(news, testing::Not(testing::Contains(testing::StartsWith("the last frame")))) << "it was shown";

    // At a smaller scale the cameras draw into a picture of their own, which is then stretched over the screen.
    Pipeline().SetRenderScale(0.5f);
    // The last frame is blue by now. The screen is first touched when the finished picture is
    // stretched over it, so the callback comes after the main camera is done, and the green
    // appears after that.
    showLater();
    world.SetColor(colors::kGreen);
    news.clear();
    Pipeline().DrawScreen(*screen);
    EXPECT_THAT(news, testing::ElementsAre("the overlays paint", "Map camera paints", "Map camera is done",
                                           "Camera paints", "Camera is done", "the last frame shows B"));
    EXPECT_EQ(Shot{Pipeline().ReadBack(*screen)}.Sketch(0, 0, 1, 1), "G");
}

TEST_F(Cameras, LeaveOverlaysToNestClipsAndMasks) {
    const auto outer = Art("WWWW_W_W");
    const auto inner = Art("_W_WWWWW WWWWWWWW");
    const auto fill = Square(colors::kClear, {}, 8).GetSprite();
    Pipeline().DrawOverlays.Subscribe([&](Painter& painter) {
        const auto pushMask = [&](const Sprite& shape) {
            painter.PushMask(shape.Corners(), Sprite::kTriangles, Mat4(1), shape.GetTexture().get());
        };
        const auto paint = [&](Color color) { painter.DrawQuads(fill->Corners(), Mat4(1), {.tint = color}); };
        paint(colors::kWhite);
        pushMask(*inner);
        paint(colors::kRed);
        pushMask(*outer);
        // Nested clips, each a corner and a size, leave what they share: from 1 to 21 and from 0
        // to 6 give 1 to 6.
        painter.PushClip({1, 0, 20, 20});
        painter.PushClip({0, 0, 6, 20});
        paint(colors::kGreen);
        painter.PopClip();
        painter.PopClip();
        painter.PopMask();
        painter.PopMask();
        // Blue can appear at pixel 7 only if the clips and masks above have all been taken off
        // again.
        painter.PushClip({7, 0, 1, 1});
        paint(colors::kBlue);
        painter.PopClip();
    });
    // In the upper row white stays at 0 and 2, the holes of the inner mask, and the outer mask
    // does not reach it. In the lower row green needs both masks and the clips, which leaves 1, 2,
    // 3 and 5; pixel 0 is clipped away and pixels 4 and 6 are holes of the outer mask, so these
    // stay red.
    EXPECT_EQ(Draw().Sketch(0, 0, 9, 2), "WRWRRRRR. RGGGRGRB.");
}

}  // namespace
}  // namespace cinder
