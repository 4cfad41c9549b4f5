#include "base/date_time.h"
#include "base/text.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/desktop.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/startup/sign_in_test.h"
#include "tools/standin/features/account_security.h"
#include "tools/standin/features/account_settings.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Scheduling a deletion and cancelling it both go to this script; the action field tells them
// apart.
constexpr std::string_view kDeleteScript = "DeletPlayer/delet_player.php";

class AccountMenu : public SignInTest {
protected:
    // Made with the fixture, so a test can still change the account, for instance into a guest's,
    // before OpenMenu signs in.
    standin::Account& account = server.accounts.AddAccount("Путник", "secret");

    standin::Character& AddCharacter(std::string name, int level) {
        standin::Character& character = server.accounts.AddCharacter(account, std::move(name));
        character.level = level;
        return character;
    }

    // Returns after the wait for the character list, so that the next click has rows to land on.
    void OpenMenu() {
        OpenSignIn();
        SignIn("Путник", "secret");
        player.WaitFor("CharacterList", 30s);
    }

    // The id is typed exactly as given, spaces included, because tests rely on an inexact one
    // being refused.
    void TypeIdAndDelete(std::string_view id) { player.Fill("idPlayerOnDelete", id).Click("DeleteConfirm"); }
    void CloseNotice() { player.Click("NoticeOk"); }
    // Follows the current instance, so it may be called only once the menu is up.
    static MenyOnline_1& Menu() { return *MenyOnline_1::Instatnce; }
    /// Whether this part of the chosen character's card is still in sight beside the question, which is about him.
    bool InSightBeside(std::string_view question, std::string_view part) {
        const Rect area = player.Find(part).Require<UiRect>().ScreenArea();
        // Being found is not enough, since a part can lie under the window. The two screen
        // rectangles must not overlap either.
        return player.Finds(part) && !player.Find(question).Require<UiRect>().ScreenArea().Overlaps(area);
    }
};

TEST_F(AccountMenu, TheNewsWindowOffersOnlyTheLinksThatTheDeploymentGives) {
    // The only link given here, so the window may offer this page and neither of the other two.
    Service<CommunityLinks>().VkURL_1 = "https://vk.example/camp";
    AddCharacter("Волк", 7);
    OpenMenu();
    player.Click("NewsButton");
    EXPECT_TRUE(player.Finds("NewsWindow/VkPage"));
    EXPECT_FALSE(player.Finds("NewsWindow/NewsChannel"));
    EXPECT_FALSE(player.Finds("NewsWindow/Community"));
    player.Click("NewsWindow/VkPage");
    EXPECT_EQ(Service<Desktop>().OpenedUrls().back(), "https://vk.example/camp");

    player.Click("NewsWindow/Close");
    // With the last address gone, OfferNewsLinks makes the menu look at the links again, and the
    // button itself has to disappear. The two frames let the change take effect.
    Service<CommunityLinks>().VkURL_1.clear();
    Menu().OfferNewsLinks();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("NewsButton")) << "a window with nothing to open";
}

TEST_F(AccountMenu, ADeletionIsConfirmedByTheExactIdCountsDownAndCanBeRestored) {
    const std::string id = std::to_string(AddCharacter("Волк", 7).id);
    OpenMenu();
    player.Click("Волк").Click("DeleteButton");
    EXPECT_TRUE(InSightBeside("DeleteWindow", "Figure"));
    EXPECT_TRUE(InSightBeside("DeleteWindow", "textIdPlayer")) << "the id to type is covered";
    // One trailing space makes the id wrong. The menu refuses it by itself, which the empty list
    // of requests shows, and the window stays open for the next try.
    TypeIdAndDelete(id + " ");
    player.WaitFor("Введите верный ID персонажа.");
    EXPECT_TRUE(server.web.Received(std::string(kDeleteScript)).empty());
    CloseNotice();

    TypeIdAndDelete(id);
    player.WaitFor("Персонаж будет удалён через сутки.");
    CloseNotice();
    EXPECT_FALSE(player.Finds("DeleteWindow"));
    EXPECT_EQ(player.Read("DeleteButton/Label"), "Восстановить");
    RunFor(2s);
    const std::string label = player.Read("Character " + id + "/Name");
    // A day less the two seconds is 23:59:58 at most. The text stops after the 5, so it matches 50
    // to 59 seconds and leaves room for the time that the request and the frames took.
    EXPECT_TRUE(Contains(label, "Волк · удаление: 23 ч 59 мин 5")) << label;
    // A second reading must differ, which tells a running countdown from a time written once.
    RunFor(2s);
    EXPECT_NE(player.Read("Character " + id + "/Name"), label);

    // The deletion has already sent a request, so the check after the dismissed question compares
    // counts instead of expecting none.
    const size_t sent = server.web.Received(std::string(kDeleteScript)).size();
    player.Click("DeleteButton").Click(Vec2(8, 8));
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "a click beside the question answers no";
    EXPECT_EQ(server.web.Received(std::string(kDeleteScript)).size(), sent);

    // While a deletion is pending the same button offers the restoration, so the question must
    // appear in place of the window that asks for the id.
    player.Click("DeleteButton");
    EXPECT_FALSE(player.Finds("DeleteWindow"));
    EXPECT_TRUE(Contains(player.Read("ConfirmationBox/Question"), "«Волк»"));
    EXPECT_TRUE(InSightBeside("ConfirmationBox/Window", "Figure"));
    player.Click("ConfirmationBox/Confirm").WaitFor("Удаление отменено.");
    EXPECT_EQ(server.web.Received(std::string(kDeleteScript)).back()["action"], "cancel");
    EXPECT_EQ(player.Read("Character " + id + "/Name"), "Волк");
    EXPECT_EQ(player.Read("DeleteButton/Label"), "Удалить");
}

TEST_F(AccountMenu, ADeletedCharacterLeavesTheListTheSelectionAndTheLimit) {
    AddCharacter("Волк", 3);
    AddCharacter("Лиса", 4);
    const std::string id = std::to_string(AddCharacter("Ёж", 1).id);
    OpenMenu();
    EXPECT_EQ(player.Read("Лимит персонажей/Name"), "Все места заняты (3/3)");
    player.Click("Ёж").Click("DeleteButton");
    // A server may delete at once; one that names no character means the one shown.
    server.web.ReplyNext(std::string(kDeleteScript),
                         {.body = R"({"success":true,"action":"deleted","message":"Персонаж удалён."})"});
    TypeIdAndDelete(id);
    player.WaitFor("Персонаж удалён.");
    CloseNotice();

    // Whatever was derived from the character has to go with him: the row, the open card, the used
    // place (3/3 becomes 2/3) and the selected name, scene and id. Anything left would keep the
    // menu pointing at someone who is no longer listed.
    EXPECT_FALSE(player.Finds("Character " + id));
    EXPECT_FALSE(player.Finds("panelPlayer"));
    EXPECT_EQ(player.Read("Лимит персонажей/Name"), "Создать персонажа (2/3)");
    EXPECT_TRUE(player.Find("Лимит персонажей").Require<Button>().IsInteractable());
    EXPECT_EQ(LocalEntrance::Instatnce->charactersList.size(), 2u);
    EXPECT_EQ(Menu().nameUser(), "");
    EXPECT_EQ(Menu().selectedSceneId, 0);
    EXPECT_FALSE(Menu().SelectedPlayerId());
}

// However new the character, the window's promise holds: he is deleted only after the wait, and until then each
// sign-in lists him with the time that is left.
TEST_F(AccountMenu, EvenANewCharacterWaitsOutItsDeletionAndGoesAtTheSignInAfterIt) {
    AddCharacter("Волк", 3);
    // Kept as a reference, because the time of his deletion is moved further down.
    standin::Character& hedgehog = AddCharacter("Ёж", 1);
    const std::string id = std::to_string(hedgehog.id);
    OpenMenu();
    player.Click("Ёж").Click("DeleteButton");
    TypeIdAndDelete(id);
    player.WaitFor("Персонаж будет удалён через сутки.");
    CloseNotice();
    // The request only marks the character: the server still holds both.
    EXPECT_EQ(server.accounts.CharactersOf(account).size(), 2u);

    // The client starts again with the saved token, which signs in anew.
    const auto signInAgain = [&] {
        session.Restart();
        RunFrames(2);
        player.Click("MainMenu/PlayButton");
        ASSERT_TRUE(ReachesScene("Menu_Online_1"));
        player.WaitFor("CharacterList", 30s);
    };
    signInAgain();
    EXPECT_TRUE(Contains(player.Read("Character " + id + "/Name"), "Ёж · удаление: 23 ч"));

    // Moves the due time one second into the past by the server's clock, instead of running the
    // test for a day. The next sign-in then finds the wait over and drops the character, on the
    // server as well as in the list.
    hedgehog.State<standin::PendingDeletion>().scheduledAt = DateTime(server.UtcNow() - 1s).ToString();
    signInAgain();
    EXPECT_FALSE(player.Finds("Character " + id));
    EXPECT_TRUE(player.Finds("Волк"));
    EXPECT_EQ(server.accounts.CharactersOf(account).size(), 1u);
}

// Each line that the menu wrote in one language says the same in the other once the player changes it.
TEST_F(AccountMenu, ItsLinesFollowAChangeOfLanguage) {
    struct Line {
        std::string address;
        std::string russian;
        std::string english;
    };
    // Russian is read twice: first to prove the starting text, then to prove that the way back
    // works too. It also leaves the menu in Russian, which the later waits rely on.
    const auto expectBoth = [&](const std::vector<Line>& lines) {
        for (const Line& line : lines) EXPECT_EQ(player.Read(line.address), line.russian) << line.address;
        LocalizationManager::SetLanguage("en");
        for (const Line& line : lines) EXPECT_EQ(player.Read(line.address), line.english) << line.address;
        LocalizationManager::SetLanguage("ru");
        for (const Line& line : lines) EXPECT_EQ(player.Read(line.address), line.russian) << line.address;
    };
    AddCharacter("Волк", 3);
    const std::string id = std::to_string(AddCharacter("Ёж", 1).id);
    OpenMenu();
    player.Click("Ёж").Click("DeleteButton");
    // The refused id puts up a line that was written at the moment of the event, unlike the limit,
    // which stands in the list all the time. Both have to follow the language.
    TypeIdAndDelete(id + " ");
    player.WaitFor("Введите верный ID персонажа.");
    expectBoth({
        {"textYvedInformationMeny", "Введите верный ID персонажа.", "Enter the character's correct ID."},
        {"Лимит персонажей/Name", "Создать персонажа (2/3)", "Create a character (2/3)"},
    });
    CloseNotice();
    // The deletion window is still open after the refused id and has to go before the account is
    // opened.
    player.Press(KeyCode::Escape);

    // Opening the account asks for the two-factor state, so this failure turns up in its status
    // line.
    server.web.ReplyNext("authorization/TwoFactorSettings.php", {.status = 500});
    player.Click("AccountButton").WaitFor("Нет связи с сервером.");
    expectBoth({{"textTwoFaStatus", "Нет связи с сервером.", "No connection to the server."}});
}

TEST_F(AccountMenu, AFailedDeletionSaysWhy) {
    AddCharacter("Волк", 7);
    OpenMenu();
    player.Click("Волк");
    // Read from the card, where the player would find the id he has to type.
    const std::string id = player.Read("textIdPlayer");
    struct Case {
        standin::WebReply reply;
        std::string shown;
    };
    for (const auto& [reply, shown] : {
             // A missing script and an empty body get the menu's own words; a message from the
             // server is shown as it came, whether the deletion was refused or accepted. Only the
             // first entry names Case: the loop takes the type of the list from it, as bare braces
             // have none.
             Case{{.body = "", .status = 404}, "Сервис удаления недоступен."},
             {{.body = ""}, "Сервер прислал непонятный ответ."},
             {{.body = R"({"success":false,"message":"Сначала выйдите из клана."})"}, "Сначала выйдите из клана."},
             {{.body = R"({"success":true,"action":"scheduled","message":"Уже","delete_pending":false})"}, "Уже"},
         }) {
        server.web.ReplyNext(std::string(kDeleteScript), reply);
        // A request that failed leaves the panel open for another try.
        if (!player.Finds("DeleteWindow")) player.Click("DeleteButton");
        TypeIdAndDelete(id);
        player.WaitFor(shown);
        CloseNotice();
    }
    // The last answer was accepted without a pending state, so the row keeps its plain name.
    EXPECT_EQ(player.Read("Character " + id + "/Name"), "Волк");
}

TEST_F(AccountMenu, AGuestSeesOnlyTheOfferToBindAndItsButtonBlinks) {
    account.isGuest = true;
    OpenMenu();
    auto& image = player.Find("AccountButton").Require<Image>();
    const Color first = image.GetColor();
    // One look after a pause tells a blinking button from a still one. For a permanent account the
    // colour must rest instead, which the binding test checks at its end.
    RunFor(0.4s);
    EXPECT_NE(image.GetColor(), first);

    player.Click("AccountButton");
    EXPECT_TRUE(player.Finds("panelGost"));
    EXPECT_FALSE(player.Finds("panelPostoilec"));
    EXPECT_FALSE(player.Finds("textWarningBezopasnost"));
    player.Click("LogoutButton");
    EXPECT_TRUE(Contains(player.Read("ConfirmationBox/Question"), "гостевого"));
    // The question is open during the change, so its text has to be replaced where it stands.
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(Contains(player.Read("ConfirmationBox/Question"), "guest account")) << "in the language changed to";
}

TEST_F(AccountMenu, ClosingTheAccountShowsTheChosenCharacterAgain) {
    AddCharacter("Волк", 3);
    OpenMenu();
    // Closing the account goes back to a character's card only if one was chosen; here the place
    // stays empty.
    player.Click("AccountButton").Click("AccountWindow/Close");
    EXPECT_FALSE(player.Finds("panelPlayer")) << "nobody was chosen";

    player.Click("Волк").Click("AccountButton");
    EXPECT_TRUE(player.Finds("panelAccount"));
    player.Click("AccountWindow/Close");
    EXPECT_FALSE(player.Finds("panelAccount"));
    EXPECT_TRUE(player.Finds("panelPlayer"));
    // Escape has to lead back to the card just as the window's own button does.
    player.Click("AccountButton").Press(KeyCode::Escape);
    EXPECT_TRUE(player.Finds("panelPlayer"));
}

TEST_F(AccountMenu, APermanentAccountShowsItsMaskedEmail) {
    account.email = "abcde@x.ru";
    OpenMenu();
    player.Click("AccountButton");
    EXPECT_FALSE(player.Finds("panelGost"));
    EXPECT_EQ(player.Read("textDescriptionMail"), "Почта: ab***e@x.ru");
    EXPECT_TRUE(player.Finds("panelPassword"));
    EXPECT_FALSE(player.Finds("panelVkId"));
    player.Click("LogoutButton");
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), "Выйти из аккаунта на этом устройстве?");
    // The click dismisses the question alone and must not reach through to the account panel
    // behind it.
    player.Click(Vec2(8, 8));
    EXPECT_FALSE(player.Finds("ConfirmationBox")) << "a click beside the question answers no";
    EXPECT_TRUE(player.Finds("panelAccount"));
}

TEST_F(AccountMenu, EmailsAreMaskedInTheirLocalPart) {
    // The first two characters and the last stay, with three stars between them however many are
    // hidden: abcde gives ab***e. A part of two characters is hidden whole, as those kept would
    // give it all away. Letters count, not bytes, so ёжики is cut between its letters. Text
    // without an @, or with nothing before it, comes back unchanged.
    for (const auto& [email, masked] : std::initializer_list<std::pair<std::string, std::string>>{
             {"ab@x.ru", "**@x.ru"},
             {"abcde@x.ru", "ab***e@x.ru"},
             {"ёжики@почта.рф", "ёж***и@почта.рф"},
             {"@x.ru", "@x.ru"},
             {"без собаки", "без собаки"},
             {"", ""},
         }) {
        EXPECT_EQ(MenyOnline_1::MaskEmail(email), masked) << email;
    }
}

TEST_F(AccountMenu, EndingTheOtherSessionsTakesTheEmailCode) {
    account.email = "abcde@x.ru";
    AddCharacter("Волк", 3);
    server.TokenFor("Волк");  // Signed in on another device.
    OpenMenu();
    player.Click("AccountButton").Click("SessionsButton");
    // Two devices: the token made above and the one from this sign-in.
    player.WaitFor("Доступ к аккаунту есть с 2 устройств.");
    const std::string list = player.Read("textSessionsList");
    EXPECT_TRUE(Contains(list, "1. ")) << list;
    EXPECT_TRUE(Contains(list, "2. ")) << list;
    EXPECT_TRUE(Contains(list, "Этот сеанс")) << list;

    player.Click("RevokeButton").WaitFor("Код отправлен на ab***e@x.ru.");
    // Spaces alone count as no code. The answer is read without a wait, since it must be there at
    // once.
    player.Fill("revokeCodeInput", "  ").Click("RevokeConfirmButton");
    EXPECT_EQ(player.Read("textRevokeStatus"), "Введите код из письма.");
    player.Fill("revokeCodeInput", account.State<standin::SessionLog>().revokeCode).Click("RevokeConfirmButton");
    player.WaitFor("Другие сеансы завершены.");
    // The count has to be renewed after the sessions end. The one token left at the end of the
    // test belongs to this client, which must not sign itself out.
    player.WaitFor("Аккаунт открыт только здесь.");
    EXPECT_FALSE(player.Finds("panelRevokeConfirm"));
    EXPECT_FALSE(Contains(player.Read("textSessionsList"), "2. "));
    EXPECT_EQ(account.tokens.size(), 1u);
}

TEST_F(AccountMenu, AVkConfirmationCarriesTheChallengeOfItsVerifierAndPollsForItsToken) {
    OpenMenu();
    // The argument counts random bytes, not characters. Unpadded base64url needs four characters
    // for three bytes, rounded up: 64 bytes give 86 and 32 give 43, the shortest verifier that
    // PKCE allows.
    const std::string verifier = MenyOnline_1::GenerateRevokeVkRandomString(64);
    EXPECT_EQ(verifier.size(), 86u);
    EXPECT_EQ(MenyOnline_1::GenerateRevokeVkRandomString(32).size(), 43u);
    // base64url of the SHA-256 of "abc".
    EXPECT_EQ(MenyOnline_1::CreateRevokeVkCodeChallenge("abc"), "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0");

    // This answer sends the confirmation by way of the browser, in place of a code from an e-mail.
    server.web.ReplyNext("authorization/revoke_sessions_request.php", {.body = R"({"ok":true,"requires_vk":true})"});
    // The player allows it in the browser while the first poll is pending.
    server.web.ReplyNext("/vk_pkce_result.php", {.body = R"({"status":"pending"})"});
    // Replies for one script are used in the order they were queued: the first poll hears pending,
    // the second gets the token.
    server.web.ReplyNext("/vk_pkce_result.php", {.body = R"({"status":"success","token":"vk"})"});
    player.Click("AccountButton").Click("SessionsButton").Click("RevokeButton");
    // Long enough for both polls and the confirmation after them. Exactly two polls are expected
    // below, so polling must also stop once the token has come.
    RunFor(6s);
    ASSERT_EQ(player.Read("textRevokeStatus"), "Другие сеансы завершены.");

    // The verifier and state sent at the start are random, so the test takes them from the
    // request. The address opened in the browser must carry the same state and the challenge made
    // from that very verifier, or the two halves would not belong together.
    const auto started = server.web.Received("/vk_pkce_start.php").at(0);
    const std::string opened = Service<Desktop>().OpenedUrls().at(0);
    EXPECT_TRUE(
        Contains(opened, "code_challenge=" + MenyOnline_1::CreateRevokeVkCodeChallenge(started["code_verifier"])));
    EXPECT_TRUE(Contains(opened, "state=" + started["state"]));
    EXPECT_TRUE(Contains(opened, "&code_challenge_method=S256"));
    EXPECT_EQ(server.web.Received("/vk_pkce_result.php").size(), 2u);
    EXPECT_FALSE(server.web.Received("authorization/revoke_sessions_confirm.php").at(0)["vkAuthToken"].empty());
}

TEST_F(AccountMenu, TwoFactorSignInSwitchesOnWithTheSixCharacterCodeFromTheEmail) {
    account.email = "abcde@x.ru";
    OpenMenu();
    player.Click("AccountButton").WaitFor("Выключен.");
    player.Click("TwoFaOpen").Click("buttonTwoFaToggle");
    player.WaitFor("Код, чтобы включить вход с кодом, отправлен на почту (ab***e@x.ru).");
    // Sending a code starts a wait of 120 seconds, during which the button shows the time left and
    // cannot be pressed.
    EXPECT_EQ(player.Read("buttonTwoFaResend/Label"), "Снова через 120 с");
    RunFor(1s);
    EXPECT_EQ(player.Read("buttonTwoFaResend/Label"), "Снова через 119 с");
    EXPECT_FALSE(player.Find("buttonTwoFaResend").Require<Button>().IsInteractable());

    const std::string code = account.State<standin::TwoFactorChange>().code;
    // Seven characters as typed, but five without the spaces, so the length is judged after
    // trimming. The status changes without a wait, as nothing is sent.
    player.Fill("inputTwoFaDisableCode", " " + code.substr(0, 5) + " ").Click("buttonTwoFaConfirm");
    EXPECT_EQ(player.Read("textTwoFaStatus"), "Введите код из 6 символов.");
    player.Fill("inputTwoFaDisableCode", code).Click("buttonTwoFaConfirm");
    player.WaitFor("Включён: при входе мы спросим код из письма.");
    EXPECT_TRUE(account.State<standin::TwoFactor>().enabled);
    EXPECT_FALSE(player.Finds("panelTwoFaDisableCode"));
    EXPECT_EQ(player.Read("buttonTwoFaToggle/Label"), "Выключить вход с кодом");
    const auto requests = server.web.Received("authorization/TwoFactorSettings.php");
    // The state twice (the account panel, then the two-factor panel), the code and its confirmation: no short one.
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests.back()["action"], "enable_confirm");
}

TEST_F(AccountMenu, TwoFactorRefusalsKeepOrCloseTheCodeEntry) {
    OpenMenu();
    player.Click("AccountButton").WaitFor("Выключен: сначала подтвердите почту.");
    player.Click("TwoFaOpen");
    constexpr std::string_view kScript = "authorization/TwoFactorSettings.php";
    // Answers the state that the second click on TwoFaOpen asks for. It claims a confirmed e-mail,
    // which the account lacks, so that the switch sends its request and meets the refusal queued
    // next.
    server.web.ReplyNext(std::string(kScript),
                         {.body = R"({"status":"success","twofa_enabled":0,"email_confirmed":1})"});
    server.web.ReplyNext(std::string(kScript),
                         {.body = R"({"status":"error","message":"Подождите.","retry_after":45})"});
    player.Click("TwoFaOpen").Click("buttonTwoFaToggle").WaitFor("Подождите.");
    // A refusal that names a wait keeps the code entry open and starts the countdown from
    // retry_after, here 45 in place of the usual 120.
    EXPECT_TRUE(player.Finds("panelTwoFaDisableCode"));
    EXPECT_EQ(player.Read("buttonTwoFaResend/Label"), "Снова через 45 с");

    // The stand-in refuses without a wait: there is no e-mail to send the code to.
    player.Click("buttonTwoFaExit").Click("buttonTwoFaToggle").WaitFor("Сначала укажите и подтвердите почту.");
    EXPECT_FALSE(player.Finds("panelTwoFaDisableCode"));

    // The code may have gone out before the connection failed.
    server.web.ReplyNext(std::string(kScript), {.body = "", .status = 502});
    // The empty reply names no address, so the line does without the masked e-mail. The entry
    // opens all the same, to take a code that may have arrived.
    player.Click("buttonTwoFaToggle").WaitFor("Код, чтобы включить вход с кодом, отправлен на почту.");
    EXPECT_TRUE(player.Finds("panelTwoFaDisableCode"));
}

TEST_F(AccountMenu, ABoundGuestAccountBecomesPermanentWithTheExactConfirmation) {
    account.isGuest = true;
    OpenMenu();
    player.Click("AccountButton").Click("BindButton");
    // Enter goes from field to field, and in the last one sends, as the button does.
    player.Fill("loginInput/Input", "Ёжик").Press(KeyCode::Return);
    // Type writes into the field that has the focus, so this also checks the order of the fields:
    // login, password, e-mail.
    player.Type("secret1").Press(KeyCode::Return).Type("abcde@x.ru").Press(KeyCode::Return).WaitFor("BindCodeWindow");
    EXPECT_FALSE(player.Finds("BindWindow"));
    EXPECT_EQ(Service<Preferences>().GetInt("PendingBindingID"), 1);

    player.Fill("verefication_cod", "").Click("BindVerify");
    player.WaitFor("Введите код из письма.");
    CloseNotice();
    // A status of success does not finish the binding by itself. After this reply the code window
    // stays and the account is still a guest's.
    server.web.ReplyNext("registration/VerifyBinding.php", {.body = R"({"status":"success","message":"Почти"})"});
    player.Fill("verefication_cod", "111111").Click("BindVerify").WaitFor("Почти");
    CloseNotice();
    EXPECT_EQ(LocalEntrance::Instatnce->is_guest, 1);

    // Only one binding is pending, so the first key is its code.
    const std::string code = server.State<standin::PendingBindings>().byCode.begin()->first;
    player.Fill("verefication_cod", code).Click("BindVerify").WaitFor("Аккаунт успешно привязан");
    CloseNotice();
    const auto verification = server.web.Received("registration/VerifyBinding.php").back();
    // The code travels alone: the request repeats neither the login nor the password.
    EXPECT_EQ(verification.fields.size(), 1u);
    EXPECT_EQ(verification["code"], code);
    EXPECT_FALSE(account.isGuest);
    EXPECT_EQ(account.login, "Ёжик");
    EXPECT_FALSE(player.Finds("BindCodeWindow"));
    EXPECT_FALSE(player.Finds("panelGost"));
    EXPECT_TRUE(player.Finds("textWarningBezopasnost"));
    EXPECT_EQ(player.Read("textDescriptionMail"), "Почта: ab***e@x.ru");
    // Time enough for a button that still blinked to leave its normal colour.
    RunFor(0.5s);
    EXPECT_EQ(player.Find("AccountButton").Require<Image>().GetColor(), MenyOnline_1::ThemeButtonAccountNormalColor());
}

TEST_F(AccountMenu, ABindingRefusalOrAnUnreadableReplyIsShown) {
    account.isGuest = true;
    OpenMenu();
    player.Click("AccountButton").Click("BindButton");
    // Two characters, where a login needs at least four.
    player.Fill("loginInput/Input", "Ёж").Fill("passvordInput/Input", "secret1").Fill("emailInput1/Input", "a@x.ru");
    player.Click("BindSend").WaitFor("Логин: от 4 до 12 символов.");
    CloseNotice();
    // The same refusal is asked for again after the change, so this covers a message made in the
    // new language, not one rewritten on the screen.
    LocalizationManager::SetLanguage("en");
    player.Click("BindSend").WaitFor("Login: 4 to 12 characters.");
    CloseNotice();
    LocalizationManager::SetLanguage("ru");
    // An empty body cannot be read as a reply. The player gets a plain line, the parsing error
    // goes to the log, where TakeError picks it up, and the form stays open for another try.
    server.web.ReplyNext("registration/BindAccount.php", {.body = "", .status = 500});
    player.Click("BindSend").WaitFor("Не удалось прочитать ответ сервера.");
    EXPECT_TRUE(TakeError("Ошибка парсинга"));
    EXPECT_TRUE(player.Finds("BindWindow"));
}

TEST_F(AccountMenu, LogoutAgainstASilentServerEndsInSignInWithoutTheToken) {
    OpenMenu();
    // Copied now, because logging out empties the store, and the request has to be compared with
    // it afterwards.
    const std::string token = *TokenStore::Load();
    // The reply never comes, so the client has to give up waiting by itself. Within the five
    // seconds below it must forget the token and return to the sign-in scene, though the server
    // was still asked to end that very token.
    server.web.ReplyNext("authorization/logout.php", {.delay = standin::WebReply::kNever});
    player.Click("AccountButton").Click("LogoutButton").Click("ConfirmationBox/Confirm");
    RunFor(5s);
    EXPECT_FALSE(TokenStore::Load());
    EXPECT_EQ(server.web.Received("authorization/logout.php").at(0)["authorizationToken"], token);
    EXPECT_TRUE(ReachesScene("Menu_Online"));
    player.WaitFor("PanelViborVoiti/ChoiceWindow");
}

}  // namespace
}  // namespace cinder
