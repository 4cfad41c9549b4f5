#include "engine/ui/core/screen_cover.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/gl/device.h"
#include "engine/render/window.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/ui/ui_test.h"

namespace cinder {
namespace {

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

    static void ExpectSamePicture(const Shot& expected, const Shot& actual, const std::string& what) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << what << " at " << x << ", " << y;
            }
        }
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

}  // namespace
}  // namespace cinder
