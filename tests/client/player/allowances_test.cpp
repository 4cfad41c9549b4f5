/*
 * Checks the time-dependent allowances that the player registry keeps: the server's clock, the
 * world boss countdown and the daily defense tickets. The tests feed the registry what a server
 * would report, advance the simulated clock and read the values back, so the results depend on
 * elapsed simulated time and not on the machine's clock.
 */
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/localization/language_tables.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

// The simulated clock starts at 2026-09-15 12:00 UTC.
class Allowances : public Players {
protected:
    // The expected texts, such as "+3 h 30 min", are those of the English tables.
    Allowances() { ProvideService<LanguageTables>("en"); }
};

TEST_F(Allowances, TheServersClockRunsOnFromTheFirstTimeItWasHeard) {
    EXPECT_EQ(registry->GetServerClientTimeDiffDisplay(), "—") << "nothing heard yet";
    registry->CaptureServerTimeSync("2026-09-15 12:30:00");
    // Ignored, as a time has already been taken. The first put the server 30 minutes ahead, so 90
    // s later it reads 12:31:30.
    registry->CaptureServerTimeSync("2030-01-01 00:00:00");
    clock->Advance(90s);
    EXPECT_EQ(registry->GetApproxServerUtcNow().ToString(), "2026-09-15 12:31:30");

    struct Case {
        std::chrono::seconds localOffset;
        std::string shown;
    };
    // The server's clock reads as Moscow time, three hours ahead of UTC, and it runs half an hour ahead besides.
    for (const auto& [offset, shown] : std::vector<Case>{{0s, "+3 h 30 min"},
                                                         {3h + 29min, "+0 h 1 min"},
                                                         {3h + 30min, "+0 h"},
                                                         {5h + 30min, "-2 h"},
                                                         {4h, "-0 h 30 min"}}) {
        clock->SetLocalOffset(offset);
        // The difference is 3 h 30 min less the local offset: an offset of 3 h 29 min leaves 1
        // minute, 5 h 30 min gives -2 h. Zero minutes are left out, and the sign stays in front
        // even when the hours are 0, as in "-0 h 30 min".
        EXPECT_EQ(registry->GetServerClientTimeDiffDisplay(), shown) << offset.count();
    }
}

TEST_F(Allowances, AnUnreadableServerTimeLeavesTheDifferenceUnknown) {
    registry->CaptureServerTimeSync("soon");
    // The same dash as when nothing has been heard.
    EXPECT_EQ(registry->GetServerClientTimeDiffDisplay(), "—");
}

TEST_F(Allowances, TheWorldBossCountsDownInWholeSecondsUntilItLives) {
    EXPECT_EQ(registry->WorldBossSecondsUntilSpawn(), 0);
    registry->ApplyWorldBossStatus(false, "Лес", 10, 2);
    clock->Advance(3.5s);
    // 6.5 s are left, rounded up to 7, so 0 is not shown early. Past the spawn time the count
    // stays at 0 instead of going negative.
    EXPECT_EQ(registry->WorldBossSecondsUntilSpawn(), 7);
    clock->Advance(20s);
    EXPECT_EQ(registry->WorldBossSecondsUntilSpawn(), 0);
    // For a living boss the 50 seconds passed here are not counted down.
    registry->ApplyWorldBossStatus(true, "Лес", 50, 2);
    EXPECT_EQ(registry->WorldBossSecondsUntilSpawn(), 0);
}

struct DefenseWindow final : ModesOutlet {
    void RefreshDefenseTickets() override { ++refreshed; }
    int refreshed = 0;
};

struct HomeWindow final : BuildingOutlet {
    void RefreshDefenseTicketsText() override { ++refreshed; }
    int refreshed = 0;
};

TEST_F(Allowances, DefenseTicketsComeBackAtMidnightInMoscow) {
    const DefenseWindow& defense = ProvideService<ModesOutlet, DefenseWindow>();
    const HomeWindow& home = ProvideService<BuildingOutlet, HomeWindow>();
    // 20:00 UTC is 23:00 in Moscow, so the day there ends in exactly one hour: 59 minutes later
    // the tickets are still gone, and one minute more brings back all 3.
    registry->CaptureServerTimeSync("2026-09-15 20:00:00");
    EXPECT_EQ(registry->GetDefenseParticipationTicketsRemaining(), 3);
    // Two more than there are. The surplus calls take nothing but still refresh both windows,
    // hence 5 refreshes for 3 tickets.
    for (int i = 0; i < 5; ++i) registry->ConsumeDefenseParticipationTicketLocal();
    EXPECT_EQ(registry->GetDefenseParticipationTicketsRemaining(), 0) << "never below none";
    EXPECT_EQ(defense.refreshed, 5) << "the defense window shows each ticket taken";
    EXPECT_EQ(home.refreshed, 5) << "and so does the home window";
    clock->Advance(59min);
    EXPECT_EQ(registry->GetDefenseParticipationTicketsRemaining(), 0) << "20:59 UTC is still the same day in Moscow";
    clock->Advance(1min);
    EXPECT_EQ(registry->GetDefenseParticipationTicketsRemaining(), 3);
}

}  // namespace
}  // namespace cinder
