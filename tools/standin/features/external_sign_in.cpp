// Sign-in in the browser with VK ID and Yandex ID. The stand-in plays the identity services too: their pages ask a
// person for a name and send the browser back to the game's site, which checks the proof key of the attempt and
// hands the polling client a session token of the account that the name stands for.

#include <map>

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/web/url.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/external_identity.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr size_t kSessionTokenBytes = 32;  ///< 64 hexadecimal digits.
constexpr std::string_view kDefaultName = "Охотник";

/// What the site knows of one attempt, by its state.
struct Attempt {
    std::string verifier;   ///< VK ID: posted by the client before the browser opens.
    std::string challenge;  ///< Shown to the identity service.
    std::string token;      ///< Set once the browser came back; given to the next poll.
    bool consumed = false;
};

/// An authorization code that VK ID gave the browser.
struct IssuedCode {
    std::string state;
    std::string challenge;
    std::string name;
};

struct ExternalSignIns {
    std::map<std::string, Attempt> vk;
    std::map<std::string, Attempt> yandex;
    std::map<std::string, IssuedCode> codes;
};

std::string S256(std::string_view verifier) {
    return ToBase64Url(Sha256(AsBytes(verifier)));
}

/// A text of the pages in Russian and in English; the page shows the one that the game's client reads.
struct Words {
    std::string_view russian;
    std::string_view english;

    std::string_view In(StandIn& server) const { return InClientLanguage(server, russian, english); }
};

constexpr Words kVk{"VK ID", "VK ID"};
constexpr Words kYandex{"Яндекс ID", "Yandex ID"};
constexpr Words kDone{"Готово. Вернитесь в игру.", "Done. Return to the game."};

/// A page of a title and a paragraph, followed by what `more` holds.
WebReply Page(StandIn& server, Words title, Words paragraph, std::string_view more = {}) {
    return WebReply::Page(
        fmt::format("<!doctype html><html lang=\"{0}\"><head><meta charset=\"utf-8\"><title>{1}</title></head>"
                    "<body style=\"font-family:sans-serif;max-width:420px;margin:60px "
                    "auto\"><h2>{1}</h2><p>{2}</p>{3}</body></html>",
                    ClientReadsEnglish(server) ? "en" : "ru", EscapeMarkup(title.In(server)),
                    EscapeMarkup(paragraph.In(server)), more));
}

/// A form that sends the browser on with these hidden fields and a name to sign in as.
std::string NameForm(StandIn& server, std::string_view action, const std::map<std::string, std::string>& hidden) {
    std::string fields;
    for (const auto& [name, value] : hidden) {
        fields +=
            fmt::format("<input type=\"hidden\" name=\"{}\" value=\"{}\">", EscapeMarkup(name), EscapeMarkup(value));
    }
    return fmt::format(
        "<form action=\"{}\" method=\"get\">{}<p>{}: <input name=\"name\" value=\"{}\"></p>"
        "<p><button type=\"submit\">{}</button></p></form>",
        EscapeMarkup(action), fields, Words{"Имя в сервисе", "Name in the service"}.In(server),
        EscapeMarkup(Words{kDefaultName, "Hunter"}.In(server)),
        Words{"Разрешить и вернуться в игру", "Allow and return to the game"}.In(server));
}

/// The account that an outside name signs in to, made on first use.
std::pair<Account*, bool> AccountFor(StandIn& server, std::string_view service, std::string_view name) {
    const std::string login = fmt::format("{}_{}", service, Trim(name).empty() ? kDefaultName : Trim(name));
    if (Account* account = server.accounts.FindAccount(login)) return {account, false};
    Account& account = server.accounts.AddAccount(login, NewUniqueId());
    if (service == "vk") account.State<ExternalIdentity>().vkId = login.substr(service.size() + 1);
    return {&account, true};
}

std::string NewSessionToken(Account& account) {
    std::string token = ToHex(SecureRandomBytes(kSessionTokenBytes));
    account.tokens.push_back(Account::TokenDigest(token));
    return token;
}

// VK ID.

WebReply StartVk(StandIn& server, const WebRequest& request) {
    if (request["state"].empty() || request["code_verifier"].empty()) return {"", 400};
    server.State<ExternalSignIns>().vk[request["state"]] = {.verifier = request["code_verifier"]};
    return WebReply::Of(Json().Set("ok", true));
}

WebReply AuthorizeVk(StandIn& server, const WebRequest& request) {
    if (request["code_challenge_method"] != "S256" || request["code_challenge"].empty() || request["state"].empty()) {
        return Page(server, kVk,
                    {"Запрос без ключа подтверждения S256 отклонён.",
                     "The request was refused: it carries no S256 proof key."});
    }
    const Url redirect = Url::Parse(request["redirect_uri"]).value_or(Url{});
    if (!redirect.IsLoopback()) return Page(server, kVk, {"Неизвестный адрес возврата.", "Unknown return address."});
    const std::string code = NewUniqueId();
    server.State<ExternalSignIns>().codes[code] = {request["state"], request["code_challenge"], ""};
    return Page(server, kVk, {"Игра просит доступ к вашему имени и почте.", "The game asks for your name and e-mail."},
                NameForm(server, redirect.ToString(),
                         {{"code", code}, {"state", request["state"]}, {"device_id", "standin-device"}}));
}

/// The account of a code whose proof key matches `verifier`; null when anything disagrees.
std::pair<Account*, bool> RedeemCode(StandIn& server, std::string_view code, std::string_view state,
                                     std::string_view verifier, std::string_view name) {
    auto& codes = server.State<ExternalSignIns>().codes;
    const auto issued = codes.find(std::string(code));
    if (issued == codes.end() || issued->second.state != state || S256(verifier) != issued->second.challenge) {
        return {nullptr, false};
    }
    // Kept, so that the address can also be pasted into the game.
    if (!name.empty()) issued->second.name = std::string(name);
    return AccountFor(server, "vk", issued->second.name);
}

WebReply VkCallback(StandIn& server, const WebRequest& request) {
    auto& attempts = server.State<ExternalSignIns>().vk;
    const auto attempt = attempts.find(request["state"]);
    if (attempt == attempts.end()) {
        // Not begun by a polling client: keep the code for an address pasted into the game.
        auto& codes = server.State<ExternalSignIns>().codes;
        if (auto issued = codes.find(request["code"]); issued != codes.end()) issued->second.name = request["name"];
        return Page(server, kVk,
                    {"Скопируйте адрес этой страницы и вставьте его в игру.",
                     "Copy the address of this page and paste it into the game."});
    }
    const auto [account, created] =
        RedeemCode(server, request["code"], request["state"], attempt->second.verifier, request["name"]);
    if (!account) {
        return Page(server, kVk,
                    {"Вход не подтверждён: ключ попытки не совпал.",
                     "Sign-in not confirmed: the key of the attempt did not match."});
    }
    attempt->second.token = NewSessionToken(*account);
    Log::Info("[StandIn] Вход через VK ID: {}{}", account->login, created ? " (новый аккаунт)" : "");
    return Page(server, kVk, kDone);
}

WebReply PollVk(StandIn& server, const WebRequest& request) {
    auto& attempts = server.State<ExternalSignIns>().vk;
    const auto attempt = attempts.find(request["state"]);
    if (attempt == attempts.end() || attempt->second.consumed) {
        return WebReply::Of(Json().Set("status", "error").Set("error", "Неизвестный запрос."));
    }
    if (attempt->second.token.empty()) return WebReply::Of(Json().Set("status", "pending"));
    attempt->second.consumed = true;
    return WebReply::Of(Json().Set("status", "success").Set("token", attempt->second.token));
}

/// The exchange of a code that the player pasted into the game.
WebReply ExchangeVkCode(StandIn& server, const WebRequest& request) {
    const auto [account, created] =
        RedeemCode(server, request["authorization_code"], request["state"], request["code_verifier"], "");
    if (!account) return WebReply::Of(Json().Set("error", "Код VK ID недействителен."));
    return WebReply::Of(Json()
                            .Set("message", created ? "Аккаунт успешно зарегистрирован с использованием ВК ID"
                                                    : "ID пользователя найден")
                            .Set("token", NewSessionToken(*account)));
}

// Yandex ID.

WebReply StartYandex(StandIn& server, const WebRequest& request) {
    if (request["state"].empty() || request["code_challenge"].empty()) {
        return Page(server, kYandex,
                    {"Запрос без ключа подтверждения отклонён.", "The request was refused: it carries no proof key."});
    }
    server.State<ExternalSignIns>().yandex[request["state"]] = {.challenge = request["code_challenge"]};
    return Page(server, kYandex, {"Игра просит доступ к вашему имени.", "The game asks for your name."},
                NameForm(server, "/oauth/yandex/callback", {{"state", request["state"]}}));
}

WebReply YandexCallback(StandIn& server, const WebRequest& request) {
    auto& attempts = server.State<ExternalSignIns>().yandex;
    const auto attempt = attempts.find(request["state"]);
    if (attempt == attempts.end()) {
        return Page(server, kYandex, {"Попытка входа не найдена.", "The sign-in attempt was not found."});
    }
    const auto [account, created] = AccountFor(server, "ya", request["name"]);
    attempt->second.token = NewSessionToken(*account);
    Log::Info("[StandIn] Вход через Яндекс ID: {}{}", account->login, created ? " (новый аккаунт)" : "");
    return Page(server, kYandex, kDone);
}

WebReply PollYandex(StandIn& server, const WebRequest& request) {
    auto& attempts = server.State<ExternalSignIns>().yandex;
    const auto attempt = attempts.find(request["state"]);
    if (attempt == attempts.end()) return WebReply::Of(Json().Set("code", "unknown_state"), 400);
    const auto proof = request.headers.find("X-Cbr-Poll-Proof");
    if (proof == request.headers.end() || S256(proof->second) != attempt->second.challenge) {
        return WebReply::Of(Json().Set("code", "bad_proof"), 403);
    }
    if (attempt->second.token.empty()) return WebReply::Of(Json().Set("status", "pending"));
    const std::string token = attempt->second.token;
    attempts.erase(attempt);
    return WebReply::Of(Json().Set("status", "success").Set("token", token));
}

}  // namespace

void InstallExternalSignIn(StandIn& server) {
    server.web.On("/vk_pkce_start.php", [&](const WebRequest& r) { return StartVk(server, r); });
    server.web.On("/vk_pkce_result.php", [&](const WebRequest& r) { return PollVk(server, r); });
    server.web.On("/vk/authorize", [&](const WebRequest& r) { return AuthorizeVk(server, r); });
    server.web.On("/callback.html", [&](const WebRequest& r) { return VkCallback(server, r); });
    server.web.On("authorization/VKAuth.php", [&](const WebRequest& r) { return ExchangeVkCode(server, r); });
    server.web.On("/oauth/yandex/start", [&](const WebRequest& r) { return StartYandex(server, r); });
    server.web.On("/oauth/yandex/callback", [&](const WebRequest& r) { return YandexCallback(server, r); });
    server.web.On("/oauth/yandex/result", [&](const WebRequest& r) { return PollYandex(server, r); });
}

}  // namespace cinder::standin
