#pragma once

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Scene;
class SpriteRenderer;

/// The map's camera: it looks at the current location's map picture from above, keeps to the picture's bounds, and
/// frames the HUD minimap's camera over the player. It sits on the player registry's map camera object.
class CameraMovment final : public Component {
public:
    static constexpr std::string_view LogPrefix = "[CameraMovment]";

    static void Describe(TypeBuilder<CameraMovment>& type);
    static inline Ref<CameraMovment> Instatnce;

    Ref<Camera> cameraMap;
    Ref<SpriteRenderer> mapRenderer;
    float mapMinX = 0;
    float mapMaxX = 0;
    float mapMinY = 0;
    float mapMaxY = 0;
    bool hasMapBounds = false;

    /// The location has a plan picture that covers its bounds exactly. The game's locations have none: their map
    /// picture is the scene's own.
    bool HasTacticalPlan() const { return false; }

    /// Binds the camera to the map picture of the local player's scene, else of the active one.
    void StartNewScen();
    /// Gives the minimap's camera its size and puts it over the player, at this camera's depth and turn.
    void FrameMiniMap(Camera& mini, Vec3 player, float radius) const;
    /// The first active object named "Карта" with a sprite, depth first among the scene's roots.
    static SpriteRenderer* FindMapObjectInScene(Scene& scene);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;
};

}  // namespace cinder
