#include <cmath>

#include "client/player/downed_ui.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tests/client/player/logged_in.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/remains.h"

namespace cinder {
namespace {

using Vitals = LoggedIn;

float Health() {
    return PlayerClientRegistry::Instance->Healch();
}

TEST_F(Vitals, HealthThatIsNoNumberOrTooLargeShowsWithinBounds) {
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = NAN, .maxHealth = 1e30f});
    RunFrames(3);
    EXPECT_TRUE(player.Sees("0 / 2147483647"));
}

TEST_F(Vitals, RegenerationHealsWhatTheStatsShowEveryFiveSecondsOnceNothingBites) {
    const float full = Health();
    const float regen = PlayerClientRegistry::Instance->RegenHealch();
    ASSERT_GT(regen, 0);
    standin::Bite(server, server.Client(), "Волк", 30);
    ASSERT_TRUE(RunUntil([&] { return Health() == full - 30; }, 1s)) << Health();
    RunFor(9.5s);
    EXPECT_EQ(Health(), full - 30) << "nothing heals for 10 s after a bite";
    RunFor(10s);
    EXPECT_NEAR(Health(), full - 30 + 2 * regen, 1);
    RunFor(150s);
    EXPECT_EQ(Health(), full) << "never above the most";

    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    RunFor(20s);
    EXPECT_EQ(Health(), 0) << "a downed player heals by nothing";
}

TEST_F(Vitals, InvulnerabilityKeepsEveryBiteOff) {
    const float full = Health();
    server.Client().character->State<standin::AdminSwitches>().godmode = true;
    standin::Bite(server, server.Client(), "Волк", 1000);
    RunFor(1s);
    EXPECT_EQ(Health(), full);
    EXPECT_FALSE(DownedUI::Existing() && DownedUI::Existing()->IsSelfShown());
}

TEST_F(Vitals, HealthIsTheServersAndOutlastsAReconnect) {
    const float full = Health();
    standin::Bite(server, server.Client(), "Волк", 30);
    ASSERT_TRUE(RunUntil([&] { return Health() == full - 30; }, 1s));
    ASSERT_TRUE(CutAndReconnect());
    EXPECT_EQ(Health(), full - 30);
    EXPECT_TRUE(player.Sees(fmt::format("{} / {}", full - 30, full)));
}

TEST_F(Vitals, WhoLayDownedWhenTheConnectionWasCutComesBackDeadAndRespawns) {
    const float full = Health();
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    EXPECT_TRUE(player.Sees("Вас убил: Волк"));
    player.Click("Respawn");
    EXPECT_TRUE(RunUntil([&] { return Health() == full && !player.Finds("Respawn"); }, 10s));
}

}  // namespace
}  // namespace cinder
