#include <string>

#include "base/rect.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/social/groups/groups_ui.h"
#include "engine/platform/platform.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/social/chat.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/records.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;
/// Three lines of the chat's text, as a phone shows them.
constexpr float kThreeLines = 66;

void FillChat(standin::StandIn& server) {
    const int64_t noon = 1'767'268'800'000;
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"Варя", "Кто идёт к старому тракту? Нужна помощь с волками."},
        {"Сержант", "Я пойду, жду у костра."},
        {"Путник", "Иду, возьму аптечки."},
        {"Барыга", "Меняю патроны на консервы, подходите к прилавку <b>сейчас</b>"},
    };
    int64_t time = noon;
    for (const auto& [name, text] : lines) {
        server.Client().Send(
            ChatBroadcastMsg{.Channel = ChatChannel::Location, .Name = name, .Text = text, .TimeMs = time += 60'000});
    }
    for (int i = 0; i < 3; ++i)
        server.Client().Send(ChatBroadcastMsg{.Channel = ChatChannel::Global, .Name = "Варя", .Text = "Всем привет"});
}

/// The windows of friends, groups and achievements, drawn on a desktop and again on a phone.
class SocialGallery : public Gallery {
protected:
    /// A phone held sideways: controls sized for a finger.
    void OnPhone() {
        Service<Platform>().isMobile = true;
        player.Resize(960, 440);
    }

    void ShowGroup();
    void ShowFriends();
    void ShowAchievements();
};

TEST_P(Gallery, SocialChat) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("ChatButton");
    FillChat(server);
    RunFor(1s);
    Picture();
    player.Click("ChatTabPersonal").WaitFor("ChatPmHint");
    Picture("private-none");
    Service<SocialOutlet>().OpenConversationWith("Варя");
    RunFor(1s);
    server.Client().Send(PrivateChatConversationsResponseMsg{
        .PlayerNames = {"Варя", "Барыга"}, .LastMessages = {"Жду у костра", "Патроны есть?"}, .UnreadCounts = {0, 2}});
    server.Client().Send(PrivateChatHistorySnapshotMsg{.WithPlayerName = "Варя",
                                                       .SenderNames = {"Варя", "Путник"},
                                                       .Texts = {"Ты где?", "Иду к костру"},
                                                       .Times = {1'767'268'800'000, 1'767'268'860'000}});
    RunFor(1s);
    Picture("private");
}

TEST_P(Gallery, SocialChatPhone) {
    Service<Platform>().isMobile = true;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("ChatButton");
    FillChat(server);
    RunFor(1s);
    Picture();
    // The open list stands above the movement stick, which a finger still reaches to walk, clear of the middle of the
    // screen, where the character stands, and tall enough to read three lines; under the mission's card that leaves
    // no room below the left column's cards, so the first of them give way while it is open, and the last, the button
    // of the game modes, rises clear of it and stays in reach.
    const Rect stick = player.Find("MovementStick").Require<UiRect>().ScreenArea();
    const float middle = static_cast<float>(Service<Window>().Size().x) / 2;
    const auto expectReadable = [&](const char* where) {
        const Rect list = player.Find("ChatList").Require<UiRect>().ScreenArea();
        EXPECT_GT(list.y, stick.Top()) << where;
        EXPECT_LT(list.Right(), middle) << where;
        EXPECT_GE(player.Find("ChatScroll").Require<UiRect>().ScreenArea().height, kThreeLines) << where;
        const Rect modes = player.Find("ModesButton").Require<UiRect>().ScreenArea();
        EXPECT_FALSE(list.Overlaps(modes)) << where << ": the list covers the modes button";
    };
    expectReadable("under the mission");
    player.Touch(0, "MovementStick/Handle").Lift(0);
    // The lines came in while the list was at its bottom, and it followed them: the newest stands whole in view. This
    // departs from the window's row rule read to the letter, under which a line added there only refreshes the layout.
    const Rect view = player.Find("ChatScroll").Require<UiRect>().ScreenArea();
    const Object& rows = player.Find("ChatRows");
    ASSERT_GT(rows.ChildCount(), 0);
    const Rect newest = rows.Child(rows.ChildCount() - 1).Require<UiRect>().ScreenArea();
    EXPECT_GE(newest.y, view.y);
    // The group's card makes the column longer still, and gives way too.
    const std::string stranger = GetParam() == "en" ? "Wounded" : "Раненый";
    player.Click("ClanInviteStack/GroupInvite_" + stranger + "/Accept");
    player.WaitFor(L::T("srv.group_joined"));
    RunFor(1s);
    player.Press(KeyCode::Escape);  // The word that he joined.
    RunFor(1s);
    Picture("group");
    expectReadable("in a group");
    // The cards come back once the list is closed, and a finger opens the game modes with it open again.
    player.Tap("ChatButton").WaitFor("GroupMember_" + stranger);
    player.Tap("ChatButton").WaitFor("ChatList");
    player.Tap("ModesButton").WaitFor("ModePanel");
}

void SocialGallery::ShowGroup() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The stand-in names the wounded stranger in the game's language.
    const std::string stranger = GetParam() == "en" ? "Wounded" : "Раненый";
    player.WaitFor("GroupInvite_" + stranger);
    RunFor(kGreetings);
    Picture("invitation");
    player.Click("ClanInviteStack/GroupInvite_" + stranger + "/Accept");
    player.WaitFor("GroupMember_" + stranger);
    RunFor(3s);
    Picture("hud");
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEx();
    player.Click("JournalButton").Click("JournalTabs/Group");
    player.WaitFor("GroupPanel");
    RunFor(1s);
    Picture();
    // Each member's doll stands whole in its card: his head lies inside the frame that clips the figure.
    const std::string card = "Member_" + stranger;
    const Rect frame = player.Find(card + "/MemberFigure").Require<UiRect>().ScreenArea();
    const Rect head = player.Find(card + "/Голова").Require<UiRect>().ScreenArea();
    EXPECT_LE(head.Top(), frame.Top());
    EXPECT_GE(head.y, frame.y);
    player.Click("Member_" + stranger + "/MemberActions");
    RunFor(1s);
    Picture("member");
    // Only the leader disbands, and a member is told so.
    GroupsUi::Instance->ClosePopup();
    player.Click("GroupTabDisband").Click("GroupDisbandButton");
    RunFor(1s);
    Picture("disband");
}

void SocialGallery::ShowFriends() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The stand-in names the wounded stranger in the game's language.
    player.WaitFor(GetParam() == "en" ? "FriendInvite_Wounded" : "FriendInvite_Раненый", 30s);
    RunFor(1s);
    Picture("invitation");
    player.Click("JournalButton").Click("JournalTabs/Friend");
    player.WaitFor("FriendsPanel");
    player.Fill("FriendsAddInput", "Прохожая").Click("FriendsAddButton");
    RunFor(1s);
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEx();
    player.Click("FriendsPanel/RequestsIncoming");
    RunFor(1s);
    Picture();
    player.Click("FriendsPanel/RequestsOutgoing");
    RunFor(1s);
    Picture("outgoing");
}

TEST_P(Gallery, SocialEmotes) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    // The bag's button rather than its key, which a phone has not, so that the picture is taken on a phone too.
    player.Click("InventoryButton").Click("Emotes");
    RunFor(1s);
    Picture();
}

TEST_P(Gallery, SocialEmotesPhone) {
    Service<Platform>().isMobile = true;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    Service<SocialOutlet>().OpenEmotePanel();
    RunFor(1s);
    Picture();
}

void SocialGallery::ShowAchievements() {
    server.TokenFor("Путник");
    auto& kills = server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind;
    kills[1] = 1200;
    kills[2] = 40;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Profile");
    player.WaitFor("ProfileAchievements").Click("ProfileAchievements");
    player.WaitFor("Achievement_1");
    RunFor(1s);
    Picture();
    // Once a tier is claimed, a tap on the own row pins it to the showcase.
    player.Click("Achievement_1/Claim");
    RunFor(2s);
    player.Click("Achievement_1");
    player.WaitFor("ConfirmationBox/Confirm");
    Picture("pin");
    player.Click("ConfirmationBox/Confirm");
    RunFor(1s);
    Picture("pinned");
}

TEST_P(SocialGallery, SocialGroup) {
    ShowGroup();
}

TEST_P(SocialGallery, SocialGroupPhone) {
    OnPhone();
    ShowGroup();
}

TEST_P(SocialGallery, SocialFriends) {
    ShowFriends();
}

TEST_P(SocialGallery, SocialFriendsPhone) {
    OnPhone();
    ShowFriends();
}

TEST_P(SocialGallery, SocialAchievements) {
    ShowAchievements();
}

TEST_P(SocialGallery, SocialAchievementsPhone) {
    OnPhone();
    ShowAchievements();
}

INSTANTIATE_TEST_SUITE_P(, SocialGallery,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
