/*
 * Opens windows, draws with them and looks at what stays loaded after they close. The fixture
 * opens the window service before the test body, and the drawing tests then compare single pixels
 * of a shot with the colour expected at a world position. The driver test uses no fixture: it
 * compares the libraries loaded during a window's life with those loaded afterwards.
 */
#include "engine/render/window.h"

#include <set>
#include <string>

#include <link.h>

#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

std::set<std::string> LoadedLibraries() {
    std::set<std::string> files;
    // The callback captures nothing, so it converts to the C function pointer wanted here, and the
    // set travels through the void pointer instead. Returning 0 keeps the walk going to the last
    // library.
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::set<std::string>*>(found)->emplace(library->dlpi_name);
            return 0;
        },
        &files);
    return files;
}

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
    // At 1/16 pixel per unit each pixel of the art is 16 units wide, so (8, 8) is the middle of
    // the first one, while (48, 48) falls beyond the art, on the square.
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

// Until the player sizes it, a window fills the room that the desktop leaves, which here is the whole display.
TEST_F(Windows, OneWithoutASizeFillsTheDisplayThatLeavesItAllItsRoom) {
    Window window;
    window.Open("First");
    EXPECT_EQ(window.Size(), window.NativeSize());
    EXPECT_EQ(window.Mode(), WindowMode::Windowed) << "the player's choice of mode stays his to make";
}

// Unloaded, the driver would strand what it allocated as it started, and the next context would allocate it again.
TEST(GraphicsDriver, StaysLoadedAfterTheLastContextCloses) {
    std::set<std::string> withContext;
    {
        Window window;
        static_cast<void>(window.Device());
        withContext = LoadedLibraries();
    }
    const std::set<std::string> after = LoadedLibraries();
    for (const std::string& file : withContext) EXPECT_TRUE(after.contains(file)) << file;
}

}  // namespace
}  // namespace cinder
