#include "client/maps/mini_map_hud.h"
#include "client/modes/defense/defense_client_controller.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "tests/play/screen.h"
#include "tools/standin/features/groups.h"

namespace cinder {
namespace {

/// A player in the first camp in one group with the wounded stranger, who lies downed beside the camp's entry.
class Mates : public AreaPlay {
protected:
    void SetUp() override {
        AreaPlay::SetUp();
        server.TokenFor("Путник");
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
        ASSERT_TRUE(RunUntil(Playing, 10s));
        standin::GroupWith(server, server.Client(), "Раненый");
        RunFor(0.5s);
    }
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
};

// Out of the group's defense for a while, he watches his mate, and the minimap shows the mate's surroundings, as the
// screen does, where it stood empty: it follows the one whom the camera follows while he has no figure of his own to
// steer.
TEST_P(Mates, OutOfTheDefensesFightHeSeesTheMinimapAboutTheMateHeWatches) {
    ASSERT_TRUE(RunUntil(MiniMapHud::IsShowing, 5s));
    Press("ModesButton");
    Press("ModeDefense");
    Press("ModeFormat1");
    Press("ModeLaunch");
    ASSERT_TRUE(RunUntil([] { return DefenseClientController::IsDefenseActive(); }, 15s));
    ASSERT_TRUE(RunUntil([&] { return !LivingCreaturesButTheBoss().empty(); }, 20s));
    ASSERT_TRUE(FireUntil([&] { return player.Sees(L::T("defense.floor_wave_capped", 1, 2, 5)); }, 60s));
    ASSERT_TRUE(RunUntil([&] { return Shown("DefenseSpectator"); }, 5s));
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    EXPECT_TRUE(RunUntil([&] { return registry.IsDefenseSpectating() && MiniMapHud::IsShowing(); }, 2s));
    Look("watching");
}

INSTANTIATE_TEST_SUITE_P(, Mates, testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720, true}), ScreenName);

}  // namespace
}  // namespace cinder
