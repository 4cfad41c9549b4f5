/*
 * Checks how street lamps answer to the daylight: which scenes get a controller, how many lamps
 * are lit, which of them glow and what becomes of ground drawn without lights. The fixture builds
 * a scene of lamps with a camera and hands back what Install returns. The tests then pass the
 * camera and a daylight value to UpdateLighting and read the counts and halos that it leaves.
 */
#include <gmock/gmock.h>

#include "client/world/light/night_lamp_controller.h"
#include "client/world/light/night_light_level.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class NightLamps : public Play {
protected:
    /// A scene of that name with lamp posts at these places.
    NightLampController* Street(std::string name, const std::vector<Vec2>& lamps) {
        RunFrames();
        Scene& scene = Scenes::CreateEmpty(std::move(name));
        Scenes::SetActive(scene);
        const auto sprite = Sprite::Create(Texture::White());
        for (const Vec2& at : lamps) {
            Object& lamp = Object::Create("Фонарный столб");
            lamp.SetPosition(Vec3(at, 0));
            lamp.Add<SpriteRenderer>(sprite);
        }
        Object& eye = Object::Create("Camera");
        eye.SetTag(std::string(Camera::kMainTag));
        camera = eye.Add<Camera>();
        // With this size a lamp at x = 14 is out of view yet still lit, which the last test relies
        // on.
        camera->SetSize(5);
        // Install comes last, when the posts already stand in the scene; with no lamps it returns
        // null.
        return NightLampController::Install(scene);
    }

    Ref<Camera> camera;
};

TEST(NightLightLevel, FollowsTheDaylightBetweenItsBounds) {
    EXPECT_EQ(NightLightLevel::NightFactor(0.1f), 1);
    EXPECT_EQ(NightLightLevel::NightFactor(0.15f), 1);
    // 0.45 lies halfway between the bounds 0.15 and 0.75, so the factor is (0.75 - 0.45) / 0.6 =
    // 0.5, give or take float rounding.
    EXPECT_NEAR(NightLightLevel::NightFactor(0.45f), 0.5f, 1e-6);
    EXPECT_EQ(NightLightLevel::NightFactor(0.75f), 0);
    EXPECT_EQ(NightLightLevel::NightFactor(1), 0);
}

TEST(NightLampScenes, AreTheTownsTheCampsAndTheSafeZones) {
    for (const char* name :
         {"Online 2", "Online S", "Online 2 S", "Home", "ClanBase", "NewYear Wilds", "Pumpkin SafeZone"})
        EXPECT_TRUE(NightLampController::SupportsScene(name)) << name;
    // A matching beginning is not enough: "NewYear" is refused although "NewYear Wilds" is
    // supported.
    for (const char* name : {"Online", "Online 3", "NewYear", "Menu_Offline"})
        EXPECT_FALSE(NightLampController::SupportsScene(name)) << name;
}

TEST_F(NightLamps, AnUnsupportedOrLamplessSceneGetsNone) {
    // This scene has a lamp, so only its name can rule it out; the next has a supported name and
    // only lacks lamps.
    EXPECT_EQ(Street("Online 3", {{0, 0}}), nullptr);
    EXPECT_EQ(Street("Online 2", {}), nullptr);
}

TEST_F(NightLamps, AtNightTheNearestLampsGetTheLightsAndEveryBulbInViewGlows) {
    std::vector<Vec2> lamps;
    // Twenty lamps from x = -5 to x = 4.5, four more than the pool of 16 lights can serve.
    for (int index = 0; index < 20; ++index) lamps.push_back({index * 0.5f - 5, 0});
    NightLampController* lights = Street("Online 2", lamps);
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->Fixtures().size(), 20u);

    lights->UpdateLighting(camera.Get(), 0.1f);
    EXPECT_EQ(lights->PoolSize(), 16);
    EXPECT_EQ(lights->ActiveLights(), 16);

    // The quality level takes effect at the next UpdateLighting, which halves the lit lamps from
    // 16 to 8 here.
    Screen::SetQualityLevel(0);
    lights->UpdateLighting(camera.Get(), 0.1f);
    EXPECT_EQ(lights->ActiveLights(), 8);
    Screen::SetQualityLevel(Screen::kHighestQuality);

    // The far ends of the row lose out to the middle.
    const auto& fixtures = lights->Fixtures();
    // The first lamp, at x = -5, is the farthest from the middle: going without a light does not
    // cost it its glow.
    EXPECT_TRUE(fixtures.front().halo->IsEnabled());

    // 0.8 is above the upper bound of 0.75, so the night factor is 0 and both lights and halos go
    // off.
    lights->UpdateLighting(camera.Get(), 0.8f);
    EXPECT_EQ(lights->ActiveLights(), 0);
    EXPECT_FALSE(fixtures.front().halo->IsEnabled());
}

TEST_F(NightLamps, GroundDrawnWithoutLightsIsGivenThemOnlyWhereThereAreLamps) {
    const auto unlitGround = [] {
        auto& ground = Object::Create("Земля").Add<SpriteRenderer>(Sprite::Create(Texture::White()));
        ground.SetSortingOrder(-1000);
        ground.SetMaterial(Material::Unlit());
        return Ref<SpriteRenderer>(ground);
    };
    RunFrames();
    Scenes::SetActive(Scenes::CreateEmpty("Online 3"));
    const auto bare = unlitGround();
    EXPECT_EQ(NightLampController::Install(Scenes::Active()), nullptr);
    // A refused Install leaves the ground's material as it was.
    EXPECT_EQ(bare->GetMaterial(), Material::Unlit());

    Scenes::SetActive(Scenes::CreateEmpty("Online 2"));
    const auto lamplit = unlitGround();
    Object::Create("Фонарный столб").Add<SpriteRenderer>(Sprite::Create(Texture::White()));
    ASSERT_NE(NightLampController::Install(Scenes::Active()), nullptr);
    EXPECT_EQ(lamplit->GetMaterial()->Name(), "NightAware_Земля");
    EXPECT_EQ(lamplit->GetMaterial()->GetShader()->Name(), kLitShader);
}

// The glow sits at a fixed share of a street lamp's sprite, so the lamp post of the camps and towns has its bulb there.
TEST_F(NightLamps, TheBulbOfTheLampPostIsWhereItsGlowSits) {
    RunFrames();
    const auto sprite = Resources::Load<Sprite>("World/Фонарный столб");
    ASSERT_TRUE(sprite);
    const Rect& area = sprite->Area();
    // The shares count from the sprite's own area within its texture: an area 100 wide that starts
    // at x = 20 has its bulb at 20 + 13 = 33.
    const Color32 bulb = sprite->GetTexture()->Pixel(static_cast<int>(area.x + 0.13f * area.width),
                                                     static_cast<int>(area.y + 0.89f * area.height));
    EXPECT_GT(bulb.a, 250);
    EXPECT_GT(bulb.r, 200) << "not lamplight: " << int(bulb.r) << "," << int(bulb.g) << "," << int(bulb.b);
    // Red must lead blue clearly, so plain white, with a difference of 0, does not pass for
    // lamplight.
    EXPECT_GT(bulb.r - bulb.b, 60);
}

TEST_F(NightLamps, ALampOutsideTheViewLightsTheGroundWithoutAGlow) {
    NightLampController* lights = Street("Online 2", {{0, 0}, {14, 0}, {40, 0}});
    lights->UpdateLighting(camera.Get(), 0.1f);
    EXPECT_EQ(lights->ActiveLights(), 2);
    // Out of view the halo is null, not merely disabled as it is by day, so it has to be tested
    // before use.
    EXPECT_FALSE(lights->Fixtures()[1].halo);
    EXPECT_FALSE(lights->Fixtures()[2].halo);
}

}  // namespace
}  // namespace cinder
