// New accounts: registration confirmed by an e-mail code, which is printed instead of sent, and guest accounts.

#include <fmt/format.h>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "tools/standin/features/account_security.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/pending_registrations.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

WebReply Register(StandIn& server, const WebRequest& request) {
    const std::string login = request["loginUser"];
    if (Utf16Length(login) < 4 || Utf16Length(login) > 12) return WebReply::Refusal("Логин: от 4 до 12 символов.");
    if (request["loginPass"].size() < 4) return WebReply::Refusal("Пароль слишком короткий.");
    if (server.accounts.FindAccount(login)) return WebReply::Refusal("Этот логин уже занят.");
    if (request["email"].find('@') == std::string::npos) return WebReply::Refusal("Укажите настоящую почту.");

    auto& pending = server.State<PendingRegistrations>();
    const int32_t id = ++pending.lastId;
    const auto& entry = pending.byId[id] = {login, request["loginPass"], request["email"], NewMailedCode()};
    // The only way a person trying the stand-in learns the code.
    Log::Info("[StandIn] Код подтверждения для {}: {}", entry.email, entry.code);
    return WebReply::Of(Json()
                            .Set("status", "success")
                            .Set("pending_id", id)
                            .Set("message", fmt::format("Код отправлен на {}", entry.email)));
}

WebReply Verify(StandIn& server, const WebRequest& request) {
    auto& pending = server.State<PendingRegistrations>().byId;
    const auto entry = pending.find(ParseInt(request["pending_registration_id"]).value_or(0));
    if (entry == pending.end()) return WebReply::Refusal("Регистрация не найдена. Начните заново.");
    if (Trim(request["verification_code"]) != entry->second.code) return WebReply::Refusal("Неверный код.");
    if (server.accounts.FindAccount(entry->second.login)) return WebReply::Refusal("Этот логин уже занят.");

    Account& account = server.accounts.AddAccount(entry->second.login, entry->second.password);
    account.email = entry->second.email;
    pending.erase(entry);
    return WebReply::Of(
        Json().Set("status", "success").Set("token", IssueUnusedToken(account)).Set("message", "Почта подтверждена."));
}

WebReply RegisterGuest(StandIn& server, const WebRequest& request) {
    std::string login;
    do {
        login = fmt::format("guest_{}", NewUniqueId().substr(0, 8));
    } while (server.accounts.FindAccount(login));
    Account& account = server.accounts.AddAccount(login, NewUniqueId());
    account.isGuest = true;
    if (request["with_character"] == "1") {
        // Named once, in the language that the client spoke last: a name does not change with the language.
        server.accounts.AddCharacter(account,
                                     fmt::format("{}{}", InClientLanguage(server, "Гость", "Guest"), account.id));
    }
    return WebReply::Of(Json().Set("token", account.IssueToken()));
}

}  // namespace

void InstallRegistration(StandIn& server) {
    server.web.On("registration/RegisterAccount.php",
                  [&](const WebRequest& request) { return Register(server, request); });
    server.web.On("registration/verify.php", [&](const WebRequest& request) { return Verify(server, request); });
    server.web.On("registration/guest_register.php",
                  [&](const WebRequest& request) { return RegisterGuest(server, request); });
}

}  // namespace cinder::standin
