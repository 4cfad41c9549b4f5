#pragma once

#include <optional>
#include <string>

#include "engine/platform/web/http_message.h"

/// For networks that cannot resolve the site's name: its requests go to the game server's IP address instead, where a
/// pinned key stands in for the certificate's chain and name. Configured service origins switch all of this off.
namespace cinder::WebHostFallback {

bool Active();
/// For the rest of the run.
void Activate();

bool IsDnsFailure(const HttpResponse& response);
/// An https address of the site, moved to the game server's IP address.
std::optional<std::string> TryBuildIpUrl(const std::string& url);
/// The address to use for a request to the site.
std::string Rewrite(const std::string& url);

/// Pins the key of an https request to the game server's IP address. Every request passes through here by itself.
void Prepare(HttpRequest& request);

/// The check that `Prepare` attaches: the certificate must be valid now and carry one of the pinned keys.
struct PinnedKeyCertificateHandler {
    static bool ValidateCertificate(const Result<Certificate>& certificate);
};

}  // namespace cinder::WebHostFallback
