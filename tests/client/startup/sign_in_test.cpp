#include <algorithm>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/menu.h"
#include "client/startup/web_quick_start.h"
#include "engine/platform/storage/files.h"
#include "tests/client/startup/startup_test.h"
#include "tools/standin/features/character_settings.h"

namespace cinder {
namespace {

// Token and password sign-ins both go to this script, so queued replies and request counts cover
// either kind.
constexpr std::string_view kScript = "authorization/AuthorizationAccount.php";

class SignIn : public StartupTest {
protected:
    /// Goes online with the agreements accepted and, if given, a saved token.
    void Play(std::optional<std::string> token = {}) {
        // Agreements and token are stored before the frames run, so both are there by the time
        // StartGame is called. No frames run after StartGame, which lets a test still queue a
        // reply for the token request.
        AcceptAgreements();
        if (token) TokenStore::Save(*token);
        RunFrames(2);
        Menu::Instatnce->StartGame();
    }

    // Looked up anew on each call, because a later sign-in has another entrance and a kept
    // reference would point to the old one.
    static LocalEntrance& Entrance() { return *LocalEntrance::Instatnce; }

    // Reads the file's own bytes, past the preferences service, to show what really lies on disk.
    // A file that cannot be read counts as empty text.
    std::string RawPreferences() { return ReadFileText(session.DataFolder() / "preferences.db").value_or(""); }
};

TEST_F(SignIn, ASavedTokenReachesTheCharacterMenuWithoutShowingItself) {
    const std::string token = server.TokenFor("Путник");
    server.accounts.FindCharacter("Путник")->scene = 12;
    Play(token);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));

    ASSERT_EQ(Entrance().charactersList.size(), 1u);
    EXPECT_EQ(Entrance().charactersList[0].name, "Путник");
    EXPECT_EQ(Entrance().charactersList[0].idScene, 12);
    EXPECT_EQ(Entrance().maxCharacters, 3);
    EXPECT_EQ(server.web.Received(std::string(kScript)).at(0)["authToken"], token);
    EXPECT_EQ(TokenStore::Load(), token);
    // The stored value differs from the token although Load gives the token back, so the store
    // converts it on the way in and out.
    EXPECT_NE(Service<Preferences>().GetString(TokenStore::kKey), token);
    EXPECT_FALSE(Contains(log.Everything(), token));
    EXPECT_FALSE(Contains(RawPreferences(), token));
    // The offline menu may outlast the arrival of the online scene by some frames, hence a wait
    // and not a single check.
    EXPECT_TRUE(RunUntil([] { return !Scenes::Find("Menu_Offline"); }));
}

TEST_F(SignIn, AnInvalidTokenIsForgottenAndEndsInTheSignInSceneWithTheServersText) {
    Play("устаревший");
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    player.WaitFor("Недействительный токен. Войдите снова.");
    EXPECT_FALSE(TokenStore::Load());
    // The client pointer can be empty during the change of scenes, and the next check dereferences
    // it, so this waits for a client first.
    EXPECT_TRUE(RunUntil([] { return TcpGameClient::Instatnce && !Scenes::Find("Menu_Offline"); }));
    EXPECT_FALSE(TcpGameClient::Instatnce->IsConnected());
    // The next sign-in has a connection and an entrance of its own.
    EXPECT_TRUE(LocalEntrance::Instatnce);
}

TEST_F(SignIn, TheWebApisWordsAreShownInEnglish) {
    LocalizationManager::SetLanguage("en");
    Play("устаревший");
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    player.WaitFor("Invalid token. Please sign in again.");
    SceneLoader::Instatnce->InformationPanelEx();

    // The 42 has to survive translation, so the sentence is matched around its number and not as
    // one fixed text.
    SceneLoader::Instatnce->InformationPanel("Код уже отправлен. Новый можно запросить через 42 с.");
    player.WaitFor("A code was already sent. You can ask for a new one in 42 s.");
}

TEST_F(SignIn, TwoTokenFailuresRunOneRedirect) {
    Play(server.TokenFor("Путник"));
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    Entrance().RedirectToAuthorizationForTokenIssue("");
    // Arrives while the first redirect is under way, so its text is dropped. The empty text of the
    // first call is replaced by the standard message awaited below.
    Entrance().RedirectToAuthorizationForTokenIssue("второй");
    player.WaitFor("Сессия прервана. Войдите в аккаунт снова.");
    EXPECT_TRUE(ReachesScene("Menu_Online"));
    EXPECT_FALSE(player.Sees("второй"));
}

struct Refusal {
    std::string body;
    std::string shown;
};

TEST_F(SignIn, RefusalsShowTheirText) {
    // Known codes have their own text, with 30 taken from retry_after_seconds. An unknown code
    // gives the general error, a body that is not JSON the processing error, and the server's
    // internal "error" value is not shown.
    const Refusal cases[] = {
        {R"({"code":"wrong_credentials"})", "Неверный логин или пароль."},
        {R"({"code":"rate_limited","retry_after_seconds":30})", "Слишком много попыток. Повторите через 30 с."},
        {R"({"code":"session_error","error":"db"})", "Не удалось создать сессию. Попробуйте ещё раз."},
        {R"({"code":"strange","error":"?"})", "Неизвестная ошибка. Попробуйте ещё раз."},
        {"<html><body>502 Bad Gateway</body></html>", "Ошибка обработки данных. Попробуйте ещё раз."},
    };
    Play();
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    for (const Refusal& one : cases) {
        server.web.ReplyNext(std::string(kScript), {.body = one.body});
        ASSERT_TRUE(Entrance().AccountAuthentication("путник", "пароль", ""));
        player.WaitFor(one.shown);
        SceneLoader::Instatnce->InformationPanelEx();
        // The flag has to drop after a refusal, otherwise the next row's AccountAuthentication
        // would return false.
        EXPECT_FALSE(Entrance().IsAuthInProgress()) << one.body;
    }
    EXPECT_TRUE(TakeError("[Auth] Ошибка обработки"));
    EXPECT_TRUE(TakeError("[Auth] Ответ сервера"));
    EXPECT_FALSE(Contains(log.Everything(), "пароль"));
}

TEST_F(SignIn, ALostWebApiIsTriedTwice) {
    Play();
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    server.web.ReplyNext(std::string(kScript), {.status = 503});
    server.web.ReplyNext(std::string(kScript), {.status = 503});
    Entrance().AccountAuthentication("путник", "пароль", "");
    player.WaitFor("Ошибка соединения. Попробуйте ещё раз.");
    EXPECT_EQ(server.web.Received(std::string(kScript)).size(), 2u);
}

TEST_F(SignIn, RenewedAgreementsAreReviewedAndTheSignInRepeated) {
    Play(server.TokenFor("Путник"));
    server.web.ReplyNext(std::string(kScript), {.body = R"({"code":"needs_agreement_license"})"});
    player.WaitFor("AgreementsReview/ReviewAccept");
    EXPECT_TRUE(Entrance().NeedsAgreementReview());
    player.Click("ReviewLicense").Click("ReviewPrivacy").Click("ReviewAccept");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    const auto requests = server.web.Received(std::string(kScript));
    ASSERT_EQ(requests.size(), 2u);
    // The field is sent empty at first, and the repeat after the review carries "1".
    EXPECT_EQ(requests[0]["accept_agreements"], "");
    EXPECT_EQ(requests[1]["accept_agreements"], "1");
}

TEST_F(SignIn, PasswordSignInReplacesARunningTokenSignInButNotTheOtherWayRound) {
    server.accounts.AddAccount("путник", "пароль");
    Play("токен");
    // A reply that never comes keeps the token sign-in open, and the wait below makes sure its
    // request has arrived before another sign-in is tried.
    server.web.ReplyNext(std::string(kScript), {.body = R"({"code":"ok"})", .delay = standin::WebReply::kNever});
    ASSERT_TRUE(RunUntil([&] { return server.web.IsHolding(std::string(kScript)); }));
    // A second token sign-in is turned away, a password sign-in takes over, and a second password
    // sign-in is turned away in its turn.
    EXPECT_FALSE(Entrance().AccountAuthentication("", "", "токен"));
    EXPECT_TRUE(Entrance().AccountAuthentication("путник", "пароль", ""));
    EXPECT_FALSE(Entrance().AccountAuthentication("путник", "пароль", ""));
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    // The password account was added without characters, so an empty list is what its sign-in
    // should bring.
    EXPECT_TRUE(Entrance().charactersList.empty());
}

TEST_F(SignIn, PendingDeletionsKeepACharacterFromAutomaticEntry) {
    Play();
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    // A limit of 0 is read as 3, and -5 remaining seconds as 0. Character 5 has no deletion date
    // and so counts as not pending, which makes it the first candidate for automatic entry while 4
    // is pending.
    server.web.ReplyNext(std::string(kScript), {.body = R"({"code":"ok","token":"t","max_characters":0,"characters":[
        {"player_id":4,"name":"Ушедший","delete_pending":true,"delete_scheduled_at_utc":"2027-01-02T00:00:00Z",
         "delete_seconds_remaining":-5},
        {"player_id":5,"name":"Забытый","delete_pending":true,"delete_scheduled_at_utc":""},
        {"player_id":6,"name":""}]})"});
    Entrance().AccountAuthentication("путник", "пароль", "");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));

    EXPECT_EQ(Entrance().maxCharacters, 3);
    ASSERT_TRUE(Entrance().GetCharacterDeletionState(4));
    EXPECT_EQ(Entrance().GetCharacterDeletionState(4)->delete_seconds_remaining, 0);
    EXPECT_FALSE(Entrance().GetCharacterDeletionState(5));
    ASSERT_TRUE(Entrance().TryFindCharacterForAutoEnter());
    EXPECT_EQ(Entrance().TryFindCharacterForAutoEnter()->name, "Забытый");
    Entrance().ClearCharacterDeletionState(4);
    // With its deletion state cleared, character 4 is eligible again and comes first, being
    // earlier in the list.
    EXPECT_EQ(Entrance().TryFindCharacterForAutoEnter()->name, "Ушедший");
}

TEST_F(SignIn, AfterALogoutTheMenuWaitsForTheOldConnectionAndGoesOnlineAnew) {
    Play(server.TokenFor("Путник"));
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    // Kept to follow the old client: the reference turns false once that client is destroyed,
    // which is checked after the new sign-in.
    const Ref<TcpGameClient> old = TcpGameClient::Instatnce;
    // Set before the disconnect so that the menu finds it on return. The menu clears it again, so
    // a later visit does not sign in by itself.
    WebQuickStart::OpenLoginAfterLogout = true;
    old->Disconnect();

    ASSERT_TRUE(ReachesScene("Menu_Offline"));
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(TcpGameClient::Instatnce->IsConnected());
    EXPECT_FALSE(WebQuickStart::OpenLoginAfterLogout);
    EXPECT_EQ(server.web.Received(std::string(kScript)).size(), 2u);
}

/// A browser build, which nothing in the game makes.
class WebSignIn : public SignIn {
protected:
    void SetUp() override {
        SignIn::SetUp();
        WebQuickStart::IsWeb = true;
    }
    void TearDown() override {
        // The flag is static and would outlive the test, turning later ones into browser builds.
        WebQuickStart::IsWeb = false;
        SignIn::TearDown();
    }
};

TEST_F(WebSignIn, TheFirstStartMakesAGuestAndGoesStraightIntoTheWorld) {
    AcceptAgreements();
    RunFrames(2);
    // A connection id above 0 is taken as being in the world. The pointer is tested first because
    // the client may not exist yet during the wait.
    ASSERT_TRUE(
        RunUntil([] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 30s));
    EXPECT_TRUE(TcpGameClient::Instatnce->CurrentCharacterName().starts_with("Гость"));
    EXPECT_EQ(server.web.Received("registration/guest_register.php").at(0)["with_character"], "1");
    EXPECT_TRUE(TokenStore::Load());
    EXPECT_FALSE(WebQuickStart::EnterWorldAfterAuth);
}

TEST_F(WebSignIn, AGuestIsNamedInTheLanguageThatTheClientSpokeLast) {
    // The language is set on the server's side, so the guest's name follows what the server last
    // heard and not a setting made in the client.
    server.State<standin::HeardLanguage>().english = true;
    AcceptAgreements();
    RunFrames(2);
    ASSERT_TRUE(
        RunUntil([] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 30s));
    const std::string name = TcpGameClient::Instatnce->CurrentCharacterName();
    EXPECT_TRUE(name.starts_with("Guest")) << name;
    // The five letters of "Guest" are skipped, and what follows may contain digits only.
    EXPECT_TRUE(std::ranges::all_of(name.substr(5), [](char c) { return c >= '0' && c <= '9'; })) << name;
}

TEST_F(SignIn, TokenFailuresAreRecognisedInAnyLetterCase) {
    // Covers Cyrillic and Latin spellings, surrounding spaces and mixed case. The second list
    // shows that blank text and a wrong password are not token errors.
    for (const std::string_view text : {"Неверный ТОКЕН", "  Empty Token  ", "bad TOKEN here", "Токен истёк"}) {
        EXPECT_TRUE(LocalEntrance::IsTokenAuthError(text)) << text;
    }
    for (const std::string_view text : {"", "  ", "Неверный пароль"})
        EXPECT_FALSE(LocalEntrance::IsTokenAuthError(text));
}

}  // namespace
}  // namespace cinder
