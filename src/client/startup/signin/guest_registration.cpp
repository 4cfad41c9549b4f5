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

    const auto reply = co_await PostForm<SignInReplies::GuestResponse>(client ? client->PhpUrl(kScript) : std::string(),
                                                                       std::move(form), kTimeout);
    if (!reply) {
        const HttpResponse& response = reply.error();
        if (response.outcome == HttpOutcome::InvalidReply) {
            Log::Error("Ошибка парсинга: {}\nТекст ответа: {}", response.errorText,
                       SignInReplies::MaskTokens(response.Text()));
            co_return cinder::Fail(Failure());
        }
        Log::Error("Ошибка: {}", response.errorText);
        co_return cinder::Fail(Failure(response.errorText));
    }
    if (reply->token.empty()) co_return cinder::Fail(Failure());
    co_return *reply;
}

}  // namespace cinder::GuestRegistration
