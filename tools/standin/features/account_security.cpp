// Password recovery by a code "sent" to the account's e-mail, which is printed instead; deleting characters and logging
// out.

#include "tools/standin/features/account_security.h"

#include <chrono>

#include "base/date_time.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kCodeDigits = 6;

std::string CurrentTime(const StandIn& server) {
    return DateTime(server.UtcNow()).ToString();
}

Account* FindByEmail(StandIn& server, std::string_view email) {
    // Accounts without an e-mail hold an empty string, so a blank request would otherwise match
    // the first of them.
    if (IsBlank(email)) return nullptr;
    for (Account& account : server.accounts.AllAccounts()) {
        // Letter case is ignored on both sides, but only the requested address is trimmed, since
        // that one is typed by hand.
        if (FoldCase(account.email) == FoldCase(Trim(email))) return &account;
    }
    return nullptr;
}

// The first of three recovery steps: this one makes a code, ExchangeCode trades it for a reset
// token, and SetPassword spends the token. Each step finds the account by its e-mail again, and
// MailedCodes carries the progress between them.
WebReply RequestCode(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return WebReply::Refusal("Аккаунт с такой почтой не найден.");
    // A new request overwrites the earlier code, so just the latest one works. The reference lets
    // the log line below print what was stored.
    std::string& code = account->State<MailedCodes>().recovery = NewMailedCode();
    Log::Info("[StandIn] Код восстановления для {}: {}", account->email, code);
    return {"Код восстановления отправлен на вашу почту."};
}

WebReply ExchangeCode(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return WebReply::Refusal("Аккаунт с такой почтой не найден.");
    MailedCodes& codes = account->State<MailedCodes>();
    // An empty stored code means that none was asked for. Without the first test, a request with
    // an empty code would match it.
    if (codes.recovery.empty() || Trim(request["verification_code"]) != codes.recovery) {
        return WebReply::Refusal("Неверный код.");
    }
    // The code is spent here, so a second exchange needs a new one. From now on the reset token
    // alone proves the request.
    codes.recovery.clear();
    codes.resetToken = NewUniqueId();
    return WebReply::Of(Json().Set("status", "success").Set("token", codes.resetToken));
}

// Refusals here are plain text replies, not WebReply::Refusal as in the two steps before, so a
// caller has to tell the outcomes apart by the text.
WebReply SetPassword(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return {"Аккаунт с такой почтой не найден."};
    MailedCodes& codes = account->State<MailedCodes>();
    if (codes.resetToken.empty() || request["token"] != codes.resetToken) return {"Ссылка восстановления устарела."};
    // This returns before the token is cleared, so the player can send a longer password with the
    // same token.
    if (request["new_password"].size() < 4) return {"Пароль слишком короткий."};
    account->SetPassword(request["new_password"]);
    codes.resetToken.clear();
    return {"Пароль успешно обновлён"};
}

// Every deletion waits a day, as the menu promises, and can be cancelled until then; the sign-in after it carries it
// out.
constexpr auto kDeletionWait = std::chrono::hours(24);

Json DeletionAnswer(bool success, std::string_view message) {
    return Json().Set("success", success).Set("message", message);
}

// Schedules or cancels a deletion by writing or clearing the times in the character's
// PendingDeletion. The character itself is not removed here.
WebReply DeleteCharacter(StandIn& server, const WebRequest& request) {
    Account* account = server.accounts.FindByToken(request["authorizationToken"]);
    if (!account) return WebReply::Of(DeletionAnswer(false, "Сессия недействительна. Войдите снова."));
    const std::optional<int32_t> id = ParseInt(request["player_id"]);
    Character* character = nullptr;
    for (Character* own : server.accounts.CharactersOf(*account)) {
        // The search covers just the account's own characters, so another account's id ends as not
        // found, and so does an id that is not a number. Past the null check below, `id` therefore
        // holds a value and `*id` is valid.
        if (id && own->id == *id) character = own;
    }
    if (!character) return WebReply::Of(DeletionAnswer(false, "Персонаж не найден."));

    PendingDeletion& pending = character->State<PendingDeletion>();
    if (request["action"] == "cancel") {
        // Empty times mean that nothing is pending. Cancelling twice, or with no deletion
        // scheduled, gives the same successful answer.
        pending = {};
        return WebReply::Of(
            DeletionAnswer(true, "Удаление отменено.").Set("action", "cancelled").Set("player_id", *id));
    }
    if (request["action"] != "schedule") return WebReply::Of(DeletionAnswer(false, "Неизвестное действие."));
    const UtcTime now = server.UtcNow();
    // Scheduling again overwrites both times, so the wait starts anew: asked at 12:00 and again at
    // 15:00, the deletion falls at 15:00 the next day. The answer below gives the full wait, 86400
    // seconds.
    pending = {CurrentTime(server), DateTime(now + kDeletionWait).ToString()};
    return WebReply::Of(
        DeletionAnswer(true, "Персонаж будет удалён через сутки.")
            .Set("action", "scheduled")
            .Set("player_id", *id)
            .Set("delete_pending", true)
            .Set("delete_requested_at_utc", pending.requestedAt)
            .Set("delete_scheduled_at_utc", pending.scheduledAt)
            .Set("delete_seconds_remaining", std::chrono::duration_cast<std::chrono::seconds>(kDeletionWait).count()));
}

// An unknown token gets the same answer as a valid one, so a repeated logout does not fail.
WebReply LogOut(StandIn& server, const WebRequest& request) {
    if (Account* account = server.accounts.FindByToken(request["authorizationToken"])) {
        account->RevokeToken(request["authorizationToken"]);
    }
    return WebReply::Of(Json().Set("ok", true));
}

WebReply ListSessions(StandIn& server, const WebRequest& request) {
    const std::string token = request["authToken"];
    Account* account = server.accounts.FindByToken(token);
    if (!account) return WebReply::Of(Json().Set("ok", false).Set("error", "Сессия недействительна."));
    // Noting the asking session first makes sure that it has an entry, a fresh last-seen time and
    // no unused mark, so it appears in its own list. The empty device leaves the noted one as it
    // was.
    NoteSession(server, *account, token, "");
    auto& log = account->State<SessionLog>().byDigest;
    std::vector<Json> sessions;
    // The account's tokens decide what is listed, and the log just adds the details. A log entry
    // whose token is gone is therefore not shown.
    for (const std::string& digest : account->tokens) {
        if (account->State<SessionLog>().unusedDigests.contains(digest)) continue;
        // A token that NoteSession has not seen has no entry; it is still listed, with dashes for
        // its times, so that the player can see that it exists.
        const SessionLog::Entry entry = log.contains(digest) ? log.at(digest) : SessionLog::Entry{"—", "—", ""};
        sessions.push_back(Json()
                               .Set("created_at", entry.createdAt)
                               .Set("last_seen", entry.lastSeen)
                               .Set("device_info", entry.device)
                               .Set("is_current", digest == Account::TokenDigest(token)));
    }
    return WebReply::Of(Json().Set("ok", true).Set("sessions", sessions));
}

// The first of two steps that end the other sessions. It leaves the sessions alone and just
// prepares the code that ConfirmRevocation compares.
WebReply RequestRevocation(StandIn& server, const WebRequest& request) {
    Account* account = server.accounts.FindByToken(request["authToken"]);
    if (!account) return WebReply::Of(Json().Set("ok", false).Set("error", "Сессия недействительна."));
    std::string& code = account->State<SessionLog>().revokeCode;
    if (account->email.empty()) {
        // An account without an address cannot be sent a code. A leftover one is dropped, because
        // ConfirmRevocation compares codes whenever one is stored, and the answer then does not
        // ask the client for it.
        code.clear();
        return WebReply::Of(Json().Set("ok", true));
    }
    code = NewMailedCode();
    Log::Info("[StandIn] Код завершения сеансов для {}: {}", account->email, code);
    return WebReply::Of(
        Json().Set("ok", true).Set("requires_email_code", true).Set("email", MaskedEmail(account->email)));
}

WebReply ConfirmRevocation(StandIn& server, const WebRequest& request) {
    const std::string token = request["authToken"];
    Account* account = server.accounts.FindByToken(token);
    if (!account) return WebReply::Of(Json().Set("ok", false).Set("error", "Сессия недействительна."));
    SessionLog& log = account->State<SessionLog>();
    if (!log.revokeCode.empty() && Trim(request["code"]) != log.revokeCode) {
        return WebReply::Of(Json().Set("ok", false).Set("error", "Неверный код."));
    }
    log.revokeCode.clear();
    // Tokens are kept as digests, so the caller's token is digested before it is compared.
    const std::string kept = Account::TokenDigest(token);
    std::erase_if(account->tokens, [&](const std::string& digest) { return digest != kept; });
    // The log is cut down together with the tokens, so that no entry outlives its session.
    std::erase_if(log.byDigest, [&](const auto& entry) { return entry.first != kept; });
    // The one token left is the caller's, which is in use, so no unused marks are needed any more.
    log.unusedDigests.clear();
    return WebReply::Of(Json().Set("ok", true).Set("message", "Другие сеансы завершены."));
}

/// The devices that an account registered for push messages, by their token, with the categories that they want.
struct PushDevices {
    // The categories are kept as the text that the client sent.
    std::map<std::string, std::string> prefsByToken;
};

WebReply RegisterDevice(StandIn& server, const WebRequest& request) {
    Account* account = server.accounts.FindByToken(request["authToken"]);
    if (!account || request["token"].empty()) return WebReply::Of(Json().Set("ok", false));
    auto& devices = account->State<PushDevices>().prefsByToken;
    // A device whose push token changed names its old one, which is dropped so that the device is
    // not kept twice. Erasing comes before storing, so a request with the same token in both
    // fields still ends up registered.
    if (!request["previous_token"].empty()) devices.erase(request["previous_token"]);
    devices[request["token"]] = request["prefs"];
    Log::Info("[StandIn] Устройство {} ({}) получает уведомления {} для {}", request["token"], request["provider"],
              request["prefs"], request["character_name"]);
    return WebReply::Of(Json().Set("ok", true));
}

// Answers ok even when the session or the device is unknown, so a client can repeat the call
// freely.
WebReply UnregisterDevice(StandIn& server, const WebRequest& request) {
    if (Account* account = server.accounts.FindByToken(request["authToken"])) {
        account->State<PushDevices>().prefsByToken.erase(request["token"]);
    }
    return WebReply::Of(Json().Set("ok", true));
}

}  // namespace

void NoteSession(StandIn& server, Account& account, const std::string& token, std::string_view device) {
    SessionLog& log = account.State<SessionLog>();
    // From the first sign-in on, the token counts as a session and ListSessions shows it.
    log.unusedDigests.erase(Account::TokenDigest(token));
    // The lookup creates an empty entry for a new token. The empty `createdAt` then marks it as
    // new, so later calls move just `lastSeen`.
    SessionLog::Entry& entry = log.byDigest[Account::TokenDigest(token)];
    const std::string now = CurrentTime(server);
    if (entry.createdAt.empty()) entry.createdAt = now;
    entry.lastSeen = now;
    if (!device.empty()) entry.device = std::string(device);
}

// The caller gets the token itself, while the log keeps its digest. ListSessions skips that digest
// until NoteSession removes the mark.
std::string IssueUnusedToken(Account& account) {
    std::string token = account.IssueToken();
    account.State<SessionLog>().unusedDigests.insert(Account::TokenDigest(token));
    return token;
}

std::string NewMailedCode() {
    std::string code;
    // Each random byte gives one digit, its remainder by ten: 137 gives 7. The code stays text, so
    // leading zeros are kept and the codes compare as strings.
    for (const uint8_t value : SecureRandomBytes(kCodeDigits)) code += static_cast<char>('0' + value % 10);
    return code;
}

std::string MaskedEmail(const std::string& email) {
    const size_t at = email.find('@');
    // Without a local part there is nothing to mask, so the text comes back as it is; an empty
    // address gives an empty mask.
    if (at == std::string::npos || at == 0) return email;
    // With one or two letters the usual mask would show them all, so each becomes a star.
    if (at < 3) return std::string(at, '*') + email.substr(at);
    // For the local part "anna" `at` is 4: the first two letters, three stars, then everything
    // from index 3 on, which gives "an***a" and the domain. The number of stars does not tell the
    // length.
    return email.substr(0, 2) + "***" + email.substr(at - 1);
}

// The handlers stay registered after this returns and refer to the server itself, so it has to
// outlive them.
void InstallAccountSecurity(StandIn& server) {
    server.web.On("registration/PasswordRecovery.php", [&](const WebRequest& r) { return RequestCode(server, r); });
    server.web.On("registration/PasswordRecovery2.php", [&](const WebRequest& r) { return ExchangeCode(server, r); });
    server.web.On("registration/PasswordRecovery3.php", [&](const WebRequest& r) { return SetPassword(server, r); });
    server.web.On("DeletPlayer/delet_player.php", [&](const WebRequest& r) { return DeleteCharacter(server, r); });
    server.web.On("authorization/logout.php", [&](const WebRequest& r) { return LogOut(server, r); });
    server.web.On("authorization/get_sessions.php", [&](const WebRequest& r) { return ListSessions(server, r); });
    server.web.On("authorization/revoke_sessions_request.php",
                  [&](const WebRequest& r) { return RequestRevocation(server, r); });
    server.web.On("authorization/revoke_sessions_confirm.php",
                  [&](const WebRequest& r) { return ConfirmRevocation(server, r); });
    server.web.On("push/RegisterDevice.php", [&](const WebRequest& r) { return RegisterDevice(server, r); });
    server.web.On("push/UnregisterDevice.php", [&](const WebRequest& r) { return UnregisterDevice(server, r); });
    // For a person trying the code by hand: open /moderation/twofa?login=Name&on=1 in a browser.
    server.web.On("/moderation/twofa", [&](const WebRequest& request) {
        Account* account = server.accounts.FindAccount(request["login"]);
        if (!account) return WebReply{"Такого аккаунта нет.", 404};
        // A missing parameter or a value other than 1 turns the code off.
        account->State<TwoFactor>().enabled = request["on"] == "1";
        return WebReply{account->State<TwoFactor>().enabled ? "Вход с кодом включён." : "Вход с кодом выключен."};
    });
}

}  // namespace cinder::standin
