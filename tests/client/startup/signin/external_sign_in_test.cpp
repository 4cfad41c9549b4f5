/*
 * Drives sign-in through VK ID and Yandex ID, from the button to the stored token. The client
 * opens an address, which the `Desktop` service records, and then polls the test server. The tests
 * play the browser by fetching that address and submitting its form, after which a later poll
 * brings the token. Failure tests queue replies for the poll path before they click, and the
 * client consumes them in that order.
 */
#include <regex>

#include "base/text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/signin/meny_online.h"
#include "engine/platform/desktop.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/platform/web/url.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/startup/sign_in_test.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// The two addresses the client polls while the browser is busy. Tests queue replies under them and
// count the requests that arrived.
constexpr std::string_view kVkPoll = "/vk_pkce_result.php";
constexpr std::string_view kYandexPoll = "/oauth/yandex/result";

/// A query value of an address.
std::string ValueOf(std::string_view address, std::string_view name) {
    // Gives an empty string when the address does not parse or lacks the name. Including the "="
    // in the match keeps `code_challenge` from finding `code_challenge_method`. The value is
    // unescaped, so it compares with plain text such as a scope that holds a space.
    const auto url = Url::Parse(address);
    for (const std::string& part : Split(url ? url->query.value_or("") : "", '&')) {
        if (part.starts_with(std::string(name) + "=")) return UnescapeUrl(part.substr(name.size() + 1));
    }
    return {};
}

// Holds both sides of a sign-in: `player` works the game's windows, while `routines` runs the
// fetches that take the place of a browser.
class ExternalSignIn : public SignInTest {
protected:
    void OpenVkPanel() {
        OpenSignIn();
        player.Click("PanelViborVoiti/VkIdButton").WaitFor("VkIdWindow");
    }
    // `at` throws when no address was opened, which fails the test at this point instead of
    // reading past the end.
    std::string Opened(size_t index = 0) { return Service<Desktop>().OpenedUrls().at(index); }

    /// What a person's browser does with a page: fetch it and give back its body.
    std::string Browse(std::string address) {
        std::optional<HttpResponse> response;
        // The routine fills the local `response` through a reference, and the wait on the next
        // line ends once it is set. If the wait fails, the caller gets an empty body.
        routines.Start([&]() -> Routine { response = co_await Fetch({.url = address, .timeout = 10s}); });
        EXPECT_TRUE(RunUntil([&] { return response.has_value(); }));
        return response ? response->Text() : std::string();
    }
    /// Follows the identity service's page: the form's hidden fields and a name, sent to where it points.
    void AllowInBrowser(const std::string& page, std::string_view name) {
        const std::string body = Browse(page);
        // The match refers into `body`, which is why the page is kept in a named string instead of
        // being passed straight to the search.
        std::smatch action;
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // next check.
        ASSERT_TRUE(std::regex_search(body, action, std::regex("action=\"([^\"]+)\""))) << body;
        std::string target = action[1].str();
        // A form may point to a path on the same site. "/x" becomes the server's origin followed
        // by "/x", since a fetch needs a full address.
        if (target.starts_with("/")) target = server.web.Origin() + target;
        std::string query = "name=" + EscapeUrl(name);
        // Finds a field only where `value` directly follows `name` in the markup.
        const std::regex hidden("name=\"([^\"]+)\" value=\"([^\"]*)\"");
        for (std::sregex_iterator at(body.begin(), body.end(), hidden), end; at != end; ++at) {
            // The name field was already added from the argument; copying the form's own value as
            // well would send it twice.
            if ((*at)[1] != "name") query += "&" + (*at)[1].str() + "=" + EscapeUrl((*at)[2].str());
        }
        EXPECT_TRUE(Contains(Browse(target + "?" + query), "Готово"));
    }
    bool IsInteractable(std::string_view address) { return player.Find(address).Require<Button>().IsInteractable(); }

    RoutineSet routines;
};

TEST_F(ExternalSignIn, VkIdSignsInThroughTheBrowserWithTheChallengeOfThePostedVerifier) {
    OpenVkPanel();
    player.Click("VkIdOpen");
    RunFor(1s);
    // Waiting a second first gives the start request time to arrive. PKCE allows a verifier of 43
    // to 128 characters, and 86 lies within that.
    const auto started = server.web.Received("/vk_pkce_start.php").at(0);
    EXPECT_EQ(started["code_verifier"].size(), 86u);
    EXPECT_EQ(started["state"].size(), 43u);
    const std::string opened = Opened();
    // The opened address carries only the challenge, while the verifier went to the server.
    // Computing one from the other proves that both belong to the same attempt.
    EXPECT_EQ(ValueOf(opened, "code_challenge"), MenyOnline::CreateVkCodeChallenge(started["code_verifier"]));
    EXPECT_EQ(ValueOf(opened, "code_challenge_method"), "S256");
    EXPECT_EQ(ValueOf(opened, "state"), started["state"]);
    EXPECT_EQ(ValueOf(opened, "scope"), "vkid.personal_info email");
    EXPECT_EQ(ValueOf(opened, "redirect_uri"), server.web.Origin() + "/callback.html");
    // While an attempt runs, its button is locked, so a second one cannot begin beside it.
    EXPECT_FALSE(IsInteractable("PanelViborVoiti/VkIdButton"));

    // Three seconds of polling without any action in the browser must not produce a token. Only
    // the form sent next completes the attempt.
    RunFor(3s);
    EXPECT_FALSE(TokenStore::Load());
    AllowInBrowser(opened, "Тест");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    EXPECT_TRUE(MenyOnline::IsOAuthSessionToken(TokenStore::Load().value_or("")));
    EXPECT_TRUE(server.accounts.FindAccount("vk_Тест"));
    // At least two polls: one or more during the wait above, and one after the form was sent.
    EXPECT_GE(server.web.Received(std::string(kVkPoll)).size(), 2u);

    // An account of VK ID has no password, so it has no two-factor sign-in either.
    player.WaitFor("AccountButton", 30s).Click("AccountButton");
    EXPECT_EQ(player.Read("textDescriptionVkId"), "VK ID: Тест");
    EXPECT_FALSE(player.Finds("twoFaSettingsBlock"));
    EXPECT_FALSE(player.Finds("panelPassword"));
}

TEST_F(ExternalSignIn, LeavingTheVkPanelDiscardsALateSuccessAndFreesTheButtons) {
    OpenVkPanel();
    // The first poll is told to go on and the second gets a success held back for three seconds.
    // After 2.5 seconds that second poll is in flight, which `IsHolding` confirms before the panel
    // is closed. The five seconds that follow are longer than the delay, so the success does
    // arrive. Its token has a valid form, so only the closed panel can keep it from being stored.
    server.web.ReplyNext(std::string(kVkPoll), {.body = R"({"status":"pending"})"});
    server.web.ReplyNext(std::string(kVkPoll),
                         {.body = R"({"status":"success","token":")" + std::string(64, 'a') + R"("})", .delay = 3s});
    player.Click("VkIdOpen");
    RunFor(2.5s);
    EXPECT_TRUE(server.web.IsHolding(std::string(kVkPoll)));
    player.Click("VkIdWindow/Close");
    RunFor(5s);
    EXPECT_FALSE(TokenStore::Load());
    EXPECT_EQ(Scenes::Active().Name(), "Menu_Online");
    EXPECT_TRUE(IsInteractable("PanelViborVoiti/VkIdButton"));
    EXPECT_FALSE(MenyOnline::Instatnce->IsExternalOAuthInProgress());
}

TEST_F(ExternalSignIn, AVkAttemptEndsWithOneMessage) {
    struct Case {
        std::string_view script;
        standin::WebReply reply;
        std::string shown;
    };
    OpenVkPanel();
    // The panel stays open for the whole list, so each failure must leave the buttons usable for
    // the next round. The first case fails before polling starts. A success whose token is 64
    // capital letters is refused like an unreadable page. A text from the server, under `error` or
    // `message`, is shown as it came.
    for (const auto& [script, reply, shown] : {
             Case{"/vk_pkce_start.php", {.body = "", .status = 500}, "Не удалось подготовить вход через VK ID."},
             {kVkPoll, {.body = "<html>oops</html>"}, "Не удалось войти через VK ID."},
             {kVkPoll,
              {.body = R"({"status":"success","token":")" + std::string(64, 'A') + R"("})"},
              "Не удалось войти через VK ID."},
             {kVkPoll, {.body = R"({"status":"error","error":"Доступ запрещён"})"}, "Доступ запрещён"},
             {kVkPoll, {.body = R"({"status":"error","message":"Попытка устарела"})"}, "Попытка устарела"},
         }) {
        server.web.ReplyNext(std::string(script), reply);
        player.Click("VkIdOpen");
        player.WaitFor(shown);
        EXPECT_FALSE(TokenStore::Load()) << shown;
        EXPECT_TRUE(IsInteractable("VkIdOpen") && IsInteractable("PanelViborVoiti/VkIdButton")) << shown;
        // The message must be closed before the next round: two neighbouring cases expect the same
        // text, and a leftover message would satisfy the second wait at once.
        player.Click("Information/Ok");
    }
}

TEST_F(ExternalSignIn, AVkAttemptTimesOutAfterThreeMinutesOfPending) {
    OpenVkPanel();
    player.Click("VkIdOpen");
    // No message after 170 seconds, then one within the next 15: the limit of 180 seconds is
    // checked without tying the test to an exact frame.
    RunFor(170s);
    EXPECT_FALSE(player.Sees("Время входа через VK ID истекло."));
    player.WaitFor("Время входа через VK ID истекло.", 15s);
    EXPECT_FALSE(MenyOnline::Instatnce->IsExternalOAuthInProgress());
}

TEST_F(ExternalSignIn, YandexIdStandsBesideVkIdAndSignsInThroughTheBrowser) {
    OpenSignIn();
    const auto& vk = player.Find("PanelViborVoiti/VkIdButton").Require<UiRect>();
    const auto& yandex = player.Find("PanelViborVoiti/YandexIdLogin").Require<UiRect>();
    EXPECT_EQ(vk.Width(), 204);
    EXPECT_EQ(yandex.Width(), 204);
    // With equal widths of 204, a step of 216 leaves a gap of 12 between the buttons.
    EXPECT_EQ(yandex.AnchoredPosition().x - vk.AnchoredPosition().x, 216);
    EXPECT_EQ(player.Read("YandexIdLogin/Label"), "Яндекс ID");

    player.Click("YandexIdLogin");
    RunFor(4s);
    const std::string opened = Opened();
    EXPECT_TRUE(opened.starts_with(server.web.Origin() + "/oauth/yandex/start?state="));
    EXPECT_TRUE(Contains(opened, "&version_license_agreement=1&version_privacy_policy=1"));
    // The browser has not opened the page yet, so the server does not know the state.
    EXPECT_FALSE(server.web.Received(std::string(kYandexPoll)).empty());
    // A poll for a state the server has not met must not end the attempt. The sign-in window stays
    // and polling goes on until the browser catches up.
    EXPECT_TRUE(player.Sees("Вход в игру"));

    AllowInBrowser(opened, "Тест");
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    EXPECT_TRUE(server.accounts.FindAccount("ya_Тест"));
    const auto polls = server.web.Received(std::string(kYandexPoll));
    // Each attempt's secret travels in a header of the poll, and hashing it must give the
    // challenge in the opened address. The last poll is compared, the one that came after the
    // browser had finished.
    EXPECT_EQ(MenyOnline::CreateVkCodeChallenge(polls.back().headers.at("X-Cbr-Poll-Proof")),
              ValueOf(opened, "code_challenge"));
}

// The identity services' pages speak the language that the client last sent with a character's settings.
TEST_F(ExternalSignIn, TheBrowserPagesSpeakTheLanguageThatTheClientSpokeLast) {
    const std::string token = server.TokenFor("Путник");
    int revision = 0;
    // Saves a language as the client does and waits for the answer, so that a page fetched
    // afterwards already reflects it. An ASSERT inside returns from this lambda only, not from the
    // test.
    const auto speak = [&](std::string_view language) {
        std::optional<HttpResponse> response;
        const std::string settings = R"({"version":2,"values":[{"key":"settings_language","type":"s","value":")" +
                                     std::string(language) + R"("}]})";
        routines.Start([&]() -> Routine {
            response = co_await Fetch({.url = server.web.Origin() + "/php/player/character_settings.php",
                                       .form = Form{{"authToken", token},
                                                    {"characterName", "Путник"},
                                                    {"settings", settings},
                                                    {"revision", std::to_string(revision++)}},
                                       .timeout = 10s});
        });
        ASSERT_TRUE(RunUntil([&] { return response.has_value(); }));
        ASSERT_EQ(response->status, 200) << response->Text();
    };
    // The same address is fetched before and after each change, so a difference in the page can
    // only come from the saved language.
    const std::string start = server.web.Origin() + "/oauth/yandex/start?state=s1&code_challenge=c1";
    const std::string page = Browse(start);
    EXPECT_TRUE(Contains(page, "Разрешить и вернуться в игру")) << page;
    EXPECT_TRUE(Contains(page, "<title>Яндекс ID</title>"));

    speak("en");
    const std::string english = Browse(start);
    EXPECT_TRUE(Contains(english, "<html lang=\"en\">")) << english;
    EXPECT_TRUE(Contains(english, "<title>Yandex ID</title>"));
    EXPECT_TRUE(Contains(english, "The game asks for your name."));
    EXPECT_TRUE(Contains(english, "Allow and return to the game"));
    // An unknown state leads to an error page, which has to follow the language too.
    EXPECT_TRUE(Contains(Browse(server.web.Origin() + "/oauth/yandex/callback?state=none"),
                         "The sign-in attempt was not found."));

    speak("ru");
    EXPECT_TRUE(Contains(Browse(start), "Игра просит доступ к вашему имени."));
}

TEST_F(ExternalSignIn, YandexIdEndsOnAnyAnswerButPendingAndAnUnknownState) {
    const std::string error = "Не удалось войти через Яндекс. Попробуйте позже или выберите другой способ входа.";
    OpenSignIn();
    // Every round queues two answers that keep the polling alive and a third that ends it.
    // "unknown_state" and "bad_proof" both arrive with status 400, so the code in the body
    // decides, not the status.
    for (const standin::WebReply& reply : {
             standin::WebReply{.body = R"({"code":"bad_proof"})", .status = 400},
             {.body = "<html>", .status = 500},
             {.body = R"({"status":"denied"})"},
         }) {
        server.web.ReplyNext(std::string(kYandexPoll), {.body = R"({"code":"unknown_state"})", .status = 400});
        server.web.ReplyNext(std::string(kYandexPoll), {.body = R"({"status":"pending"})"});
        server.web.ReplyNext(std::string(kYandexPoll), reply);
        // Requests pile up over the rounds, so each one counts from its own start. Exactly three
        // more means that both early answers were tolerated and that polling stopped at the third.
        const size_t before = server.web.Received(std::string(kYandexPoll)).size();
        player.Click("YandexIdLogin");
        player.WaitFor(error, 15s);
        EXPECT_EQ(server.web.Received(std::string(kYandexPoll)).size(), before + 3) << reply.body;
        EXPECT_TRUE(IsInteractable("YandexIdLogin"));
        player.Click("Information/Ok");
    }
    EXPECT_FALSE(TokenStore::Load());
}

TEST_F(ExternalSignIn, YandexIdAsksForTheAgreementsFirst) {
    OpenSignIn();
    // Withdrawing this one acceptance is enough to stop the sign-in before an address is opened or
    // an attempt is marked as running.
    Service<Preferences>().Remove(AgreementConsent::PrivacyPolicyAcceptedKey);
    player.Click("YandexIdLogin")
        .WaitFor("Перед входом примите лицензионное соглашение и политику конфиденциальности в главном меню.");
    EXPECT_TRUE(Service<Desktop>().OpenedUrls().empty());
    EXPECT_FALSE(MenyOnline::Instatnce->IsExternalOAuthInProgress());

    // The message and the button follow a change of language while they show.
    LocalizationManager::SetLanguage("en");
    // Nothing is clicked between the change of language and this check, so the open message itself
    // has to be rewritten.
    EXPECT_TRUE(player.Sees("Accept the licence agreement and privacy policy in the main menu before signing in."));
    EXPECT_EQ(player.Read("YandexIdLogin/Label"), "Yandex ID");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("YandexIdLogin/Label"), "Яндекс ID");
}

TEST_F(ExternalSignIn, APastedRedirectAddressSignsInWithItsCode) {
    OpenVkPanel();
    player.Click("VkIdOpen");
    RunFor(1s);
    const std::string opened = Opened();
    const std::string state = ValueOf(opened, "state");

    // The state belongs to another attempt, so the pasted code must not be exchanged. The second
    // of waiting gives a wrong request time to show up.
    player.Fill("INPUDFILD", server.web.Origin() + "/callback.html?code=x&state=wrong&device_id=d").Click("VkIdPaste");
    RunFor(1s);
    EXPECT_TRUE(server.web.Received("authorization/VKAuth.php").empty());

    // The identity service's page names the code; the browser never reached the game's site.
    const std::string page = Browse(opened);
    std::smatch code;
    // The code is taken from the form's field as the page prints it; group 1 is the value alone.
    ASSERT_TRUE(std::regex_search(page, code, std::regex("name=\"code\" value=\"([^\"]+)\"")));
    // Here the state stands in the query and the code after the "#", whereas the first paste had
    // both in the query: the two parts must be read together. The state is escaped because it
    // becomes part of an address again.
    player
        .Fill("INPUDFILD", server.web.Origin() + "/callback.html?state=" + EscapeUrl(state) + "#code=" + code[1].str() +
                               "&device_id=d1")
        .Press(KeyCode::Return);  // Enter in the field goes on as the button does.
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    // Index 0 is surely the second paste, as the list was empty after the first. The exchange must
    // repeat the verifier posted at the start, because the challenge in the opened address was
    // derived from it.
    const auto exchange = server.web.Received("authorization/VKAuth.php").at(0);
    EXPECT_EQ(exchange["device_id"], "d1");
    EXPECT_EQ(exchange["code_verifier"], server.web.Received("/vk_pkce_start.php").at(0)["code_verifier"]);
    EXPECT_EQ(exchange["redirect_uri"], server.web.Origin() + "/callback.html");
}

}  // namespace
}  // namespace cinder
