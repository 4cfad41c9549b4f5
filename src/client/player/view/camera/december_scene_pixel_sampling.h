#pragma once

#include <string_view>

namespace cinder {

class Camera;

/// In the two winter locations the world is drawn at a lower resolution and stretched with point sampling, so that
/// its pixels stay sharp whatever the render scale; every change is undone when they unload or the game quits.
namespace DecemberScenePixelSampling {

inline constexpr std::string_view kWinterScenes[] = {"Christmas SafeZone", "Christmas Wilds"};

/// Once before the first scene; a second call changes nothing.
void Initialize();
/// Switches on while a winter scene is loaded, and off otherwise.
void Refresh();
/// What a scene's loading and unloading call.
void Loaded();
void Unloaded();
void Restore();
bool IsActive();

/// Around each camera's drawing while active.
void PrepareCamera(Camera& camera);
void FinishCamera(Camera& camera);
void RestoreTexture();

}  // namespace DecemberScenePixelSampling
}  // namespace cinder
