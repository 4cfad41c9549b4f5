/*
 * Carries a flat local space onto target pixels as two axes and an origin: built from a world
 * matrix and a view, passed down to children, then snapped to whole pixels. Snapping returns a new
 * transform.
 */
#include "engine/render/pixel_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

/// Rounds up from a little below the half, where centred things often lie and rounding errors would make them flicker.
Vec2 NearestPixel(Vec2 point) {
    // 2.495 becomes 3.005 and so 3, while 2.48 stays at 2.
    return glm::floor(point + 0.51f);
}

}  // namespace

PixelTransform PixelTransform::Of(const Mat4& toWorld, const View& view) {
    return {view.StepToPixels(toWorld[0]), view.StepToPixels(toWorld[1]), view.ToPixel(toWorld[3])};
}

PixelTransform PixelTransform::OfChild(const Object& child) const {
    const Vec3 scale = child.LocalScale();
    PixelTransform inner{right * scale.x, up * scale.y, ToPixel(child.LocalPosition())};
    if (const Quat rotation = child.LocalRotation(); rotation != Quat()) {
        const Vec3 x = rotation * Vec3(scale.x, 0, 0);
        const Vec3 y = rotation * Vec3(0, scale.y, 0);
        // Depth is dropped: a child turned 60 degrees about y keeps half its width.
        inner.right = right * x.x + up * x.y;
        inner.up = right * y.x + up * y.y;
    }
    return inner;
}

Rect PixelTransform::BoxAround(const Rect& area) const {
    // Absolute values keep turned or mirrored axes from cancelling: right (0, 1), up (-1, 0) and a
    // 4 by 2 area give 2 by 4.
    return Rect::FromCenter(ToPixel(area.Center()), glm::abs(right) * area.width + glm::abs(up) * area.height);
}

float PixelTransform::Scale() const {
    return std::sqrt(std::max(LengthSquared(right), LengthSquared(up)));
}

PixelTransform PixelTransform::WithOriginOnPixel() const {
    return {right, up, IsUpright() ? NearestPixel(origin) : origin};
}

PixelTransform PixelTransform::WithEdgesOnPixels(const Rect& area) const {
    if (!IsUpright() || area.IsEmpty()) return *this;
    const Vec2 low = NearestPixel(ToPixel(area.Min()));
    const Vec2 pixels = glm::max(glm::abs(NearestPixel(ToPixel(area.Max())) - low), 1.0f);
    // Edges at 0.3 and 12.9 land on 0 and 13, so a width of 10 scales by 1.3; the sign keeps
    // mirroring.
    const Vec2 scale = glm::sign(Vec2(right.x, up.y)) * pixels / area.Size();
    return {{scale.x, 0}, {0, scale.y}, low - area.Min() * scale};
}

Mat4 PixelTransform::Matrix() const {
    return {Vec4(right, 0, 0), Vec4(up, 0, 0), Vec4(0, 0, 1, 0), Vec4(origin, 0, 1)};
}

}  // namespace cinder
