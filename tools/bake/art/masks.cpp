/*
 * Marks lines, polygons and ellipses in a mask, and roughens the edges of one that is done. Shapes
 * only add to what is marked, so several can be joined in one mask. Wide lines, ellipses and the
 * insides of polygons test each pixel of a bounding box, while thin lines step from pixel to pixel
 * and also draw the borders of polygons.
 */
#include "tools/bake/art/masks.h"

#include <algorithm>
#include <vector>

#include "tools/bake/art/value_noise.h"

namespace cinder::bake {
namespace {

/// Marks the pixels from `first` to `last` for which `inside(point)` holds.
void MarkWhere(Mask& mask, Vec2i first, Vec2i last, auto&& inside) {
    // Clipping the box first keeps a shape that lies far outside the mask cheap.
    for (int y = std::max(first.y, 0); y <= std::min(last.y, mask.Height() - 1); ++y) {
        for (int x = std::max(first.x, 0); x <= std::min(last.x, mask.Width() - 1); ++x) {
            if (inside(Vec2(x, y))) mask.Set(x, y, true);
        }
    }
}

void MarkThinSegment(Mask& mask, Vec2i from, Vec2i to) {
    // One step per pixel of the longer axis leaves no gaps. The minimum of 1 lets a segment of no
    // length mark its single pixel without dividing by zero.
    const int steps = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), 1});
    for (int step = 0; step <= steps; ++step) {
        const Vec2 point = Vec2(from) + Vec2((to - from) * step) / static_cast<float>(steps) + 0.5f;
        mask.Set(FloorToInt(point.x), FloorToInt(point.y), true);
    }
}

void MarkWideSegment(Mask& mask, Vec2i from, Vec2i to, int width) {
    // An even width has no middle pixel; the nudge gives it the one below or to the right.
    constexpr Vec2 kNudge(0.02f, 0.05f);
    const Vec2 along = from == to ? Vec2(1, 0) : Normalized(Vec2(to - from));
    const float length = Distance(Vec2(from), Vec2(to));
    // A level line of width 4 at y = 5 covers rows 4 to 7.
    MarkWhere(mask, glm::min(from, to) - width, glm::max(from, to) + width, [&](Vec2 point) {
        const Vec2 offset = point - Vec2(from) - kNudge;
        const float progress = Dot(offset, along);
        return progress > -0.5f && progress < length + 0.5f && std::abs(Cross(along, offset)) < width * 0.5f;
    });
}

bool InsideEllipse(Vec2 offset, Vec2 radii) {
    // Radii of zero or less hold nothing, so a ring thicker than its ellipse comes out filled.
    return radii.x > 0 && radii.y > 0 && LengthSquared(offset / radii) <= 1;
}

}  // namespace

void MarkLine(Mask& mask, std::span<const Vec2i> points, int width) {
    for (size_t index = 1; index < points.size(); ++index) {
        if (width <= 1) {
            MarkThinSegment(mask, points[index - 1], points[index]);
            continue;
        }
        MarkWideSegment(mask, points[index - 1], points[index], width);
        const Vec2i joint = points[index - 1];
        // Discs fill the notches at the bends, while both ends of the line stay flat. For width 4
        // the disc spans -1 to +2 round the joint, the same rows as the line.
        if (index > 1) MarkEllipse(mask, joint - (width - 1) / 2, joint + width / 2);
    }
}

void MarkPolygon(Mask& mask, std::span<const Vec2i> corners) {
    // Needs at least one corner. Starting from the last one closes the outline.
    Vec2i first = corners.front();
    Vec2i last = corners.front();
    Vec2i previous = corners.back();
    for (const Vec2i& corner : corners) {
        first = glm::min(first, corner);
        last = glm::max(last, corner);
        MarkThinSegment(mask, std::exchange(previous, corner), corner);
    }
    MarkWhere(mask, first, last, [&](Vec2 point) {
        bool inside = false;
        Vec2 from(corners.back());
        for (const Vec2i& corner : corners) {
            const Vec2 to(corner);
            // Edges that don't cross the point's row are skipped, level ones among them, so the
            // division below is never by zero. Each crossing to the right flips the result, so
            // areas covered twice stay empty.
            if ((from.y > point.y) != (to.y > point.y)) {
                inside ^= point.x < from.x + (point.y - from.y) / (to.y - from.y) * (to.x - from.x);
            }
            from = to;
        }
        return inside;
    });
}

void MarkEllipse(Mask& mask, Vec2i corner, Vec2i opposite, int thickness) {
    const Vec2 centre = Vec2(corner + opposite) / 2.0f;
    // A little under half a pixel beyond the outer centres: small discs then lose their corners.
    const Vec2 radii = Vec2(glm::abs(opposite - corner)) / 2.0f + 0.4f;
    MarkWhere(mask, glm::min(corner, opposite), glm::max(corner, opposite), [&](Vec2 point) {
        const bool hollow = thickness > 0 && InsideEllipse(point - centre, radii - static_cast<float>(thickness));
        return !hollow && InsideEllipse(point - centre, radii);
    });
}

Mask Roughened(const Mask& mask, Vec2 depth, int seed) {
    const auto wobble = [](Vec2 point, int seed) {
        return SmoothNoise(point / 46.0f, seed) + SmoothNoise(point / 12.0f, seed + 1) * 0.6f +
               SmoothNoise(point / 2.4f, seed + 2) * 0.3f - 0.95f;
    };
    Mask rough(mask.Width(), mask.Height());
    rough.ForEach([&](int x, int y) {
        // Doubling y squeezes the noise to half its height on the screen.
        const Vec2 ground(x, y * 2);
        // Each pixel looks up a displaced source rather than being moved itself, so no holes open
        // up.
        const Vec2 from = Vec2(x, y) + depth * Vec2(wobble(ground, seed), wobble(ground, seed + 7));
        // Clamped, so that a shape which runs off the canvas keeps covering its edge.
        rough.Set(x, y,
                  mask(std::clamp(RoundToInt(from.x), 0, mask.Width() - 1),
                       std::clamp(RoundToInt(from.y), 0, mask.Height() - 1)));
    });
    return rough;
}

}  // namespace cinder::bake
