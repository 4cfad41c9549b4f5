// A defense at home lost by a newcomer with VIP, played through the windows: the first day's reward, doubled for him,
// buys the territory, the shelter's own window starts its defense, and he stands until the creatures have killed him.

#include <string>

#include "client/items/death/death_ui.h"
#include "client/player/player_client_registry.h"
#include "shared/catalogs/rewards/reward_calendars.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/donations.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

class ShelterDefense : public CampPlay {};

// Its result stands alone over his death, the death's sheet waiting hidden behind it, and names his reward, doubled,
// in gold; once the result is closed the death's sheet is there with its respawn, which brings him back to the camp.
TEST_P(ShelterDefense, HeLosesItsDefenseAndTheResultStandsAloneOverHisDeathNamingTheGoldHeWon) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.MoveTo(server.Client(), kCamp);
    ASSERT_TRUE(SettleIn(kCamp));
    ASSERT_EQ(server.Client().character->money, 0);
    standin::WalletOf(*server.Client().character).balance = 150;
    server.Deliver(server.Client(), DonationPurchaseRequest{.purchaseId = 3});
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::HasActiveVip(); }, 3s));
    ASSERT_TRUE(player.WaitFor("JournalInformation/Ok").Finds("JournalInformation/Ok"));
    Press("JournalInformation/Ok");

    Press("JournalButton");
    Press("JournalTabs/Rewards");
    Press("DailyRewardClaim");
    const int32_t doubledDay = 2 * DailyRewardCatalog::MoneyForDay(1);
    ASSERT_TRUE(RunUntil([&] { return server.Client().character->money == doubledDay; }, 3s));
    Press("JournalPanel/Sheet/Close");

    ASSERT_NO_FATAL_FAILURE(BuyTheTerritoryAndEnter(kHome));
    Press("HomeButton");
    ASSERT_TRUE(player.WaitFor("HomeDefense").Finds("HomeDefense"));
    Press("HomeDefense");

    ASSERT_TRUE(RunUntil([&] { return DeathUi::IsShown() && player.Finds("DefenseResult"); }, 180s));
    RunFrames(3);
    Look("result");
    EXPECT_FALSE(player.Finds("DeathSheet")) << "the death's sheet stands out round the result";
    const std::string reward = player.Read("DefenseReward");
    EXPECT_EQ(reward.rfind(Say("Награда (удвоена): ", "Reward (doubled): "), 0), 0u) << reward;
    EXPECT_TRUE(reward.ends_with(Say(" золота", " gold"))) << reward;

    Press("DefenseClose");
    EXPECT_TRUE(player.Finds("DeathSheet"));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 15s));
    Look("death");
    Press("Respawn");
    EXPECT_TRUE(SettleIn(kCamp));
}

INSTANTIATE_TEST_SUITE_P(, ShelterDefense, testing::Values(Screen{"ru", 1920, 1080, true}, Screen{"en", 1280, 720}),
                         ScreenName);

}  // namespace
}  // namespace cinder
