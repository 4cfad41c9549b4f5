#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/render/light_pass.h"
#include "engine/render/painter.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"

namespace cinder {

class Camera;
class Renderer;

/// Work added to one camera's drawing in one frame: done once the camera has drawn, before `AfterCamera` and before
/// its picture is stretched over the screen.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual std::string_view Name() const = 0;
    /// `color` is the picture that the camera drew into; none when it drew straight to the screen.
    virtual void Record(Camera& camera, const Asset<Texture>& color) = 0;
};

/// The service that draws a frame: the cameras in depth order, then the overlays at full resolution.
/// Without a visible window it draws only when asked to.
class RenderPipeline {
public:
    RenderPipeline();

    /// Around each camera's drawing; the first may still change what the camera sees.
    Signal<Camera&> BeforeCamera;
    Signal<Camera&> AfterCamera;
    /// For what lies over all cameras. Positions are in pixels of the screen, y up. It is raised before the cameras
    /// draw, so a handler must not rely on what they drew.
    Signal<Painter&> DrawOverlays;
    /// Tells, from a handler of `DrawOverlays`, of an area of the screen in its pixels, y up, that the overlays of this
    /// frame cover with opaque pixels, as a window does: the cameras leave out what they would draw there. Of several,
    /// the largest counts.
    void CoverScreen(const PixelBox& area);

    /// The share of the screen's resolution at which the cameras draw to it.
    float RenderScale() const { return _renderScale; }
    void SetRenderScale(float scale);
    /// How their picture is stretched over the screen at a scale below 1.
    TextureFilter UpscaleFilter() const { return _upscaleFilter; }
    void SetUpscaleFilter(TextureFilter filter) { _upscaleFilter = filter; }
    /// Adds `pass` to the drawing of the camera that `BeforeCamera` was raised for, in this frame alone.
    void EnqueuePass(RenderPass& pass) { _passes.push_back(&pass); }

    /// The last step of every frame: draws to the window if there is one to be seen. The frame is handed to the device
    /// and shown once the next frame has been painted, just before that one first draws into the window, so that the
    /// game makes the next frame while the device still draws this one, as with a swap that does not wait for it.
    void EndFrame();
    /// Draws the screen as it is now into `target`, which has the screen's size.
    void DrawScreen(const Texture& target);
    /// Has `show` put the screen's last frame on view just before the next frame first draws into its screen: the
    /// frame waits to be shown until then. A frame drawn by `EndFrame` is shown by the window's swap.
    void ShowLater(std::function<void()> show) { _show = std::move(show); }
    /// Puts the frame that waits to be shown on view now, if one does.
    void ShowDrawnFrame();
    /// Draws the screen as it is now and reads it back. Like all drawing, throws `DisplayError` without OpenGL.
    Bitmap Capture();
    /// Draws one camera, enabled or not, into its target texture now.
    void Render(Camera& camera);
    /// The pixels of a target texture.
    Bitmap ReadBack(const Texture& target);

private:
    // In these a null target is the window.
    void DrawFrame(const Texture* screen, Vec2i size);
    void DrawTextureCamera(Camera& camera);
    /// Leaving out what the overlays hide of them. `color` is the texture of `target`, none for the screen.
    void DrawScreenCameras(const Texture* target, Vec2i size, const PixelBox& hidden, const Asset<Texture>& color);
    /// With `clear`, the target is cleared to it first, once the camera's painting is done.
    void DrawCamera(Camera& camera, const Texture* target, Vec2i size, const PixelBox& hidden,
                    const Asset<Texture>& color, std::optional<Color> clear);
    void BeginCamera(Camera& camera);
    /// The passes enqueued for the camera, and then `AfterCamera`.
    void EndCamera(Camera& camera, const Asset<Texture>& color);
    /// What the overlays cover of a picture of `size` that is stretched over a screen of `screen`.
    PixelBox HiddenOn(Vec2i size, Vec2i screen) const;
    /// What the camera sees, into `_painter`.
    View PaintCamera(Camera& camera, Vec2i size);
    void Stretch(const Texture& picture, const Texture* screen, Vec2i size);
    /// Shows the frame that waits for it before the frame being drawn first draws into `target`, if that is its screen.
    void BeforeDrawingInto(const Texture* target);

    float _renderScale = 1;
    TextureFilter _upscaleFilter = TextureFilter::Bilinear;

    Painter _painter;
    Painter _overlayPainter;
    /// What a camera draws, in order.
    std::vector<Renderer*> _order;
    /// Those of the camera being drawn.
    std::vector<RenderPass*> _passes;
    LightPass _lights;
    /// The cameras of the next frame that is drawn, by depth.
    std::vector<Ref<Camera>> _dueCameras;
    Asset<Material> _copyMaterial;
    Asset<Texture> _scaledScreen;
    Asset<Texture> _capture;
    /// What the overlays of the frame being drawn cover; empty for nothing.
    PixelBox _covered;
    /// The screen of the frame being drawn, null for the window.
    const Texture* _screen = nullptr;
    /// What shows the screen's last frame, while that waits to be shown.
    std::function<void()> _show;
};

}  // namespace cinder
