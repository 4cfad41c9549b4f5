#include "shared/protocol/messages/social/chat.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/social/chat/chat_name_clickable.h"
#include "client/social/chat/chat_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/profile.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

/// The HUD's chat against the stand-in, which echoes what is said.
class Chat : public Play {
protected:
    // A fatal failure here keeps gtest from running the test body, so the tests can use
    // ChatUI::Instance without checking it again.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(ChatUI::Instance);
        player.Click("ChatButton");
        ASSERT_TRUE(ChatUI::Instance->IsListVisible());
    }

    static ChatUI& Window() { return *ChatUI::Instance; }

    // The root has one child for each line shown in the open tab, so its child count is the number
    // of visible rows, not of stored lines.
    static Object& Rows() { return *Window().GetMessageRoot(); }

    // Reads the label without the markup that the row adds for itself, so expected texts hold only
    // the name and the words.
    static std::string RowText(int index) { return Rows().Child(index).FindInChildren<Label>()->PlainText(); }

    void Broadcast(ChatChannel channel, std::string name, std::string text, int64_t time = 0) {
        server.Client().Send(
            ChatBroadcastMsg{.Channel = channel, .Name = std::move(name), .Text = std::move(text), .TimeMs = time});
    }

    /// The middle of a row's part that lies between two places of its text's first line.
    static Vec2 OnRow(int index, bool onTheName) {
        Object& row = Rows().Child(index);
        auto& clickable = row.Require<ChatNameClickable>();
        const auto span = clickable.TryGetNameSpan();
        EXPECT_TRUE(span);
        Label& text = *row.FindInChildren<Label>();
        const float y = (span->top + span->bottom) / 2;
        // A name that spans 10 to 50 is pressed at 30, and the message at 80, which is 30 past the
        // name's right edge. The message must therefore be long enough to reach that point.
        const float x = onTheName ? (span->left + span->right) / 2 : span->right + 30;
        // The span is measured in the label's own space, while a click takes a place on the
        // screen.
        return text.GetRect().LocalToScreen({x, y});
    }
};

TEST_F(Chat, ALineShowsOnlyWhenTheServerEchoesItAndTheHundredAndFirstDropsTheTopRow) {
    server.Replace(MessageId::ChatSend);
    player.Click("ChatInput").Type("привет всем").Click("ChatSend");
    RunFrames(3);
    ASSERT_EQ(server.Received<ChatSendMsg>().size(), 1u);
    EXPECT_EQ(server.Received<ChatSendMsg>()[0].Text, "привет всем");
    EXPECT_EQ(server.Received<ChatSendMsg>()[0].Channel, ChatChannel::Location);
    EXPECT_EQ(Rows().ChildCount(), 0);
    // The field is emptied on sending, without waiting for the echo.
    EXPECT_EQ(player.Read("ChatInput"), "");

    for (int i = 1; i <= 101; ++i) Broadcast(ChatChannel::Location, "Варя", "строка " + std::to_string(i));
    RunFrames(3);
    ASSERT_EQ(Rows().ChildCount(), 100);
    EXPECT_EQ(RowText(0), "Варя: строка 2");
    EXPECT_EQ(RowText(99), "Варя: строка 101");
    EXPECT_EQ(Window().LinesOf(ChatChannel::Location).size(), 100u);
    EXPECT_FALSE(player.Finds("LocationBadge"));
}

// Departs from the list's two show-and-hide buttons as each is given alone: the cross in the list's header, the
// expand button, would only have marked the list open when the chat button had opened it, and the chat button then
// showed it without the scroll of lines that the cross had hidden. The two now keep one state.
TEST_F(Chat, TheCrossClosesTheListThatTheChatButtonOpenedAndItsLinesComeBackWithIt) {
    Broadcast(ChatChannel::Location, "Варя", "кто тут?");
    RunFrames(3);
    // The second round starts from the state that the first one left, so a flag that fell out of
    // step in closing or opening would show here.
    for (int round = 0; round < 2; ++round) {
        player.Click("ChatCollapse");
        EXPECT_FALSE(Window().IsListVisible()) << "round " << round;
        player.Click("ChatButton");
        ASSERT_TRUE(Window().IsListVisible());
        RunFrames(2);
        EXPECT_TRUE(player.Sees("Варя: кто тут?")) << "round " << round;
    }
}

TEST_F(Chat, TheHeaderNamesTheChannelAsItsTabDoesInEitherLanguage) {
    for (const char* language : {"en", "ru"}) {
        LocalizationManager::SetLanguage(language);
        RunFrames(2);
        for (const char* tab : {"ChatTabLocation", "ChatTabGroup", "ChatTabClan", "ChatTabGlobal"}) {
            player.Click(tab);
            // The expected header is built from the label that the tab shows now, lowered and put
            // into the translated pattern, so the test holds no wording of its own for either
            // language.
            EXPECT_EQ(player.Read("ChatChannelName"), L::T("chat.channel_label", ToLower(player.Read(tab))))
                << language << " " << tab;
        }
    }
}

TEST_F(Chat, AnotherChannelCountsItsUnreadLinesAndASnapshotRefillsOnlyItsOwn) {
    // All 150 lines go to a tab that is not open: no row appears, and a count above 99 reads
    // "99+". Opening the tab clears its badge and shows the last 100 lines.
    for (int i = 0; i < 150; ++i) Broadcast(ChatChannel::Group, "Варя", "в группе");
    RunFrames(3);
    EXPECT_EQ(Rows().ChildCount(), 0);
    EXPECT_EQ(player.Read("GroupBadge/Count"), "99+");
    EXPECT_EQ(player.Read("ChatAllBadge/Count"), "99+");

    player.Click("ChatTabGroup");
    RunFrames(2);
    EXPECT_FALSE(player.Finds("GroupBadge"));
    EXPECT_EQ(Rows().ChildCount(), 100);

    // Three names, two texts and one time make two lines, the second without a time.
    server.Client().Send(ChatHistorySnapshotMsg{
        .Channel = ChatChannel::Group, .Names = {"А", "Б", "В"}, .Texts = {"раз", "два"}, .Times = {1}});
    RunFrames(3);
    // The snapshot replaces the 100 rows already there instead of adding to them.
    ASSERT_EQ(Rows().ChildCount(), 2);
    EXPECT_EQ(RowText(1), "Б: два");
}

TEST_F(Chat, SendingWhileDisconnectedKeepsTheTextAndBlanksSendNothing) {
    // Text of spaces alone is not sent and, unlike a sent line, stays in the field.
    player.Click("ChatInput").Type("   ").Click("ChatSend");
    RunFrames(2);
    EXPECT_TRUE(server.Received<ChatSendMsg>().empty());
    EXPECT_EQ(player.Read("ChatInput"), "   ");

    // The loading screen covers the HUD while the connection is gone, so the window is pressed from code.
    server.MainServer().Stop();
    // The client learns of the loss only as frames run. Pressing send earlier could still find it
    // connected.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }));
    Window().inpudChat->SetText("не уйдёт");
    Window().SendMassage();
    EXPECT_EQ(Window().inpudChat->Text(), "не уйдёт");
}

TEST_F(Chat, TagsInAMessageShowLiterallyAndOnlyTheNameOpensTheProfile) {
    // The real time gives the row a prefix in local time, so the check below compares only what
    // follows the closing bracket.
    Broadcast(ChatChannel::Location, "Варя", "</color><b>x", 1'700'000'000'000);
    RunFrames(3);
    ASSERT_EQ(Rows().ChildCount(), 1);
    EXPECT_TRUE(RowText(0).ends_with("] Варя: </color><b>x")) << RowText(0);
    EXPECT_TRUE(Rows().Child(0).Require<ChatNameClickable>().IsUnderlineBuilt());

    // The press on the message comes first, while no profile request is recorded yet. The single
    // request counted at the end can then belong only to the press on the name.
    player.Click(OnRow(0, false));
    RunFrames(3);
    EXPECT_TRUE(server.Received<PlayerInfoRequest>().empty());
    player.Click(OnRow(0, true));
    RunFrames(3);
    ASSERT_EQ(server.Received<PlayerInfoRequest>().size(), 1u);
}

TEST_F(Chat, AConversationShownAgainHoldsWhatCameWhileTheListWasHidden) {
    Service<SocialOutlet>().OpenConversationWith("Варя");
    RunFrames(3);
    EXPECT_TRUE(Window().IsPersonalTab());
    EXPECT_EQ(player.Read("ChatChannelName"), "Варя");
    // The list is open, so this press hides it. The conversation with Варя stays chosen, yet a
    // line that comes now counts as unread until the list is shown again.
    player.Click("ChatButton");
    ASSERT_FALSE(Window().IsListVisible());

    server.Client().Send(PrivateChatBroadcastMsg{.SenderName = "Варя", .ReceiverName = "Путник", .Text = "ты где?"});
    RunFrames(3);
    EXPECT_EQ(Window().GetPmUnread("Варя"), 1);
    player.Click("ChatButton");
    RunFrames(3);
    ASSERT_EQ(Rows().ChildCount(), 1);
    EXPECT_EQ(RowText(0), "Варя: ты где?");
    EXPECT_FALSE(player.Finds("PersonalBadge"));
}

TEST_F(Chat, TheOwnEchoIsStoredUnderTheReceiverWithoutABadge) {
    Service<SocialOutlet>().OpenConversationWith("Барыга");
    RunFrames(2);
    // The player's own name comes in another letter case than "Путник" and must still be known as
    // his. The open conversation is Барыга's, so the missing badge is due to the line being his
    // own, not to its being read on the screen.
    server.Client().Send(PrivateChatBroadcastMsg{.SenderName = "путник", .ReceiverName = "Варя", .Text = "привет"});
    RunFrames(3);
    EXPECT_EQ(Window().MessagesWith("Варя").size(), 1u);
    EXPECT_EQ(Window().GetPmUnread("Варя"), 0);
    EXPECT_FALSE(player.Finds("PersonalBadge"));
}

TEST_F(Chat, DeletingAConversationTakesTwoPressesWithinThreeSeconds) {
    Service<SocialOutlet>().OpenConversationWith("Варя");
    RunFrames(2);
    player.Click("ChatDeletePm");
    EXPECT_EQ(Window().DeletePmArmedFor(), "Варя");
    // Outlasts the three seconds, so the first press no longer counts. The next press arms the
    // button anew and sends nothing; only the one after it, a few frames later, sends the request.
    RunFor(3.5s);
    EXPECT_FALSE(Window().DeletePmArmedFor());
    player.Click("ChatDeletePm");
    RunFrames(2);
    EXPECT_TRUE(server.Received<PrivateChatDeleteRequestMsg>().empty());
    player.Click("ChatDeletePm");
    RunFrames(2);
    ASSERT_EQ(server.Received<PrivateChatDeleteRequestMsg>().size(), 1u);
    EXPECT_EQ(server.Received<PrivateChatDeleteRequestMsg>()[0].WithPlayerName, "Варя");
}

TEST_F(Chat, ContactsShowTheirPreviewsAndOpenTheirConversation) {
    EXPECT_FALSE(player.Finds("ChatPmHint"));
    player.Click("ChatTabPersonal");
    EXPECT_EQ(player.Read("ChatPmHint"), L::T("chat.pm_hint")) << "no conversation is chosen yet: how to begin one";
    // The lists differ in length: Барыга has no unread count, so it is taken as 0 and his row
    // shows none. His 41 characters are cut to 40 and an ellipsis, and the tab's badge shows the
    // sum, 3 + 0.
    server.Client().Send(PrivateChatConversationsResponseMsg{
        .PlayerNames = {"Варя", "Барыга"}, .LastMessages = {"ты где?", std::string(41, 'x')}, .UnreadCounts = {3}});
    RunFrames(3);
    EXPECT_EQ(player.Read("Contact_Варя/ContactText"), "Варя (3)\nты где?");
    EXPECT_EQ(player.Read("Contact_Барыга/ContactText"), "Барыга\n" + std::string(40, 'x') + "…");
    EXPECT_EQ(player.Read("PersonalBadge/Count"), "3");
    player.Click("Contact_Варя");
    RunFrames(3);
    EXPECT_EQ(Window().CurrentPmPartner(), "Варя");
    EXPECT_FALSE(server.Received<PrivateChatHistoryRequestMsg>().empty());
    EXPECT_FALSE(player.Finds("ChatPmHint"));
    player.Click("ChatTabGlobal");
    EXPECT_FALSE(player.Finds("ChatPmHint"));
}

TEST_F(Chat, AConversationBegunFromAProfileJoinsTheListAndALineReadAsItComesCountsAsRead) {
    standin::Peer& varya = server.AddBot("Варя", Scenes::Active().BuildIndex());
    Service<SocialOutlet>().OpenConversationWith("Варя");
    RunFrames(3);
    player.Click("ChatInput").Type("привет").Click("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Contact_Варя"); }, 3s)) << "the list stayed without her";
    EXPECT_EQ(player.Read("Contact_Варя/ContactText"), "Варя\nпривет");

    server.Deliver(varya, PrivateChatSendMsg{.ReceiverName = "Путник", .Text = "ты где?"});
    // The whole text is compared, so an unread count such as "Варя (1)" would keep this from
    // coming true. The conversation is on the screen, and the line is read as it arrives.
    ASSERT_TRUE(RunUntil([&] { return player.Read("Contact_Варя/ContactText") == "Варя\nты где?"; }, 3s))
        << player.Read("Contact_Варя/ContactText");
    EXPECT_FALSE(player.Finds("PersonalBadge"));
}

// The clan's channel carries a line to the members of the speaker's clan, and to nobody of another clan or of none.
TEST_F(Chat, TheClansChannelReachesTheMembersOfTheSpeakersClanOnly) {
    server.Client().character->State<standin::ClanMembership>().clan = "Северяне";
    const int32_t scene = Scenes::Active().BuildIndex();
    standin::Peer& mate = server.AddBot("Варя", scene);
    mate.character->State<standin::ClanMembership>().clan = "Северяне";
    standin::Peer& stranger = server.AddBot("Лис", scene);
    std::vector<std::string> strangerHeard;
    // A bot has no window to look at, so the tap on the messages sent to it records each chat line
    // that reaches the stranger, whatever its channel.
    stranger.tap = [&strangerHeard](MessageId id, PayloadView payload) {
        if (id == ChatBroadcastMsg::kId) strangerHeard.push_back(MessageCodec::Unpack<ChatBroadcastMsg>(payload).Text);
    };
    player.Click("ChatTabClan");
    server.Deliver(mate, ChatSendMsg{.Channel = ChatChannel::Clan, .Text = "сбор у костра"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("сбор у костра"); }, 3s)) << "the clan's line did not come";
    player.Click("ChatInput").Type("иду").Click("ChatSend");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("иду"); }, 3s)) << "his own line did not come back";
    EXPECT_TRUE(strangerHeard.empty()) << "one of no clan heard the clan";
    server.Deliver(stranger, ChatSendMsg{.Channel = ChatChannel::Clan, .Text = "я тоже"});
    // Nothing is expected to arrive, so there is no condition to wait for, and a fixed number of
    // frames gives a wrong line time to show.
    RunFrames(10);
    EXPECT_FALSE(player.Sees("я тоже")) << "one of no clan spoke in it";
}

}  // namespace
}  // namespace cinder
