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
    Ref<Camera> camera;
};

TEST_F(Snow, TheBudgetFollowsThePlaceAndTheQuality) {
    NewYearBlizzard& forest = Village(false);
    forest.Prepare(*camera, 1);
    EXPECT_EQ(forest.Fine()->settings.maxParticles, 360);
    EXPECT_EQ(forest.Near()->settings.maxParticles, 120);
    EXPECT_EQ(forest.Owner().Position(), Vec3(10, 20, -6));

    Screen::SetQualityLevel(0);
    auto& village = Object::Create("Снег").Add<NewYearBlizzard>();
    village.safeZone = true;
    village.Prepare(*camera, 1);
    EXPECT_EQ(village.Fine()->settings.maxParticles, 82);
    EXPECT_EQ(village.Near()->settings.maxParticles, 27);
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

TEST_F(Snow, TheVillageGetsItsSnowWhenItLoads) {
    RunFrames();
    Object& eye = Object::Create("Camera");
    eye.SetTag(std::string(Camera::kMainTag));
    eye.MakePersistent();
    eye.Add<Camera>().SetSize(7.5f);
    auto loading = Scenes::Load(40, LoadMode::Single);
    ASSERT_TRUE(RunUntil([] { return Scenes::Find(40) && Scenes::Find(40)->IsLoaded(); }, 30s));
    RunFrames(30);
    Object* snow = Scenes::FindObject("Снег");
    ASSERT_NE(snow, nullptr);
    const auto& blizzard = snow->Require<NewYearBlizzard>();
    EXPECT_TRUE(blizzard.safeZone);
    EXPECT_EQ(blizzard.Fine()->settings.maxParticles + blizzard.Near()->settings.maxParticles, 220);
    EXPECT_FALSE(blizzard.Fine()->Particles().empty());
}

}  // namespace
}  // namespace cinder
