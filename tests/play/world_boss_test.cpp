#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/shell/localization/l.h"
#include "tests/play/screen.h"

namespace cinder {
namespace {

constexpr int32_t kMilitaryBase = 6;
constexpr int32_t kProjectStatic = 17;

/// A player who reads the day's events waits for the world boss, hears where he has come, and finds him there.
class WorldBossJourney : public AreaPlay {
protected:
    std::string WorldBossLine() { return player.Read("LoginEvents/WorldBoss/Text"); }
    bool WorldBossStandsHere() {
        std::vector<NpcView*> alive;
        if (NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&alive);
        return std::ranges::any_of(alive, [](const NpcView* npc) { return npc->Kind() == kProjectStatic; });
    }
};

TEST_P(WorldBossJourney, TheEventsCountDownToTheWorldBossAndTellWhereHeCameWhereHeStands) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    RunFor(2s);
    if (!player.Finds("LoginEvents/Panel")) Press("EventsButton");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("LoginEvents/WorldBoss/Text"); }));

    // The server has told him how long until the boss comes, and the line counts it down.
    const std::string countdown = L::T("events.world_boss_countdown", "");
    ASSERT_TRUE(WorldBossLine().starts_with(countdown)) << WorldBossLine();
    const std::string first = WorldBossLine();
    RunFor(1.5s);
    EXPECT_NE(WorldBossLine(), first);
    Look("world boss countdown");

    // He comes to the military base, and the line says so in the player's language.
    session.SetFrameLength(0.25s);
    const std::string appeared = L::T("events.world_boss_appeared_at", L::T("location.military_base"));
    ASSERT_TRUE(RunUntil([&] { return WorldBossLine() == appeared; }, 3min)) << WorldBossLine();
    session.SetFrameLength(drive::Session::kFrame);
    Look("world boss appeared");

    // And there he stands.
    Press("LoginEvents/Close");
    GoTo(kMilitaryBase);
    EXPECT_TRUE(RunUntil([&] { return WorldBossStandsHere(); }, 5s));
}

// One who comes in while the boss lives reads where he is in his own language, though his client tells the server that
// language only once he is in: the news that came in the other one is told again, where an English reader read
// "The world boss has appeared: Военная база" until the boss died.
TEST_P(WorldBossJourney, OneWhoComesInWhileTheBossLivesReadsWhereHeIsInHisLanguage) {
    session.SetFrameLength(0.25s);
    RunFor(2min + 5s);
    session.SetFrameLength(drive::Session::kFrame);
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    RunFor(2s);
    if (!player.Finds("LoginEvents/Panel")) Press("EventsButton");
    const std::string appeared = L::T("events.world_boss_appeared_at", L::T("location.military_base"));
    EXPECT_TRUE(RunUntil([&] { return player.Finds("LoginEvents/WorldBoss/Text") && WorldBossLine() == appeared; }, 5s))
        << WorldBossLine();
}

INSTANTIATE_TEST_SUITE_P(, WorldBossJourney, testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
