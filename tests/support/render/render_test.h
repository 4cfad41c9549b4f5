#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/assets/pack/entry.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {

inline void PrintTo(Color32 color, std::ostream* out) {
    *out << '#' << Color::FromBytes(color).ToHexRgba();
}

/// Matches a pixel, but for the rounding of 8-bit blending.
testing::Matcher<Color32> IsAbout(Color expected, int tolerance = 3);

/// A picture that was read back, addressed as the screen is: from the lower left corner.
struct Shot {
    Color32 At(int x, int y) const;
    /// The pixels in rows, top first, each as a letter: Red, Green, Blue, White, '.' for black, '?' for any other.
    std::string Sketch(int x, int y, int width, int height) const;

    Bitmap bitmap;
};

/// An application that draws, on a black screen of 64 by 64 pixels. The camera sees the world from (0, 0) to
/// (64, 64), so a unit is a pixel.
class RenderTest : public EngineTest {
protected:
    static constexpr int kSide = 64;

    RenderTest();

    static RenderPipeline& Pipeline() { return Service<RenderPipeline>(); }
    static Shot Draw() { return {Pipeline().Capture()}; }

    /// A sprite from rows of the letters of `Shot::Sketch`, separated by spaces, with '_' for a transparent pixel.
    static Asset<Sprite> Art(std::string_view rows, SpriteLayout layout = {.pivot = Vec2(0), .pixelsPerUnit = 1});
    /// Adds to a pack's `entries` a page of one colour and a sprite `key` of all of it, its pivot `pivot` pixels in
    /// from its lower left, opaque or clear as the baker would find it. Each is a texture of its own, as the pages of
    /// an atlas are.
    static void AddPicture(std::vector<Entry>& entries, const std::string& key, Vec2i size, Color32 color, int pivot,
                           float pixelsPerUnit = 1);
    static SpriteRenderer& Show(Asset<Sprite> sprite, Vec3 position, Object* parent = nullptr);
    /// A square of one colour whose lower left corner is at `position`.
    static SpriteRenderer& Square(Color color, Vec3 position, float side, Object* parent = nullptr);

    Ref<Camera> camera;
};

}  // namespace cinder
