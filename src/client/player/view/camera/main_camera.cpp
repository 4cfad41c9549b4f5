/*
 * Moves the world's camera once a frame, in the late step, and scales the rain to the view.
 * CameraMovement picks a goal from the player's position and either the aim point or the attack
 * stick, then SnapTo or GlideTo carries the camera there, sharing `cameraVelocity` between frames.
 * OnCreate publishes the instance and reads the saved smoothing time. Nothing moves until a target
 * is set and the attack button handler exists.
 */
#include "client/player/view/camera/main_camera.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/world/seasonal/new_year_blizzard.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// With `speedCamera` at 5 the camera is capped at 500 units a second.
constexpr float kSpeedCapFactor = 100;

}  // namespace

void MainCamera::Describe(TypeBuilder<MainCamera>& type) {
    type.Field("mainCamera", &MainCamera::mainCamera);
    type.Field("speedCamera", &MainCamera::speedCamera);
    type.Field("minCamSize", &MainCamera::minCamSize);
    type.Field("maxCamSize", &MainCamera::maxCamSize);
    type.Field("maxOffset", &MainCamera::maxOffset);
    type.Field("followAimPoint", &MainCamera::followAimPoint);
    type.Field("aimPointFollow", &MainCamera::aimPointFollow);
    type.Field("aimSmoothSpeed", &MainCamera::aimSmoothSpeed);
    type.Field("keepPlayerVisible", &MainCamera::keepPlayerVisible);
    type.Field("playerScreenMargin", &MainCamera::playerScreenMargin);
    type.Field("maxAimOffset", &MainCamera::maxAimOffset);
    type.Field("Rain", &MainCamera::Rain);
    type.Field("ignoredScenes", &MainCamera::ignoredScenes);
}

float MainCamera::SavedSmoothSetting() {
    return Clamp01(Service<Preferences>().GetFloat(SMOOTH_KEY, DefaultSmoothSetting));
}

float MainCamera::SmoothTimeFromSetting(float value) {
    if (value < 0) return SmoothTimeMin;
    if (value > 1) return SmoothTimeMax;
    return SmoothTimeMin + value * (SmoothTimeMax - SmoothTimeMin);
}

void MainCamera::OnCreate() {
    Instatnce = *this;
    smoothSpeed = SmoothTimeFromSetting(SavedSmoothSetting());
}

void MainCamera::StartInisialization() {
    mainCamera = Owner().Get<Camera>();
    initialOffset = {0, 0, CameraZ};
    if (mainCamera) Owner().SetPosition(Vec3(0, 0, CameraZ));
}

void MainCamera::SetFollowTarget(Object* target, bool snapToTarget) {
    // A null target stops the following and leaves the camera where it stands. Without the snap
    // the camera glides over from its present place.
    player = target;
    if (!snapToTarget || !mainCamera || !target) return;
    SnapTo(target->Position2D());
}

void MainCamera::Zoom(float increment) {
    if (!mainCamera) return;
    // A positive increment zooms in: 200 takes a size of 10 to 8. `minCamSize` must not exceed
    // `maxCamSize`, or std::clamp is undefined.
    mainCamera->SetSize(std::clamp(mainCamera->Size() - 0.01f * increment, minCamSize, maxCamSize));
}

void MainCamera::RainController(bool active) {
    // Stored before the checks, so `rainBool` may be true while the rain is missing or hidden by
    // the scene.
    rainBool = active;
    if (!Rain) {
        Log::Warning("RainControllerOwner: ссылка на Rain не установлена.");
        return;
    }
    const std::string& scene = Scenes::Active().Name();
    const bool dry =
        NewYearBlizzard::IsWinterScene(scene) || std::ranges::find(ignoredScenes, scene) != ignoredScenes.end();
    Rain->SetActive(active && !dry);
}

Vec3 MainCamera::RainScale() const {
    // A view of size 9 gives 9 / 6 = 1.5; without a camera the rain keeps scale 1.
    const float scale = mainCamera ? mainCamera->Size() / RainViewSize : 1;
    return {scale, scale, 1};
}

void MainCamera::FitRain() {
    if (Rain && Rain->LocalScale() != RainScale()) Rain->SetLocalScale(RainScale());
}

void MainCamera::SnapTo(Vec2 point) {
    Owner().SetPosition(Vec3(point, CameraZ));
    // Otherwise the next glide would set off with the speed left from before the jump.
    cameraVelocity = Vec3(0);
}

void MainCamera::GlideTo(Vec2 point, float smoothTime) {
    const float cap = speedCamera > 0 ? kSpeedCapFactor * speedCamera : kInfinity;
    // SmoothDamp updates `cameraVelocity` in place. The floor on the smoothing time keeps a zero
    // or negative setting from reaching it.
    const Vec3 next = SmoothDamp(Owner().Position(), Vec3(point, CameraZ), cameraVelocity,
                                 std::max(SmoothTimeMin, smoothTime), Time::Delta(), cap);
    Owner().SetPosition(next);
}

void MainCamera::CameraMovement() {
    // Looked up here as well, so following works even if StartInisialization has not found the
    // camera.
    if (!mainCamera) mainCamera = Owner().Get<Camera>();
    if (!mainCamera || !player || !AttackButtonHandler::Instance) return;
    const AttackButtonHandler& attack = *AttackButtonHandler::Instance;
    const Vec2 position = player->Position2D();
    const Vec2 offset(initialOffset);
    // An aim point takes precedence over the stick and has its own smoothing time.
    if (followAimPoint && attack.AimPoint()) {
        const Vec2 goal = position + offset + GetAimOffset(position, *attack.AimPoint());
        if (aimSmoothSpeed <= 0) return SnapTo(goal);
        return GlideTo(goal, aimSmoothSpeed);
    }
    // The stick reads zero while it is hidden, so the lead is then the offset alone.
    const Vec2 stick = attack.StickDeflection();
    // A stick at (0.5, 0) with `maxOffset` 20 leads by 10 units to the right, on top of
    // `initialOffset`.
    const Vec2 goal = stick == Vec2(0) ? position : position + offset + stick * maxOffset;
    GlideTo(goal, smoothSpeed);
}

// Takes a share of the way to the aim point, then limits it by the view, then by `maxAimOffset`.
// For an aim 20 units to the right with a share of 0.75 the lead is 15; a view of size 5 and
// aspect 2 reaches 10 that way, and a margin of 0.75 cuts the lead to 7.5.
Vec2 MainCamera::GetAimOffset(Vec2 playerPosition, Vec2 aimPoint) const {
    constexpr float kShortest = 0.00001f;
    const auto limitTo = [](Vec2 vector, float length) {
        const float current = Length(vector);
        if (current <= length) return vector;
        // Shortens the vector but keeps its direction; one too short to divide by becomes zero.
        return current <= kShortest ? Vec2(0) : vector * (length / current);
    };
    Vec2 offset = (aimPoint - playerPosition) * Clamp01(aimPointFollow);
    if (keepPlayerVisible) {
        const float limit = GetViewportExtent(offset) * Clamp01(playerScreenMargin);
        // An extent of 0 means that there is no usable view, so the limit is skipped and the lead
        // is not forced to zero.
        if (limit > 0) offset = limitTo(offset, limit);
    }
    if (maxAimOffset > 0) offset = limitTo(offset, maxAimOffset);
    return offset;
}

float MainCamera::GetViewportExtent(Vec2 direction) const {
    if (!mainCamera) return 0;
    const float halfHeight = mainCamera->Size();
    const float halfWidth = halfHeight * mainCamera->Aspect();
    // Written as negations so that NaN is refused too.
    if (!(halfHeight > 0) || !(halfWidth > 0)) return 0;
    constexpr float kNoDirection = 0.000001f;
    // Too short to normalise, so the half height stands in for a direction.
    if (LengthSquared(direction) < kNoDirection) return halfHeight;
    const Vec2 unit = Normalized(direction);
    // The radius of an ellipse along a unit vector. With halves of 10 and 5 it is 10 to the right,
    // 5 upwards and about 6.32 on the diagonal.
    return 1 / std::sqrt((unit.x / halfWidth) * (unit.x / halfWidth) + (unit.y / halfHeight) * (unit.y / halfHeight));
}

}  // namespace cinder
