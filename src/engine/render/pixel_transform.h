#pragma once

#include "base/math.h"
#include "base/rect.h"

namespace cinder {

class Object;
struct View;

/// Where a flat local space lies on the pixels of a target, for things that are drawn sharp by meeting the pixel grid.
struct PixelTransform {
    Vec2 right{1, 0};
    Vec2 up{0, 1};
    Vec2 origin{0, 0};

    static PixelTransform Of(const Mat4& toWorld, const View& view);
    /// That of a child of the object whose space this is.
    PixelTransform OfChild(const Object& child) const;

    Vec2 ToPixel(Vec2 point) const { return origin + right * point.x + up * point.y; }
    Rect BoxAround(const Rect& area) const;
    /// Pixels to a unit, along the axis that is magnified more.
    float Scale() const;
    /// Not turned, though perhaps mirrored.
    bool IsUpright() const { return right.y == 0 && up.x == 0; }

    /// This and the next leave a transform that is not upright as it is.
    PixelTransform WithOriginOnPixel() const;
    /// Moved and stretched so that `area` covers whole pixels, and at least one.
    PixelTransform WithEdgesOnPixels(const Rect& area) const;

    /// For a painter whose view is in pixels.
    Mat4 Matrix() const;
};

}  // namespace cinder
