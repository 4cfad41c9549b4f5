#include "shared/protocol/messages/social/mail.h"

#include <string>

#include "client/progression/mail/game_mail_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/character_settings.h"

namespace cinder {
namespace {

// Two unread letters, one read letter and a null. Letter 7 still holds its gift (give_mony 0),
// letter 8 is taken but unread (give_mony 1), and letter 9 is listed among the read ones. The
// unread folder therefore has two rows, while the inbox counts 3, the null included.
constexpr std::string_view kTwoLetters = R"({"mails": [
    {"id": 7, "sender": "Лис", "body": "Держи патроны", "mony": 51, "give_mony": 0, "is_read": 0,
     "items": [{"item_name": "Аптечка", "item_count": 2}, null], "item_name": "Факел", "item_count": 1,
     "timestamp": "2027-01-01 10:00"},
    {"id": 8, "sender": "Волк", "body": "Привет", "give_mony": 1, "is_read": 0, "items": [],
     "item_name": "Аптечка", "item_count": 3, "timestamp": "2027-01-01 11:00"},
    {"id": 9, "sender": "Сова", "body": "Прочитано", "give_mony": 1, "is_read": 1, "timestamp": "2027-01-01 12:00"},
    null]})";

/// The mail tab of the journal, against the stand-in, where a new character finds the camp's welcome letter.
class Mail : public Play {
protected:
    void SetUp() override {
        // The name has to belong to an account on the server, because a later test sends this
        // character a letter with gold.
        server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
        ASSERT_TRUE(EnterTheWorld());
        player.Click("JournalButton").Click("JournalTabs/Maile");
        ASSERT_TRUE(RunUntil([] { return GameMailUI::Instance && GameMailUI::Instance->IsOpen(); }));
    }

    static GameMailUI& Window() { return *GameMailUI::Instance; }
    // Reads the text of the notice. Call it once JournalInformation has been found.
    std::string Information() { return player.Read("JournalInformationText"); }
    void CloseInformation() { player.Click("JournalInformation/Ok"); }
    /// The inbox as the server lists it here, whatever the stand-in keeps, and no answers to what is done with it.
    void ServeInbox(std::string_view list) {
        for (const MessageId silent : {MessageId::MailCountsRequest, MessageId::MailMarkReadRequest,
                                       MessageId::MailDeleteRequest, MessageId::MailTakeRequest}) {
            server.Replace(silent);
        }
        // The handler runs after this function has returned, so it keeps its own copy of the text;
        // the string_view could by then point at nothing.
        server.Replace(MessageId::MailIncomingListRequest, [list = std::string(list)](standin::Peer& peer, auto) {
            peer.Send(MailIncomingListResponseMsg{.info = list});
        });
    }
    // Counts the requests received since the session began. Tests compare it with an earlier
    // reading, as opening the folder has already asked once.
    size_t ListRequests() { return server.Received(MessageId::MailIncomingListRequest).size(); }
    /// Whether the pane of the open letter draws anything.
    bool LetterPaneDrawn() { return player.Find("MailMessage").FindInChildren<Image>() != nullptr; }
};

TEST_F(Mail, TheWelcomeLettersGiftIsTakenAndTheCountsFollow) {
    // The counts arrive in a message of their own after the tab is open, so the badge is waited
    // for.
    ASSERT_TRUE(RunUntil([&] { return player.Read("MailInbox/Badge/Count") == "1"; }));
    EXPECT_EQ(player.Read("JournalTabs/Maile/Badge"), "1");
    player.Click("MailInbox");
    player.WaitFor("MailRows/Viewport/Content/Row");
    EXPECT_EQ(player.Read("MailRows/Viewport/Content/Row/Name"), "Лагерь");
    EXPECT_FALSE(player.Finds("MailEmpty"));
    player.Click("MailRows/Viewport/Content/Row");
    EXPECT_EQ(player.Read("LetterAction"), L::T("dungeon.claim_reward"));
    EXPECT_FALSE(player.Finds("LetterDelete")) << "a letter with something to take is not deleted";
    EXPECT_TRUE(player.Sees(L::T("mail.gold_title")));
    EXPECT_TRUE(player.Sees("x500"));

    player.Click("LetterAction");
    // Taking the gift also makes the letter read, so its row leaves the unread folder once the
    // reply is in.
    ASSERT_TRUE(RunUntil([&] { return !player.Finds("MailRows/Viewport/Content/Row"); }));
    EXPECT_FALSE(player.Finds("LetterHeader")) << "no other letter to open";
    EXPECT_FALSE(LetterPaneDrawn()) << "the letter's place is left bare, not an empty frame";
    // A folder with nothing in it has no badge at all, not one that reads 0.
    EXPECT_FALSE(player.Finds("MailInbox/Badge"));
    EXPECT_EQ(player.Read("MailEmpty"), "Новых писем нет") << "an emptied folder says so";

    // Read and taken, it waits among the read letters, where it may be deleted.
    player.Click("MailInboxBar/Back").Click("MailRead");
    player.WaitFor("MailRows/Viewport/Content/Row");
    player.Click("MailRows/Viewport/Content/Row");
    // With nothing left to take, the two buttons change places: no action, but a deletion.
    EXPECT_FALSE(player.Finds("LetterAction"));
    player.Click("LetterDelete");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("mail.deleted_success")); }));
    EXPECT_FALSE(player.Finds("MailRows/Viewport/Content/Row"));
    EXPECT_EQ(player.Read("MailEmpty"), "Прочитанных писем нет");

    CloseInformation();
    player.Click("MailReadBar/Back").Click("MailSent");
    player.WaitFor("MailEmpty");
    EXPECT_EQ(player.Read("MailEmpty"), "Отправленных писем нет") << "a folder that came empty says so too";
}

TEST_F(Mail, TheWelcomeLetterIsListedInTheLanguageThatItsReaderReadsNow) {
    player.Click("MailInbox");
    player.WaitFor("MailRows/Viewport/Content/Row");
    EXPECT_EQ(player.Read("MailRows/Viewport/Content/Row/Name"), "Лагерь");
    LocalizationManager::SetLanguage("en");
    // The change of language has to reach the server first, since the server writes the names in
    // the list. Asking sooner could bring "Лагерь" again.
    ASSERT_TRUE(RunUntil([&] { return standin::ReadsEnglish(*server.Client().character); }));
    // The list fetched a moment ago would otherwise be shown from the cache, with its Russian
    // names.
    Window().InvalidateIncomingCache();
    player.Click("MailInboxBar/Back").Click("MailInbox");
    ASSERT_TRUE(RunUntil([&] { return player.Read("MailRows/Viewport/Content/Row/Name") == "Camp"; }));
    player.Click("MailRows/Viewport/Content/Row");
    EXPECT_TRUE(player.Sees("Welcome to the camp!"));
}

TEST_F(Mail, AFolderIsListedOnceIn30SecondsAndALetterShowsWhatCanBeDoneWithIt) {
    ServeInbox(kTwoLetters);
    player.Click("MailInbox");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("MailRows/Viewport/Content/Row"); }));
    // The base for both comparisons below: the same number while the cache holds, one more after
    // it has run out.
    const size_t asked = ListRequests();
    player.Click("MailInboxBar/Back").Click("MailInbox");
    RunFor(1s);
    EXPECT_EQ(ListRequests(), asked) << "the cached list is shown again";
    // The inbox has four entries and one is read, which leaves 3, though only two of them can be
    // shown as rows.
    EXPECT_EQ(Window().InboxCount(), 3) << "the null entry counts among the inbox";
    EXPECT_EQ(Window().ReadCount(), 1);

    // Letter 7: its "items" stand for the single attachment, and its null is skipped.
    player.Click("MailRows/Viewport/Content/Row");
    EXPECT_EQ(player.Read("LetterHeader"), L::T("mail.header_from", "2027-01-01 10:00", "Лис"));
    // The x2 is the first aid kit from "items". The torch in the single "item_name" stays hidden,
    // as the list takes its place.
    EXPECT_TRUE(player.Sees("x2"));
    EXPECT_FALSE(player.Sees("Факел"));
    // Letter 8, taken but unread: marked read; its "items" is empty, so the single attachment shows.
    player.Click(player.Find("MailRows/Viewport/Content").Child(1));
    EXPECT_EQ(player.Read("LetterAction"), L::T("mail.read_button"));
    EXPECT_TRUE(player.Sees("x3"));

    // One second more than the 30 for which a list is kept, so reopening the folder asks the
    // server exactly once again.
    RunFor(31s);
    player.Click("MailInboxBar/Back").Click("MailInbox");
    ASSERT_TRUE(RunUntil([&] { return ListRequests() == asked + 1; }));
}

TEST_F(Mail, TakingOpensTheNextLetterAndSaysWhatDidNotFit) {
    ServeInbox(kTwoLetters);
    // This comes after ServeInbox, which silences the same message and would undo it.
    server.Replace(MessageId::MailTakeRequest, [](standin::Peer& peer, auto) {
        peer.Send(MailTakeResponseMsg{
            .id = 7, .info = R"({"message": "Награда получена. Не хватило места для: Факел, Аптечка"})"});
    });
    player.Click("MailInbox").WaitFor("MailRows/Viewport/Content/Row");
    // The first row is letter 7, the one with a gift still to take, so its action button claims
    // it.
    player.Click("MailRows/Viewport/Content/Row").Click("LetterAction");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    // Departs from the older client, which took this for a full success and said nothing.
    EXPECT_EQ(Information(), "Награда получена. Не хватило места для: Факел, Аптечка");
    // The items that did not fit are named in the new language after a change of it, which departs from the rule
    // that a server's sentence takes its values as they were sent: they would stay Russian in an English sentence.
    LocalizationManager::SetLanguage("en");
    // The open notice is written again after a change of language; two frames give it time.
    RunFrames(2);
    EXPECT_EQ(Information(), "Reward received. There was no room for: Torch, First aid kit");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(Information(), "Награда получена. Не хватило места для: Факел, Аптечка");
    CloseInformation();
    // With letter 7 gone, letter 8 has been opened in its place without a click, and its row is
    // the one that remains.
    EXPECT_EQ(player.Read("LetterHeader"), L::T("mail.header_from", "2027-01-01 11:00", "Волк"));
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1);

    // A reply that cannot be read keeps the letter.
    for (const std::string_view unreadable : {"  ", "<html>", "[1]", "{\"message\": \" \"}", "{broken"}) {
        // Blank text, a page of HTML, an array, a blank message and broken JSON all count as
        // unreadable. Each is sent for letter 8, the one still listed, so a reply wrongly taken as
        // success would cost its row.
        server.Client().Send(MailTakeResponseMsg{.id = 8, .info = std::string(unreadable)});
        ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); })) << unreadable;
        EXPECT_EQ(Information(), L::Srv("Не удалось прочитать ответ сервера. Обновите почту и проверьте награду."));
        // Closing the notice makes the next round wait for a new one instead of finding this one.
        CloseInformation();
    }
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1);
}

TEST_F(Mail, AnUnreadableListOrARefusedDeletionChangesNothing) {
    ServeInbox(kTwoLetters);
    player.Click("MailInbox").WaitFor("MailRows/Viewport/Content/Row");
    // The brackets do not match, so the text cannot be parsed. The list already shown must outlast
    // the failure.
    server.Client().Send(MailIncomingListResponseMsg{.info = "{\"mails\": [{]"});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::Srv(GameMailUI::kLoadFailed));
    CloseInformation();
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 2);

    // Departs from the older client, which took the row away whatever the reply said.
    server.Client().Send(MailDeleteResponseMsg{
        .id = 7, .info = "Отсутствуют обязательные параметры: имя пользователя или ID сообщения"});
    // The refusal is known by its text, and the notice shows the client's own wording for it.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::T("mail.missing_delete_params"));
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 2);
    // The count has to stay with the rows: a refused deletion lowers neither.
    EXPECT_EQ(Window().InboxCount(), 3);
}

TEST_F(Mail, CountsThatComeForAnotherFolderLeaveTheShownOneAlone) {
    ServeInbox(kTwoLetters);
    player.Click("MailSent");
    RunFor(1s);
    // The counts are unknown: both lists are asked for, and only counted.
    server.Replace(MessageId::MailOutgoingListRequest, [](standin::Peer& peer, auto) {
        peer.Send(MailOutgoingListResponseMsg{.info = R"({"mails": [{"id": 3, "receiver": "Лис"}]})"});
    });
    player.Click("MailSentBar/Back").Click("MailSent");
    ASSERT_TRUE(RunUntil([&] { return Window().OutgoingCount() == 1; }));
    EXPECT_EQ(player.Read("MailRows/Viewport/Content/Row/Name"), "Лис");
    // An inbox count of -1 means that the server does not know it, so the client fetches the list
    // and counts it: 3, as before.
    server.Client().Send(MailCountsResponseMsg{.inbox = -1});
    ASSERT_TRUE(RunUntil([&] { return Window().InboxCount() == 3; }));
    // The inbox list arrives while the sent folder is open; drawing it here would replace the sent
    // letter with two others.
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1) << "the sent letter stays alone";
    EXPECT_EQ(player.Read("MailRows/Viewport/Content/Row/Name"), "Лис");

    // An empty inbox counts nothing, and is not the sent folder's business either.
    server.Client().Send(MailIncomingListResponseMsg{.info = std::string(GameMailUI::kNoLetters)});
    // The server's fixed sentence for an empty folder is not JSON, yet it has to be read as no
    // letters and not as a failed load.
    ASSERT_TRUE(RunUntil([&] { return Window().InboxCount() == 0; }));
    EXPECT_EQ(Window().ReadCount(), 0);
    EXPECT_FALSE(player.Finds("MailInbox/Badge"));
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1);

    // A count of 100 is "99+".
    server.Client().Send(MailCountsResponseMsg{.inbox = 100, .read = 0, .outgoing = 5});
    // Counts from the server replace those the client made from the lists.
    ASSERT_TRUE(RunUntil([&] { return Window().InboxCount() == 100; }));
    player.Click("MailSentBar/Back");
    // The badge shortens the number while InboxCount keeps the full 100.
    EXPECT_EQ(player.Read("MailInbox/Badge/Count"), "99+");
    EXPECT_EQ(player.Read("MailSent/Badge/Count"), "5");
    EXPECT_FALSE(player.Finds("MailRead/Badge"));
}

TEST_F(Mail, BulkOperationsPassTheirRepliesSilently) {
    ServeInbox(kTwoLetters);
    player.Click("MailInbox").WaitFor("MailRows/Viewport/Content/Row");
    player.Click("MarkAllRead");
    // Checked without a wait: the row leaves on the click, before the server has answered. Letter
    // 7 stays because its gift is not taken yet.
    EXPECT_EQ(player.Find("MailRows/Viewport/Content").ChildCount(), 1) << "letter 8 is marked read";
    ASSERT_TRUE(RunUntil([&] { return !server.Received<MailMarkReadRequestMsg>().empty(); }));
    server.Client().Send(MailMarkReadResponseMsg{.id = 8, .info = "Письмо прочитано."});
    RunFor(1s);
    // Departs from the older client, which opened a letter again for each confirmation.
    EXPECT_FALSE(player.Finds("LetterHeader"));
    EXPECT_FALSE(player.Finds("JournalInformation"));

    player.Click("MailInboxBar/Back").Click("MailRead").WaitFor("MailRows/Viewport/Content/Row");
    player.Click("DeleteAllRead");
    // The read folder is emptied on the click as well; the reply comes later and finds no rows.
    EXPECT_FALSE(player.Finds("MailRows/Viewport/Content/Row"));
    server.Client().Send(MailDeleteResponseMsg{.id = 9, .info = "Письмо получателя успешно удалено"});
    RunFor(1s);
    EXPECT_FALSE(player.Finds("JournalInformation"));
    // The same reply a second time: the bulk deletion has already used up its one for letter 9, so
    // this one is treated as a single deletion and announced.
    server.Client().Send(MailDeleteResponseMsg{.id = 9, .info = "Письмо получателя успешно удалено"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("mail.deleted_success")); }));
}

TEST_F(Mail, TheStandInsOwnPeopleAreWrittenToByTheNameThatAReaderOfEnglishKnows) {
    LocalizationManager::SetLanguage("en");
    // As with the welcome letter, the server has to know the language before a name is sent to it
    // in English.
    ASSERT_TRUE(RunUntil([&] { return standin::ReadsEnglish(*server.Client().character); }));
    player.Click("MailWrite");
    player.Fill("ComposeReceiver", "Wounded").Fill("ComposeText", "Спасибо").Fill("ComposeGold", "10");
    server.accounts.FindCharacter("Путник")->money = 100;
    player.Click("ComposeSend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::T("mail.sent_success"));
    // The sent letter names him so too, where it named the character that he stands for.
    CloseInformation();
    player.Click("ComposeBack").Click("MailSent");
    player.WaitFor("MailRows/Viewport/Content/Row");
    // The name comes back from the server in the sent list, so this checks the answer and not what
    // was typed.
    EXPECT_EQ(player.Read("MailRows/Viewport/Content/Row/Name"), "Wounded");
}

TEST_F(Mail, ALetterWithGoldShowsTheFeeAndTheSendResultIsSaid) {
    // Spaces around the number are ignored. Empty, negative, fractional and non-numeric input
    // gives 0, and so does a number too large for the type, so a bad entry sends no gold.
    EXPECT_EQ(GameMailUI::ParseGold(" 12 "), 12);
    for (const std::string_view nothing : {"", "-5", "abc", "1.5", "99999999999"}) {
        EXPECT_EQ(GameMailUI::ParseGold(nothing), 0) << nothing;
    }
    player.Click("MailWrite");
    player.Fill("ComposeGold", "51");
    // The hint takes the fee and then the total: 51 * 2% is 1.02, rounded up to 2, which makes 53.
    // For 1 the fee is 1 and the total 2.
    EXPECT_EQ(player.Read("ComposeFee"), L::T("mail.transfer_fee_hint", 2, 53));
    player.Fill("ComposeGold", "1");
    EXPECT_EQ(player.Read("ComposeFee"), L::T("mail.transfer_fee_hint", 1, 2));
    player.Fill("ComposeGold", "0");
    // Without gold there is no fee, and the hint is empty instead of showing zeros.
    EXPECT_EQ(player.Read("ComposeFee"), "");

    player.Fill("ComposeReceiver", "Лис").Fill("ComposeText", "Держи").Fill("ComposeGold", "51");
    // The refusal comes from the server: the money is emptied there, behind the client's back.
    server.accounts.FindCharacter("Путник")->money = 0;
    player.Click("ComposeSend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::T("mail.not_enough_money"));
    EXPECT_EQ(player.Read("ComposeReceiver"), "Лис") << "a refusal keeps the letter";
    CloseInformation();

    server.accounts.FindCharacter("Путник")->money = 1000;
    // The form was kept after the refusal, so the same letter goes out again without being filled
    // in.
    player.Click("ComposeSend");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::T("mail.sent_success"));
    // The request carries the 51 that the receiver gets, without the fee; the server adds it and
    // takes 53.
    EXPECT_EQ(server.Received<MailSendRequestMsg>().back().mony, 51);
    EXPECT_EQ(server.accounts.FindCharacter("Путник")->money, 1000 - 53);
    // A success clears the form, so a second click cannot send the same letter and gold again.
    EXPECT_EQ(player.Read("ComposeReceiver"), "");
    EXPECT_EQ(player.Read("ComposeGold"), "");
    CloseInformation();

    // A muted player reads the server's own words; an older reply is known by its text; an unknown one says nothing.
    server.Client().Send(MailSendResponseMsg{.code = "muted", .info = "Чат заблокирован на 5 минут"});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), "Чат заблокирован на 5 минут");
    CloseInformation();
    // This reply has no code, so its text has to be matched to tell what happened.
    server.Client().Send(MailSendResponseMsg{.info = "Недостаточно денег"});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("JournalInformation"); }));
    EXPECT_EQ(Information(), L::T("mail.not_enough_money"));
    CloseInformation();
    server.Client().Send(MailSendResponseMsg{.code = "odd", .info = "?"});
    // Nothing should appear, so a second is allowed to pass before looking.
    RunFor(1s);
    EXPECT_FALSE(player.Finds("JournalInformation"));
}

}  // namespace
}  // namespace cinder
