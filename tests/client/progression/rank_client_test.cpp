/*
 * Hands snapshots and points updates straight to RankClient's static handlers and reads the result
 * back through its getters, with no server taking part. A snapshot replaces the whole picture,
 * while a points update moves points, rank and the day's earnings and leaves the place alone. The
 * fixture registers a recording outlet, so each test can also compare which announcements were
 * made.
 */
#include "client/progression/ranks/rank_client.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/rank_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

struct Notices final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override { shown.push_back(text.Make()); }
    std::vector<std::string> shown;
};

class Ranks : public EngineTest {
protected:
    // Registered under the interface, so code that asks for a NotificationOutlet reaches this
    // recorder, and the reference lets a test read what it kept.
    Notices& notices = ProvideService<NotificationOutlet, Notices>();
};

TEST_F(Ranks, ASnapshotWithoutDecayWorksItOutFromThePoints) {
    int changes = 0;
    RankClient::Changed().Subscribe([&] { ++changes; });
    RankClient::OnSnapshot({.points = 1000, .rankId = 4, .earnedRankId = 5, .place = 57, .totalPlayers = 900});
    EXPECT_TRUE(RankClient::HasSnapshot());
    EXPECT_EQ(RankClient::DecayPerDay(), 20);  // 1000 less the floor of 980.
    EXPECT_EQ(RankClient::Place(), 57);
    EXPECT_EQ(RankClient::EarnedRankId(), 5);
    // A decay that the snapshot states wins over the computed one: the same 1000 points gave 20
    // above and give 7 here.
    RankClient::OnSnapshot({.points = 1000, .decayPerDay = 7, .earnedToday = 3});
    EXPECT_EQ(RankClient::DecayPerDay(), 7);
    EXPECT_EQ(RankClient::EarnedToday(), 3);
    EXPECT_EQ(changes, 2);

    // Reset notifies the subscribers as well, which makes the third change after two snapshots.
    RankClient::Reset();
    EXPECT_FALSE(RankClient::HasSnapshot());
    EXPECT_EQ(RankClient::Points(), 0);
    EXPECT_EQ(RankClient::Place(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(Ranks, OnlyAChangedRankIsAnnounced) {
    RankClient::OnSnapshot({.points = 500, .rankId = 2, .place = 10, .totalPlayers = 20});
    RankClient::OnPointsUpdate({.points = 700, .rankId = 3, .delta = 200, .rankChanged = false});
    EXPECT_TRUE(notices.shown.empty());
    EXPECT_EQ(RankClient::EarnedToday(), 200);
    EXPECT_EQ(RankClient::EarnedRankId(), 3);
    EXPECT_EQ(RankClient::Place(), 10);  // Only a snapshot moves the place.

    // The points are new totals and the delta only says how they came about: 700 + 250 = 950, then
    // 950 - 150 = 800. The day's earnings go from 200 to 450 and stay there.
    RankClient::OnPointsUpdate({.points = 950, .rankId = 4, .delta = 250, .rankChanged = true});
    RankClient::OnPointsUpdate({.points = 800, .rankId = 3, .delta = -150, .rankChanged = true});
    EXPECT_EQ(notices.shown,
              (std::vector<std::string>{L::T("rank.assigned", "Старший сержант"), L::T("rank.demoted", "Сержант")}));
    EXPECT_EQ(RankClient::EarnedToday(), 450);  // A loss takes nothing off what was earned today.
    EXPECT_EQ(RankClient::DecayPerDay(), RankCatalog::DecayPointsFor(800));
}

TEST_F(Ranks, PointsToTheNextRank) {
    // Rank 1 begins at 200 points, so 50 points leave 150 to go.
    EXPECT_EQ(RankClient::PointsToNextRank(0, 50), 150);
    EXPECT_EQ(RankClient::PointsToNextRank(2, 700), 0);  // Already past the sergeant's 600.
    EXPECT_EQ(RankClient::PointsToNextRank(RankCatalog::MaxRankId(), 20000), 0);
    EXPECT_EQ(RankClient::Name(17), "Маршал");
    // An id that the catalog lacks gets the name of the first rank.
    EXPECT_EQ(RankClient::Name(400), "Рядовой");
}

}  // namespace
}  // namespace cinder
