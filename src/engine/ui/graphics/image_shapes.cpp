/*
 * Builds the geometry of sliced, tiled and partly filled images. For slicing, `CutAlong` works out
 * each axis alone, and `AddSlicedShape` crosses the three stretches of the columns with those of
 * the rows, adding a quad for each pair of pieces. Fills work in fractions of the rectangle, which
 * `PointOf` maps to positions and texture coordinates alike, so a fill uncovers the picture
 * instead of squeezing it.
 */
#include "engine/ui/graphics/image_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {
namespace {

/// Beyond this many repeats along an axis the tiles grow instead.
constexpr float kMostTiles = 128;

/// The four cuts through a sliced image along one axis, in units and in texture coordinates.
struct Cuts {
    // Stretch n runs from cut n to cut n + 1: 0 and 2 are the borders, 1 is the middle. `uv` holds
    // the texture coordinate at the same cut.
    std::array<float, 4> at;
    std::array<float, 4> uv;
    // Zero makes the middle one stretched piece.
    float tile;  // The length of one repeat of the middle.

    /// Calls `visit(from, length, uvFrom, uvLength)` for each piece of one of the three stretches.
    void ForEachPiece(size_t stretch, auto visit) const {
        const float length = at[stretch + 1] - at[stretch];
        if (length <= 0) return;
        // A middle of length 10 with a tile of 4 gives pieces of 4, 4 and 2, the last showing half
        // of the texture's stretch. With a length of 1280 and a tile of 1, the step grows to 10,
        // which keeps to 128 pieces.
        const float step = stretch == 1 && tile > 0 ? std::max(tile, length / kMostTiles) : length;
        for (int piece = 0, count = CeilToInt(length / step); piece < count; ++piece) {
            const float done = step * static_cast<float>(piece);
            const float size = std::min(step, length - done);
            visit(at[stretch] + done, size, uv[stretch], (uv[stretch + 1] - uv[stretch]) * size / step);
        }
    }
};

Cuts CutAlong(int axis, const Rect& area, const Sprite& sprite, const ImageSlicing& slicing) {
    const SpriteBorder& border = sprite.Border();
    const Vec2 texels = axis == 0 ? Vec2(border.left, border.right) : Vec2(border.bottom, border.top);
    const float spriteTexels = sprite.Area().Size()[axis];
    const Vec2 uvBorder = texels * (sprite.Uv().Size()[axis] / spriteTexels);

    // Rounding happens in pixels: 3 texels at 0.5 units each and 1.5 pixels to a unit make 2.25
    // pixels, rounded to 2, or 1.33 units.
    Vec2 units = glm::round(texels * slicing.unitsPerTexel * slicing.pixelsPerUnit) / slicing.pixelsPerUnit;
    const float length = area.Size()[axis];
    // Borders too long for the area shrink in proportion: 30 and 10 in a length of 20 become 15
    // and 5, leaving no middle.
    if (units.x + units.y > length) units *= length / (units.x + units.y);

    const float low = area.Min()[axis];
    const float high = area.Max()[axis];
    const float uvLow = sprite.Uv().Min()[axis];
    const float uvHigh = sprite.Uv().Max()[axis];
    return {.at = {low, low + units.x, high - units.y, high},
            .uv = {uvLow, uvLow + uvBorder.x, uvHigh - uvBorder.y, uvHigh},
            .tile = slicing.tiled ? (spriteTexels - texels.x - texels.y) * slicing.unitsPerTexel : 0};
}

Vec2 PointOf(const Rect& rect, Vec2 fraction) {
    return rect.Min() + rect.Size() * fraction;
}

void AddBar(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color, const ImageFill& fill) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    Vec2 low(0);
    Vec2 high(1);
    // From the right, an amount of 0.25 covers 0.75 to 1. An origin that lies across the bar takes
    // the other branch, so the bar starts at the left or the bottom.
    if (fill.origin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top)) {
        low[axis] = 1 - fill.amount;
    } else {
        high[axis] = fill.amount;
    }
    mesh.AddQuad(Rect::FromMinMax(PointOf(area, low), PointOf(area, high)), color,
                 Rect::FromMinMax(PointOf(uv, low), PointOf(uv, high)));
}

/// A fan from the centre, with a spoke every eighth of a turn so that it passes through the corners.
void AddSector(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color, const ImageFill& fill) {
    constexpr float kEighth = 45;
    // Depends on the order of `FillOrigin`, a quarter turn apart: Left gives 180 degrees, Bottom
    // 270, Right 360 and Top 450, which is the same as 90.
    const float start = 180 + 90 * static_cast<float>(fill.origin);
    const auto addVertex = [&](Vec2 fraction) {
        return mesh.AddVertex(PointOf(area, fraction), color, PointOf(uv, fraction));
    };
    const auto addSpoke = [&](float turned) {
        const Vec2 direction = Rotated({1, 0}, start - turned);
        // Dividing by the larger component moves the point from a circle out to the edge of the
        // square: at 45 degrees both components are about 0.707, so the offset is 0.5 on each
        // axis, a corner.
        return addVertex(0.5f + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y))));
    };

    const float sweep = 360 * fill.amount;
    const uint32_t center = addVertex(Vec2(0.5f));
    addSpoke(0);
    // An amount of 0.3 sweeps 108 degrees, so three more spokes follow the first, at 45, 90 and
    // 108; the last is held to the sweep.
    for (int eighth = 1, count = CeilToInt(sweep / kEighth); eighth <= count; ++eighth) {
        const uint32_t spoke = addSpoke(std::min(kEighth * static_cast<float>(eighth), sweep));
        // The previous spoke is found by its index, so no other vertex may be added between
        // spokes.
        mesh.AddTriangle(center, spoke - 1, spoke);
    }
}

}  // namespace

void AddSlicedShape(UiMesh& mesh, const Rect& area, const Sprite& sprite, Color32 color, const ImageSlicing& slicing) {
    const Cuts columns = CutAlong(0, area, sprite, slicing);
    const Cuts rows = CutAlong(1, area, sprite, slicing);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !slicing.fillCenter) continue;
            // A tiled centre can reach 128 by 128 pieces, or 16384 quads.
            rows.ForEachPiece(row, [&](float y, float height, float v, float vHeight) {
                columns.ForEachPiece(column, [&](float x, float width, float u, float uWidth) {
                    mesh.AddQuad({x, y, width, height}, color, {u, v, uWidth, vHeight});
                });
            });
        }
    }
}

void AddFilledShape(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color, const ImageFill& fill) {
    // Written as a negation so that NaN stops here too.
    if (!(fill.amount > 0)) return;
    if (fill.method == FillMethod::Radial) {
        AddSector(mesh, area, uv, color, fill);
    } else {
        AddBar(mesh, area, uv, color, fill);
    }
}

}  // namespace cinder
