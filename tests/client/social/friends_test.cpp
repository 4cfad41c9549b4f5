#include <string>

#include "client/net/tcp_game_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/friends/friend_lists.h"
#include "client/social/friends/friends_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/social/chat.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The friends tab against the stand-in.
class Friends : public Play {
protected:
    Friends() { throughTheTutorial = true; }

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(FriendsUI::Instance);
        player.Click("JournalButton").Click("JournalTabs/Friend");
        ASSERT_TRUE(player.WaitFor("FriendsPanel").Finds("FriendsPanel"));
        RunFrames(5);
    }

    static FriendsUI& Window() { return *FriendsUI::Instance; }
    static int Rows(std::string_view list) {
        int count = 0;
        for (const Object& row : Scenes::FindObject(list)->Children())
            count += row.IsActiveSelf() && row.Name().starts_with("Friend_");
        return count;
    }
};

TEST_F(Friends, TheRemovalIsAskedFirstAndANoGoesBackToTheFriendsTab) {
    player.Click("JournalTabs/Group");
    ASSERT_TRUE(player.WaitFor("GroupPanel").Finds("GroupPanel"));
    Window().panel_delete_friend();
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("friends.confirm_remove", "Путник"));
    player.Click("ConfirmationBox/Cancel");
    ASSERT_TRUE(player.WaitFor("FriendsPanel").Finds("FriendsPanel"));
    EXPECT_FALSE(player.Finds("GroupPanel"));
    RunFrames(3);
    EXPECT_TRUE(server.Received<DeleteFriendMsg>().empty());

    Window().panel_delete_friend();
    player.Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<DeleteFriendMsg>().empty(); }));
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
}

TEST_F(Friends, AYesWithoutAConnectionKeepsTheQuestionWhichClosingTheJournalTakesAway) {
    Window().panel_delete_friend();
    TcpGameClient::Connected()->DisconnectForReconnect();
    player.Click("ConfirmationBox/Confirm");
    EXPECT_TRUE(player.Finds("ConfirmationBox")) << "nothing was sent, so the question stays";
    EXPECT_TRUE(server.Received<DeleteFriendMsg>().empty());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));

    Window().panel_delete_friend();
    JournalUI::Instance->ExPanelAll_1();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "the journal took its tabs' panels away";
}

TEST_F(Friends, TheListSkipsEmptyPartsAndShowsNotesUnlessTheyAreADash) {
    Window().FriendList_1("  Варя, 12 ур.; ;Барыга, - ");
    RunFrames(2);
    EXPECT_EQ(Rows("FriendsRows"), 2);
    EXPECT_EQ(player.Read("FriendsRows/Friend_Варя/Text"), "Варя  (12 ур.)");
    EXPECT_EQ(player.Read("FriendsRows/Friend_Барыга/Text"), "Барыга");
    EXPECT_EQ(player.Read("FriendsCount"), L::T("friends.count", 2));

    EXPECT_FALSE(player.Finds("FriendsEmpty"));

    // Departs from the Part, which leaves the header as it was: an empty list counts 0. It also says how it fills, what
    // the Part leaves open for no friends.
    Window().FriendList_1(std::string(FriendLists::kNoFriends));
    RunFrames(2);
    EXPECT_EQ(Rows("FriendsRows"), 0);
    EXPECT_EQ(player.Read("FriendsCount"), L::T("friends.count", 0));
    EXPECT_EQ(player.Read("FriendsEmpty"), L::T("friends.none"));
}

TEST_F(Friends, DecidingAnIncomingRequestLowersTheBadgeAndWithdrawingDoesNot) {
    Window().FriendRequestList_1("Варя;Сержант;Барыга");
    RunFrames(2);
    EXPECT_EQ(Window().IncomingRequestCount(), 3);
    player.Click("RequestsRows/Friend_Сержант/Accept");
    RunFrames(2);
    EXPECT_EQ(Window().IncomingRequestCount(), 2);
    ASSERT_FALSE(server.Received<FriendDecisionMsg>().empty());
    EXPECT_TRUE(server.Received<FriendDecisionMsg>().back().accept);

    Window().friends_outgoing_requests_1("Прохожая");
    RunFrames(2);
    player.Click("RequestsRows/Friend_Прохожая/Reject");
    RunFrames(2);
    EXPECT_EQ(Window().IncomingRequestCount(), 2);
    EXPECT_FALSE(server.Received<FriendDecisionMsg>().back().accept);

    Window().FriendRequestList_1("Нет новых запросов в друзья");
    RunFrames(2);
    EXPECT_EQ(Window().IncomingRequestCount(), 0);
    EXPECT_EQ(player.Read("RequestsEmpty"), L::T("friends.no_incoming_requests"));
}

TEST_F(Friends, TwoEqualInvitationsMakeOneNoticeAndAcceptingSendsOneDecision) {
    server.Client().Send(FriendInviteNotification{.friendName = "Варя"});
    server.Client().Send(FriendInviteNotification{.friendName = "Варя"});
    ASSERT_TRUE(player.WaitFor("ClanInviteStack/FriendInvite_Варя").Finds("ClanInviteStack/FriendInvite_Варя"));
    EXPECT_EQ(Window().PendingFriendInviteCount(), 1);
    EXPECT_TRUE(player.Finds("FriendInviteRows/FriendInvite_Варя"));
    const size_t before = server.Received<FriendDecisionMsg>().size();
    JournalUI::Instance->ButtonJournalEx();
    player.Click("ClanInviteStack/FriendInvite_Варя/Accept");
    RunFrames(3);
    EXPECT_EQ(server.Received<FriendDecisionMsg>().size(), before + 1);
    EXPECT_EQ(Window().PendingFriendInviteCount(), 0);
    EXPECT_FALSE(player.Finds("FriendInvite_Варя"));
    server.Client().Send(FriendDecisionResponse{.info = "", .friendName = "Варя", .accept = true});
    RunFrames(3);
    EXPECT_EQ(Window().PendingFriendInviteCount(), 0);
}

TEST_F(Friends, AFriendshipTakenFromItsInvitationShowsInTheOpenListOnlineInTheGamesLanguage) {
    // The wounded stranger asks a newcomer for his friendship some seconds after he came in.
    ASSERT_TRUE(
        player.WaitFor("FriendInviteRows/FriendInvite_Раненый", 30s).Finds("FriendInviteRows/FriendInvite_Раненый"));
    EXPECT_EQ(Rows("FriendsRows"), 0);
    player.Click("FriendInviteRows/FriendInvite_Раненый/Accept");
    ASSERT_TRUE(player.WaitFor("FriendsRows/Friend_Раненый", 3s).Finds("FriendsRows/Friend_Раненый"));
    EXPECT_EQ(player.Read("FriendsRows/Friend_Раненый/Text"), "Раненый  (в сети)");
    EXPECT_EQ(player.Read("FriendsCount"), L::T("friends.count", 1));

    LocalizationManager::SetLanguage("en");
    Window().FriendList();
    // His name is the stand-in's, in the language that the character's settings last named.
    EXPECT_TRUE(RunUntil([&] { return player.Sees("(online)"); }, 3s)) << player.Tree();
    EXPECT_FALSE(player.Sees("(в сети)"));
}

TEST_F(Friends, TheStrangerWhoseRequestHeDeclinedDoesNotAskAgainAtHisNextSignIn) {
    ASSERT_TRUE(
        player.WaitFor("FriendInviteRows/FriendInvite_Раненый", 30s).Finds("FriendInviteRows/FriendInvite_Раненый"));
    player.Click("FriendInviteRows/FriendInvite_Раненый/Reject");
    // He hears that he declined it, where "The request was declined" read as though the other had.
    ASSERT_TRUE(
        player.WaitFor("Вы отклонили заявку в друзья: Раненый", 3s).Sees("Вы отклонили заявку в друзья: Раненый"));

    ASSERT_TRUE(CutAndReconnect());
    RunFor(40s);
    EXPECT_FALSE(player.Finds("FriendInvite_Раненый"));
    EXPECT_TRUE(server.Received<FriendDecisionMsg>().empty()) << "nothing was asked to answer";
}

TEST_F(Friends, AWithdrawnRequestSaysThatHeWithdrewIt) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    LocalizationManager::SetLanguage("en");
    Window().add_frends_input->SetText("Лис");
    Window().add_friends();
    ASSERT_TRUE(player.WaitFor("JournalInformation/Ok", 3s).Finds("JournalInformation/Ok"));
    player.Click("JournalInformation/Ok");
    Window().friends_outgoing_requests();
    player.WaitFor("RequestsRows/Friend_Лис", 3s).Click("RequestsRows/Friend_Лис/Reject");
    EXPECT_TRUE(
        player.WaitFor("You withdrew your friend request to Лис", 3s).Sees("You withdrew your friend request to Лис"))
        << player.Tree();
}

TEST_F(Friends, ARequestThatArrivesWhileTheIncomingListIsOpenShowsInItAtOnce) {
    // The journal opened on the incoming list, which is empty until the wounded stranger asks. A new request asks for
    // the open list again: this departs from leaving it as it was until the list is opened anew.
    EXPECT_EQ(Rows("RequestsRows"), 0);
    ASSERT_TRUE(
        player.WaitFor("FriendInviteRows/FriendInvite_Раненый", 30s).Finds("FriendInviteRows/FriendInvite_Раненый"));
    EXPECT_TRUE(player.WaitFor("RequestsRows/Friend_Раненый", 3s).Finds("RequestsRows/Friend_Раненый"))
        << player.Tree();
    EXPECT_EQ(Window().IncomingRequestCount(), 1);

    // Another list in the request area is not replaced by it.
    Window().friends_outgoing_requests();
    ASSERT_TRUE(player.WaitFor("RequestsEmpty", 3s).Finds("RequestsEmpty"));
    server.Client().Send(FriendInviteNotification{.friendName = "Варя"});
    ASSERT_TRUE(player.WaitFor("FriendInviteRows/FriendInvite_Варя", 3s).Finds("FriendInviteRows/FriendInvite_Варя"));
    RunFrames(10);
    EXPECT_EQ(player.Read("RequestsEmpty"), L::T("friends.no_outgoing_requests"));
    EXPECT_FALSE(player.Finds("RequestsRows/Friend_Раненый"));
}

TEST_F(Friends, AddingOneWhoBefriendsAtOnceSaysSoAndShowsHimInTheOpenList) {
    // The wounded stranger takes every friendship offered him. This departs from the Part, which told the player that
    // his request was sent and left the open list without the new friend until the tab was opened again.
    ASSERT_EQ(Rows("FriendsRows"), 0);
    player.Fill("FriendsAddInput", "Раненый").Click("FriendsAddButton");
    EXPECT_TRUE(player.WaitFor(L::T("friends.added", "Раненый")).Sees(L::T("friends.added", "Раненый")));
    EXPECT_FALSE(player.Sees(L::T("friends.request_sent", "Раненый")));
    EXPECT_TRUE(player.WaitFor("FriendsRows/Friend_Раненый", 3s).Finds("FriendsRows/Friend_Раненый"));
    EXPECT_EQ(player.Read("FriendsCount"), L::T("friends.count", 1));
}

TEST_F(Friends, AddingOneWhoHasAskedTakesHisInvitationAway) {
    // The wounded stranger asks first; the player adds him by name rather than by the card. This departs from an
    // invitation that lives until it is answered, closed or decided: the card went on asking for a friendship begun.
    ASSERT_TRUE(
        player.WaitFor("FriendInviteRows/FriendInvite_Раненый", 30s).Finds("FriendInviteRows/FriendInvite_Раненый"));
    EXPECT_EQ(Window().PendingFriendInviteCount(), 1);
    player.Fill("FriendsAddInput", "Раненый").Click("FriendsAddButton");
    EXPECT_TRUE(player.WaitFor(L::T("friends.added", "Раненый")).Sees(L::T("friends.added", "Раненый")));
    EXPECT_FALSE(player.Finds("FriendInvite_Раненый"));
    EXPECT_EQ(Window().PendingFriendInviteCount(), 0);
    EXPECT_TRUE(player.WaitFor("FriendsRows/Friend_Раненый", 3s).Finds("FriendsRows/Friend_Раненый"));
}

TEST_F(Friends, AddingAnUnknownTypedNameNamesItAndAnEmptyBlockListSaysSo) {
    player.Fill("FriendsAddInput", "Никтошка").Click("FriendsAddButton");
    EXPECT_TRUE(
        player.WaitFor(L::T("friends.user_not_exist", "Никтошка")).Sees(L::T("friends.user_not_exist", "Никтошка")));
    JournalUI::Instance->PanelYvedJournalEx();
    const auto marked = [&] {
        std::string tabs;
        for (const char* tab : {"RequestsIncoming", "RequestsOutgoing", "RequestsBlocked"}) {
            if (player.Find(tab).Require<Image>().GetColor() == JournalPalette::Selected()) tabs += tab;
        }
        return tabs;
    };
    EXPECT_EQ(marked(), "RequestsIncoming") << "the journal opens on the incoming requests";
    player.Click("RequestsBlocked");
    EXPECT_TRUE(player.WaitFor(L::T("friends.blocked_empty")).Sees(L::T("friends.blocked_empty")));
    EXPECT_EQ(marked(), "RequestsBlocked") << "the tab whose list is shown is marked as the other windows mark theirs";
}

TEST(FriendLists, AddAnswersAreWordedByTheFirstRuleThatFits) {
    EXPECT_EQ(FriendLists::AddResultKey("Такого пользователя не существует"), "friends.user_not_exist");
    // Departs from the Part, which words every answer that holds "добавлен" as a request sent: a friendship that
    // began at once is told as one.
    EXPECT_EQ(FriendLists::AddResultKey("Игрок Лис добавлен в друзья"), "friends.added");
    EXPECT_EQ(FriendLists::AddResultKey("Запрос на добавление в друзья отправлен"), "friends.request_sent");
    EXPECT_EQ(FriendLists::AddResultKey("Вы уже друзья с ним"), "friends.already_or_pending");
    EXPECT_EQ(FriendLists::AddResultKey("Ваша заявка: максимум друзей"), "friends.request_sent");
    EXPECT_EQ(FriendLists::AddResultKey("Достигнут максимум"), "friends.max_reached");
    EXPECT_EQ(FriendLists::AddResultKey("Что-то ещё"), "");
}

}  // namespace
}  // namespace cinder
