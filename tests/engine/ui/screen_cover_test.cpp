#include "engine/ui/core/screen_cover.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl/device.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

void ExpectSamePicture(const Shot& expected, const Shot& actual, const std::string& what) {
    for (int y = 0; y < expected.bitmap.height; ++y) {
        for (int x = 0; x < expected.bitmap.width; ++x) {
            ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << what << " at " << x << ", " << y;
        }
    }
}

/// A window of 40 by 40 pixels in the middle of the screen, over a world that reaches under it.
class ScreenCoverTest : public UiTest {
protected:
    ScreenCoverTest() {
        Open(R"(<panel name="Window" anchor="center" size="40 40" color="#203040"><ScreenCover inset="2"/></panel>)");
    }

    ScreenCover& Cover() const { return *Part<UiRect>("Window").Owner().Get<ScreenCover>(); }

    /// The picture, and how many triangles were drawn for it.
    std::pair<Shot, int64_t> DrawCounted() {
        Shot shot = Draw();
        return {std::move(shot), Service<Window>().Device().FrameCounts().triangles};
    }
};

TEST_F(ScreenCoverTest, TheWorldBehindAnOpaqueWindowIsLeftOutWithTheSamePicture) {
    // Under the whole screen, wholly behind the window, across its edge and beside it.
    Square(colors::kRed, {0, 0, 0}, kSide);
    Show(Art("BG GB"), {20, 20, 0}).Owner().SetLocalScale({8, 8, 1});
    Show(Art("WG GW"), {4, 30, 0}).Owner().SetLocalScale({10, 6, 1});
    Show(Art("GGG"), {54, 4, 0}).Owner().SetLocalScale({2, 3, 1});

    struct Case {
        const char* what;
        float renderScale;
    };
    for (const Case& each : {Case{"at the screen's resolution", 1}, Case{"stretched from three quarters", 0.75f}}) {
        Pipeline().SetRenderScale(each.renderScale);
        Cover().SetEnabled(false);
        const Shot whole = Draw();
        Cover().SetEnabled(true);
        ExpectSamePicture(whole, Draw(), each.what);
    }
}

TEST_F(ScreenCoverTest, LeavesOutOnlyWhatAnUnfadedOpaqueWindowHides) {
    // Wholly behind the window.
    Show(Art("BG GB"), {22, 22, 0}).Owner().SetLocalScale({8, 8, 1});
    Cover().SetEnabled(false);
    const auto [whole, allTriangles] = DrawCounted();
    Cover().SetEnabled(true);
    EXPECT_EQ(DrawCounted().second, allTriangles - 2) << "the sprite's two triangles are left out";

    Image& window = Part<Image>("Window");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const std::vector<Case> cases{
        {"a faded window", [&] { window.Owner().Add<CanvasGroup>().SetAlpha(0.5f); },
         [&] { window.Owner().Get<CanvasGroup>()->SetAlpha(1); }},
        {"a see-through colour", [&] { window.SetColor(window.GetColor().WithAlpha(0.5f)); },
         [&] { window.SetColor(window.GetColor().WithAlpha(1)); }},
        {"a closed window", [&] { window.Owner().SetActive(false); }, [&] { window.Owner().SetActive(true); }},
        {"no frame of its own", [&] { Cover().area = root->Get<UiRect>(); }, [&] { Cover().area = nullptr; }},
    };
    for (const Case& each : cases) {
        each.change();
        Cover().SetEnabled(false);
        const auto [shown, triangles] = DrawCounted();
        Cover().SetEnabled(true);
        const auto [covered, coveredTriangles] = DrawCounted();
        EXPECT_EQ(coveredTriangles, triangles) << each.what;
        ExpectSamePicture(shown, covered, each.what);
        each.undo();
    }
}

/// A map window as it stands in the HUD: over a mark of the HUD that reaches under its edge and one wholly under it,
/// and a backdrop that dims the whole screen, the window's frame, on which a picture covers the middle and a text lies
/// over that.
class OverlayCoverTest : public UiTest {
protected:
    OverlayCoverTest() {
        Open(R"(<panel name="Across" anchor="bottom-left" size="24 10" offset="4 27" color="#30C050"/>
                <panel name="Under" anchor="center" size="10 6" color="#E0E020"/>
                <panel name="Backdrop" color="#0000009E"/>
                <panel name="Room">
                  <panel name="Window" anchor="center" size="40 40" color="#203040">
                    <ScreenCover inset="2"/>
                    <panel name="Picture" anchor="center" size="30 20" color="#C08040"><ScreenCover/></panel>
                    <label name="Over" text="M" anchor="center" fontSize="12"/>
                  </panel>
                </panel>)");
    }

    ScreenCover& CoverOf(std::string_view part) const { return *Part<UiRect>(part).Owner().Get<ScreenCover>(); }
    void Cover(bool covers) const {
        CoverOf("Window").SetEnabled(covers);
        CoverOf("Picture").SetEnabled(covers);
    }

    /// The picture, and how many pixels the triangles drawn for it cover, counting each as often as it is drawn.
    std::pair<Shot, double> DrawFilled() {
        gl::Device& device = Service<Window>().Device();
        device.RecordDrawsInto(_screen.get());
        Pipeline().DrawScreen(*_screen);
        double filled = 0;
        for (const DrawList& draw : device.RecordedFrame()) {
            for (size_t index = 0; index + 3 <= draw.indices.size(); index += 3) {
                const Vec3 a = draw.vertices[draw.indices[index]].position;
                const Vec3 b = draw.vertices[draw.indices[index + 1]].position;
                const Vec3 c = draw.vertices[draw.indices[index + 2]].position;
                // From clip space, two units across the screen.
                filled += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2 * kSide * kSide / 4;
            }
        }
        device.StopRecording();
        return {Shot{Pipeline().ReadBack(*_screen)}, filled};
    }

private:
    Asset<Texture> _screen = Texture::CreateTarget("Screen", kSide, kSide);
};

TEST_F(OverlayCoverTest, WhatAnOpaqueWindowHidesOfTheOverlaysUnderItIsLeftOutWithTheSamePicture) {
    Cover(false);
    const auto [whole, allFilled] = DrawFilled();
    Cover(true);
    const auto [covered, filled] = DrawFilled();
    ExpectSamePicture(whole, covered, "the window's covers");
    // Of the backdrop, the 36 by 36 pixels within the frame's inset, and as much of the marks under it: the one across
    // its edge from 14 to 28, the other whole; of the frame, the picture's 30 by 20.
    EXPECT_NEAR(filled, allFilled - 36 * 36 - 14 * 10 - 10 * 6 - 30 * 20, 0.5);
}

TEST_F(OverlayCoverTest, LeavesTheOverlaysWholeUnderAWindowThatDoesNotHideThem) {
    Image& window = Part<Image>("Window");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const std::vector<Case> cases{
        {"a faded window", [&] { window.Owner().Add<CanvasGroup>().SetAlpha(0.5f); },
         [&] { window.Owner().Get<CanvasGroup>()->DestroyNow(); }},
        {"a tinted window", [&] { window.SetTint(colors::kWhite.WithAlpha(0.5f)); },
         [&] { window.SetTint(colors::kWhite); }},
        {"a closed window", [&] { window.Owner().SetActive(false); }, [&] { window.Owner().SetActive(true); }},
    };
    for (const Case& each : cases) {
        // The picture in the window hides what lies under it all the same.
        CoverOf("Picture").SetEnabled(false);
        each.change();
        CoverOf("Window").SetEnabled(false);
        const auto [shown, allFilled] = DrawFilled();
        CoverOf("Window").SetEnabled(true);
        const auto [covered, filled] = DrawFilled();
        EXPECT_EQ(filled, allFilled) << each.what;
        ExpectSamePicture(shown, covered, each.what);
        each.undo();
        CoverOf("Picture").SetEnabled(true);
    }
}

TEST_F(OverlayCoverTest, AWindowHalfClippedAwayHidesOnlyWhatItShows) {
    // The room shows the left 30 pixels of the screen, and so of the window the 8 within its inset from 14 on.
    Part<UiRect>("Room").Owner().Add<RectMask>().SetPadding({0, 0, kSide - 30, 0});
    CoverOf("Picture").SetEnabled(false);
    CoverOf("Window").SetEnabled(false);
    const auto [shown, allFilled] = DrawFilled();
    CoverOf("Window").SetEnabled(true);
    const auto [covered, filled] = DrawFilled();
    ExpectSamePicture(shown, covered, "a clipped window");
    // Of the marks under it, the one across its edge from 14 to 28 and the other from 27 to 30.
    EXPECT_NEAR(filled, allFilled - 16 * 36 - 14 * 10 - 3 * 6, 0.5);
}

}  // namespace
}  // namespace cinder
