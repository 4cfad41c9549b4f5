// The account panel's settings: two-factor sign-in switched with a code "sent" by e-mail, and a guest account bound
// to a login, a password and an e-mail. The codes are printed instead of sent.

#include "tools/standin/features/account_settings.h"

#include <chrono>

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "tools/standin/features/account_security.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr Seconds kResendWait = 30s;

// The two flags go out as the numbers 1 and 0, not as booleans. An account counts as confirmed as
// soon as it has an address.
Json TwoFaAnswer(Account& account) {
    return Json()
        .Set("status", "success")
        .Set("twofa_enabled", account.State<TwoFactor>().enabled ? 1 : 0)
        .Set("email_confirmed", account.email.empty() ? 0 : 1)
        .Set("email_mask", MaskedEmail(account.email));
}

// One handler serves the whole exchange, and `action` picks the step. A request stores a
// TwoFactorChange with its code, and the matching confirmation applies it to TwoFactor, which is
// the setting itself.
WebReply TwoFactorSettings(StandIn& server, const WebRequest& request) {
    Account* account = server.accounts.FindByToken(request["authToken"]);
    if (!account) return WebReply::Refusal("Сессия недействительна. Войдите снова.");
    const std::string action = request["action"];
    TwoFactorChange& change = account->State<TwoFactorChange>();
    if (action == "status") return WebReply::Of(TwoFaAnswer(*account));

    if (action == "enable_request" || action == "disable_request") {
        if (account->email.empty()) return WebReply::Refusal("Сначала укажите и подтвердите почту.");
        const Seconds since = server.Now() - change.sentAt;
        // The wait counts just while a code is outstanding. Before the first request `sentAt` is
        // zero, so soon after the clock's start the time alone would look like a recent request.
        if (!change.code.empty() && since < kResendWait) {
            // Rounded up so that waiting the stated time is enough: after 12.4 seconds 17.6
            // remain, and the player is told 18.
            const auto wait = std::chrono::ceil<std::chrono::seconds>(kResendWait - since).count();
            return WebReply::Of(
                Json()
                    .Set("status", "error")
                    .Set("message", fmt::format("Код уже отправлен. Новый можно запросить через {} с.", wait))
                    .Set("retry_after", wait));
        }
        // The direction is stored with the code, and a new request replaces both, so the earlier
        // code stops working.
        change = {NewMailedCode(), action == "enable_request", server.Now()};
        Log::Info("[StandIn] Код смены входа с кодом для {}: {}", account->email, change.code);
        return WebReply::Of(Json().Set("status", "success").Set("email_mask", MaskedEmail(account->email)));
    }
    if (action == "enable_confirm" || action == "disable_confirm") {
        // A code asked for to switch on cannot confirm switching off. Just the two confirm actions
        // get here, so one comparison tells them apart.
        if (change.code.empty() || change.enable != (action == "enable_confirm")) {
            return WebReply::Refusal("Сначала запросите код.");
        }
        if (Trim(request["code"]) != change.code) return WebReply::Refusal("Неверный код.");
        account->State<TwoFactor>().enabled = change.enable;
        // Clears the code so that it works once, and ends the resend wait too.
        change = {};
        return WebReply::Of(TwoFaAnswer(*account).Set(
            "message", account->State<TwoFactor>().enabled ? "Вход с кодом включён." : "Вход с кодом выключен."));
    }
    return WebReply::Refusal("Неизвестное действие.");
}

// Checks the wishes of a guest and holds them under a code. The account stays a guest, unchanged,
// until VerifyBinding gets that code.
WebReply BindAccount(StandIn& server, const WebRequest& request) {
    Account* account = server.accounts.FindByToken(request["token"]);
    if (!account) return WebReply::Refusal("Сессия недействительна. Войдите снова.");
    if (!account->isGuest) return WebReply::Refusal("Аккаунт уже привязан.");
    const std::string login = request["login"];
    // Counted in UTF-16 units, so a Cyrillic letter counts as one, where the byte length would
    // count two.
    if (Utf16Length(login) < 4 || Utf16Length(login) > 12) return WebReply::Refusal("Логин: от 4 до 12 символов.");
    // A match with the guest's own account is no conflict, so he may keep the login that he has.
    if (const Account* other = server.accounts.FindAccount(login); other && other != account) {
        return WebReply::Refusal("Этот логин уже занят.");
    }
    if (request["password"].size() < 4) return WebReply::Refusal("Пароль слишком короткий.");
    if (request["email"].find('@') == std::string::npos) return WebReply::Refusal("Укажите настоящую почту.");

    auto& pending = server.State<PendingBindings>();
    const std::string code = NewMailedCode();
    // The code is the key because VerifyBinding looks the binding up by the code alone.
    pending.byCode[code] = {account->id, login, request["password"], request["email"]};
    Log::Info("[StandIn] Код привязки для {}: {}", request["email"], code);
    return WebReply::Of(Json()
                            .Set("status", "success")
                            .Set("pending_id", ++pending.lastId)
                            .Set("message", fmt::format("Код отправлен на {}", request["email"])));
}

WebReply VerifyBinding(StandIn& server, const WebRequest& request) {
    auto& pending = server.State<PendingBindings>().byCode;
    const auto entry = pending.find(Trim(request["code"]));
    if (entry == pending.end()) return WebReply::Refusal("Неверный код.");
    // Found by id, because the login is what this step is about to change.
    Account* account = server.accounts.FindAccount(entry->second.accountId);
    if (!account) return WebReply::Refusal("Аккаунт не найден.");
    // Checked again, since another account may have taken the login after BindAccount looked.
    if (const Account* other = server.accounts.FindAccount(entry->second.login); other && other != account) {
        return WebReply::Refusal("Этот логин уже занят.");
    }
    account->login = entry->second.login;
    account->SetPassword(entry->second.password);
    account->email = entry->second.email;
    account->isGuest = false;
    // Erased last, because the lines above still read the entry through this iterator. The
    // refusals above leave it in place, so the code can be tried again.
    pending.erase(entry);
    return WebReply::Of(Json().Set("status", "success").Set("message", "Аккаунт успешно привязан"));
}

}  // namespace

void InstallAccountSettings(StandIn& server) {
    server.web.On("authorization/TwoFactorSettings.php",
                  [&](const WebRequest& r) { return TwoFactorSettings(server, r); });
    server.web.On("registration/BindAccount.php", [&](const WebRequest& r) { return BindAccount(server, r); });
    server.web.On("registration/VerifyBinding.php", [&](const WebRequest& r) { return VerifyBinding(server, r); });
}

}  // namespace cinder::standin
