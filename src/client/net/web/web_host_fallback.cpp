/*
 * Swaps the site's host name for the game server's IP address once the fallback is active, and
 * checks the certificate of https requests to that address against pinned keys. `Activate` sets a
 * flag that `Rewrite` reads; `Prepare` works from the request's address alone and does not look at
 * the flag.
 */
#include "client/net/web/web_host_fallback.h"

#include <algorithm>
#include <utility>

#include <asio/ip/address.hpp>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/web/url.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder::WebHostFallback {
namespace {

struct State {
    bool active = false;
};

// The brackets around an IPv6 host in a URL have to go before parsing. A host name gives nothing,
// as no lookup is made here.
std::optional<asio::ip::address> ParseAddress(std::string_view host) {
    asio::error_code error;
    const auto address = asio::ip::make_address(Trim(host, "[]"), error);
    return error ? std::nullopt : std::optional(address);
}

// Nothing before the client exists, or when its address is a name and not an IP.
std::optional<asio::ip::address> GameServerAddress() {
    return TcpGameClient::Instatnce ? ParseAddress(TcpGameClient::Instatnce->networkAddress) : std::nullopt;
}

/// Nothing unless `url` is one that the fallback may touch.
std::optional<Url> ParseSecure(const std::string& url) {
    auto parsed = Url::Parse(url);
    return parsed && parsed->scheme == "https" && !GameServiceEndpoints::Enabled() ? parsed : std::nullopt;
}

}  // namespace

bool Active() {
    return Service<State>().active;
}

void Activate() {
    // With service origins enabled the flag is left untouched; otherwise `exchange` lets only the
    // first call log.
    if (GameServiceEndpoints::Enabled() || std::exchange(Service<State>().active, true)) return;
    Log::Warning("[WebHostFallback] DNS не работает — запросы к сайту идут по IP игрового сервера.");
}

bool IsDnsFailure(const HttpResponse& response) {
    return response.outcome == HttpOutcome::NameNotResolved;
}

std::optional<std::string> TryBuildIpUrl(const std::string& url) {
    auto parsed = ParseSecure(url);
    // A host that is already an IP address is left alone, as is any host but the site's.
    if (!parsed || ParseAddress(parsed->host) || !GameServiceEndpoints::IsSiteHost(parsed->host)) return std::nullopt;
    const auto server = GameServerAddress();
    if (!server || server->is_loopback()) return std::nullopt;

    // Only the host changes, so path and query survive. An IPv6 address needs brackets, or its
    // colons would read as a port separator.
    parsed->host = server->is_v6() ? "[" + server->to_string() + "]" : server->to_string();
    return parsed->ToString();
}

std::string Rewrite(const std::string& url) {
    if (GameServiceEndpoints::Enabled()) return GameServiceEndpoints::RewriteUrl(url);
    return Active() ? TryBuildIpUrl(url).value_or(url) : url;
}

void Prepare(HttpRequest& request) {
    const auto parsed = ParseSecure(request.url);
    const auto server = GameServerAddress();
    // `server` is tested first because two empty optionals compare equal, which would attach the
    // check to a named host while the server's address is unknown.
    if (parsed && server && ParseAddress(parsed->host) == server)
        request.acceptCertificate = PinnedKeyCertificateHandler::ValidateCertificate;
}

bool PinnedKeyCertificateHandler::ValidateCertificate(const Result<Certificate>& certificate) {
    if (!certificate) {
        Log::Warning("[WebHostFallback] Не удалось проверить сертификат: {}", certificate.error());
        return false;
    }
    const DateTime now(Time::UtcNow());
    // Both ends of the validity period still count as valid.
    if (now < certificate->validFrom || now > certificate->validUntil) return false;

    const std::string digest = ToBase64(Sha256(certificate->publicKey));
    // The digest is compared as Base64 text, so the pinned hashes must be written that way; an
    // empty list rejects every key.
    if (std::ranges::count(Service<ConnectionSettings>().PinnedPublicKeyHashes, digest) > 0) return true;
    Log::Warning("[WebHostFallback] Сертификат по IP отклонён: ключ {} не совпадает с ожидаемым.", digest);
    return false;
}

}  // namespace cinder::WebHostFallback
