#include <string>

#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_buffs_ui.h"
#include "client/social/clans/clan_territory_ui.h"
#include "engine/scene/scenes.h"
#include "tests/play/screen.h"

namespace cinder {
namespace {

/// A player founds a clan, fills its treasury, buys it a buff and a territory and walks in: all from the journal.
class ClanJourney : public AreaPlay {};

TEST_P(ClanJourney, HeFoundsAClanDonatesBuysABuffAndEntersItsTerritory) {
    server.TokenFor("Путник");
    server.accounts.FindCharacter("Путник")->money = 2'000'000;
    server.accounts.FindCharacter("Путник")->level = 10;  // The least that founds a clan.
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    const int32_t camp = Scenes::Active().BuildIndex();

    // Founding takes the journal's clan tab, a name and the price.
    Press("JournalButton");
    Press("JournalTabs/Clans");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanCreateButton"); }));
    Look("no-clan");
    Press("ClanCreateButton");
    Enter("ClanCreate/Name", "Полуночники");
    Look("founding");
    Press("ClanCreate/Found");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Полуночники"; }));
    Press("InformationPanel/Ok");
    EXPECT_EQ(PlayerClientRegistry::Instance->clan_name, "Полуночники");
    EXPECT_EQ(player.Read("ClanGold"), L::T("clan.gold_label") + " 0");
    Look("founded");

    // A donation fills the treasury, and its thanks are read.
    Press("ClanDonate");
    Enter("ClanDonationsPanel/Amount", "800000");
    Look("donating");
    Press("ClanDonationsPanel/Donate");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanGold") == L::T("clan.gold_label") + " 800000"; }));
    EXPECT_TRUE(player.Sees(L::T("clan.donation_thanks")));
    Press("ClanNotice/Ok");

    // The experience buff is learned and then turned on, each paid from the treasury.
    Press("ClanBuffs");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Card_exp/ButtonUp/Label") == L::T("clan.buff_upgrade", 100000); }));
    Look("buffs");
    Press("Card_exp/ButtonUp");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Card_exp/Level") == L::T("clan.buff_level", 1); }));
    EXPECT_EQ(player.Read("Card_exp/Status"), L::T("clan.buff_inactive"));
    Press("Card_exp/ButtonBuy");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil(
        [&] { return player.Read("Card_exp/Status") == L::T("clan.buff_active", L::T("clan.buff_time_hm", 1, 0)); }));
    EXPECT_EQ(player.Read("Card_exp/ButtonBuy/Label"), L::T("clan.buff_extend", 30000));
    Look("buff-on");
    Press("ButtonClose");
    EXPECT_FALSE(ClanBuffsUI::Instance->IsOpen());
    EXPECT_EQ(player.Read("ClanGold"), L::T("clan.gold_label") + " 670000") << "the card keeps the treasury unspent";

    // The territory is bought and entered from its window.
    Press("ClanTerritory");
    ASSERT_TRUE(
        RunUntil([&] { return player.Read("Card_territory/ButtonBuy/Label") == L::T("clan.terr_buy", 500000); }));
    Look("territory");
    Press("Card_territory/ButtonBuy");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return player.Read("Card_territory/Status") == L::T("clan.terr_size", 20); }));
    EXPECT_EQ(player.Read("ClanGold"), L::T("clan.gold_label") + " 170000");
    ASSERT_EQ(player.Read("ButtonEnter/Label"), L::T("clan.terr_enter"));
    Look("territory-owned");
    Press("ButtonEnter");
    ASSERT_TRUE(ArriveIn(ClanTerritoryUI::SceneId));
    ASSERT_TRUE(RunUntil(ClanTerritoryUI::IsLocalInTerritory));
    ASSERT_TRUE(RunUntil(Playing, 10s));
    Look("in-the-territory");

    // And he leaves by the same window for the camp that he came from.
    Press("JournalButton");
    Press("JournalTabs/Clans");
    Press("ClanTerritory");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ButtonEnter/Label") == L::T("clan.terr_exit"); }));
    Press("ButtonEnter");
    ASSERT_TRUE(PlayIn(camp));
    Look("back-in-the-camp");
}

INSTANTIATE_TEST_SUITE_P(, ClanJourney,
                         testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 2400, 1080, true},
                                         Screen{"en", 1920, 1080, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}),
                         ScreenName);

}  // namespace
}  // namespace cinder
