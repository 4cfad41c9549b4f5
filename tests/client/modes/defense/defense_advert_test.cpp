#include <algorithm>

#include <gtest/gtest.h>

#include "client/modes/defense/defense_ad_reward_manager.h"
#include "client/player/player_client_registry.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "client/shell/localization/l.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The advert that doubles a defense's reward, against the stand-in and its advert.
class DefenseAdvert : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(DefenseAdRewardManager::Instance);
    }
    DefenseAdRewardManager& Manager() { return *DefenseAdRewardManager::Instance; }
    void EndWithReward(int32_t reward) {
        server.Client().Send(DefenseMatchStartedMsg{.matchId = 1, .floor = 1, .maxWaves = 5});
        // Without a reward from the server the death screen counts one from the fight, so a fight of nothing pays 0.
        const bool fought = reward > 0;
        server.Client().Send(DefenseMatchEndedMsg{
            .matchId = 1, .reward = reward, .damageDealt = fought ? 70 : 0, .currentWave = fought ? 2 : 0, .floor = 1});
        RunFrames(2);
    }
    bool OfferShown() { return player.Finds("DefenseWatchAd"); }
    /// The room between the bottom of one part of the result and the top of the next, on the screen.
    float Gap(std::string_view upper, std::string_view lower) {
        RunFrames(1);
        const auto a = player.Find(upper).Get<UiRect>()->WorldCorners();
        const auto b = player.Find(lower).Get<UiRect>()->WorldCorners();
        const auto [aLow, aHigh] = std::minmax(a[0].y, a[2].y);
        const auto [bLow, bHigh] = std::minmax(b[0].y, b[2].y);
        return std::max(bLow - aHigh, aLow - bHigh);
    }
    static int Pending() { return Service<Preferences>().GetInt(DefenseAdRewardManager::PendingClaimKey); }
};

TEST_F(DefenseAdvert, AWatchedAdvertIsClaimedAndOneClosedEarlyClaimsNothing) {
    EndWithReward(120);
    EXPECT_TRUE(Manager().IsLoading());
    const float whileLoading = Gap("DefenseReward", "DefenseClose");
    ASSERT_TRUE(RunUntil([&] { return OfferShown(); }, 5s));
    EXPECT_FLOAT_EQ(Gap("DefenseReward", "DefenseClose"), whileLoading)
        << "the result keeps still when the offer comes";
    player.Click("DefenseWatchAd");
    player.WaitFor("StandInAdvert/Close");
    player.Wait(6s).Click("StandInAdvert/Close");
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::AdRewardClaimRequest).empty(); }, 10s));
    EXPECT_EQ(server.Received(MessageId::AdOverlayBegin).size(), 1u);
    EXPECT_EQ(server.Received(MessageId::AdOverlayEnd).size(), 1u);
    EXPECT_FALSE(OfferShown()) << "the advert of a result is used once";
    EXPECT_FLOAT_EQ(Gap("DefenseReward", "DefenseClose"), Gap("DefenseWave", "DefenseDamage"))
        << "the used offer leaves no room under the reward";
    EXPECT_TRUE(server.Received<DefenseDoubleRewardRequestMsg>().empty());

    player.Click("DefenseClose");
    EndWithReward(120);
    ASSERT_TRUE(RunUntil([&] { return OfferShown(); }, 5s));
    server.ForgetReceived();
    player.Click("DefenseWatchAd");
    player.WaitFor("StandInAdvert/Close");
    player.Click("StandInAdvert/Close");
    EXPECT_TRUE(player.Sees(L::T("defense.ad_not_watched")));
    RunFor(8s);
    EXPECT_TRUE(server.Received(MessageId::AdRewardClaimRequest).empty());
}

// One who is still shooting when his defense ends, with the mouse where the offer of the advert comes up, opens no
// advert by the clicks of his run: the result and then the offer come up under them, and the offer takes none until he
// pauses. This departs from the rule that a press goes to the button under the pointer.
TEST_F(DefenseAdvert, AShootersRunOfClicksSparesTheOfferThatComesUpUnderHisMouse) {
    EndWithReward(120);
    ASSERT_TRUE(RunUntil([&] { return OfferShown(); }, 5s));
    player.Hover("DefenseWatchAd");
    const Vec2 offer = Input::MousePosition();
    player.Click("DefenseClose");
    RunFor(1s);
    server.ForgetReceived();

    const auto click = [&] {
        player.Click(offer);
        RunFor(0.15s);
    };
    for (int shot = 0; shot < 4; ++shot) click();
    ASSERT_FALSE(player.Finds("DefenseResult")) << "he shoots into the world";
    server.Client().Send(DefenseMatchStartedMsg{.matchId = 1, .floor = 1, .maxWaves = 5});
    server.Client().Send(
        DefenseMatchEndedMsg{.matchId = 1, .reward = 120, .damageDealt = 70, .currentWave = 2, .floor = 1});
    for (int shot = 0; shot < 40 && !OfferShown(); ++shot) click();
    ASSERT_TRUE(OfferShown());
    for (int shot = 0; shot < 6; ++shot) click();
    EXPECT_TRUE(server.Received(MessageId::AdOverlayBegin).empty()) << "his shots opened the advert";
    EXPECT_FALSE(player.Finds("StandInAdvert/Close"));

    RunFor(0.6s);
    player.Click(offer);
    EXPECT_TRUE(player.WaitFor("StandInAdvert/Close").Finds("StandInAdvert/Close")) << "a click after a pause opens it";
}

// Departs from the result's showing, which leaves the notice panel as it is: the match's last notice ("You are back in
// the fight!") waited under the result, hidden, with the advert's button where its Ok was, and came out after it.
TEST_F(DefenseAdvert, TheResultTakesDownTheMatchsNoticeThatWouldWaitUnderIt) {
    server.Client().Send(DefenseSpectatorEndedMsg{.matchId = 1});
    ASSERT_TRUE(player.WaitFor(L::T("defense.back_in_battle")).Sees(L::T("defense.back_in_battle")));
    EndWithReward(120);
    ASSERT_TRUE(RunUntil([&] { return OfferShown(); }, 5s));
    EXPECT_FALSE(player.Sees(L::T("defense.back_in_battle")));
    player.Click("DefenseClose");
    RunFrames(3);
    EXPECT_FALSE(player.Sees(L::T("defense.back_in_battle"))) << "the notice comes out after the result";
}

TEST_F(DefenseAdvert, NoRewardOrAVipOffersNoAdvert) {
    EndWithReward(0);
    EXPECT_FALSE(Manager().IsLoading());
    RunFor(2s);
    EXPECT_FALSE(OfferShown());
    player.Click("DefenseClose");

    PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    registry.vipEnd = "2999-02-01 10:00:00";
    ASSERT_TRUE(PlayerClientRegistry::HasActiveVip());
    Manager().PrepareForDefenseReward(200);
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_FALSE(Manager().IsAdReady());
    Manager().OnDefensePanelClosed();

    // A VIP that ended loads an advert; a server time that does not parse gives way to the device's clock.
    registry.server_now = "2027-01-01 10:00:00";
    registry.vipEnd = "2026-12-01 10:00:00";
    EXPECT_FALSE(PlayerClientRegistry::HasActiveVip());
    registry.server_now = "soon";
    registry.vipEnd = "2999-01-01 00:00:00";
    EXPECT_TRUE(PlayerClientRegistry::HasActiveVip());
    registry.vipEnd = "";
    EndWithReward(200);
    EXPECT_TRUE(Manager().IsLoading());
    // Closing the result while it loads cancels the load.
    player.Click("DefenseClose");
    EXPECT_FALSE(Manager().IsLoading());
    RunFor(3s);
    EXPECT_FALSE(OfferShown());
}

TEST_F(DefenseAdvert, AFailedLoadOrShowTellsThePlayer) {
    Service<StandInAdvertScript>().failShowing = true;
    EndWithReward(50);
    ASSERT_TRUE(RunUntil([&] { return OfferShown(); }, 5s));
    player.Click("DefenseWatchAd");
    RunFrames(3);
    EXPECT_TRUE(player.Sees(L::T("reward.ad_show_failed")));
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(Manager().IsAdReady()) << "the advert stays loaded and unused";
    player.Click("DefenseClose");

    Service<StandInAdvertScript>() = {.failLoading = true};
    EndWithReward(50);
    RunFor(3s);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Manager().IsLoading());
    EXPECT_TRUE(log.TakeWarnings().size() > 0);
}

TEST_F(DefenseAdvert, AStoredDoubledRewardIsClaimedUntilTheServerSaysItIsDone) {
    server.Replace(MessageId::DefenseDoubleRewardRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(DefenseDoubleRewardResponseMsg{.ok = false, .error = "Сервер занят"});
    });
    Manager().BeginAdRewardClaim();
    RunFrames(2);
    EXPECT_EQ(server.Received<DefenseDoubleRewardRequestMsg>().size(), 1u);
    EXPECT_EQ(server.Received<DefenseDoubleRewardRequestMsg>()[0].amount, 0);
    RunFor(3.5s);
    EXPECT_EQ(server.Received<DefenseDoubleRewardRequestMsg>().size(), 2u) << "tried again after 3 s";
    EXPECT_EQ(Pending(), 1);
    server.Replace(MessageId::DefenseDoubleRewardRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(DefenseDoubleRewardResponseMsg{.ok = false, .error = "Награда УЖЕ ПОЛУЧЕНА"});
    });
    ASSERT_TRUE(RunUntil([&] { return !Manager().IsClaimLoopRunning(); }, 10s));
    EXPECT_EQ(Pending(), 0);
    const size_t sent = server.Received<DefenseDoubleRewardRequestMsg>().size();
    RunFor(15s);
    EXPECT_EQ(server.Received<DefenseDoubleRewardRequestMsg>().size(), sent);
}

TEST_F(DefenseAdvert, AnUnansweredClaimWaitsLongerPausesAndGivesUpAfterFiveMinutes) {
    server.Replace(MessageId::DefenseDoubleRewardRequest);
    Manager().BeginAdRewardClaim();
    // Each try waits 6 s for its answer, then 3, 4.5, 6.75, 10.125 and 12 s each: the 18th goes at 282 s.
    RunFor(299s);
    EXPECT_TRUE(Manager().IsClaimLoopRunning());
    RunFor(2s);
    EXPECT_FALSE(Manager().IsClaimLoopRunning());
    EXPECT_EQ(server.Received<DefenseDoubleRewardRequestMsg>().size(), 18u);
    EXPECT_EQ(Pending(), 1) << "the claim waits for the next start";
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// The advertising service's demonstration unit is loaded only by a development build that asks for it.
TEST(DefenseAdvertUnit, TheDemonstrationUnitServesOnlyADevelopmentBuildThatAsksForIt) {
    struct Case {
        bool useTestAd;
        bool developmentBuild;
        std::string_view unit;
    };
    const Application app;
    const AdvertSettings settings{.adUnitIdAndroid = "own", .TestAdUnitId = "demo"};
    for (const Case& each :
         {Case{true, true, "demo"}, Case{true, false, "own"}, Case{false, true, "own"}, Case{false, false, "own"}}) {
        SCOPED_TRACE(::testing::Message() << each.useTestAd << each.developmentBuild);
        ProvideService<Platform>().isDevelopmentBuild = each.developmentBuild;
        AdvertSettings chosen = settings;
        chosen.useTestAd = each.useTestAd;
        EXPECT_EQ(chosen.UnitId(), each.unit);
    }
}

}  // namespace
}  // namespace cinder
