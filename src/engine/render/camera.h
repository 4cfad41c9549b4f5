#pragma once

#include <optional>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace cinder {

class Texture;
struct View;

/// An orthographic view of the world along z, drawn to the screen or into a texture. Nothing is clipped by z.
/// Screen points are pixels of its target and viewport points run from 0 to 1, both from the lower left corner.
class Camera final : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    static void Describe(TypeBuilder<Camera>& type);
    /// The first enabled camera whose object has the tag "MainCamera", or null.
    static Camera* Main();

    /// Half the height of the view, in units.
    float Size() const { return _settings.size; }
    void SetSize(float size) { _settings.size = size; }
    /// Width over height: that of its target unless one was set.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { _settings.aspect = aspect; }
    /// Cameras draw in ascending depth.
    float Depth() const { return _settings.depth; }
    void SetDepth(float depth) { _settings.depth = depth; }
    LayerMask CullingMask() const { return _settings.cullingMask; }
    void SetCullingMask(LayerMask mask) { _settings.cullingMask = mask; }

    /// A camera that does not clear draws over what the cameras before it left.
    bool Clears() const { return _settings.clears; }
    void SetClears(bool clears) { _settings.clears = clears; }
    Color Background() const { return _settings.background; }
    void SetBackground(Color color) { _settings.background = color; }

    /// From `Texture::CreateTarget`; null is the screen.
    const Asset<Texture>& Target() const { return _settings.target; }
    void SetTarget(Asset<Texture> target);
    Vec2i PixelSize() const;

    /// Takes over all settings, and the layer and the place of the object.
    void CopyFrom(const Camera& other);
    /// Draws into the target texture now, enabled or not.
    void Render();

    Vec2 WorldToViewport(Vec2 point) const;
    Vec2 ViewportToWorld(Vec2 point) const;
    Vec2 WorldToScreen(Vec2 point) const { return WorldToViewport(point) * Vec2(PixelSize()); }
    Vec2 ScreenToWorld(Vec2 point) const { return ViewportToWorld(point / Vec2(PixelSize())); }
    /// The upright box around the part of the world in view.
    Rect VisibleArea() const;

    /// For drawing at `size` pixels. The view is moved by less than a pixel to where the world's origin falls on a
    /// pixel's corner, so that whatever stands still is sampled in the same way wherever the camera goes.
    View ViewFor(Vec2i size) const;

private:
    struct Settings {
        float size = 5;
        std::optional<float> aspect;
        float depth = 0;
        LayerMask cullingMask = Layers::kAll;
        bool clears = true;
        Color background = colors::kBlack;
        Asset<Texture> target;
    };

    void OnEnable() override;
    void OnDisable() override;
    Vec2 HalfExtents() const;

    Settings _settings;
};

}  // namespace cinder
