#include "client/shell/kit/community_links.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/services/error_reporter.h"
#include "client/startup/signin/meny_online.h"
#include "client/startup/startup_links.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/input_field.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

class SignInGallery : public Gallery {
protected:
    // Acknowledging comes first, because the agreements would otherwise meet the player before the
    // main menu. Two frames then let the menu react before the click on Play.
    void OpenSignIn() {
        AgreementConsent::Acknowledge();
        RunFrames(2);
        player.Click("MainMenu/PlayButton").WaitFor("PanelViborVoiti/ChoiceWindow", 30s);
    }

    // The account and characters are put on the server before the client signs in, so that the
    // list it receives already holds them. With no names the account has no characters.
    void OpenCharacters(std::initializer_list<std::string> names, bool guest = false) {
        standin::Account& account = server.accounts.AddAccount("Путник", "secret");
        account.isGuest = guest;
        // A guest is left without an address, the state that CharactersBinding starts from. Both
        // kinds of account sign in below with the same login and password.
        if (!guest) account.email = "abcde@x.ru";
        for (const std::string& name : names) {
            standin::Character& character = server.accounts.AddCharacter(account, name);
            // The size counts UTF-8 bytes, two for each Cyrillic letter, and the level falls
            // between 7 and 11. "Волк" has 8 bytes, and 8 % 5 = 3 gives level 10; "Странник" has
            // 16, and 16 % 5 = 1 gives level 8.
            character.level = 7 + static_cast<int>(name.size() % 5);
            character.money = 12480;
        }
        OpenSignIn();
        // The login and password typed here must match those given to AddAccount above, or the
        // wait for the list fails.
        player.Click("PanelViborVoiti/AccountButton")
            .Fill("voiti_login/Input", "Путник")
            .Fill("voiti_password", "secret")
            .Click("SignInButton")
            .WaitFor("CharacterList", 30s);
        RunFor(1s);
    }
};

TEST_P(SignInGallery, SignInChoice) {
    OpenSignIn();
    Picture();
    player.Click("GuestButton");
    Picture("guest");
}

TEST_P(SignInGallery, SignInVkId) {
    OpenSignIn();
    player.Click("PanelViborVoiti/VkIdButton");
    // The address is typed and not submitted, so its made-up code and state are never exchanged
    // for a sign-in.
    player.Fill("INPUDFILD", "http://127.0.0.1/callback.html?code=1&state=2&device_id=3");
    Picture();
}

TEST_P(SignInGallery, SignInAccount) {
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton").Fill("voiti_login/Input", "Путник").Fill("voiti_password", "secret");
    Picture();
}

TEST_P(SignInGallery, SignInRegistration) {
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton").Click("RegisterOpen");
    // The first attempt has a login of three letters and no email. The second gives four letters
    // and an email, keeps the password already typed, and gets as far as the code window.
    player.Fill("register_login/Input", "Ёжи").Fill("register_password/Input", "секрет").Click("registerButton");
    Picture("short-login");
    player.Fill("register_login/Input", "Ёжик").Fill("register_email/Input", "ёж@почта.рф").Click("registerButton");
    player.WaitFor("CodeWindow");
    Picture("code");
    // Hands a success reply straight to the menu's handler, so the test needs no valid code to
    // reach the last picture.
    MenyOnline::Instatnce->register_1(R"({"status":"success"})");
    RunFrames(2);
    Picture("done");
}

TEST_P(SignInGallery, CharactersEmpty) {
    OpenCharacters({});
    Picture();
}

// A new player is asked about error reports in the character menu before anything else.
TEST_P(SignInGallery, CharactersErrorReportConsent) {
    // Written before sign-in, so that the character menu finds -1 when it opens.
    Service<Preferences>().SetInt(ErrorReporter::PrefConsent, -1);
    OpenCharacters({"Волк"});
    Picture();
}

TEST_P(SignInGallery, CharactersChosen) {
    OpenCharacters({"Волк", "Лиса", "Странник"});
    player.Click("Странник");
    Picture();
    MenyOnline_1::Instatnce->RegisterUserWaithEn();
    player.Fill("nameUsersNew", "Ёжик");
    Picture("confirm");
}

TEST_P(SignInGallery, CharactersCreateLook) {
    OpenCharacters({"Волк"});
    // The same Russian string is clicked in both languages, so it must not depend on translation.
    // The button for the sex below is found by its translated text instead.
    player.Click("Лимит персонажей");
    RunFrames(2);
    Picture();
    // The skin tones and the features' tiles, each a whole head with its variant.
    for (const auto& [tab, picture] :
         {std::pair{"appearancePanel/TabSkin", "skin"}, std::pair{"appearancePanel/TabEyes", "eyes"},
          std::pair{"appearancePanel/TabBrows", "brows"}, std::pair{"appearancePanel/TabNose", "nose"},
          std::pair{"appearancePanel/TabMouth", "mouth"}}) {
        player.Click(tab);
        RunFrames(2);
        Picture(picture);
    }
    // The sex is changed after the features are pictured, so the hair and beard pictures that
    // follow are all taken with the female look.
    player.Click("appearancePanel/TabSex");
    player.Click(L::T("look.sex.female"));
    player.Click("appearancePanel/TabHairColor");
    RunFrames(2);
    Picture("hair");
    player.Click("appearancePanel/TabHair");
    RunFrames(2);
    Picture("hair-styles");
    player.Click("appearancePanel/TabBeard");
    RunFrames(2);
    Picture("beard-styles");
}

TEST_P(SignInGallery, CharactersCreateRefused) {
    OpenCharacters({"Волк"});
    // The name is already taken by the character that OpenCharacters made, so the server refuses
    // it and the information box appears.
    player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", "Волк").Click("appearancePanel/ConfirmButton");
    player.Click("CreateConfirm/Confirm").WaitFor("Information/Ok");
    RunFrames(2);
    Picture();
}

TEST_P(SignInGallery, CharactersPanels) {
    // The links are set before the character menu opens, so that it finds them there. The whole
    // CommunityLinks value is replaced, while StartupLinks has one field changed.
    Service<CommunityLinks>() = {.telegramURL_1 = "https://t.example/camp", .VkURL_1 = "https://vk.example/camp"};
    Service<StartupLinks>().telegramURL = "https://t.example/news";
    OpenCharacters({"Волк"});
    player.Click("NewsButton");
    Picture("news");
    player.Click("NewsWindow/Close");
    MenyOnline_1::Instatnce->YvedPanelInformationEn("Сервер будет перезапущен через 5 минут.");
    RunFrames(2);
    Picture("notice");
}

TEST_P(SignInGallery, SignInRecovery) {
    OpenSignIn();
    player.Click("PanelViborVoiti/AccountButton").Click("RecoveryOpen");
    // The account may be added this late because the server is first asked about the address when
    // RecoverySend is clicked.
    server.accounts.AddAccount("Ёжик", "secret").email = "ёж@почта.рф";
    player.Fill("login_password_recovery/Input", "ёж@почта.рф");
    Picture("email");
    player.Click("RecoverySend").WaitFor("panel_password_recovery_2");
    player.Fill("cod_password_recovery", "123456");
    Picture("code");
    // The reply must be queued before RecoveryVerify sends its request. It answers in place of a
    // real check, so the code 123456 need not be right, and its body of 32 characters takes the
    // client to the third panel.
    server.web.ReplyNext("registration/PasswordRecovery2.php", {.body = std::string(32, 'f')});
    player.Click("RecoveryVerify").WaitFor("panel_password_recovery_3");
    Picture("password");
}

TEST_P(SignInGallery, SignInTwoFactor) {
    OpenSignIn();
    // The panel is opened directly, with no account on the server and no sign-in attempted.
    MenyOnline::Instatnce->ShowTwoFaPanel(std::nullopt, "ab***e@x.ru", 45);
    RunFrames(2);
    player.Fill("twofa_code_input", "12345").Click("twofa_confirm_button");
    Picture();
}

TEST_P(SignInGallery, CharactersAccount) {
    OpenCharacters({"Волк"});
    player.Click("AccountButton");
    Picture("guest-or-not");
    player.Click("LogoutButton");
    Picture("logout");
}

TEST_P(SignInGallery, CharactersTwoFactor) {
    OpenCharacters({"Волк"});
    player.Click("AccountButton").Click("TwoFaOpen");
    RunFor(1s);
    Picture("off");
    player.Click("buttonTwoFaToggle");
    // These waits are fixed times and name no object to wait for, so a slower answer would leave
    // the next step without its field.
    RunFor(2s);
    player.Fill("inputTwoFaDisableCode", "12345").Click("buttonTwoFaConfirm");
    Picture("code");
}

TEST_P(SignInGallery, CharactersBinding) {
    OpenCharacters({"Волк"}, true);
    player.Click("AccountButton");
    Picture("guest");
    player.Click("BindButton");
    player.Fill("loginInput/Input", "Ёжик")
        .Fill("passvordInput/Input", "secret1")
        .Fill("emailInput1/Input", "ёж@почта.рф");
    Picture("form");
    player.Click("BindSend").WaitFor("BindCodeWindow");
    player.Fill("verefication_cod", "123456");
    Picture("code");
}

TEST_P(SignInGallery, CharactersSessions) {
    OpenCharacters({"Волк"});
    // The server's side is prepared before SessionsButton is clicked, so that the list is asked
    // for afterwards.
    server.TokenFor("Волк");
    server.accounts.FindAccount("Путник")->email = "abcde@x.ru";
    player.Click("AccountButton").Click("SessionsButton").WaitFor("SessionsScroll");
    RunFor(1s);
    Picture();
    player.Click("RevokeButton");
    RunFor(1s);
    Picture("code");
}

TEST_P(SignInGallery, CharactersDeletion) {
    OpenCharacters({"Волк", "Лиса"});
    player.Click("Лиса").Click("DeleteButton");
    // The confirmation wants the player's id, which the test does not know beforehand, so it is
    // read from the screen and typed back.
    player.Fill("idPlayerOnDelete", player.Read("textIdPlayer"));
    Picture("confirm");
    player.Click("DeleteConfirm").WaitFor("NoticeWindow");
    player.Click("NoticeOk");
    Picture("pending");
    // The same button now leads to restoring, because the deletion confirmed above is pending and
    // has not yet removed the character.
    player.Click("DeleteButton");
    Picture("restore");
}

// A fixture derived from Gallery needs its own instantiation, or its tests would not run. The
// language becomes the end of each test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, SignInGallery,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
