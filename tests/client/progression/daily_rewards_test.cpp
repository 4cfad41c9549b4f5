#include <string>

#include "client/player/player_client_registry.h"
#include "client/progression/rewards/ad_reward_claim_service.h"
#include "client/progression/rewards/daily_reward_ui.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "client/shell/journal/todays_events.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/rewards/reward_calendars.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/play/play.h"
#include "tests/support/play/tinted.h"
#include "tools/standin/features/donations.h"

namespace cinder {
namespace {

/// The rewards tab of the journal, against the stand-in, whose new character has day 1 of 7 to claim.
class DailyRewards : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        OpenTab();
    }

    void OpenTab() {
        player.Click("JournalButton").Click("JournalTabs/Rewards");
        // The instance appears before the server's answer does, so the cached day is checked as
        // well; the cards have nothing to show until then.
        ASSERT_TRUE(RunUntil([] { return DailyRewardUI::Instance && DailyRewardUI::Instance->CachedRewardDay > 0; }));
    }

    /// After `session.Restart()`: the saved token signs him in again, and the terms are accepted already.
    void ComeBackToTheCharacterMenu() {
        RunFrames(2);
        player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    }
    // Needs the character list on the screen, so ComeBackToTheCharacterMenu goes first. It returns
    // false if the local player has not appeared within 30 seconds, and the caller has to assert
    // on it.
    bool ComeBackIntoTheWorld() {
        player.Click("Путник").Click("PlayButton");
        return RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); },
                        30s);
    }

    static DailyRewardUI& Tab() { return *DailyRewardUI::Instance; }
    // Reads what a claim left in the preferences, the same store that a restarted client starts
    // from.
    static int Pending(std::string_view key) { return Service<Preferences>().GetInt(key); }
    std::string Status(int day) { return player.Read("Day" + std::to_string(day) + "/Status"); }
    // The role is looked up in the catalogue at each call, so the test holds no colour values of
    // its own.
    bool DayIconIs(int day, UIThemeColor role) {
        return player.Find("Day" + std::to_string(day) + "/DayIcon").Require<Image>().GetColor() ==
               UIThemeCatalog::ColorFor(role);
    }
    bool DayIconTakesItsRolesColour(int day) {
        return TakesItsRolesColour(player.Find("Day" + std::to_string(day) + "/DayIcon").Require<Image>());
    }
};

TEST_F(DailyRewards, TheDaysRewardIsClaimedOnceAndTheCardsMoveOn) {
    // The arguments are the day to claim, the days claimed so far and the length of the cycle: day
    // 1, none claimed, 7 days.
    EXPECT_EQ(player.Read("DailyRewardStatus"), L::T("daily.status.ready_summary", 1, 0, 7));
    EXPECT_EQ(Status(1), L::T("daily.status.available"));
    EXPECT_TRUE(DayIconIs(1, UIThemeColor::Accent));
    EXPECT_TRUE(DayIconTakesItsRolesColour(1));
    EXPECT_TRUE(DayIconTakesItsRolesColour(2));
    EXPECT_EQ(Status(2), L::T("daily.status.locked"));
    EXPECT_EQ(player.Read("Day1/Сумма"), "1000") << "the catalogue's gold of day 1";
    EXPECT_TRUE(player.Finds("Day1/Gold/Coin")) << "the gold stands beside its coin";
    EXPECT_TRUE(player.Finds("Day2/Image/AutoRewards")) << "day 2 gives two items";
    EXPECT_EQ(player.Read("Day2/Image/AutoRewards/Rows/Row/Amount"), "x5");

    player.Click("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ClaimRewardMsg>().empty(); }));
    // Day 2 turns to "tomorrow" only after the claim's reply has been applied, so the checks below
    // need no waits of their own.
    ASSERT_TRUE(RunUntil([&] { return Status(2) == L::T("daily.status.tomorrow"); }));
    EXPECT_EQ(Status(1), L::T("daily.status.claimed"));
    EXPECT_TRUE(DayIconIs(1, UIThemeColor::Success));
    // This summary orders its arguments differently: days claimed, length of the cycle, next day.
    EXPECT_EQ(player.Read("DailyRewardStatus"), L::T("daily.status.claimed_summary", 1, 7, 2));
    EXPECT_FALSE(player.Finds("DailyRewardClaim"));
    EXPECT_FALSE(player.Finds("DailyRewardAdvert")) << "a day claimed as it is is not doubled";
}

// The tab tells a VIP that his daily reward is doubled without an advert, and offers him none: the stand-in pays him
// the day's reward twice.
TEST_F(DailyRewards, AVipsClaimPaysTheDayTwiceAsTheTabSays) {
    // The wallet is filled on the server's side before the purchase, which is paid from it.
    standin::WalletOf(*server.Client().character).balance = 150;
    server.Deliver(server.Client(), DonationPurchaseRequest{.purchaseId = 3});
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::HasActiveVip(); }));
    // The purchase brings up a notice in the journal, which is closed before the claim button is
    // clicked.
    player.WaitFor("JournalInformation/Ok").Click("JournalInformation/Ok");
    // The money is read after the purchase, so that the difference below comes from the claim
    // alone.
    const int32_t before = server.Client().character->money;
    player.Click("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([&] { return Status(1) == L::T("daily.status.claimed"); }));
    // Day 1 gives 1000 gold, so a VIP ends 2000 above where he stood.
    EXPECT_EQ(server.Client().character->money, before + 2 * DailyRewardCatalog::MoneyForDay(1));
    EXPECT_TRUE(player.Sees(L::T("reward.vip_doubled")));
    EXPECT_FALSE(player.Finds("DailyRewardAdvert"));
}

TEST_F(DailyRewards, AfterTheClaimTheNextLoginsEventsOfferNoSecondOne) {
    player.Click("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([&] { return Status(1) == L::T("daily.status.claimed"); }));
    session.Restart();
    ComeBackToTheCharacterMenu();
    ASSERT_TRUE(ComeBackIntoTheWorld());
    // Before the rewards tab has asked, the events read the day of the last claim from the character's state.
    const auto events = TodaysEvents::Gather();
    // Gather may return nothing, so this is asserted before the result is dereferenced.
    ASSERT_TRUE(events);
    EXPECT_FALSE(events->isRewardClaimable) << events->RewardLine();
}

TEST_F(DailyRewards, TheCalendarReadsTheDayAndWhetherItCanBeClaimed) {
    // One state of the calendar and what it should show: the status line, then the cards of days
    // 1, 3 and 7.
    struct Case {
        int day;
        bool canClaim;
        std::string status;
        std::string first, third, last;
    };
    const std::string unknown = L::T("daily.status.unknown"), claimed = L::T("daily.status.claimed"),
                      locked = L::T("daily.status.locked"), tomorrow = L::T("daily.status.tomorrow");
    // Days 0 and 8 lie outside the cycle of 7, so the cards stay unknown even when the claim is
    // said to be open. On day 3 the flag decides: closed means that 2 days are claimed and the
    // third comes tomorrow, open means that 2 are claimed and the third is ready.
    const Case cases[] = {
        {0, false, L::T("daily.status.loading"), unknown, unknown, unknown},
        {8, true, L::T("daily.status.loading"), unknown, unknown, unknown},
        // Day 1 that cannot be claimed is a finished cycle.
        {1, false, L::T("daily.status.complete", 7), claimed, claimed, claimed},
        {3, false, L::T("daily.status.claimed_summary", 2, 7, 3), claimed, tomorrow, locked},
        {3, true, L::T("daily.status.ready_summary", 3, 2, 7), claimed, L::T("daily.status.available"), locked},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "day " << each.day << (each.canClaim ? ", claimable" : ""));
        // The tab is fed directly, without the server. The flag comes first and the day second,
        // the reverse of the order in Case.
        Tab().GetRewards_1(each.canClaim, each.day);
        EXPECT_EQ(player.Read("DailyRewardStatus"), each.status);
        EXPECT_EQ(Status(1), each.first);
        EXPECT_EQ(Status(3), each.third);
        EXPECT_EQ(Status(7), each.last);
    }
    // These colours belong to the last case of the loop, day 3 with an open claim.
    EXPECT_TRUE(DayIconIs(1, UIThemeColor::Success));
    EXPECT_TRUE(DayIconIs(3, UIThemeColor::Accent));
    // An unknown day must also take back the accent that the last case left on day 3.
    Tab().GetRewards_1(false, 0);
    EXPECT_TRUE(DayIconIs(3, UIThemeColor::Disabled));

    // Claiming the last day of the cycle brings the cached day round to 1, every card claimed.
    server.Client().Send(GetRewardsResponse{.currentDay = 7, .canClaim = true});
    // Day 7 has to be cached before the claim's reply is sent, because the reply moves on from the
    // cached day.
    ASSERT_TRUE(RunUntil([] { return Tab().CachedRewardDay == 7; }));
    // A request for the rewards now goes unanswered, so the day 1 awaited below can come only from
    // the claim's reply and not from a fresh state sent by the server.
    server.Replace(MessageId::GetRewardsMsg);
    server.Client().Send(ClaimRewardResponse{.ok = true});
    // The day after 7 is 1, not 8, which the calendar would treat as out of range.
    ASSERT_TRUE(RunUntil([] { return Tab().CachedRewardDay == 1; }));
    EXPECT_EQ(Status(7), claimed);
    EXPECT_EQ(player.Read("DailyRewardStatus"), L::T("reward.already_claimed"));
}

TEST_F(DailyRewards, AnAdvertClosedEarlyDoublesNothing) {
    player.WaitFor("DailyRewardAdvert");
    player.Click("DailyRewardAdvert");
    player.WaitFor("StandInAdvert/Close");
    // Closed as soon as the button is there; the test of a watched advert waits 6 seconds first.
    player.Click("StandInAdvert/Close");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("reward.ad_not_watched")); }));
    // The claim is expected not to come, so there is nothing to wait for; five seconds give a
    // wrong one time to show.
    RunFor(5s);
    EXPECT_TRUE(server.Received<DailyDoubleRewardMsg>().empty());
    EXPECT_EQ(Pending(AdRewardClaimService::PendingDailyDoubleKey), 0);
    EXPECT_FALSE(player.Finds("DailyRewardAdvert")) << "the offer of the day is spent";
}

TEST_F(DailyRewards, AWatchedAdvertsDoubleIsClaimedUntilTheServerAnswersEvenAfterARestart) {
    // Replace without a handler leaves the message unanswered, which holds the claim open.
    server.Replace(MessageId::DailyDoubleRewardMsg);
    player.WaitFor("DailyRewardAdvert");
    player.Click("DailyRewardAdvert");
    player.WaitFor("StandInAdvert/Close");
    player.Wait(6s).Click("StandInAdvert/Close");
    // Two requests after one advert show that the client repeats itself. The count is a lower
    // bound, since more may go out before the condition is checked.
    ASSERT_TRUE(RunUntil([&] { return server.Received<DailyDoubleRewardMsg>().size() >= 2; }, 30s))
        << "a silent server hears it again";
    // The mark stays in the preferences through all the tries, because sending does not settle the
    // claim; a reply does.
    EXPECT_EQ(Pending(AdRewardClaimService::PendingDailyDoubleKey), 1);

    // Closing the journal ends no claim.
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(AdRewardClaimService::Instance().IsClaimingDailyDouble());

    // The order matters. The handler is restored after the restart, so that the old session cannot
    // get the answer, and the received messages are forgotten so that the next one seen is from
    // the new session.
    session.Restart();
    server.Restore(MessageId::DailyDoubleRewardMsg);
    server.ForgetReceived();
    ComeBackToTheCharacterMenu();
    ASSERT_TRUE(ComeBackIntoTheWorld());
    ASSERT_TRUE(RunUntil([&] { return !server.Received<DailyDoubleRewardMsg>().empty(); }, 30s));
    ASSERT_TRUE(RunUntil([] { return Pending(AdRewardClaimService::PendingDailyDoubleKey) == 0; }));
    // Even a refusal ends the claim.
    Service<Preferences>().SetInt(AdRewardClaimService::PendingDailyDoubleKey, 1);
    // The mark was set by hand with no advert watched, so this reply alone has to clear it.
    server.Client().Send(DailyDoubleRewardResponse{.ok = false});
    ASSERT_TRUE(RunUntil([] { return Pending(AdRewardClaimService::PendingDailyDoubleKey) == 0; }));
}

TEST_F(DailyRewards, AnAdvertRewardIsClaimedUntilTheServerSaysItIsDone) {
    server.Replace(MessageId::AdRewardClaimRequest,
                   [](standin::Peer& peer, auto) { peer.Send(AdRewardClaimResponseMsg{.error = "Сервер занят"}); });
    // Claim starts the service's own retries; the test calls it once and then only watches the
    // requests.
    AdRewardClaimService::Instance().Claim();
    ASSERT_TRUE(RunUntil([&] { return server.Received<AdRewardClaimRequestMsg>().size() >= 2; }, 30s))
        << "a refusal of another kind is tried again";
    // An error that does not say that the reward was received leaves the claim open.
    EXPECT_EQ(Pending(AdRewardClaimService::PendingKey), 1);

    // "Already received", in whatever letter case, ends it without the credited notice.
    server.Replace(MessageId::AdRewardClaimRequest, [](standin::Peer& peer, auto) {
        peer.Send(AdRewardClaimResponseMsg{.error = "Награда УЖЕ ПОЛУЧЕНА"});
    });
    // No new Claim is made here: the next retry of the first one meets the new reply and ends
    // there.
    ASSERT_TRUE(RunUntil([] { return Pending(AdRewardClaimService::PendingKey) == 0; }, 30s));
    EXPECT_FALSE(player.Sees(L::T("reward.ad_reward_credited")));
    // Fifteen quiet seconds let any late request arrive before the count is taken, so that `sent`
    // is a firm base for the comparison below.
    RunFor(15s);
    const size_t sent = server.Received<AdRewardClaimRequestMsg>().size();

    server.Restore(MessageId::AdRewardClaimRequest);
    AdRewardClaimService::Instance().Claim();
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("reward.ad_reward_credited")); }, 30s));
    // A credited claim takes exactly one request: the success stops the retries as "already
    // received" did.
    EXPECT_EQ(server.Received<AdRewardClaimRequestMsg>().size(), sent + 1);
    EXPECT_EQ(Pending(AdRewardClaimService::PendingKey), 0);
}

TEST_F(DailyRewards, APendingAdvertClaimWaitsForTheLogin) {
    // This stands for an earlier session that ended with its claim unanswered. It is written
    // before the restart, so that the new session finds it.
    Service<Preferences>().SetInt(AdRewardClaimService::PendingKey, 1);
    session.Restart();
    server.ForgetReceived();
    ComeBackToTheCharacterMenu();
    // He stays at the character list for ten seconds, connected but not in the world, which gives
    // a request sent too early time to arrive.
    RunFor(10s);
    EXPECT_TRUE(server.Received<AdRewardClaimRequestMsg>().empty()) << "nothing goes out before the login";
    ASSERT_TRUE(ComeBackIntoTheWorld());
    ASSERT_TRUE(RunUntil([] { return Pending(AdRewardClaimService::PendingKey) == 0; }, 30s));
    // One request is enough once it is answered; a second would mean that both the start and the
    // login had begun a claim.
    EXPECT_EQ(server.Received<AdRewardClaimRequestMsg>().size(), 1u);
}

/// A newcomer who has not yet opened the journal: the journal makes its rewards and mail windows as it first opens.
class JournalButton : public Play {};

// This departs from the daily reward's state and the mail's counts reaching only their windows: those asked for on
// entering a location came while neither window was there, so that the journal's button left the day's reward and
// the unread letter out until the journal was opened, and its number grew as it opened.
TEST_F(JournalButton, CountsTheDaysRewardAndTheUnreadLetterBeforeTheJournalFirstOpens) {
    ASSERT_TRUE(EnterTheWorld());
    // The states asked for on entering need time to arrive, and no window shows their arrival yet.
    RunFor(3s);
    // Guards the premise: if the window existed already, the badge read below would prove nothing
    // about the time before it.
    ASSERT_FALSE(DailyRewardUI::Instance) << "the rewards window is made before the journal opens";
    const std::string before = player.Read("JournalButton/Badge");
    player.Click("JournalButton");
    // The total is compared only after the window has its day; read earlier, it could still lack
    // what the opening adds.
    ASSERT_TRUE(RunUntil([] { return DailyRewardUI::Instance && DailyRewardUI::Instance->CachedRewardDay > 0; }));
    RunFor(1s);
    EXPECT_EQ(before, player.Read("JournalTotal")) << "the number grew as the journal opened";
    EXPECT_EQ(player.Read("JournalTabs/Rewards/Badge"), "1");
    EXPECT_EQ(player.Read("JournalTabs/Maile/Badge"), "1");
}

}  // namespace
}  // namespace cinder
