/*
 * Switches the render pipeline to point sampling while a winter scene is loaded. Scene events lead
 * to Refresh, which either takes over the pipeline, saving its upscale filter and subscribing to
 * its camera events, or hands everything back through Restore. While active, each camera below
 * full scale gets a pass that switches its colour texture to point sampling, and the end of that
 * camera's drawing switches it back. All of it shares one Sampling service, whose `target` doubles
 * as the on switch.
 */
#include "client/player/view/camera/december_scene_pixel_sampling.h"

#include <algorithm>

#include "base/signal.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"

namespace cinder::DecemberScenePixelSampling {
namespace {

struct Sampling {
    /// The pipeline being changed; null while inactive.
    RenderPipeline* target = nullptr;
    // Meaningful only while `target` is set.
    TextureFilter previousFilter = TextureFilter::Bilinear;
    Subscription loaded;
    Subscription unloaded;
    Subscription quitting;
    Subscription beforeCamera;
    Subscription afterCamera;
    FinalSampler finalSampler;
    /// The camera's picture switched to point sampling in this frame, and what it had.
    Asset<Texture> sampledTexture;
    // Belongs to `sampledTexture` and is written back only while that is set.
    TextureFilter originalSampler = TextureFilter::Bilinear;
};

Sampling& State() {
    return Service<Sampling>();
}

bool IsWinter(std::string_view name) {
    return std::ranges::find(kWinterScenes, name) != std::end(kWinterScenes);
}

}  // namespace

void Initialize() {
    Restore();
    Sampling& state = State();
    // Cancelled before subscribing anew, so a repeated call does not leave two handlers on one
    // event.
    for (Subscription* subscription : {&state.loaded, &state.unloaded, &state.quitting}) subscription->Cancel();
    state.loaded = Scenes::OnLoaded().Subscribe([] { Loaded(); });
    state.unloaded = Scenes::OnUnloaded().Subscribe([] { Unloaded(); });
    state.quitting = App().OnQuit.Subscribe([] { Restore(); });
    // Catches a winter scene that was loaded before the subscriptions existed.
    Refresh();
}

void Loaded() {
    Refresh();
}

void Unloaded() {
    Refresh();
}

void Refresh() {
    for (const Ref<Scene>& scene : Scenes::All()) {
        if (!scene || !scene->IsLoaded() || !IsWinter(scene->Name())) continue;
        RenderPipeline& pipeline = Service<RenderPipeline>();
        Sampling& state = State();
        // Already on for this pipeline, as when the second winter scene loads beside the first.
        if (state.target == &pipeline) return;
        // A different pipeline is in use: the old one gets its filter back before the saved value
        // and the subscriptions are overwritten.
        Restore();
        state.target = &pipeline;
        state.beforeCamera = pipeline.BeforeCamera.Subscribe([](Camera& camera) { PrepareCamera(camera); });
        state.afterCamera = pipeline.AfterCamera.Subscribe([](Camera& camera) { FinishCamera(camera); });
        // Read before the switch to Point, or Restore would have nothing but Point to give back.
        state.previousFilter = pipeline.UpscaleFilter();
        pipeline.SetUpscaleFilter(TextureFilter::Point);
        return;
    }
    Restore();
}

void Restore() {
    Sampling& state = State();
    if (!state.target) return;
    state.beforeCamera.Cancel();
    state.afterCamera.Cancel();
    RestoreTexture();
    state.target->SetUpscaleFilter(state.previousFilter);
    // Cleared last, since the filter is handed back through it.
    state.target = nullptr;
}

bool IsActive() {
    return State().target != nullptr;
}

void PrepareCamera(Camera&) {
    Sampling& state = State();
    // At a scale of 0.75 the pass is queued; at 1 there is no stretching to sharpen.
    if (state.target && state.target->RenderScale() < 1) state.target->EnqueuePass(state.finalSampler);
}

void FinalSampler::Record(Camera&, const Asset<Texture>& color) {
    if (!color || color->Filter() == TextureFilter::Point) return;
    // Only one texture is remembered, so an earlier one gets its filter back before its record is
    // replaced.
    RestoreTexture();
    Sampling& state = State();
    state.sampledTexture = color;
    state.originalSampler = color->Filter();
    color->SetFilter(TextureFilter::Point);
}

void FinishCamera(Camera&) {
    RestoreTexture();
}

void RestoreTexture() {
    Sampling& state = State();
    if (state.sampledTexture) state.sampledTexture->SetFilter(state.originalSampler);
    // Forgotten once restored, so a further call does not overwrite a filter set since.
    state.sampledTexture = nullptr;
}

}  // namespace cinder::DecemberScenePixelSampling
