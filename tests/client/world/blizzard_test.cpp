/*
 * Checks the New Year snow through scene names, particle budgets, its stop once the camera is
 * disabled, and a frozen preview. The fixture builds one snow object and one camera per test; the
 * tests then hand that camera to the snow and read the state of its fine and near particle
 * systems.
 */
#include <gmock/gmock.h>

#include "client/world/seasonal/new_year_blizzard.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST(Blizzard, OnlyTheTwoNewYearScenesAreWinter) {
    EXPECT_TRUE(NewYearBlizzard::IsWinterScene("NewYear SafeZone"));
    EXPECT_TRUE(NewYearBlizzard::IsWinterScene("NewYear Wilds"));
    EXPECT_FALSE(NewYearBlizzard::IsWinterScene("NewYear Wilds 2"));
    // This name ends with a winter scene's name and the one before begins with one, so matching by
    // prefix or substring would fail here.
    EXPECT_FALSE(NewYearBlizzard::IsWinterScene("Old NewYear Wilds"));
}

class Snow : public Play {
protected:
    NewYearBlizzard& Village(bool safeZone) {
        RunFrames();
        auto& snow = Object::Create("Снег").Add<NewYearBlizzard>();
        snow.safeZone = safeZone;
        Object& eye = Object::Create("Camera");
        eye.SetPosition(Vec3(10, 20, -10));
        camera = eye.Add<Camera>();
        camera->SetSize(5);
        return snow;
    }
    // Empty until Village() fills it, so a test calls that before dereferencing it.
    Ref<Camera> camera;
};

TEST_F(Snow, TheBudgetFollowsThePlaceAndTheQuality) {
    NewYearBlizzard& forest = Village(false);
    forest.Prepare(*camera, 1);
    EXPECT_EQ(forest.Fine()->settings.maxParticles, 360);
    EXPECT_EQ(forest.Near()->settings.maxParticles, 120);
    // The snow's object takes the camera's x and y and sits 4 further along z: -10 + 4 = -6.
    EXPECT_EQ(forest.Owner().Position(), Vec3(10, 20, -6));

    Screen::SetQualityLevel(0);
    auto& village = Object::Create("Снег").Add<NewYearBlizzard>();
    village.safeZone = true;
    village.Prepare(*camera, 1);
    EXPECT_EQ(village.Fine()->settings.maxParticles, 82);
    EXPECT_EQ(village.Near()->settings.maxParticles, 27);
    // The checks above are EXPECTs, so even a failed one reaches this line and level 0 does not
    // carry over into later tests.
    Screen::SetQualityLevel(Screen::kHighestQuality);
}

TEST_F(Snow, ItStopsAndClearsWithoutAUsableCamera) {
    NewYearBlizzard& snow = Village(false);
    snow.Prepare(*camera, 1);
    RunFrames(10);
    camera->SetEnabled(false);
    RunFor(1s);
    EXPECT_FALSE(snow.Fine()->IsPlaying());
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Snow, APreviewHoldsFourSecondsOfSnowStill) {
    NewYearBlizzard& snow = Village(true);
    camera->Owner().SetTag(std::string(Camera::kMainTag));
    snow.SimulatePreview(*camera, 2);
    // Asserted, since indexing an empty list below would be undefined.
    ASSERT_FALSE(snow.Fine()->Particles().empty());
    // Held by value, so the later comparison is against the old position and not the live
    // particle.
    const Vec2 first = snow.Fine()->Particles()[0].position;
    RunFrames(10);
    EXPECT_TRUE(snow.Fine()->IsPaused());
    EXPECT_EQ(snow.Fine()->Particles()[0].position, first);
}

}  // namespace
}  // namespace cinder
