/*
 * Drives the follow camera in a bare scene and checks where it comes to rest, how far it leads
 * towards an aim or along an attack stick, and how settings, zoom and render quality are limited.
 * The fixture puts a Camera and a MainCamera on one object, and the tests set the latter's public
 * fields before running frames. Aim and stick reach it through an AttackButtonHandler.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "client/combat/attack/attack_button_handler.h"
#include "client/player/input/joystick.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

/// An attack stick held in one direction, as a finger would hold it.
class HeldStick final : public Joystick {
public:
    void Hold(Vec2 direction) { input = direction; }
};

class FollowCamera : public EngineTest {
protected:
    // The size is half the height of the view: 6 units up and down and, at an aspect of 2, 12 to
    // each side. The aim limits below rest on these numbers.
    FollowCamera() {
        Object& object = Object::Create("Camera");
        camera = &object.Add<Camera>();
        camera->SetSize(6);
        camera->SetAspect(2.0f);
        follow = &object.Add<MainCamera>();
        follow->StartInisialization();
    }

    Camera* camera = nullptr;
    MainCamera* follow = nullptr;
};

TEST_F(FollowCamera, SmoothingComesFromTheSetting) {
    // Halfway between the ends of the range, 0.01 and 0.4 s. Settings outside 0 to 1 are clamped:
    // -3 gives 0.01 and 7 gives 0.4.
    EXPECT_FLOAT_EQ(follow->smoothSpeed, 0.205f) << "without a stored setting";
    const struct {
        float value;
        float seconds;
    } cases[] = {{0, 0.01f}, {1, 0.4f}, {-3, 0.01f}, {7, 0.4f}};
    for (const auto& [value, seconds] : cases) EXPECT_FLOAT_EQ(MainCamera::SmoothTimeFromSetting(value), seconds);
    Service<Preferences>().SetFloat(MainCamera::SMOOTH_KEY, 4);
    EXPECT_FLOAT_EQ(MainCamera::SavedSmoothSetting(), 1);
}

TEST_F(FollowCamera, AimLeadIsLimitedToTheViewAndTheMaximum) {
    follow->keepPlayerVisible = false;
    // The lead is 0.75 of the way to the aim: 10 units give 7.5, cut to 5 once that is the
    // maximum.
    EXPECT_NEAR(Length(follow->GetAimOffset({0, 0}, {10, 0})), 7.5f, 1e-5);
    follow->maxAimOffset = 5;
    EXPECT_NEAR(Length(follow->GetAimOffset({0, 0}, {10, 0})), 5, 1e-5);

    // A maximum of 0 sets no cap, so only the view limits the lead: 0.75 x 40 would be 30, but
    // 0.75 x 12 = 9 sideways and 0.75 x 6 = 4.5 upwards.
    follow->maxAimOffset = 0;
    follow->keepPlayerVisible = true;  // The view is 12 by 6 units about its middle.
    EXPECT_NEAR(follow->GetAimOffset({0, 0}, {40, 0}).x, 9, 1e-4);
    EXPECT_NEAR(follow->GetAimOffset({0, 0}, {0, 40}).y, 4.5f, 1e-4);
    EXPECT_FLOAT_EQ(follow->GetViewportExtent({0, 0}), 6);
}

TEST_F(FollowCamera, SnapsToAnAimWithoutSmoothing) {
    Object& player = Object::Create("Игрок");
    player.SetPosition(Vec2(3, 2));
    auto& attack = Object::Create("Attack").Add<AttackButtonHandler>();
    attack.SetEnabled(false);  // Held still: with no local player its own step would drop the aim.
    attack.SetAimPoint(Vec2(7, 2));
    // Zero applies the whole lead in one frame: 3 + 0.75 x (7 - 3) = 6.
    follow->aimSmoothSpeed = 0;
    follow->SetFollowTarget(&player, true);
    RunFrames(1);
    EXPECT_NEAR(follow->Owner().Position().x, 6, 1e-4);
    EXPECT_FLOAT_EQ(follow->Owner().Position().z, MainCamera::CameraZ);
}

TEST_F(FollowCamera, FollowsAWalkingTarget) {
    Object& player = Object::Create("Игрок");
    Object::Create("Attack").Add<AttackButtonHandler>();
    follow->SetFollowTarget(&player, true);
    // Moved only after the camera has its target, so that there are 4 units left to glide.
    player.SetPosition(Vec2(4, 0));
    RunFrames(2);
    const float early = follow->Owner().Position().x;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 4) << "it glides";
    RunFor(2s);
    EXPECT_NEAR(follow->Owner().Position().x, 4, 0.01f);
}

TEST_F(FollowCamera, LeadsAlongTheAttackStickOnlyWhileItsObjectShows) {
    Object& player = Object::Create("Игрок");
    auto& attack = Object::Create("Attack").Add<AttackButtonHandler>();
    attack.SetEnabled(false);  // Held still: with no local player its own step would drop the stick.
    Object& stickObject = Object::Create("Stick");
    auto& stick = stickObject.Add<HeldStick>();
    stick.SetEnabled(false);  // Outside a canvas; its direction stays as held.
    stick.Hold({1, 0});
    attack.joystickAttack = stick;
    // A lead needs stickJostick to be set and its object to be active; the stick stays held to the
    // right throughout.
    const struct {
        bool named;
        bool shown;
        float lead;
    } cases[] = {{true, true, 20}, {true, false, 0}, {false, true, 0}};
    for (const auto& [named, shown, lead] : cases) {
        attack.stickJostick = named ? &stickObject : nullptr;
        stickObject.SetActive(shown);
        follow->SetFollowTarget(&player, true);
        RunFor(3s);
        EXPECT_NEAR(follow->Owner().Position().x, lead, 0.05f) << named << " " << shown;
    }
}

TEST_F(FollowCamera, ZoomStaysWithinItsLimits) {
    // A positive amount narrows the view and a negative one widens it.
    follow->Zoom(100);
    EXPECT_FLOAT_EQ(camera->Size(), 5);
    follow->Zoom(-10000);
    EXPECT_FLOAT_EQ(camera->Size(), 20);
}

TEST_F(FollowCamera, RainRemembersTheWishWhereItCannotFall) {
    follow->RainController(true);  // Without a rain object it only warns.
    Object& rain = Object::Create("Rain");
    follow->Rain = rain;
    follow->ignoredScenes = {Scenes::Active().Name()};
    follow->RainController(true);
    EXPECT_TRUE(follow->rainBool);
    EXPECT_FALSE(rain.IsActiveSelf());
    follow->ignoredScenes.clear();
    // The wish kept in rainBool is passed in again once the scene is no longer ignored; this call
    // switches the object on.
    follow->RainController(follow->rainBool);
    EXPECT_TRUE(rain.IsActiveSelf());
}

TEST_F(FollowCamera, RenderScaleAndEffectsFollowTheQuality) {
    const struct {
        bool mobile;
        int quality;
        float scale;
    } cases[] = {{false, 2, 1}, {false, 0, 0.6f}, {true, 2, 0.75f}, {true, 7, 0.75f}, {true, -1, 0.5f}};
    for (const auto& [mobile, quality, scale] : cases) {
        // Set before SetQuality, whose scale depends on it: quality 2 gives 1 on a desktop and
        // 0.75 on a mobile.
        Service<Platform>().isMobile = mobile;
        MobileRenderScale::SetQuality(quality);
        EXPECT_FLOAT_EQ(Service<RenderPipeline>().RenderScale(), scale) << mobile << " " << quality;
        EXPECT_EQ(Screen::QualityLevel(), std::clamp(quality, 0, Screen::kHighestQuality)) << quality;
    }
    Service<Preferences>().SetInt(MobileRenderScale::kQualityKey, 9);
    EXPECT_EQ(MobileRenderScale::SavedQuality(), 2);
}

}  // namespace
}  // namespace cinder
