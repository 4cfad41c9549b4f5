#include "engine/render/render_pipeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/renderers/sprite_mask.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/roster.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/still_world.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr float kSmallestRenderScale = 0.1f;

gl::Device& Device() {
    return Service<Window>().Device();
}

void BeginDrawing() {
    Device().BeginFrame(static_cast<float>(Time::Now()));
}

Texture& TargetOfSize(Asset<Texture>& target, std::string_view name, Vec2i size) {
    if (!target || target->Size() != size) target = Texture::CreateTarget(std::string(name), size.x, size.y);
    return *target;
}

/// Keeps `cameras` in drawing order, in which the later of two equals comes last.
void Enlist(std::vector<Ref<Camera>>& cameras, Camera& camera) {
    if (std::ranges::any_of(cameras, [&](const Ref<Camera>& listed) { return listed == &camera; })) return;
    const auto depthOf = [](const Ref<Camera>& listed) { return listed->Depth(); };
    cameras.insert(std::ranges::upper_bound(cameras, camera.Depth(), {}, depthOf), &camera);
}

/// What the camera sees, the still world from its pictures where they can stand for it.
void PaintWorld(Painter& painter, Camera& camera, LayerMask layers, std::vector<Renderer*>& order) {
    for (const SpriteMask* mask : Roster<SpriteMask>::All()) {
        const Sprite* sprite = mask->GetSprite().get();
        if (!sprite || !Layers::Contains(layers, mask->Owner().Layer())) continue;
        painter.AddSpriteMask(sprite->Corners(), mask->Owner().WorldMatrix(), sprite->GetTexture().get());
    }
    auto& index = Service<RendererIndex>();
    const auto visible = index.FindVisible(painter.GetView().VisibleArea(Mat4(1)), layers);
    const auto sorted = Service<DrawOrder>().Sort(visible);
    auto& still = Service<StillWorld>();
    still.MarkStale(index.TakeStillChanges());
    // Drawing the still world's tiles finds and sorts what they hold.
    order.assign(sorted.begin(), sorted.end());
    const size_t drawn = still.Paint(painter, camera, order, layers);
    // The renderers of a crowd lie all over memory: each is fetched some places before it is drawn, and then what its
    // drawing first reads of its own.
    constexpr size_t kRenderersAhead = 8;
    constexpr size_t kDrawingAhead = 4;
    for (size_t place = drawn; place < order.size(); ++place) {
        if (place + kRenderersAhead < order.size()) __builtin_prefetch(order[place + kRenderersAhead]);
        if (place + kDrawingAhead < order.size()) order[place + kDrawingAhead]->FetchDrawingAhead();
        Log::Guard("drawing", [&] { still.DrawBeyondTiles(painter, camera, order, place); });
    }
    painter.SetDepth(Depth::Ignored);
}

}  // namespace

RenderPipeline::RenderPipeline()
    : _copyMaterial(std::make_shared<Material>("Copy", Shader::Create("Copy", "#pragma blend opaque"))) {}

void RenderPipeline::SetRenderScale(float scale) {
    _renderScale = scale > kSmallestRenderScale ? std::min(scale, 1.0f) : kSmallestRenderScale;
}

void RenderPipeline::EndFrame() {
    auto& window = Service<Window>();
    if (window.IsVisible()) {
        DrawFrame(nullptr, window.Size());
        // Handed over whole, and shown once the next frame is painted: a software renderer finishes the picture at
        // the swap, so the main thread makes that frame while the device draws this one, rather than waiting for it.
        Device().Flush();
        ShowLater([] { Service<Window>().Present(); });
        return;
    }
    // A camera that is enabled only now and then must still have filled its texture when a picture is asked for.
    std::erase(_dueCameras, nullptr);
    for (Camera* camera : Roster<Camera>::All()) {
        if (camera->Target()) Enlist(_dueCameras, *camera);
    }
}

void RenderPipeline::DrawScreen(const Texture& target) {
    DrawFrame(&target, target.Size());
}

void RenderPipeline::ShowDrawnFrame() {
    if (_show) std::exchange(_show, {})();
}

void RenderPipeline::BeforeDrawingInto(const Texture* target) {
    if (target == _screen) ShowDrawnFrame();
}

Bitmap RenderPipeline::Capture() {
    const Texture& target = TargetOfSize(_capture, "Capture", Service<Window>().Size());
    DrawScreen(target);
    return ReadBack(target);
}

void RenderPipeline::Render(Camera& camera) {
    if (!camera.Target()) throw std::logic_error("The camera " + camera.Owner().Name() + " has no target texture");
    BeginDrawing();
    DrawTextureCamera(camera);
}

Bitmap RenderPipeline::ReadBack(const Texture& target) {
    return target.IsTarget() ? Device().Read(target) : target.ToBitmap();
}

void RenderPipeline::CoverScreen(const PixelBox& area) {
    const auto extent = [](const PixelBox& box) {
        return box.Empty() ? 0 : static_cast<int64_t>(box.right - box.left) * (box.top - box.bottom);
    };
    if (extent(area) > extent(_covered)) _covered = area;
}

void RenderPipeline::DrawFrame(const Texture* screen, Vec2i size) {
    // Painted first, because it needs no device: the first frame's device may still be busy with shaders elsewhere.
    _covered = {};
    _screen = screen;
    _overlayPainter.Begin({.size = size});
    Log::Guard("drawing overlays", [&] { DrawOverlays.Raise(_overlayPainter); });

    BeginDrawing();
    std::erase(_dueCameras, nullptr);
    for (Camera* camera : Roster<Camera>::All()) Enlist(_dueCameras, *camera);
    for (const Ref<Camera>& camera : _dueCameras) {
        if (camera && camera->Target()) DrawTextureCamera(*camera);
    }

    if (_renderScale < 1) {
        const Vec2i scaled = glm::max(Vec2i(Vec2(size) * _renderScale + 0.5f), Vec2i(1));
        Texture& picture = TargetOfSize(_scaledScreen, "Scaled screen", scaled);
        DrawScreenCameras(&picture, scaled, HiddenOn(scaled, size), _scaledScreen);
        picture.SetFilter(_upscaleFilter);
        Stretch(picture, screen, size);
    } else {
        _scaledScreen.reset();
        DrawScreenCameras(screen, size, _covered, nullptr);
    }
    _dueCameras.clear();
    BeforeDrawingInto(screen);
    Device().Draw(screen, _overlayPainter);
}

void RenderPipeline::DrawTextureCamera(Camera& camera) {
    const Asset<Texture> target = camera.Target();  // A hook may take it from the camera.
    BeginCamera(camera);
    const View view = PaintCamera(camera, target->Size());
    // A picture that would come out the same stays as it is: a map that nothing moves on is not drawn again.
    Device().DrawUnlessUnchanged(*target, camera.Clears() ? std::optional(camera.Background()) : std::nullopt, _painter,
                                 _lights.Draw(Device(), camera, view));
    EndCamera(camera, target);
}

void RenderPipeline::DrawScreenCameras(const Texture* target, Vec2i size, const PixelBox& hidden,
                                       const Asset<Texture>& color) {
    bool cleared = false;
    for (const Ref<Camera>& camera : _dueCameras) {
        if (!camera || camera->Target() || !camera->IsActiveAndEnabled()) continue;
        const std::optional<Color> clear =
            camera->Clears() || !cleared ? std::optional(camera->Background().WithAlpha(1)) : std::nullopt;
        cleared = true;
        DrawCamera(*camera, target, size, hidden, color, clear);
    }
    if (!cleared) {
        BeforeDrawingInto(target);
        Device().Clear(target, colors::kBlack);
    }
}

PixelBox RenderPipeline::HiddenOn(Vec2i size, Vec2i screen) const {
    if (_covered.Empty()) return {};
    // A picture stretched over the screen mixes each pixel with those beside it: what one of them shows counts too.
    const Vec2 scale = Vec2(size) / Vec2(screen);
    return {static_cast<int>(std::ceil(static_cast<float>(_covered.left) * scale.x)) + 1,
            static_cast<int>(std::ceil(static_cast<float>(_covered.bottom) * scale.y)) + 1,
            static_cast<int>(std::floor(static_cast<float>(_covered.right) * scale.x)) - 1,
            static_cast<int>(std::floor(static_cast<float>(_covered.top) * scale.y)) - 1};
}

void RenderPipeline::DrawCamera(Camera& camera, const Texture* target, Vec2i size, const PixelBox& hidden,
                                const Asset<Texture>& color, std::optional<Color> clear) {
    BeginCamera(camera);
    const View view = PaintCamera(camera, size);
    const gl::Lighting lighting = _lights.Draw(Device(), camera, view);
    // Cleared only now, after what the painting drew into other pictures (the still world's tiles, the light map),
    // so that a software renderer fills the clear and the camera's drawing as one pass over the target.
    BeforeDrawingInto(target);
    if (clear) Device().Clear(target, *clear);
    Device().DrawAround(target, _painter, lighting, hidden);
    EndCamera(camera, color);
}

void RenderPipeline::BeginCamera(Camera& camera) {
    _passes.clear();
    Log::Guard("before a camera", [&] { BeforeCamera.Raise(camera); });
}

void RenderPipeline::EndCamera(Camera& camera, const Asset<Texture>& color) {
    for (RenderPass* pass : std::exchange(_passes, {})) {
        Log::Guard(pass->Name(), [&] { pass->Record(camera, color); });
    }
    Log::Guard("after a camera", [&] { AfterCamera.Raise(camera); });
}

View RenderPipeline::PaintCamera(Camera& camera, Vec2i size) {
    const View view = camera.ViewFor(size);
    _painter.Begin(view, &camera);
    PaintWorld(_painter, camera, camera.CullingMask(), _order);
    return view;
}

void RenderPipeline::Stretch(const Texture& picture, const Texture* screen, Vec2i size) {
    const auto corner = [&](Vec2 uv) { return Vertex{.position = Vec3(uv * Vec2(size), 0), .uv = uv}; };
    const std::array corners{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    _painter.Begin({.size = size});
    // Drawn as triangles, so that a point-sampled picture each texel of which covers whole pixels, as at half the
    // screen's resolution, reads its texels as they are rather than through the filter of pixel art: the same picture.
    _painter.Draw(corners, Sprite::kTriangles, Mat4(1), {.texture = &picture, .material = _copyMaterial.get()});
    // What the overlays cover they draw over with opaque pixels.
    BeforeDrawingInto(screen);
    Device().DrawAround(screen, _painter, {}, _covered);
}

}  // namespace cinder
