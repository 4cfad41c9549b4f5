#include <string>
#include <vector>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_buffs_ui.h"
#include "client/social/clans/clan_roster_view.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/clans/clan_territory_ui.h"
#include "client/social/clans/clans_ui.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/social/clan.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// The rules under test are static functions over text and numbers, so the fixture enters no world
// and opens no window.
class ClanText : public EngineTest {};

// At most two units are given, and a lower unit of zero is dropped. 3659 seconds are 1 hour, 0
// minutes and 59 seconds, which reads as one hour; 3720 are 62 minutes, so 1 hour and 2 minutes;
// 90000 are 25 hours, so 1 day and 1 hour. Below a minute the result is rounded up: 59 seconds
// read as 1 minute.
TEST_F(ClanText, TheTimeUntilTheLeadershipPassesOnReadsInItsLargestUnits) {
    const struct {
        int64_t seconds;
        std::string_view key;
        std::vector<int64_t> arguments;
    } cases[] = {
        {0, "", {}},
        {59, "clan.dur_m", {1}},
        {3659, "clan.dur_h", {1}},
        {3720, "clan.dur_hm", {1, 2}},
        {86400, "clan.dur_d", {1}},
        {90000, "clan.dur_dh", {1, 1}},
    };
    for (const auto& each : cases) {
        const ClanRules::Duration left = ClanRules::TransferRemaining(each.seconds);
        EXPECT_EQ(left.key, each.key) << each.seconds;
        EXPECT_EQ(left.arguments, each.arguments) << each.seconds;
    }
}

// The card is split at semicolons and needs its first nine fields; those from the tenth on may be
// missing and then count as zero. The eighth is the experience gathered and the ninth the
// experience needed.
TEST_F(ClanText, ACardOfNineFieldsHasNoCapturesMissionsOrTransfer) {
    const auto card = ClanRules::ParseClanCard("Стая;Волк;01.01.2027;2;3;20;1000;50;0");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->capturePoints, "0");
    EXPECT_EQ(card->missionsDone, "0");
    EXPECT_EQ(card->transferSeconds, 0);
    EXPECT_EQ(card->ExperienceFraction(), 0);  // Nothing needed, no fill.
    // Eight fields are one too few, and the parser returns nothing rather than a card with a
    // guessed value.
    EXPECT_FALSE(ClanRules::ParseClanCard("Стая;Волк;01.01.2027;2;3;20;1000;50"));
    // 90 gathered of 60 needed would be one and a half, so the fraction is capped at 1. The last
    // field is no number, which gives a transfer time of 0 and does not reject the card.
    const auto full = ClanRules::ParseClanCard("Стая;Волк;д;2;3;20;1000;90;60;7;4;x");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->ExperienceFraction(), 1);
    EXPECT_EQ(full->transferSeconds, 0);
}

// Names are split at commas and trimmed, and empty ones are dropped. The comparison ignores case
// in Cyrillic too and the first spelling wins: the leading comma gives nothing, "Лис" is kept,
// "ЛИС" is its repeat, and "Ёж" follows.
TEST_F(ClanText, ApplicationsKeepEachNameOnceAndEveryRefusalListsNobody) {
    EXPECT_EQ(ClanRules::ParseApplicants(", Лис ,ЛИС,Ёж"), (Strings{"Лис", "Ёж"}));
    // Departs from the lists without a roster, which knew one refusal only and listed the others as applicants.
    for (const std::string_view refusal :
         {"Лидер клана не найден или у него нет привилегий Leader", "У вас недостаточно прав для просмотра заявок",
          "Ошибка базы данных", "Нет заявок на вступление в клан"}) {
        // None of these sentences holds a comma, so splitting alone would return the whole
        // sentence as a single applicant's name.
        EXPECT_TRUE(ClanRules::ParseApplicants(refusal).empty()) << refusal;
    }
}

// The count of nine leaves out the prefix and is a minimum. Here "a" and the numbers 1 to 7 fill
// eight parts, and whatever follows is the ninth, bars included, so a notice written by a player
// cannot shift the fields before it.
TEST_F(ClanText, AServiceReplyKeepsItsSeparatorsInTheLastPart) {
    const auto parts = ClanRules::SplitServiceReply("BUFFS|a|1|2|3|4|5|6|7|notice|with|bars", "BUFFS|", 9);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->back(), "notice|with|bars");
    // Five parts are too few for nine, and the result is empty instead of padded.
    EXPECT_FALSE(ClanRules::SplitServiceReply("BUFFS|a|1|2|3|4", "BUFFS|", 9));
    // This one does have nine parts after its prefix, so only the case of the prefix makes it
    // fail.
    EXPECT_FALSE(ClanRules::SplitServiceReply("buffs|a|1|2|3|4|5|6|7|8", "BUFFS|", 9));
    // Spaces around the number and a leading plus are accepted, but the rest must be a whole
    // number: "1.5" gives 0, not 1.
    EXPECT_EQ(ClanRules::ServiceInt(" +12 "), 12);
    EXPECT_EQ(ClanRules::ServiceInt("1.5"), 0);
    EXPECT_EQ(ClanRules::ReadTreasury("Казна: 1000", "Казна:"), 1000);
    // An amount that cannot be read gives no value, which keeps it apart from a treasury that
    // really holds 0.
    EXPECT_FALSE(ClanRules::ReadTreasury("Казна: много", "Казна:"));
}

/// The clan section of the journal, against the stand-in, for a player of the level that founds a clan.
class Clans : public Play {
protected:
    // The level is set on the server's character, since it is the server that judges a founding.
    // Gold is left to each test. A failed assertion here keeps the test's body from running, so
    // the tests may rely on the section being open.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        server.Client().character->level = 10;
        player.Click("JournalButton").Click("JournalTabs/Clans");
        ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanCreateButton"); }));
    }

    // Opens the form, fills it and sends it, without waiting for the answer. The caller waits for
    // the outcome it expects, which may be the new clan's page or a refusal.
    void Found(std::string_view name) {
        player.Click("ClanCreateButton").Fill("ClanCreate/Name", name).Click("ClanCreate/Found");
    }
    /// The section's buttons that are marked as chosen.
    std::string Chosen() {
        // The names of the marked buttons are joined, so both being marked at once gives a text
        // that equals neither name and fails the comparison. No mark gives an empty text.
        std::string chosen;
        for (const char* button : {"ClanListButton", "ClanCreateButton"}) {
            if (player.Find(button).Require<Image>().GetColor() == JournalPalette::Selected()) chosen += button;
        }
        return chosen;
    }
};

TEST_F(Clans, FoundingTakesLevelTenAndGoldAndOpensThePageWithTheLeadersButtons) {
    EXPECT_EQ(player.Read("ClanNone/Text"), L::T("clan.none_hint")) << "a player without a clan is told what to do";
    EXPECT_EQ(Chosen(), "");
    player.Click("ClanListButton");
    EXPECT_FALSE(player.Finds("ClanNone"));
    // The two buttons are marked as the other windows mark their tabs, the one whose list or form is shown.
    EXPECT_EQ(Chosen(), "ClanListButton");

    // The server judges the level, as it does the gold.
    server.Client().character->level = 9;
    // 6000 is enough gold to found a clan, which leaves the level as the one reason for the
    // refusal. The next attempt turns this round, with level 10 and only 100 gold.
    server.Client().character->money = 6000;
    Found("Стая_волков");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("clan.need_level_to_create")); }));
    EXPECT_EQ(Chosen(), "ClanCreateButton");
    // The client takes the clan's name from a successful founding only, so a refused request
    // leaves no trace of it.
    EXPECT_TRUE(PlayerClientRegistry::Instance->clan_name.empty());

    server.Client().character->level = 10;
    server.Client().character->money = 100;
    // The form stays open after a refusal with the name still in it, so the later attempts press
    // only its button.
    player.Click("ClanCreate/Found");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("clan.need_gold_to_create")); }));

    server.Client().character->money = 6000;
    player.Click("ClanCreate/Found");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Стая_волков"; }));
    player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
    EXPECT_FALSE(player.Finds("ClanNone"));
    EXPECT_EQ(PlayerClientRegistry::Instance->clan_name, "Стая_волков");
    EXPECT_TRUE(player.Finds("ClanSettings"));
    EXPECT_TRUE(player.Finds("ClanDonate"));
    // A leader is offered settings and donations, but neither joining nor leaving.
    EXPECT_FALSE(player.Finds("ClanJoin"));
    EXPECT_FALSE(player.Finds("ClanLeave"));
    EXPECT_EQ(Chosen(), "") << "a clan's page is neither the list nor the form";
    // Departs: a space parts the caption from the amount, which followed it directly ("Treasury:0").
    EXPECT_EQ(player.Read("ClanGold"), L::T("clan.gold_label") + " 0");

    // The name in other letters deletes nothing.
    server.ForgetReceived();
    // The clan was founded with a capital letter and the name is typed here without it. The
    // confirmation compares the letters exactly, unlike the comparison of applicants' names.
    player.Click("ClanSettings").Click("ClanSettingsPanel/DeleteClan").Fill("ClanDeletePanel/Name", "стая_волков");
    player.Click("ClanDeletePanel/Confirm");
    // There is no event to wait for when nothing should be sent. The frames give a wrongly sent
    // message the time to reach the server before its absence is checked.
    RunFrames(5);
    EXPECT_TRUE(server.Received(MessageId::DeleteClanMsg).empty());
}

// The page and the founding form share one place in the section, so showing one has to hide the
// other.
TEST_F(Clans, TheFoundingFormOfOneWhoIsInAClanTakesThePlaceOfItsPage) {
    server.Client().character->money = 6000;
    Found("Лесники");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Лесники"; }));
    player.Click("InformationPanel/Ok");
    ASSERT_TRUE(player.Finds("ClanSettings"));

    // Departs: the form also puts the page away, as the list does, where it stood above the page and pushed the
    // page's lower buttons out of the journal.
    player.Click("ClanCreateButton");
    EXPECT_TRUE(player.Finds("ClanCreate/Found"));
    EXPECT_FALSE(player.Finds("ClanPage"));
    EXPECT_FALSE(player.Finds("ClanSettings"));

    // Pressing the tab that is already open leads back from the form to the clan's page.
    player.Click("JournalTabs/Clans");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanSettings"); }));
    EXPECT_FALSE(player.Finds("ClanCreate"));
}

// Each half follows one question to a no and to a yes. The log of received messages is emptied
// before each half, so what the server is shown to have received belongs to that half.
TEST_F(Clans, ADonationRaisesTheShownTreasuryAndAnExpensiveSkillSendsNothing) {
    server.Client().character->money = 6000;
    Found("Лесники");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Лесники"; }));
    player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
    server.ForgetReceived();
    player.Click("ClanDonate").Fill("ClanDonationsPanel/Amount", "500").Click("ClanDonationsPanel/Donate");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("clan.donation_confirm", "500"));
    player.Click("ConfirmationBox/Cancel");
    RunFrames(5);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_TRUE(server.Received(MessageId::ClanDonationMsg).empty()) << "a no gives nothing";
    // The donations panel is still open with its 500 filled in after the no, so pressing its
    // button asks the same question again.
    player.Click("ClanDonationsPanel/Donate").Click("ConfirmationBox/Confirm");
    // The shown treasury goes from 0 to 500 by the server's answer, without the page being opened
    // anew.
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanGold") == L::T("clan.gold_label") + " 500"; }));
    EXPECT_TRUE(player.Sees(L::T("clan.donation_thanks")));
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the reply's notice takes the question's place";
    player.Click("ClanNotice/Ok");

    server.ForgetReceived();
    player.Click("ClanTabResearch");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("clan.skill_level", L::T("clan.skill_health"), 1)); }));
    // Departs from the question being a card under the research tab's buttons, beside which another skill could be
    // chosen while it asked about the first: it is the one box, over the tab.
    player.Click("ClanSkillHealth").Click("ClanSkillUpgrade");
    // The question names the skill that was chosen before the upgrade was pressed.
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("clan.skill_upgrade_confirm", L::T("clan.skill_health")));
    player.Click("ConfirmationBox/Confirm");
    // The refusal stands in front of the question, which stays for another answer.
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("clan.not_enough_gold")); }));
    player.Click("InformationPanel/Ok");
    EXPECT_TRUE(player.Finds("ConfirmationBox"));
    player.Click("ConfirmationBox/Cancel");
    RunFrames(5);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    // The server never saw a request, although the upgrade was confirmed: the client itself finds
    // the treasury of 500 too small and refuses.
    EXPECT_TRUE(server.Received(MessageId::ClanSkillUpMsg).empty());
}

// The player joins as an ordinary member here, because a leader's page has no button for leaving.
// The question must outlive his yes until a favourable answer arrives.
TEST_F(Clans, ALeaveIsAskedFirstAndTheQuestionStaysUntilTheServerLetsHimGo) {
    server.Client().Send(ClanInviteNotification{.InviterName = "Ворон", .ClanName = "Северяне"});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanInvites/Accept"); }));
    player.Click("ClanInvites/Accept");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanNotice/Ok"); }));
    // The notice about joining stands on the section while the journal is open, and is closed
    // before the page behind it is used.
    player.Click("ClanNotice/Ok");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanLeave"); }));

    server.ForgetReceived();
    player.Click("ClanLeave");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("clan.leave_confirm"));
    player.Click("ConfirmationBox/Cancel");
    RunFrames(5);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_TRUE(server.Received(MessageId::LeaveClanMsg).empty()) << "a no keeps him in the clan";

    bool asked = false;
    // The replaced handler only notes that the request came and answers nothing. This lets the
    // test send the refusal first and the consent after it, and look at the question between the
    // two.
    server.Replace(MessageId::LeaveClanMsg, [&](standin::Peer&, PayloadView) { asked = true; });
    player.Click("ClanLeave").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return asked; }));
    server.Client().Send(LeaveClanResponse{.Ok = false});
    // The refusal has to be handled before the question is looked for, otherwise the check would
    // pass simply because no answer had come yet.
    RunFrames(5);
    EXPECT_TRUE(player.Finds("ConfirmationBox")) << "a refusal leaves the question for another answer";
    server.Client().Send(LeaveClanResponse{.Ok = true});
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("ConfirmationBox"); }));
    EXPECT_FALSE(player.Finds("ClansSection")) << "the server let him go, and the journal shows his profile";
    server.Restore(MessageId::LeaveClanMsg);
}

// The reply to an expulsion reaches whoever looks at a profile, so it may change the shown one
// only if it names that profile's player.
TEST_F(Clans, AnExpulsionLeavesAProfileOfSomebodyElseAlone) {
    server.Client().character->money = 6000;
    Found("Речники");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Речники"; }));
    player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
    player.Click("JournalTabs/Profile");
    ASSERT_TRUE(
        RunUntil([&] { return player.Finds("ProfileClan") && Contains(player.Read("ProfileClan"), "Речники"); }));
    ClansUI& clans = *ClansUI::Instance;
    // Departs from the reply's handling, which wrote "no clan" on whichever profile was shown.
    const std::string before = player.Read("ProfileClan");
    // The handler is called directly with two replies that both succeeded. They differ in the
    // member they name, and only the second, which names the player whose profile is shown, turns
    // its clan line to none.
    clans.OnClanKickResponse({.Ok = true, .Info = "Лесник исключён", .MemberName = "ЛЕСНИК"});
    EXPECT_EQ(player.Read("ProfileClan"), before);
    clans.OnClanKickResponse({.Ok = true, .Info = "Путник исключён", .MemberName = "путник"});
    EXPECT_EQ(player.Read("ProfileClan"), L::T("clan.profile_none"));
}

/// Two players by the camp: one who leads a clan, and one who has never opened the journal.
class ClanInvitation : public Play {};

// Departs from the answer to an invitation being shown as the clan window's notice: while the journal is closed it
// comes over the world, where it waited on the unseen clan page and was never read.
TEST_F(ClanInvitation, ReachesAPlayerWhoNeverOpenedTheClanPageAndHisYesMakesHimAMember) {
    ASSERT_TRUE(EnterTheWorld());
    // The other player is put into the same scene, two units away from this one.
    standin::Peer& leader = server.AddBot("Кедр", Scenes::Active().BuildIndex(), Here() + Vec2(2, 0));
    leader.character->money = 6000;
    leader.character->level = 10;
    // `Deliver` hands the message to the server as if this player had sent it, so no second client
    // is needed. The clan must exist before the invitation is delivered, since the invitation
    // shows its name.
    server.Deliver(leader, CreateClanMsg{.Name = "Кедровники"});
    const std::string self = PlayerClientRegistry::Instance->nickName;
    server.Deliver(leader, ClanInviteRequest{.InviteeName = self});

    // The card is looked for in the stack over the world, and the journal has not been opened up
    // to this point.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanInviteStack/ClanInviteItem/Accept"); }, 3s));
    EXPECT_EQ(player.Read("ClanInviteStack/ClanInviteItem/Text"), L::T("clan.invite_text", "Кедр", "Кедровники"));
    player.Click("ClanInviteStack/ClanInviteItem/Accept");
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->clan_name == "Кедровники"; }, 3s));
    EXPECT_FALSE(player.Finds("ClanInviteStack/ClanInviteItem")) << "the answered card goes";
    ASSERT_TRUE(RunUntil([&] { return player.Finds("InformationPanel/Ok"); }, 3s));
    EXPECT_TRUE(player.Sees(L::T("srv.clan_joined"))) << "the server's answer is read over the world";
    player.Click("InformationPanel/Ok");

    // The journal's clan tab then opens on his new clan's page.
    player.Click("JournalButton").Click("JournalTabs/Clans");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Кедровники"; }, 3s));
    EXPECT_TRUE(player.Finds("ClanLeave"));
    // The two members are the leader and the new one, out of 20 places.
    EXPECT_EQ(player.Read("ClanMembers"), L::T("clan.members_count_label", 2, 20)) << "the server counts him in";
    EXPECT_FALSE(player.Finds("ClanNotice")) << "nothing stale waits on the page";
}

TEST_F(ClanInvitation, HisCardOffersToDeclineAsTheGroupsAndFriendsCardsBesideItDo) {
    ASSERT_TRUE(EnterTheWorld());
    // The two rounds share one world, so each has to leave neither a card nor a box behind. A
    // leftover would satisfy the next round's wait at once, in the wrong language.
    for (const char* language : {"en", "ru"}) {
        // The language is set before the invitation is sent, so the card is made in it.
        LocalizationManager::SetLanguage(language);
        server.Client().Send(ClanInviteNotification{.InviterName = "Ворон", .ClanName = "Северяне"});
        ASSERT_TRUE(RunUntil([&] { return player.Finds("ClanInviteStack/ClanInviteItem/Reject"); }, 3s));
        EXPECT_EQ(player.Read("ClanInviteStack/ClanInviteItem/Reject"), L::T("groups.reject")) << language;
        player.Click("ClanInviteStack/ClanInviteItem/Reject");
        // Declining is answered with a box as well, and it is closed here so that the next round
        // waits for its own.
        ASSERT_TRUE(RunUntil([&] { return player.Finds("InformationPanel/Ok"); }, 3s));
        player.Click("InformationPanel/Ok");
        EXPECT_FALSE(player.Finds("ClanInviteStack/ClanInviteItem"));
    }
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

/// A clan's page as its leader sees it, with the services' replies in the test's hands.
class ClanServicesPlay : public Play {
protected:
    // The clan is founded with the server's usual handlers still in place, and the handler for
    // service commands is replaced only after that. A test therefore starts on the new clan's page
    // with no command recorded.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        server.Client().character->money = 6000;
        server.Client().character->level = 10;
        player.Click("JournalButton").Click("JournalTabs/Clans").Click("ClanCreateButton");
        player.Fill("ClanCreate/Name", "Ловчие").Click("ClanCreate/Found");
        ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Ловчие"; }));
        player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
        // Buffs, territory and teleports all send their commands in this one message, told apart
        // by the text of its key, such as "buff_up:exp" or "terr_expand". The handler records the
        // key and sends no answer, so a window stays waiting until the test calls `Reply`.
        server.Replace(MessageId::ClanSkillUpMsg, [this](standin::Peer&, PayloadView payload) {
            commands.push_back(MessageCodec::Unpack<ClanSkillUpMsg>(payload).SkillKey);
        });
    }
    // The handler points to this fixture, so it is taken out before the base class tears down and
    // before `commands` is destroyed.
    void TearDown() override {
        server.Restore(MessageId::ClanSkillUpMsg);
        Play::TearDown();
    }
    // Every service answers through this response too, and the word before the first bar decides
    // which window reads it. The three frames let it arrive, so callers may check the window
    // straight away.
    void Reply(std::string info) {
        server.Client().Send(ClanSkillUpResponse{.Info = std::move(info)});
        RunFrames(3);
    }

    // The keys in the order they were sent. The list is not emptied during a test, so its size
    // counts from the end of `SetUp`.
    std::vector<std::string> commands;
};

// The reply has nine parts after its prefix, and each buff is given as name, level and seconds
// left. For "exp:3:3601" the level is 3 and the time, 1 hour and 1 second, is rounded up to 1 hour
// 1 minute. Level 0 reads as not learned even with 50 seconds left, and level 10 is the highest.
TEST_F(ClanServicesPlay, ABuffUpgradeAsksOnceUntilTheReplyOrFiveSeconds) {
    player.Click("ClanBuffs");
    // Opening the window asks for the state by itself, and until the answer comes it shows that it
    // is loading.
    ASSERT_TRUE(RunUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, (Strings{"buff_info"}));
    EXPECT_TRUE(player.Sees(L::T("clan.buff_loading")));
    Reply("BUFFS|s|1|900000|2|0|exp:3:3601|regen:0:50|damage:10:0|Добро пожаловать");
    EXPECT_EQ(player.Read("Card_exp/Status"), L::T("clan.buff_active", L::T("clan.buff_time_hm", 1, 1)));
    EXPECT_EQ(player.Read("Card_regen/Bonus"), L::T("clan.buff_not_learned"));
    EXPECT_EQ(player.Read("Card_damage/ButtonUp/Label"), L::T("clan.buff_max"));
    // A price of 0 keeps the one known.
    EXPECT_EQ(player.Read("Card_exp/ButtonBuy/Label"), L::T("clan.buff_extend", 30000));

    player.Click("Card_exp/ButtonUp").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return commands.size() == 2; }));
    EXPECT_EQ(commands.back(), "buff_up:exp");
    // The upgrade has not been answered yet, so a second press must not even open the question.
    // Otherwise two yeses could pay for the same step twice.
    player.Click("Card_exp/ButtonUp");
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox/Confirm"));
    // A reply of five parts releases the guard and changes nothing.
    Reply("BUFFS|s|0|1|2|3");
    // Five parts fall short of the nine, so the buffs shown stay as the last full reply left them.
    EXPECT_EQ(player.Read("Card_exp/Status"), L::T("clan.buff_active", L::T("clan.buff_time_hm", 1, 1)));
    player.Click("Card_exp/ButtonUp");
    EXPECT_TRUE(RunUntil([&] { return player.Finds("ConfirmationBox/Confirm"); }));
    // The question names the level to be reached, which is 4 for a buff at level 3.
    EXPECT_EQ(player.Read("ConfirmationBox/Question"),
              L::T("clan.buff_confirm_up", ClanBuffsUI::BuffName(0), 4, 400000));

    player.Click("ConfirmationBox/Cancel");
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_EQ(commands.size(), 2u) << "a no sends nothing";
    player.Click("Card_exp/ButtonUp");
    ClanBuffsUI::Instance->Close();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the question goes with its window";
}

// Each service is sent as name, owned or not, and price. The services depend on the territory:
// while it is not owned, their buttons say so in place of a price.
TEST_F(ClanServicesPlay, TheTerritoryOffersItsServicesOnlyOnceItIsOwned) {
    player.Click("ClanTerritory");
    ASSERT_TRUE(RunUntil([&] { return !commands.empty(); }));
    EXPECT_EQ(commands, (Strings{"terr_info"}));
    // The size part ends in the centre of the zone, here 10.5 and -4, and its fourth field, 20, is
    // the present size that the card shows later.
    Reply(
        "TERR|s|1|900000|territory:0:500000|trader:0:100|conductor:0:100|mechanic:0:100|storekeeper:0:100|"
        "size:0:3:20:30:200000:10.5:-4|");
    EXPECT_EQ(player.Read("Card_trader/ButtonBuy/Label"), L::T("clan.terr_need_territory"));
    EXPECT_EQ(player.Read("Card_territory/ButtonBuy/Label"), L::T("clan.terr_buy", 500000));
    EXPECT_EQ(ClanTerritoryUI::ZoneCenter(), (Vec2{10.5f, -4}));
    // The button can still be pressed while the territory is missing, but it must not open a
    // question.
    player.Click("Card_trader/ButtonBuy");
    RunFrames(3);
    EXPECT_FALSE(player.Finds("ConfirmationBox/Confirm"));

    Reply("TERR|refresh");
    EXPECT_EQ(commands.back(), "terr_info");
    // A short size field keeps the size.
    Reply("TERR|s|1|900000|territory:1:0|trader:0:100|conductor:0:100|mechanic:0:100|storekeeper:0:100|size:1:3|");
    // The size part of this reply stops after its third field, so the 20 comes from the first
    // reply.
    EXPECT_EQ(player.Read("Card_territory/Status"), L::T("clan.terr_size", 20));
    // The territory's one button changes its task with ownership: it buys while the flag is 0 and
    // expands once it is 1, which is why the command is "terr_expand".
    player.Click("Card_territory/ButtonBuy").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return commands.back() == "terr_expand"; }));
    EXPECT_EQ(player.Read("ButtonEnter/Label"), L::T("clan.terr_enter"));
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

// Keeps the entered world, level 10 and open section of its base; a test that founds a clan sets
// the gold itself.
class Roster : public Clans {};

TEST_F(Roster, ALeaderAsksForTheFeedsAcceptsAnApplicantAndGivesHimARank) {
    server.Client().character->money = 6000;
    Found("Охотники");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Охотники"; }));
    player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
    server.ForgetReceived();
    player.Click("ClanTabMembers");
    // The requests are the last of the four feeds to be asked for, so once they arrive the other
    // three are in the log as well.
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::ClanRequestsMsg).empty(); }));
    std::vector<MessageId> asked;
    for (const auto& arrival : server.AllReceived()) {
        // Picks the feeds by the numeric range of their ids, which passes over other traffic and
        // keeps the order of arrival. A message added to the enumeration between these two would
        // be caught here as well.
        if (arrival.id >= MessageId::ClanMembersMsg && arrival.id <= MessageId::ClanRequestsMsg)
            asked.push_back(arrival.id);
    }
    EXPECT_EQ(asked, (std::vector{MessageId::ClanMembersMsg, MessageId::ClanDonationsListMsg, MessageId::ClanExpListMsg,
                                  MessageId::ClanRequestsMsg}));
    // The tab carries the number of applicants after two spaces, before it is ever opened.
    ASSERT_TRUE(
        RunUntil([&] { return player.Read("RosterRequestsTab/Label") == L::T("clan.roster.requests") + "  2"; }));

    player.Click("RosterRequestsTab");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RosterList/Request/Accept"); }));
    player.Click("RosterList/Request/Accept");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ClanRequestDecisionMsg>().empty(); }));
    EXPECT_EQ(server.Received<ClanRequestDecisionMsg>()[0].ClanName, "Охотники");

    player.Click("ClanTabMembers");
    ClanRosterView& roster = *ClansUI::Instance->Roster();
    // The accepted applicant appears in the list without the page being reopened. The leader comes
    // first, so the recruit is at index 1.
    ASSERT_TRUE(RunUntil([&] { return roster.OrderedMembers().size() == 2; }));
    const std::string recruit = roster.OrderedMembers()[1];
    // The member is chosen on the view itself, not by a click on his row; the detail beside the
    // list then offers the rank button.
    roster.Select(recruit);
    player.Click("RosterDetail/Rank").Click("RosterDialog/Options/Officer").Click("RosterDialog/Buttons/Confirm");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ClanPrivilegeMsg>().empty(); }));
    EXPECT_EQ(server.Received<ClanPrivilegeMsg>()[0].Privilege, "Officer");
    // The roster keeps the rank by its code, while the notice below shows the rank's name in the
    // player's language.
    EXPECT_TRUE(RunUntil([&] { return roster.RankOf(recruit) == "Officer"; }));
    EXPECT_EQ(player.Read("ClanNotice/Text"), "Игрок " + recruit + " назначен: Офицер");
}

// The server names the rank that it gave by its code, which the player reads as the rank's name in his language, and
// in the new one after a change of it; a player whose name is a rank's code keeps it. This departs from the rule that
// a server's sentence takes its values as they were sent: the code would read as a word of neither language.
TEST_F(Roster, TheAnswerToARankGivenNamesTheRankInThePlayersLanguage) {
    struct Case {
        std::string sent, russian, english;
    };
    // Only the word after the colon is a rank. The second and third players are named "Officer"
    // and "Leader", so replacing codes throughout the sentence would rename them.
    for (const Case& each : {
             Case{"Игрок Варя назначен: Officer", "Игрок Варя назначен: Офицер", "Варя now holds the rank: Officer"},
             {"Игрок Officer назначен: Vice_leade", "Игрок Officer назначен: Заместитель",
              "Officer now holds the rank: Vice leader"},
             {"Игрок Leader назначен: Player", "Игрок Leader назначен: Новобранец",
              "Leader now holds the rank: Recruit"},
         }) {
        SCOPED_TRACE(each.sent);
        // Each round ends in English, so the language is set back before the next sentence is
        // sent.
        LocalizationManager::SetLanguage("ru");
        server.Client().Send(ClanPrivilegeResponse{.Info = each.sent});
        RunFrames(2);
        ASSERT_TRUE(player.Finds("ClanNotice/Text"));
        EXPECT_EQ(player.Read("ClanNotice/Text"), each.russian);
        // The notice is still open and no second answer is sent: the shown text itself has to be
        // made again from what the server sent.
        LocalizationManager::SetLanguage("en");
        RunFrames(2);
        EXPECT_EQ(player.Read("ClanNotice/Text"), each.english);
    }
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

/// The clan section in English: the stand-in's made-up members and applicants go by English names.
class EnglishClans : public Clans {
protected:
    // The preference is written before the base class enters the world, because the language is
    // taken from it on the way in. The last assertion confirms that it was.
    void SetUp() override {
        Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en");
        Clans::SetUp();
        ASSERT_EQ(LocalizationManager::CurrentLanguage(), "en");
    }
};

// The first half reads a clan that already stands on the server, opened from the list; the second
// founds one and accepts its applicant. Both check that the names are the English ones.
TEST_F(EnglishClans, TheStandingClansPeopleAndAnAcceptedApplicantAreNamedInEnglish) {
    player.Click("ClanListButton").WaitFor("ClanList/List/Row");
    player.Click("ClanList/List/Row");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanLeader") == L::T("clan.leader_label", "Raven"); }));
    player.Click("ClanTabMembers");
    // The same view serves the other clan's page and, after the founding, the player's own, so the
    // reference stays in use to the end of the test.
    ClanRosterView& roster = *ClansUI::Instance->Roster();
    ASSERT_TRUE(RunUntil([&] { return roster.OrderedMembers().size() == 3; }));
    EXPECT_EQ(roster.OrderedMembers(), (std::vector<std::string>{"Raven", "Jay", "Crossbill"}));

    server.Client().character->money = 6000;
    Found("Hunters");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Hunters"; }));
    player.Click("InformationPanel/Ok");
    player.Click("ClanTabMembers").Click("RosterRequestsTab");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("RosterList/Request/Accept"); }));
    player.Click("RosterList/Request/Accept");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ClanRequestDecisionMsg>().empty(); }));
    EXPECT_EQ(server.Received<ClanRequestDecisionMsg>()[0].PlayerName, "Wanderer");
    player.Click("ClanTabMembers");
    // The count drops from three to two, the new leader and the accepted applicant, which shows
    // that the earlier clan's members have been replaced.
    ASSERT_TRUE(RunUntil([&] { return roster.OrderedMembers().size() == 2; })) << "the English name is taken";
    EXPECT_EQ(roster.OrderedMembers()[1], "Wanderer");
}

/// A clan window of the older layout: lists in place of a roster, and three rank buttons in its rank panel.
class OlderClanWindow : public Play {
protected:
    void SetUp() override {
        // The attributes tie the fields of `ClansUI` to objects by their path, so renaming an
        // object below means changing its path here. The rows to be copied are inactive and stand
        // beside the list, not in it, which keeps them out of sight and out of the count. One row
        // serves two of the prefab fields.
        window = Show(R"xml(
            <canvas order="32000">
              <panel name="Holder">
                <ClansUI panel_clans="Section" panel_my_clan="Section/Page" panel_info_clan="Section/Page/Info"
                         panel_clan_player="Section/Page/Members" panel_privilege="Section/Page/Ranks"
                         name_text_clan="Section/Page/Name" buttonParent4="Section/Page/Members/List"
                         buttonPrefab4="Section/Page/Members/Row" buttonPrefab5="Section/Page/Members/Application"
                         buttonPrefab6="Section/Page/Members/Row" name_player_sptsok="Section/Page/Members/Title"
                         panelInformationClan="Section/Notice" panelInformationClanAll="Section"/>
                <panel name="Section">
                  <column name="Page">
                    <label name="Name" text="Стая"/>
                    <panel name="Info"/>
                    <column name="Members">
                      <label name="Title"/>
                      <button name="Кнопка заявки в кладн" text="a" click="ClansUI.GetRequestsPlayersClan"/>
                      <column name="List"/>
                      <button name="Row" text="r" active="false"/>
                      <button name="Application" text="a" active="false">
                        <button name="Кнокпа принять" text="+"/>
                        <button name="Кнокпа отклонить" text="-"/>
                      </button>
                    </column>
                    <panel name="Ranks" size="600 300">
                      <button name="Кнопка Лидер" text="@clan.role_leader" size="200 40" offset="0 100"/>
                      <button name="Кнопка заместитель" text="@clan.role_vice_leader" size="200 40" offset="0 100"/>
                      <button name="Кнопка новобранец" text="@clan.role_recruit" size="200 40" offset="0 50"/>
                    </panel>
                  </column>
                  <panel name="Notice"/>
                </panel>
              </panel>
            </canvas>)xml");
        ASSERT_TRUE(ClansUI::Instance);
    }

    // Gives the texts of the list's active children from top to bottom, so a hidden child does not
    // count as a row.
    Strings Rows() {
        Strings texts;
        for (const Object& row : window->Part("List").Children()) {
            if (row.IsActiveSelf()) texts.push_back(row.Part<Label>("Label").Text());
        }
        return texts;
    }

    Ref<Object> window;
};

TEST_F(OlderClanWindow, MembersComeByRankAndARefusalListsNoApplicant) {
    ClansUI& clans = *ClansUI::Instance;
    // Members are parted by bars and their fields by commas: name, rank and, if known, when last
    // seen. The leader moves to the front, while the two fighters keep the order they were sent
    // in. The empty last field of "Ёж" counts as missing and gives the plain row.
    clans.OnClanMembersResponse("Лис,Fighter,вчера|Волк,Leader|Ёж,Fighter,");
    RunFrames(1);
    EXPECT_EQ(Rows(), (Strings{L::T("clan.member_row", L::T("clan.role_leader"), "Волк"),
                               L::T("clan.member_row_with_last_seen", L::T("clan.role_fighter"), "Лис", "вчера"),
                               L::T("clan.member_row", L::T("clan.role_fighter"), "Ёж")}));
    // Departs from the lists' handling of refusals, which listed a refusal other than the leader's as applicants.
    clans.OnClanRequestsResponse("У вас недостаточно прав для просмотра заявок");
    RunFrames(1);
    EXPECT_TRUE(Rows().empty());
    // Departs too from the donations' reply adding to the rows already there: each reply stands for the whole list.
    clans.OnClanDonationsListResponse("Лис,10|Волк,20");
    clans.OnClanDonationsListResponse("Лис,10|Волк,20");
    RunFrames(1);
    // The same two donations came twice: two rows mean the second reply replaced the first, four
    // would mean it was added.
    EXPECT_EQ(Rows().size(), 2u);
}

// The markup has buttons for three ranks, and opening the panel adds the others by copying. Three
// and three give the six children.
TEST_F(OlderClanWindow, TheRankPanelCopiesTheRecruitsButtonForTheThreeNewerRanks) {
    ClansUI::Instance->panel_privilege_en();
    Object& ranks = window->Part("Ranks");
    for (const std::string_view name : {"Кнопка Officer", "Кнопка Recruiter", "Кнопка Fighter"})
        EXPECT_TRUE(ranks.Find(name)) << name;
    EXPECT_EQ(ranks.ChildCount(), 6);
    // The copy must take its own rank's name and not keep the label of the button it was made
    // from.
    EXPECT_EQ(ranks.Part<Label>("Кнопка Officer/Label").Text(), L::T("clan.role_officer"));
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(ClanServicesPlay, ActionsAppearBesideAnOwnTeleportInReachAndGoAway) {
    const Vec2 at = PlayerClientRegistry::LocalPlayerView()->Owner().Position2D();
    // Sends the teleport at a distance along one axis from where the player stood. The id stays
    // 901, so a second call moves the same teleport instead of adding another. The owner's name is
    // in capitals while the clan is "Ловчие", so ownership has to be recognised whatever the case.
    const auto place = [&](float distance) {
        server.Client().Send(FenceDeltaMsg{.items = std::vector{FenceState{.id = 901,
                                                                           .pos = at + Vec2{distance, 0},
                                                                           .health = 100,
                                                                           .maxHealth = 100,
                                                                           .itemName = "Клановый телепорт",
                                                                           .ownerClanName = "ЛОВЧИЕ"}}});
    };
    // 2.95 is just within reach and the 3.05 used at the end just beyond it, so the two calls
    // close in on a limit of about 3 units.
    place(2.95f);
    ClanTeleportUI& teleports = *ClanTeleportUI::Instance;
    ASSERT_TRUE(RunUntil([&] { return bool(teleports.Nearest()); }));
    ASSERT_TRUE(RunUntil([&] { return !commands.empty(); }));
    // Coming near a teleport of the own clan asks for the slots without any click.
    EXPECT_EQ(commands.back(), "tele_info");
    // The slot names 901, the id of the teleport placed above, which is how the actions beside it
    // know the slot they act on.
    Reply("TELE|s|1|0|250000|1|0:2:7:0:0:901:12::Болото;|");
    // The journal has been open since `SetUp` and is put away here, as the actions appear over the
    // world.
    JournalUI::Instance->ButtonJournalEx();
    ASSERT_TRUE(RunUntil([&] { return teleports.ActionsShown() && teleports.ActionLabels().size() == 3; }));
    // The first label is the heading, so three labels mean two actions. Slots are counted from 1
    // on the screen and from 0 in the commands: slot 1 here is sent as "tele_goto:0".
    EXPECT_EQ(teleports.ActionLabels(), (Strings{L::T("clan.tele_slot", 1) + " — " + L::T("clan.tele_placed", "Болото"),
                                                 L::T("clan.tele_goto"), L::T("clan.tele_reset")}));
    player.Click("ClanTeleportActions/Buttons/Row");
    ASSERT_TRUE(RunUntil([&] { return commands.back() == "tele_goto:0"; }));

    player.Click("ClanTeleportActions/" + L::T("clan.tele_reset"));
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("clan.tele_reset_confirm", 1));
    EXPECT_FALSE(teleports.ActionsShown()) << "the question hides the actions";
    // Departs from the teleport's own question, which had neither a cross nor a key: as every question, Escape
    // answers no.
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return teleports.ActionsShown(); }));
    EXPECT_EQ(commands.back(), "tele_goto:0") << "a no sends nothing";
    player.Click("ClanTeleportActions/" + L::T("clan.tele_reset")).Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return commands.back() == "tele_reset:0"; }));
    // After a yes the actions come back just as after a no, since the player still stands beside
    // the teleport.
    EXPECT_TRUE(RunUntil([&] { return teleports.ActionsShown(); }));

    place(3.05f);
    EXPECT_TRUE(RunUntil([&] { return !teleports.ActionsShown(); }));
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

/// The stand-in's teleport slots against the teleports that the clan's members placed.
class ClanTeleports : public Play {};

TEST_F(ClanTeleports, ATeleportPlacedByAMemberIsTheFirstSlotsAndOffersToTakeItsFlag) {
    ASSERT_TRUE(EnterTheWorld());
    // The donation below takes 250'000 of this, and the 50'000 left over are more than a founding
    // needs.
    server.Client().character->money = 300'000;
    server.Client().character->level = 10;
    player.Click("JournalButton").Click("JournalTabs/Clans").Click("ClanCreateButton");
    player.Fill("ClanCreate/Name", "Ловчие").Click("ClanCreate/Found");
    ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Ловчие"; }));
    JournalUI::Instance->ButtonJournalEx();
    player.Click("InformationPanel/Ok");  // The founding's notice.
    // The messages go straight over the client's connection and skip the windows. Their order
    // matters: a new clan's treasury holds 0, so the donation has to come before the purchase.
    TcpGameClient& client = *TcpGameClient::Connected();
    client.Send(ClanDonationMsg{.Amount = 250'000});
    client.Send(ClanSkillUpMsg{.SkillKey = "tele_buy"});

    // The item is put directly into slot 0, the one that the request to build names.
    standin::BelongingsOf(*server.Client().character).inventory[0] = {.item = "Клановый телепорт", .amount = 1};
    // 1.5 units is well within the reach at which the actions appear, so the player need not move.
    const Vec2 at = PlayerClientRegistry::LocalPlayerView()->Owner().Position2D() + Vec2{1.5f, 0};
    client.Send(InventoryUseItemRequest{.pos = at, .slotId = 0, .amount = 1, .isBuild = true});
    ClanTeleportUI& teleports = *ClanTeleportUI::Instance;
    // Founding apart, several messages have to be answered one after another before the actions
    // can show, hence the longer wait. The two labels are the heading and one action.
    ASSERT_TRUE(RunUntil([&] { return teleports.ActionsShown() && teleports.ActionLabels().size() == 2; }, 5s));
    EXPECT_EQ(teleports.ActionLabels(),
              (Strings{L::T("clan.tele_slot", 1) + " — " + L::T("clan.tele_at_base"), L::T("clan.tele_take")}));
}

}  // namespace
}  // namespace cinder
