// Signing an account in by login and password, or by the token of an earlier sign-in, with its characters.

#include <optional>

#include "base/date_time.h"
#include "base/log.h"
#include "base/text.h"
#include "tools/standin/features/account_security.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/external_identity.h"
#include "tools/standin/features/played_time.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// One character in the sign-in reply, written out through Fields. It only points at the character,
// which must therefore outlive the conversion to JSON at the end of SignIn.
struct CharacterEntry {
    Character* character = nullptr;

    static void Fields(auto& field, auto& self) {
        field("player_id", self.character->id);
        field("name", self.character->name);
        field("level", self.character->level);
        field("coins", self.character->money);
        int32_t scene = SceneSeen(self.character->scene);
        field("idScene", scene);
        auto played = static_cast<float>(self.character->template State<PlayedTime>().seconds);
        field("time_game", played);
        field("look", self.character->look);
        std::vector<WornItem> worn = WornBy(*self.character);
        field("ammunitions", worn);
        const PendingDeletion& deletion = self.character->template State<PendingDeletion>();
        // An empty scheduledAt means that no deletion is pending; the three deletion keys are then
        // left out altogether.
        if (!deletion.scheduledAt.empty()) {
            bool pending = true;
            field("delete_pending", pending);
            std::string requested = deletion.requestedAt;
            std::string scheduled = deletion.scheduledAt;
            field("delete_requested_at_utc", requested);
            field("delete_scheduled_at_utc", scheduled);
        }
    }
};

// Goes out only with a freshly made code; the answer to a wrong code carries 0 instead.
constexpr int kResendAfterSeconds = 30;

Json Refusal(std::string_view code, std::string_view error) {
    return Json().Set("code", code).Set("error", error);
}

Json AskForCode(const Account& account, std::string_view message, int retryAfter) {
    return Json()
        .Set("twofa_required", 1)
        .Set("twofa_message", message)
        .Set("twofa_email_mask", MaskedEmail(account.email))
        .Set("twofa_retry_after", retryAfter);
}

/// Null when the account's second factor is satisfied; else the reply that asks for the code.
std::optional<Json> CheckSecondFactor(Account& account, const WebRequest& request) {
    if (!account.State<TwoFactor>().enabled) return std::nullopt;
    // A reference into the account's state, so clearing or replacing the code here lasts until the
    // next request. An account has one sign-in code at a time: a new one puts the earlier out of
    // use.
    std::string& expected = account.State<MailedCodes>().signIn;
    const std::string code = Trim(request["twofa_code"]);
    // A code is compared only if one was entered, one is awaited and no resend is asked for.
    // Anything else makes a new code, so the first attempt, which brings none, gets one, and so
    // does a code entered when none is awaited, rather than being called wrong.
    if (!code.empty() && !expected.empty() && request["twofa_resend"] != "1") {
        if (code != expected) return AskForCode(account, "Неверный код.", 0);
        // A code serves one sign-in; the next has to ask for another.
        expected.clear();
        return std::nullopt;
    }
    expected = NewMailedCode();
    Log::Info("[StandIn] Код входа для {}: {}", account.email, expected);
    return AskForCode(account, "Мы отправили код на вашу почту.", kResendAfterSeconds);
}

// A login takes precedence over a token when both are sent. Either branch must leave `account` set
// and `token` filled, or return a refusal, since the character list and the reply below rely on
// both.
WebReply SignIn(StandIn& server, const WebRequest& request) {
    Account* account = nullptr;
    std::string token;
    if (!request["loginUser"].empty()) {
        account = server.accounts.FindAccount(request["loginUser"]);
        // An unknown login and a wrong password get the same answer, so it doesn't reveal which
        // logins exist.
        if (!account || !account->HasPassword(request["loginPass"])) {
            return WebReply::Of(Refusal("wrong_credentials", "Неверный логин или пароль."));
        }
        // Comes before the token is issued, so a password alone yields none while a code is still
        // owed.
        if (auto ask = CheckSecondFactor(*account, request)) return WebReply::Of(*ask);
        token = account->IssueToken();
        const auto agent = request.headers.find("User-Agent");
        NoteSession(server, *account, token, agent == request.headers.end() ? "" : agent->second);
    } else if (!request["authToken"].empty()) {
        account = server.accounts.FindByToken(request["authToken"]);
        if (!account) return WebReply::Of(Refusal("invalid_token", "Недействительный токен. Войдите снова."));
        // The client keeps the token it came with; no new one is issued, and no second factor is
        // asked for on this way in.
        token = request["authToken"];
        NoteSession(server, *account, token, "");
    } else {
        return WebReply::Of(Refusal("missing_credentials", "Необходим токен или логин с паролем."));
    }

    std::vector<CharacterEntry> characters;
    // Taken once, so that every character is judged against the same moment.
    const std::string now = DateTime(server.UtcNow()).ToString();
    for (Character* character : server.accounts.CharactersOf(*account)) {
        // Both texts have the same fixed layout, so they compare as times.
        const std::string& due = character->State<PendingDeletion>().scheduledAt;
        // Overdue characters are removed here, at sign-in, and one due exactly now goes too. The
        // test for empty is essential: an empty text sorts before any time, so without it each
        // character with no deletion scheduled would be removed.
        if (!due.empty() && due <= now) {
            server.accounts.RemoveCharacter(*character);
            continue;
        }
        characters.push_back({character});
    }
    return WebReply::Of(Json()
                            .Set("code", "ok")
                            .Set("token", token)
                            .Set("email", account->email)
                            .Set("is_guest", account->isGuest ? 1 : 0)
                            .Set("vk_id", account->State<ExternalIdentity>().vkId)
                            .Set("max_characters", 3)
                            .Set("characters", ToJsonValue(characters)));
}

}  // namespace

void InstallSignIn(StandIn& server) {
    server.web.On("authorization/AuthorizationAccount.php",
                  [&](const WebRequest& request) { return SignIn(server, request); });
    // Every second in the world counts, the stand-in's own people aside.
    server.Every(1s, [&] {
        for (Peer* player : server.Players()) {
            // The same counter is reported as time_game at the next sign-in.
            if (!player->IsBot()) player->character->State<PlayedTime>().seconds += 1;
        }
    });
}

}  // namespace cinder::standin
