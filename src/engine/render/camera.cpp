/*
 * Turns a camera's settings and the place of its object into mappings between the world, the
 * viewport and the pixels of its target. These mappings rest on the half extents, whose width
 * comes from the aspect and so, unless one was set, from the pixel size of the target or the
 * window. Enabling and disabling moves the camera in and out of the roster, which is where the
 * main camera is looked for, while rendering goes straight to the pipeline.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/roster.h"
#include "engine/render/window.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// The least half height: a size of 0 or below counts as this, so that the divisions by the half
// extents never meet a height of zero.
constexpr float kSmallestSize = 0.0001f;

LayerMask MaskOfNames(const std::vector<std::string>& names) {
    LayerMask mask = 0;
    for (const std::string& name : names) {
        const auto layer = Layers::Find(name);
        if (!layer) throw FieldError("there is no layer '" + name + "'");
        mask |= LayerMask{1} << *layer;
    }
    return mask;
}

/// How far `eye` lies from a whole number of pixels along `axis`.
float PixelRemainder(Vec3 eye, Vec3 axis) {
    // In double precision, since a float near 100,000 pixels moves in steps of about 0.008. The
    // result lies between -0.5 and 0.5: 25.3 pixels leave 0.3, and 12.7 leave -0.3.
    const double pixels = glm::dot(glm::dvec3(eye), glm::dvec3(axis));
    return static_cast<float>(pixels - std::round(pixels));
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("size", &Camera::Size, &Camera::SetSize);
    type.Field("depth", &Camera::Depth, &Camera::SetDepth);
    type.Field("clears", &Camera::Clears, &Camera::SetClears);
    type.Field("background", &Camera::Background, &Camera::SetBackground);
    type.Field("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask);

    // Two ways to author the mask by the names of layers. They read as empty, so a clone keeps the mask itself.
    const auto none = [](const Camera&) { return std::vector<std::string>(); };
    type.Field("onlyLayers", none, [](Camera& self, const std::vector<std::string>& names) {
        // An empty list must leave the mask alone, or a clone, which is handed the empty list read
        // above, would end up seeing no layer.
        if (!names.empty()) self.SetCullingMask(MaskOfNames(names));
    });
    type.Field("hiddenLayers", none, [](Camera& self, const std::vector<std::string>& names) {
        self.SetCullingMask(self.CullingMask() & ~MaskOfNames(names));
    });
}

Camera* Camera::Main() {
    const auto& cameras = Roster<Camera>::All();
    const auto found = std::ranges::find_if(cameras, [](Camera* camera) { return camera->Owner().Tag() == kMainTag; });
    return found == cameras.end() ? nullptr : *found;
}

float Camera::Aspect() const {
    const Vec2 pixels = PixelSize();
    // Divided as floats: 1920 by 1080 gives 1.78, where whole numbers would give 1.
    return _settings.aspect.value_or(pixels.x / pixels.y);
}

void Camera::SetTarget(Asset<Texture> target) {
    // Thrown before anything is stored, so that a refused texture leaves the former target in
    // place.
    if (target && !target->IsTarget()) throw std::invalid_argument("A camera cannot draw into " + target->Name());
    _settings.target = std::move(target);
}

Vec2i Camera::PixelSize() const {
    return Target() ? Target()->Size() : Service<Window>().Size();
}

void Camera::CopyFrom(const Camera& other) {
    _settings = other._settings;
    Owner().SetLayer(other.Owner().Layer());
    Owner().SetPosition(other.Owner().Position());
    Owner().SetRotation(other.Owner().Rotation());
}

void Camera::Render() {
    Service<RenderPipeline>().Render(*this);
}

Vec2 Camera::WorldToViewport(Vec2 point) const {
    // The conjugate undoes the rotation of the object, as it is the inverse of a unit quaternion.
    const Vec2 offset(glm::conjugate(Owner().Rotation()) * Vec3(point - Owner().Position2D(), 0));
    // From -1 to 1 across the view to 0 to 1: with half extents of 8 by 5, an offset of (4, 0)
    // lands at (0.75, 0.5).
    return offset / HalfExtents() * 0.5f + 0.5f;
}

Vec2 Camera::ViewportToWorld(Vec2 point) const {
    return Owner().Position2D() + Vec2(Owner().Rotation() * Vec3((point * 2.0f - 1.0f) * HalfExtents(), 0));
}

Rect Camera::VisibleArea() const {
    // Begins as a point at one corner and takes in the other three, since in a turned view a
    // different corner may lie outermost on each side.
    return Rect::FromCenter(ViewportToWorld({0, 0}), Vec2(0))
        .Including(ViewportToWorld({0, 1}))
        .Including(ViewportToWorld({1, 0}))
        .Including(ViewportToWorld({1, 1}));
}

View Camera::ViewFor(Vec2i size) const {
    const Vec2 pixelsPerUnit = Vec2(size) / (2.0f * HalfExtents());
    const Quat rotation = Owner().Rotation();
    View view{
        .size = size,
        .eye = Owner().Position(),
        .right = rotation * Vec3(pixelsPerUnit.x, 0, 0),
        .up = rotation * Vec3(0, pixelsPerUnit.y, 0),
    };
    // `right` and `up` are scaled to pixels, so the remainders are too. An eye 25.3 pixels right
    // of the origin is drawn 0.3 past the middle, which puts the origin exactly 25 pixels left of
    // it. The whole-number division keeps the middle on a pixel's corner for odd sizes as well.
    view.eyePixel = Vec2(size / 2) + Vec2(PixelRemainder(view.eye, view.right), PixelRemainder(view.eye, view.up));
    return view;
}

void Camera::OnEnable() {
    Roster<Camera>::Add(*this);
}

void Camera::OnDisable() {
    Roster<Camera>::Remove(*this);
}

Vec2 Camera::HalfExtents() const {
    const float height = std::max(Size(), kSmallestSize);
    return {height * Aspect(), height};
}

}  // namespace cinder
