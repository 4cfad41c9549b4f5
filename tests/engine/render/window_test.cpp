#include "engine/render/window.h"

#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

class Windows : public RenderTest {
protected:
    Windows() { Service<Window>().Open("Test"); }

    Color32 PixelAt(const Shot& shot, Vec2 world) const {
        const Vec2 pixel = camera->WorldToScreen(world);
        return shot.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
};

TEST_F(Windows, DrawTheirFirstFrameWithTheShadersThatAnotherThreadPreparedSinceTheyOpened) {
    Square(colors::kGreen, {0, 0, 1}, kSide);
    Show(Art("RR RR", {.pivot = Vec2(0), .pixelsPerUnit = 1 / 16.0f}), {0, 0, 0});
    EXPECT_FALSE(Service<Window>().GraphicsDeviceName().empty());

    const Shot shot = Draw();
    EXPECT_THAT(PixelAt(shot, {8, 8}), IsAbout(colors::kRed));
    EXPECT_THAT(PixelAt(shot, {48, 48}), IsAbout(colors::kGreen));
}

TEST_F(Windows, CanBeOpenedAgainOrClosedWhileShadersAreBeingPrepared) {
    Service<Window>().Open("Again");
    Square(colors::kBlue, {0, 0, 0}, kSide);
    EXPECT_THAT(PixelAt(Draw(), {32, 32}), IsAbout(colors::kBlue));
    Service<Window>().Open("Closed while preparing");
}

}  // namespace
}  // namespace cinder
