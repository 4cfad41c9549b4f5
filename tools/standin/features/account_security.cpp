// Password recovery by a code "sent" to the account's e-mail, which is printed instead.

#include "tools/standin/features/account_security.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kCodeDigits = 6;

Json Refusal(std::string_view message) {
    return Json().Set("status", "error").Set("message", message);
}

Account* FindByEmail(StandIn& server, std::string_view email) {
    if (IsBlank(email)) return nullptr;
    for (Account& account : server.accounts.AllAccounts()) {
        if (FoldCase(account.email) == FoldCase(Trim(email))) return &account;
    }
    return nullptr;
}

WebReply RequestCode(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return WebReply::Of(Refusal("Аккаунт с такой почтой не найден."));
    std::string& code = account->State<MailedCodes>().recovery = NewMailedCode();
    Log::Info("[StandIn] Код восстановления для {}: {}", account->email, code);
    return {"Код восстановления отправлен на вашу почту."};
}

WebReply ExchangeCode(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return WebReply::Of(Refusal("Аккаунт с такой почтой не найден."));
    MailedCodes& codes = account->State<MailedCodes>();
    if (codes.recovery.empty() || Trim(request["verification_code"]) != codes.recovery) {
        return WebReply::Of(Refusal("Неверный код."));
    }
    codes.recovery.clear();
    codes.resetToken = NewUniqueId();
    return WebReply::Of(Json().Set("status", "success").Set("token", codes.resetToken));
}

WebReply SetPassword(StandIn& server, const WebRequest& request) {
    Account* account = FindByEmail(server, request["email"]);
    if (!account) return {"Аккаунт с такой почтой не найден."};
    MailedCodes& codes = account->State<MailedCodes>();
    if (codes.resetToken.empty() || request["token"] != codes.resetToken) return {"Ссылка восстановления устарела."};
    if (request["new_password"].size() < 4) return {"Пароль слишком короткий."};
    account->SetPassword(request["new_password"]);
    codes.resetToken.clear();
    return {"Пароль успешно обновлён"};
}

}  // namespace

std::string NewMailedCode() {
    std::string code;
    for (const uint8_t value : SecureRandomBytes(kCodeDigits)) code += static_cast<char>('0' + value % 10);
    return code;
}

std::string MaskedEmail(const std::string& email) {
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0) return email;
    if (at < 3) return std::string(at, '*') + email.substr(at);
    return email.substr(0, 2) + "***" + email.substr(at - 1);
}

void InstallAccountSecurity(StandIn& server) {
    server.web.On("registration/PasswordRecovery.php", [&](const WebRequest& r) { return RequestCode(server, r); });
    server.web.On("registration/PasswordRecovery2.php", [&](const WebRequest& r) { return ExchangeCode(server, r); });
    server.web.On("registration/PasswordRecovery3.php", [&](const WebRequest& r) { return SetPassword(server, r); });
}

}  // namespace cinder::standin
