// A sprite's picture as the pixels of a drawn item: what a player draws over, and what a drawing is measured against.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/log.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

/// A side in whole pixels, at least 1; halves go to the even neighbour.
int Side(float pixels) {
    return std::max(1, RoundToInt<int>(pixels));
}

// Blends the four pixels around a point, taking pixel centres to lie at halves. For x = 2.75, fx
// is 2.25, so pixel 2 weighs 0.75 and pixel 3 weighs 0.25; y works the same way.
Color SampleBilinear(const Texture& texture, float x, float y) {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = FloorToInt<int>(fx);
    const int y0 = FloorToInt<int>(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto at = [&](int px, int py) { return Color::FromBytes(texture.Pixel(px, py)); };
    const Color bottom = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const Color top = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return bottom * (1 - ty) + top * ty;
}

}  // namespace

// Copies the sprite's area of its texture into RGBA bytes, shrinking it if it is too large. A
// missing sprite or texture gives nullopt quietly; a failure on the way gives nullopt and a
// warning.
std::optional<CustomItem::Pixels> MapEditorController::SpriteToPixels(const Asset<Sprite>& sprite) {
    if (!sprite || !sprite->GetTexture()) return std::nullopt;
    try {
        const Texture& texture = *sprite->GetTexture();
        // Thrown here and caught below, so this case ends in the same warning as other failures.
        if (texture.IsTarget()) throw std::runtime_error("the texture has no readable pixels");
        const Rect& area = sprite->Area();
        const int tw = Side(area.width);
        const int th = Side(area.height);
        // One scale for both sides keeps the proportions, and the cap of 1 means small pictures
        // are never enlarged. Were the limit 64, 128 by 32 would become 64 by 16.
        const float scale =
            std::min(1.f, static_cast<float>(CustomItem::kLargestPicture) / static_cast<float>(std::max(tw, th)));
        CustomItem::Pixels pixels;
        // Side keeps a very thin picture at least one pixel wide after shrinking.
        pixels.width = Side(scale * static_cast<float>(tw));
        pixels.height = Side(scale * static_cast<float>(th));
        pixels.rgba.reserve(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
        // Each pixel takes the texture at its middle, filtered as the texture is drawn.
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                // An area 10 wide taken into 5 pixels is read at 1, 3, 5, 7 and 9 from its left
                // edge.
                const float sx =
                    area.x + (static_cast<float>(x) + 0.5f) * area.width / static_cast<float>(pixels.width);
                const float sy =
                    area.y + (static_cast<float>(y) + 0.5f) * area.height / static_cast<float>(pixels.height);
                const Color32 colour = texture.Filter() == TextureFilter::Point
                                           ? texture.Pixel(FloorToInt<int>(sx), FloorToInt<int>(sy))
                                           : SampleBilinear(texture, sx, sy).ToBytes();
                // Four bytes a pixel, row by row, starting with the row at `area.y`.
                pixels.rgba.insert(pixels.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
            }
        }
        return pixels;
    } catch (const std::exception& failure) {
        Log::Warning("[Редактор карт] Картинка не взята: {}", failure.what());
        return std::nullopt;
    }
}

}  // namespace cinder
