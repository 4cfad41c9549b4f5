/*
 * Works the sign-in scene as a person would: as a guest, with a password, and through
 * registration. Input goes through `player`; what the client sent is read back from `server.web`,
 * and accounts from `server.accounts`. A registration runs in a fixed order: form, code window,
 * the code taken from the server's state, and only then a token and the sign-in form. Failures are
 * made by queuing a reply for the next request to a script, always before the click that sends it.
 */
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/startup/sign_in_test.h"
#include "tools/standin/features/pending_registrations.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

class SignInScene : public SignInTest {
protected:
    // Registration is reached through the account window, so the choice has to be left first.
    void OpenRegistration() {
        OpenSignIn();
        player.Click("PanelViborVoiti/AccountButton").Click("RegisterOpen").WaitFor("RegistrationWindow");
    }

    // Fills every field anew, so a test can call it repeatedly on the same form. The default
    // address has no ASCII letters, which checks that it reaches the server unchanged.
    void Register(std::string_view login, std::string_view password, std::string_view email = "ёж@почта.рф") {
        player.Fill("register_login/Input", login)
            .Fill("register_password/Input", password)
            .Fill("register_email/Input", email)
            .Click("registerButton");
    }

    std::string Note(std::string_view label) { return player.Read(label); }
    // Takes the pending registration with the highest id. One must exist, because the last element
    // of an empty container cannot be read, so the tests wait for `CodeWindow` before they call
    // this.
    std::string PendingCode() { return server.State<standin::PendingRegistrations>().byId.rbegin()->second.code; }
    // A loader that does not exist counts as not loading.
    bool IsLoadingShown() { return SceneLoader::Instatnce && SceneLoader::Instatnce->IsLoadingShown(); }
};

TEST_F(SignInScene, AGuestAccountLeadsToAnEmptyCharacterMenu) {
    OpenSignIn();
    player.Click("GuestButton").Click("GuestPlay");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    player.WaitFor("Создать персонажа (0/3)");

    const auto requests = server.web.Received("registration/guest_register.php");
    ASSERT_EQ(requests.size(), 1u);
    // The request does not ask for a character, which fits the menu's count of 0 out of 3.
    EXPECT_FALSE(requests[0].fields.contains("with_character"));
    EXPECT_TRUE(TokenStore::Load());
}

// Departs from the sign-in's hand-over, which goes from a success straight to the character menu: when the game
// connection is closed, as the redirect after a failed token leaves it, the hand-over first connects as the start menu
// does, since the character menu creates characters over that connection.
TEST_F(SignInScene, AfterATokenThatFailedANewGuestFindsTheCharacterMenuOnlineAndCreatesACharacter) {
    // A copy of another device's data dir: its token means nothing to this server.
    TokenStore::Save("a1b2c3d4e5f60718293a4b5c6d7e8f90");
    // The token must be in the store before the scene opens: the message awaited next comes from
    // trying it.
    OpenSignIn();
    player.WaitFor("Недействительный токен. Войдите снова.").Click("Information/Ok");
    player.Click("GuestButton").Click("GuestPlay");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    player.WaitFor("Создать персонажа (0/3)");
    ASSERT_TRUE(TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsConnected());
    // A connection that drops late would show its message within these seconds, before the test
    // goes on to create a character over it.
    RunFor(4s);
    EXPECT_FALSE(player.Sees("Нет соединения"));

    player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", "Цапля").Click("appearancePanel/ConfirmButton");
    player.Click("CreateConfirm/Confirm").WaitFor("Персонаж «Цапля» создан.");
}

TEST_F(SignInScene, TheGuestWindowCoversTheTitleOfTheChoiceBeneathIt) {
    for (const std::string_view language : {"ru", "en"}) {
        OpenSignIn();
        LocalizationManager::SetLanguage(language);
        player.Click("GuestButton").WaitFor("GuestWindow");
        // Lets the layout settle after the window opened and the language changed; the rectangles
        // are read only then.
        RunFrames(2);
        const Rect header = player.Find("ChoiceWindow/Header").Require<UiRect>().ScreenArea();
        const Rect guest = player.Find("GuestWindow").Require<UiRect>().ScreenArea();
        // The union of two rectangles equals the first only when the second lies wholly inside it.
        // A header reaching even slightly past the guest window would enlarge the union and fail.
        EXPECT_EQ(guest.Union(header), guest) << language << ": no half of a title shows above the guest window";
        player.Click("GuestBack");
        EXPECT_FALSE(player.Finds("GuestWindow"));
        // Returns to the start menu, so the second language enters the sign-in from the same place
        // as the first.
        player.Click("BackButton").WaitFor("MainMenu/PlayButton", 30s);
    }
}

TEST_F(SignInScene, AGuestReplyWithoutATokenEndsInAMessage) {
    OpenSignIn();
    // The reply is readable JSON, but an empty token counts as a failure and must not lead to the
    // character menu.
    server.web.ReplyNext("registration/guest_register.php", {.body = R"({"token":""})"});
    player.Click("GuestButton").Click("GuestPlay").WaitFor("Ошибка соединения. Попробуйте ещё раз.");
    // The loading cover has to go away after the failure, or the person could not try again.
    EXPECT_TRUE(RunUntil([&] { return !IsLoadingShown(); }));
    EXPECT_EQ(Scenes::Active().Name(), "Menu_Online");
}

TEST_F(SignInScene, TheClientRefusesLoginsAndPasswordsOfTheWrongLength) {
    OpenRegistration();
    // The agreement is ticked and locked, so the register button is usable from the start and the
    // checks below really run on a click.
    EXPECT_TRUE(player.Find("licenseagreement").Require<Toggle>().IsOn());
    EXPECT_FALSE(player.Find("licenseagreement").Require<Toggle>().IsInteractable());
    EXPECT_TRUE(player.Find("registerButton").Require<Button>().IsInteractable());

    struct Case {
        std::string login, password, loginNote, passwordNote;
    };
    // Lengths are counted in characters, not bytes: "Ёжи" takes 6 bytes in UTF-8 but is 3
    // characters, so it falls short of 4. While the login is refused, the password's line keeps
    // its plain hint; in the last case the login passes and the password is judged.
    for (const auto& [login, password, loginNote, passwordNote] : {
             Case{"Ёжи", "secret", "Логин слишком короткий: нужно не меньше 4 символов.", "Не короче 4 символов"},
             {"Ёжиккккккккк1", "secret", "Логин слишком длинный: не больше 12 символов.", "Не короче 4 символов"},
             {"Ёжик", "abc", "Логин подходит", "Пароль слишком короткий: нужно не меньше 4 символов."},
         }) {
        Register(login, password);
        EXPECT_EQ(Note("login_info_reg"), loginNote) << login;
        EXPECT_EQ(Note("pass_info_reg"), passwordNote) << login;
    }
    // None of the three clicks may have sent a request: the lengths are checked on the client.
    EXPECT_TRUE(server.web.Received("registration/RegisterAccount.php").empty());
}

TEST_F(SignInScene, RegistrationEndsWithTheEmailCodeAndASavedToken) {
    OpenRegistration();
    // 4 letters and 8 digits make 12 characters, the longest login that is still accepted.
    Register("Ёжик12345678", "secret");
    player.WaitFor("CodeWindow");
    const auto sent = server.web.Received("registration/RegisterAccount.php").at(0);
    EXPECT_EQ(sent["loginUser"], "Ёжик12345678");
    EXPECT_EQ(sent["email"], "ёж@почта.рф");

    // Picks a code that is sure to be wrong: if the real one happens to be "000000", it sends
    // "111111" instead.
    player.Fill("verefication_cod", "000000" == PendingCode() ? "111111" : "000000").Click("VerifyButton");
    player.WaitFor("Неверный код.");
    EXPECT_FALSE(TokenStore::Load());

    // A wrong code does not use up the registration. Once the message is closed, the same pending
    // entry accepts the right code.
    player.Click("Information/Close");
    player.Fill("verefication_cod", PendingCode()).Click("VerifyButton").WaitFor("DoneWindow");
    // Success closes all three windows beneath, not just the top one, so the closing window stands
    // alone.
    EXPECT_FALSE(player.Finds("CodeWindow"));
    EXPECT_FALSE(player.Finds("RegistrationWindow"));
    EXPECT_FALSE(player.Finds("AccountWindow"));
    EXPECT_TRUE(TokenStore::Load());
    ASSERT_TRUE(server.accounts.FindAccount("Ёжик12345678"));

    player.Click("DoneButton");
    EXPECT_TRUE(player.Finds("AccountWindow/panel_voiti"));
    // The login is carried over into the sign-in form, and only the password is left to type.
    EXPECT_EQ(player.Read("voiti_login/Input"), "Ёжик12345678");
    EXPECT_FALSE(player.Finds("RegistrationWindow"));
}

TEST_F(SignInScene, TheTokenOfTheConfirmationIsNoSecondSessionAfterThePasswordSignIn) {
    OpenRegistration();
    Register("Ёжик", "secret");
    player.WaitFor("CodeWindow");
    player.Fill("verefication_cod", PendingCode()).Click("VerifyButton").WaitFor("DoneWindow");
    // Keeps the token stored by the confirmation, for comparison with the one that the password
    // sign-in puts in its place.
    const auto confirmed = TokenStore::Load();
    player.Click("DoneButton").Fill("voiti_password", "secret").Click("SignInButton");
    player.WaitFor("CharacterList", 30s);
    EXPECT_NE(TokenStore::Load(), confirmed);

    player.Click("AccountButton").Click("SessionsButton").WaitFor("Аккаунт открыт только здесь.");
    // The list numbers its entries, so "2. " would mean a second session, left over from the
    // confirmation.
    EXPECT_FALSE(Contains(player.Read("textSessionsList"), "2. ")) << player.Read("textSessionsList");
    // Still good for a sign-in, which then makes it a session of its own.
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(server.accounts.FindByToken(*confirmed), server.accounts.FindAccount("Ёжик"));
}

TEST_F(SignInScene, EnterGoesFromFieldToFieldAndTheLastOnePressesTheStepsButton) {
    OpenRegistration();
    // Only the first field is addressed by name. The password and the email go to whichever field
    // has the focus, so the texts land in the right places only if Enter moves on. The final Enter
    // has to press the button.
    const auto enterInto = [&](std::string_view login) {
        player.Fill("register_login/Input", login).Press(KeyCode::Return);
        player.Type("secret").Press(KeyCode::Return).Type("ёж@почта.рф").Press(KeyCode::Return);
    };
    enterInto("Ёжи");  // The button's own checks still run.
    EXPECT_EQ(Note("login_info_reg"), "Логин слишком короткий: нужно не меньше 4 символов.");
    EXPECT_TRUE(server.web.Received("registration/RegisterAccount.php").empty());

    // The form still holds the first round's texts. The server must receive "secret" once, so
    // typing after Enter has to replace a field's contents, not add to them.
    enterInto("Ёжик1");
    player.WaitFor("CodeWindow");
    const auto sent = server.web.Received("registration/RegisterAccount.php").at(0);
    EXPECT_EQ(sent["loginUser"], "Ёжик1");
    EXPECT_EQ(sent["loginPass"], "secret");
    EXPECT_EQ(sent["email"], "ёж@почта.рф");
}

TEST_F(SignInScene, EnterInTheLoginGoesOnToThePasswordAndSignsInFromThere) {
    // The account is placed on the server directly, so this test does not depend on registration.
    server.accounts.AddAccount("путник", "пароль");
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton").Fill("voiti_login/Input", "путник").Press(KeyCode::Return);
    // Typed without naming a field: it reaches the password only because Enter in the login moved
    // the focus there.
    player.Type("пароль").Press(KeyCode::Return);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
}

TEST_F(SignInScene, EveryRefusedRegistrationEndsInOneMessage) {
    OpenRegistration();
    struct Case {
        standin::WebReply reply;
        std::string shown;
    };
    // A refusal with a message shows that message as it came. A page that is not JSON and a failed
    // request each have a general text of their own.
    for (const auto& [reply, shown] : {
             Case{{.body = R"({"status":"error","message":"Этот логин уже занят."})"}, "Этот логин уже занят."},
             {{.body = "<html>502</html>"}, "Ошибка обработки данных. Попробуйте ещё раз."},
             {{.body = "", .status = 503}, "Ошибка соединения. Попробуйте ещё раз."},
         }) {
        server.web.ReplyNext("registration/RegisterAccount.php", reply);
        Register("Ёжик", "secret");
        player.WaitFor(shown);
        // The busy cover must be gone and the code window must not have opened, or the next round
        // could not fill the form.
        EXPECT_FALSE(player.Finds("Busy")) << shown;
        EXPECT_FALSE(player.Finds("CodeWindow")) << shown;
        player.Click("Information/Ok");
    }
}

TEST_F(SignInScene, AnAnswerShownWholeNeverShowsTheToken) {
    OpenRegistration();
    Register("Ёжик", "secret");
    player.WaitFor("CodeWindow");

    struct Case {
        std::string body, shown;
    };
    // Without a message the whole answer is shown, whether it is JSON or not, and then the token's
    // value must be masked. With a message only that text appears, and the token is left out
    // altogether.
    for (const auto& [body, shown] : {
             Case{R"({"status":"error","token":"5f2b"})", R"({"status":"error","token":"***"})"},
             {"Ошибка: token=5f2b", "Ошибка: token=***"},
             {R"({"status":"error","message":"Код устарел","token":"5f2b"})", "Код устарел"},
         }) {
        server.web.ReplyNext("registration/verify.php", {.body = body});
        // The code typed here does not matter, because the queued reply answers in any case.
        player.Fill("verefication_cod", "123456").Click("VerifyButton").WaitFor(shown);
        EXPECT_FALSE(player.Sees("5f2b")) << body;
        player.Click("Information/Close");
    }
}

TEST_F(SignInScene, ABlankLoginStartsNoSignInButABlankPasswordDoes) {
    OpenSignIn();
    SignIn("   ", "secret");
    // A few frames give a wrongly started request the chance to appear before the list is checked.
    RunFrames(3);
    EXPECT_TRUE(server.web.Received("authorization/AuthorizationAccount.php").empty());

    player.Fill("voiti_login/Input", "Путник").Fill("voiti_password", "   ").Click("SignInButton");
    player.WaitFor("Неверный логин или пароль.");
    // The password is sent as typed, three spaces included, and refusing it is left to the server.
    // That this is request 0 also confirms that the blank login sent none.
    EXPECT_EQ(server.web.Received("authorization/AuthorizationAccount.php").at(0)["loginPass"], "   ");
}

TEST_F(SignInScene, TheAccountWindowClosesToTheChoiceAndBackLeavesForTheStartMenu) {
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton");
    // The account window takes the place of the choice instead of covering it, so closing it has
    // to bring the choice back.
    EXPECT_FALSE(player.Finds("PanelViborVoiti"));
    player.Click("AccountWindow/Close");
    EXPECT_TRUE(player.Finds("PanelViborVoiti/ChoiceWindow"));
    EXPECT_FALSE(player.Finds("AccountWindow"));

    player.Click("BackButton");
    EXPECT_TRUE(ReachesScene("Menu_Offline"));
    player.WaitFor("MainMenu/PlayButton");
}

TEST_F(SignInScene, TheEyeShowsAndHidesThePassword) {
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton");
    // The reference is held across the clicks: the eye changes the content type of this same
    // field, so its state can be read again after each press.
    auto& password = player.Find("voiti_password").Require<InputField>();
    EXPECT_EQ(password.GetContentType(), ContentType::Password);
    player.Click("EyeButton");
    EXPECT_EQ(password.GetContentType(), ContentType::Plain);
    player.Click("EyeButton");
    EXPECT_EQ(password.GetContentType(), ContentType::Password);
}

TEST_F(SignInScene, LoginsTakeNoSpacesAndNewOnesOnlyTheAlphabet) {
    OpenSignIn();
    // The sign-in field drops only the space and keeps "@", so it takes a login that the
    // registration field would alter.
    player.Click("PanelViborVoiti/AccountButton").Fill("voiti_login/Input", "Ёж ик@1");
    EXPECT_EQ(player.Read("voiti_login/Input"), "Ёжик@1");
    // The registration field applies both rules: the space goes although the validator's alphabet
    // contains it, and "@" and "#" go because the alphabet lacks them. "Ёж ик@#1" ends as "Ёжик1".
    player.Click("RegisterOpen").Fill("register_login/Input", "Ёж ик@#1");
    EXPECT_EQ(player.Read("register_login/Input"), "Ёжик1");
}

}  // namespace
}  // namespace cinder
