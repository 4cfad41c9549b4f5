#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;

/// The camera of the world: it follows a target, leans towards the aim, and carries the rain.
class MainCamera final : public Component {
public:
    static constexpr std::string_view kTemplate = "Camera";
    static constexpr std::string_view SMOOTH_KEY = "settings_camSmooth";
    static constexpr float DefaultSmoothSetting = 0.5f;
    static constexpr float SmoothTimeMin = 0.01f;
    static constexpr float SmoothTimeMax = 0.4f;
    static constexpr float CameraZ = -10;
    /// The size of the view that the rain is drawn for; it grows and shrinks with the view, so that it fills any.
    static constexpr float RainViewSize = 6;

    /// The one that woke last.
    static inline Ref<MainCamera> Instatnce;

    static void Describe(TypeBuilder<MainCamera>& type);

    /// From 0 to 1.
    static float SavedSmoothSetting();
    /// In seconds.
    static float SmoothTimeFromSetting(float value);

    /// Puts the camera at the world's origin.
    void StartInisialization();
    void SetFollowTarget(Object* target, bool snapToTarget);
    /// 100 takes one unit off the size.
    void Zoom(float increment);
    /// Remembers the wish, and shows the rain unless this scene has none.
    void RainController(bool active);
    /// The scale that fits the rain, and any copy of it, to the present size of the view.
    Vec3 RainScale() const;

    /// The lead towards an aim point, kept within the view when asked to.
    Vec2 GetAimOffset(Vec2 playerPosition, Vec2 aimPoint) const;
    /// From the middle of the view to the ellipse inscribed in it, along `direction`.
    float GetViewportExtent(Vec2 direction) const;

    Ref<Camera> mainCamera;
    Ref<Object> player;  ///< What it follows.
    bool rainBool = false;
    float smoothSpeed = 0.2f;  ///< The smoothing time while following.

    float speedCamera = 5;  ///< In hundreds of units a second; 0 lifts the cap.
    float minCamSize = 5;
    float maxCamSize = 20;
    float maxOffset = 20;  ///< The lead at full deflection of the attack stick.
    bool followAimPoint = true;
    float aimPointFollow = 0.75f;  ///< The share of the way to the aim point.
    float aimSmoothSpeed = 0.08f;  ///< The smoothing time while aiming; 0 snaps.
    bool keepPlayerVisible = true;
    float playerScreenMargin = 0.75f;  ///< The share of the view's half extent that the lead may use.
    float maxAimOffset = 0;            ///< 0 for no limit.
    Vec3 initialOffset{0, 0, CameraZ};
    Vec3 cameraVelocity{0};  ///< The state of the smoothing.
    Ref<Object> Rain;
    std::vector<std::string> ignoredScenes;  ///< Where it never rains.

private:
    void OnCreate() override;
    void OnLateFrame() override {
        CameraMovement();
        FitRain();
    }
    /// Follows the target, after everything else of the frame has moved.
    void CameraMovement();
    void FitRain();

    void SnapTo(Vec2 point);
    void GlideTo(Vec2 point, float smoothTime);
};

}  // namespace cinder
