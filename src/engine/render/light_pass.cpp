/*
 * Turns the lights that a camera sees into an ambient strength and, if point lights reach the
 * view, a small map. Draw restarts the painter, queues a quad for each such light through
 * AddPointLight, then clears the map to the ambient strength and draws the quads. Each call reuses
 * the painter and the map, and the result only borrows the map.
 */
#include "engine/render/light_pass.h"

#include <algorithm>
#include <array>
#include <string>

#include "embedded/point_light.glsl.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/light.h"
#include "engine/render/roster.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

/// Light changes slowly across the screen, so one size of map serves every camera.
constexpr Vec2i kMapSize{320, 180};
/// The light that a full channel of the map stands for.
constexpr float kMapRange = 2;
/// Keeps some fall-off, so that the edge of a light is never a step.
constexpr float kLargestInnerShare = 0.99f;

Vec3 StrengthOf(const Light& light) {
    return Vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
}

// A strength of 1 is stored as 0.5; 2 fills the channel.
Color InMap(Vec3 strength) {
    return {strength.r / kMapRange, strength.g / kMapRange, strength.b / kMapRange};
}

View Resized(View view, Vec2i size) {
    const Vec2 scale = Vec2(size) / Vec2(view.size);
    view.size = size;
    view.eyePixel *= scale;
    view.right *= scale.x;
    view.up *= scale.y;
    return view;
}

}  // namespace

LightPass::LightPass()
    : _material(std::make_shared<Material>("Point light",
                                           Shader::Create("Point light", std::string(embedded::point_light_glsl)))),
      _map(Texture::CreateTarget("Light map", kMapSize.x, kMapSize.y)) {}

gl::Lighting LightPass::Draw(gl::Device& device, const Camera& camera, const View& view) {
    _painter.Begin(Resized(view, kMapSize));
    const Rect visible = camera.VisibleArea();
    const Light* global = nullptr;
    for (const Light* light : Roster<Light>::All()) {
        if (light->blendStyle != 0 || !Layers::Contains(camera.CullingMask(), light->Owner().Layer())) continue;
        if (light->kind == LightKind::Global) {
            // The first matching global light wins; later ones add nothing.
            if (!global) global = light;
        } else if (visible.Expanded(light->outerRadius).Contains(light->Owner().Position2D())) {
            // The visible area was widened by the outer radius, so a light centred off screen can
            // still reach in.
            AddPointLight(*light);
        }
    }

    const Vec3 ambient = global ? StrengthOf(*global) : Vec3(1);
    if (_painter.List().batches.empty()) return {.ambient = ambient};
    device.Clear(_map.get(), InMap(ambient));
    device.Draw(_map.get(), _painter);
    // The map already holds the ambient light, so this returns the factor that undoes InMap: 0.5 *
    // 2 = 1.
    return {.ambient = Vec3(kMapRange), .map = _map.get()};
}

void LightPass::AddPointLight(const Light& light) {
    // Written as a negation so that NaN is rejected too; it also keeps the division by the radius
    // below valid.
    if (!(light.intensity > 0 && light.outerRadius > 0)) return;
    const Color32 color = InMap(StrengthOf(light)).ToBytes();
    const float innerShare = Clamp(light.innerRadius / light.outerRadius, 0, kLargestInnerShare);
    const auto corner = [&](Vec2 direction) {
        return Vertex{Vec3(direction * light.outerRadius, 0), color, direction, Vec2(innerShare, 0)};
    };
    const std::array corners{corner({-1, -1}), corner({-1, 1}), corner({1, 1}), corner({1, -1})};

    Mat4 toWorld(1);
    // Only the position is taken, so the owner's rotation and scale leave the radius unchanged.
    toWorld[3] = Vec4(light.Owner().Position(), 1);
    _painter.DrawQuads(corners, toWorld, {.material = _material.get()});
}

}  // namespace cinder
