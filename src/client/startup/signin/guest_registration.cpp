#include "client/startup/signin/guest_registration.h"

#include <chrono>

#include "base/json.h"
#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "engine/platform/web/http.h"

namespace cinder::GuestRegistration {
namespace {

using namespace std::chrono_literals;

constexpr Seconds kTimeout = 10s;

}  // namespace

RoutineOf<Result<SignInReplies::GuestResponse, Failure>> RegisterGuest(bool withCharacter) {
    const auto& client = TcpGameClient::Instatnce;
    Form form{{"version_license_agreement", client ? client->version_license_agreement : std::string()},
              {"version_privacy_policy", client ? client->version_privacy_policy : std::string()}};
    if (withCharacter) form.push_back({"with_character", "1"});

    const HttpResponse response = co_await Fetch(
        {.url = client ? client->PhpUrl(kScript) : std::string(), .form = std::move(form), .timeout = kTimeout});
    if (!response.IsSuccess()) {
        Log::Error("Ошибка: {}", response.errorText);
        co_return cinder::Fail(Failure(response.errorText));
    }
    const auto reply = FromJson<SignInReplies::GuestResponse>(response.Text());
    if (!reply) {
        Log::Error("Ошибка парсинга: {}\nТекст ответа: {}", reply.error(), SignInReplies::MaskTokens(response.Text()));
        co_return cinder::Fail(Failure());
    }
    if (reply->token.empty()) co_return cinder::Fail(Failure());
    co_return *reply;
}

}  // namespace cinder::GuestRegistration
