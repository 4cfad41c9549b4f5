#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/text.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_buffs_ui.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/clans/clan_territory_ui.h"
#include "client/social/reports/player_report_ui.h"
#include "engine/scene/scenes.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/social/clan.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

/// That no line of the label begins with a number, which would have parted it from the word before it.
void ExpectEachNumberWithItsWord(const Label& label) {
    const std::u32string text = ToUtf32(label.PlainText());
    for (const TextLayout::Line& line : label.Arranged().Lines()) {
        EXPECT_FALSE(line.first < text.size() && text[line.first] >= U'0' && text[line.first] <= U'9') << label.Text();
    }
}

/// The player, at level 10 and with `money`, founds the clan `name` from the journal and reads the notice that he
/// leads it.
void FoundClan(standin::StandIn& server, drive::Player& player, std::string_view name, int64_t money) {
    server.Client().character->level = 10;
    server.Client().character->money = money;
    player.Click("JournalButton").Click("JournalTabs/Clans").Click("ClanCreateButton");
    player.Fill("ClanCreate/Name", name).Click("ClanCreate/Found").WaitFor("ClanDonate");
    player.WaitFor("InformationPanel/Ok").Click("InformationPanel/Ok");
}

/// He gives `amount` to the clan's treasury and reads the notice of it.
void Donate(drive::Player& player, std::string_view amount) {
    player.Click("ClanDonate").Fill("ClanDonationsPanel/Amount", amount).Click("ClanDonationsPanel/Donate");
    player.Click("ConfirmationBox/Confirm").WaitFor("ClanNotice/Ok").Click("ClanNotice/Ok");
}

TEST_P(Gallery, ClansSection) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Clans").WaitFor("ClanNone");
    Picture("none");
    player.Click("ClanListButton").WaitFor("ClanList/List/Row");
    Picture("list");
    player.Click("ClanList/List/Row").WaitFor("ClanJoin");
    Picture("visitor");
    server.Client().character->money = 6000;
    server.Client().character->level = 10;
    player.Click("ClanCreateButton").Fill("ClanCreate/Name", "Стая").Click("ClanCreate/Found");
    player.WaitFor("ClanCreate/Message");
    Picture("founding");
    player.Fill("ClanCreate/Name", "Стая_волков").Click("ClanCreate/Found").WaitFor("ClanSettings");
    player.WaitFor("InformationPanel/Ok").Click("InformationPanel/Ok");
    Picture("leader");
    player.Click("ClanTabMembers").WaitFor("RosterList/Member");
    Picture("members");
    player.Click("RosterRequestsTab").WaitFor("RosterList/Request");
    Picture("applications");
    player.Click("RosterRanksTab").WaitFor("RosterList/Help");
    Picture("ranks");
    player.Click("ClanTabResearch").Click("ClanSkillDamage");
    Picture("research");
    // Departs from the question naming the skill as the window showed it when asked: it names the chosen skill in the
    // player's language, again at each change of it.
    player.Click("ClanSkillUpgrade").WaitFor("ConfirmationBox/Confirm");
    Picture("skill_upgrade");
    player.Click("ConfirmationBox/Cancel");
    // Departs from the donation's, the leave's and the skill's frames without a title, and from their Yes left of No:
    // the one box has its title bar, its cross and its yes on the right.
    player.Click("ClanDonate").Fill("ClanDonationsPanel/Amount", "500").Click("ClanDonationsPanel/Donate");
    Picture("donation");
}

TEST_P(Gallery, ClansServices) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    FoundClan(server, player, "Ловчие", 6000);
    player.Click("ClanBuffs").WaitFor("Card_exp/Status");
    ClanBuffsUI::HandleServerResponse("BUFFS|s|1|900000|2|30000|exp:3:3601|regen:1:0|damage:10:120|");
    RunFrames(2);
    Picture("buffs");
    player.Click("Card_regen/ButtonBuy").WaitFor("ConfirmationBox/Confirm");
    ExpectEachNumberWithItsWord(player.Find("ConfirmationBox/Question").Require<Label>());
    Picture("confirmation");
    player.Click("ConfirmationBox/Cancel");
    player.Click("Card_regen/ButtonUp").WaitFor("ConfirmationBox/Confirm");
    ExpectEachNumberWithItsWord(player.Find("ConfirmationBox/Question").Require<Label>());
    Picture("upgrade_confirmation");
    player.Click("ConfirmationBox/Cancel");
    ClanBuffsUI::Instance->Close();
    player.Click("ClanTerritory").WaitFor("Card_territory/Status");
    ClanTerritoryUI::HandleServerResponse(
        "TERR|s|1|900000|territory:1:500000|trader:1:100000|conductor:0:100000|"
        "mechanic:0:150000|storekeeper:0:100000|size:1:3:30:40:200000:0:0|");
    RunFrames(2);
    Picture("territory");
    player.Click("Card_conductor/ButtonBuy").WaitFor("ConfirmationBox/Confirm");
    ExpectEachNumberWithItsWord(player.Find("ConfirmationBox/Question").Require<Label>());
    Picture("territory_confirmation");
    player.Click("ConfirmationBox/Cancel");
    player.Click("Card_territory/ButtonBuy").WaitFor("ConfirmationBox/Confirm");
    ExpectEachNumberWithItsWord(player.Find("ConfirmationBox/Question").Require<Label>());
    Picture("expand_confirmation");
    player.Click("ConfirmationBox/Cancel");
    player.Click("ButtonTeleports").WaitFor("ClanTeleports");
    ClanTeleportUI::HandleServerResponse("TELE|s|1|900000|250000|2|0:0:3:0:0:11:12::;1:2:7:0:0:13:14::Болото;|");
    RunFrames(2);
    Picture("teleports");
}

/// The text that the notification line shows now, where it stands on the screen.
Rect NoticeArea(drive::Player& player) {
    const Label& line = player.Find("Notices/Notification").Require<Label>();
    const UiRect& rect = line.Owner().Require<UiRect>();
    const Rect area = rect.ScreenArea();
    const float scale = rect.Width() > 0 ? area.width / rect.Width() : 1;
    const float width = std::min(area.width, line.PreferredWidth() * scale);
    return {area.Center().x - width / 2, area.y, width, area.height};
}

/// That the answer of the server to what he pressed stands clear of the texts of the windows about it.
void ExpectNoticeClearOf(drive::Player& player, std::initializer_list<std::string_view> texts) {
    const Rect notice = NoticeArea(player);
    for (const std::string_view text : texts) {
        const Rect area = player.Find(text).Require<UiRect>().ScreenArea();
        EXPECT_FALSE(notice.Overlaps(area)) << text;
    }
}

// The server's answers to the upgrade, the purchase and a territory that the treasury cannot pay for, each while its
// window is open: the notice stands where it covers none of the window's texts. The territory's purchase may be pressed
// without the gold, and the server's refusal is the answer.
TEST_P(Gallery, ClansNoticesOverTheServicesWindows) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    FoundClan(server, player, "Зимовье", 2'000'000);
    Donate(player, "400000");
    player.Click("ClanBuffs").WaitFor("Card_regen/Status");
    player.Click("Card_regen/ButtonUp").Click("ConfirmationBox/Confirm");
    player.WaitFor(L::T("srv.clan_buff_upgraded"));
    player.Click("Card_regen/ButtonBuy").WaitFor("ConfirmationBox/Confirm");
    RunFrames(2);
    Picture("upgraded");
    ExpectNoticeClearOf(player, {"ConfirmationBox/Question"});
    player.Click("ConfirmationBox/Confirm");
    player.WaitFor(L::T("srv.clan_buff_active"));
    RunFrames(2);
    Picture("active");
    ExpectNoticeClearOf(player, {"Card_regen/Status", "Card_regen/Bonus", "Card_exp/Status", "Card_damage/Status"});
    ClanBuffsUI::Instance->Close();
    player.Click("ClanTerritory").WaitFor("Card_territory/Status");
    ASSERT_TRUE(RunUntil([&] { return !ClanTerritoryUI::Instance->IsWaiting(); }));
    player.Click("Card_territory/ButtonBuy").Click("ConfirmationBox/Confirm");
    player.WaitFor(L::T("srv.clan_treasury_short"));
    RunFrames(2);
    Picture("no_gold");
    ExpectNoticeClearOf(player, {"Card_territory/Desc", "Card_trader/Desc", "Card_conductor/Desc",
                                 "Card_territory/Status", "Card_conductor/Status"});
}

// The territory bought with its trader and mechanic, its window with the way in, and the territory itself from inside.
TEST_P(Gallery, ClansTerritory) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    FoundClan(server, player, "Зимовье", 2'000'000);
    Donate(player, "1000000");
    player.Click("ClanTerritory").WaitFor("Card_territory/Status");
    for (const std::string_view key : {"territory", "trader", "mechanic"}) {
        const std::string card = "Card_" + std::string(key);
        ASSERT_TRUE(RunUntil([&] { return !ClanTerritoryUI::Instance->IsWaiting(); }));
        player.Click(card + "/ButtonBuy").Click("ConfirmationBox/Confirm");
        ASSERT_TRUE(RunUntil([&] { return player.Read(card + "/Status") != L::T("clan.terr_not_owned"); }));
    }
    RunFor(4s);
    Picture("territory_enter");
    player.Click("ButtonEnter");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == ClanTerritoryUI::SceneId; }, 30s));
    RunFor(kGreetings);
    RunFor(1s);
    Picture("territory_inside");
    ClanTerritoryUI::OpenPanel();
    RunFor(1s);
    Picture("territory_exit");
}

TEST_P(Gallery, ClansTeleportActions) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    FoundClan(server, player, "Ловчие", 6000);
    JournalUI::Instance->ButtonJournalEx();
    const Vec2 at = PlayerClientRegistry::LocalPlayerView()->Owner().Position2D();
    server.Client().Send(FenceDeltaMsg{.items = std::vector{FenceState{.id = 901,
                                                                       .pos = at + Vec2{1.5f, 0},
                                                                       .health = 100,
                                                                       .maxHealth = 100,
                                                                       .itemName = "Клановый телепорт",
                                                                       .ownerClanName = "Ловчие"}}});
    RunFor(1s);
    ClanTeleportUI::HandleServerResponse("TELE|s|1|0|250000|1|0:2:7:0:0:901:12::Болото;|");
    RunFor(1s);
    Picture();
    // Departs from the question's title and text being set once, when it opens: both are said again in the player's
    // language at each change of it.
    player.Click("ClanTeleportActions/" + L::T("clan.tele_reset")).WaitFor("ConfirmationBox/Confirm");
    Picture("reset");
    player.Click("ConfirmationBox/Cancel");
    server.Client().Send(FenceDeltaMsg{.items = std::vector{FenceState{.id = 902,
                                                                       .pos = at + Vec2{-1.0f, 0},
                                                                       .health = 100,
                                                                       .maxHealth = 100,
                                                                       .itemName = "Клановый флаг",
                                                                       .ownerClanName = "Ловчие"}}});
    RunFor(1s);
    player.Click("ClanTeleportActions/" + L::T("clan.tele_pickup")).WaitFor("ConfirmationBox/Confirm");
    Picture("pickup");
}

// A member of the standing clan, asked before he leaves it.
TEST_P(Gallery, ClansLeave) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Clans").WaitFor("ClanNone");
    server.Client().Send(ClanInviteNotification{.InviterName = "Ворон", .ClanName = "Северяне"});
    player.WaitFor("ClanInvites/Accept").Click("ClanInvites/Accept");
    player.WaitFor("ClanNotice/Ok").Click("ClanNotice/Ok");
    player.Click("ClanLeave").WaitFor("ConfirmationBox/Confirm");
    Picture("leave");
}

TEST_P(Gallery, ClansReports) {
    server.TokenFor("Лис");
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    PlayerReportUI::OpenReport("Лис");
    player.WaitFor("Reasons/Reason10").Click("Reasons/Reason3");
    Picture("report");
}

}  // namespace
}  // namespace cinder
