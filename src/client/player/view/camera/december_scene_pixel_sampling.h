#pragma once

#include <string_view>

#include "engine/render/render_pipeline.h"

namespace cinder {

class Camera;

/// In the two winter locations the world is drawn at a lower resolution and stretched with point sampling, so that
/// its pixels stay sharp whatever the render scale; every change is undone when they unload or the game quits.
namespace DecemberScenePixelSampling {

inline constexpr std::string_view kWinterScenes[] = {"Christmas SafeZone", "Christmas Wilds"};
inline constexpr std::string_view kPassName = "December pixel sampling";

/// Added to each camera's drawing below full scale: the picture that the camera drew into is sampled by its nearest
/// texels until the camera is done. One that drew straight to the screen is left alone.
class FinalSampler final : public RenderPass {
public:
    std::string_view Name() const override { return kPassName; }
    void Record(Camera& camera, const Asset<Texture>& color) override;
};

/// Once before the first scene; a second call changes nothing.
void Initialize();
/// Switches on while a winter scene is loaded, and off otherwise.
void Refresh();
/// What a scene's loading and unloading call.
void Loaded();
void Unloaded();
void Restore();
bool IsActive();

/// Around each camera's drawing while active: the first adds the pass, the second undoes what it changed.
void PrepareCamera(Camera& camera);
void FinishCamera(Camera& camera);
void RestoreTexture();

}  // namespace DecemberScenePixelSampling
}  // namespace cinder
