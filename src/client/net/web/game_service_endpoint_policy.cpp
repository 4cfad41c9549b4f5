/*
 * Checks the two halves of a service address, an origin and a path under it, and throws
 * `std::invalid_argument` for what it refuses. `Url` parses the joined result again and compares
 * origins, to confirm that the path has not changed where the request goes.
 */
#include "client/net/web/game_service_endpoint_policy.h"

#include <stdexcept>

#include "base/text.h"
#include "engine/platform/web/url.h"

namespace cinder {

std::string GameServiceEndpointPolicy::ValidateOrigin(std::string_view value, bool allowLoopbackHttp) {
    const auto url = cinder::Url::Parse(TrimView(value));
    if (!url || url->userInfo || url->query || url->fragment || url->path != "/") {
        throw std::invalid_argument(
            "Game service must be an absolute origin without credentials, path, query or fragment.");
    }
    if (url->scheme != "https" && !(url->scheme == "http" && allowLoopbackHttp && url->IsLoopback())) {
        throw std::invalid_argument("Game services require HTTPS. HTTP is allowed only for local development.");
    }
    return url->Origin();
}

std::string GameServiceEndpointPolicy::Url(std::string_view origin, std::string_view path) {
    // Two leading slashes must be caught here, before the next step strips one of them.
    if (path.empty() || path.starts_with("//") || path.find_first_of("\\#\r\n") != path.npos) {
        throw std::invalid_argument("Invalid service path.");
    }
    if (path.starts_with('/')) path.remove_prefix(1);

    // The query is exempt from the checks on colons, percent signs and dot segments: `a?t=1:2`
    // passes them, `a:2` does not.
    const std::string_view beforeQuery = path.substr(0, path.find('?'));
    if (beforeQuery.find_first_of(":%") != path.npos) {
        throw std::invalid_argument("Encoded or absolute service paths are forbidden.");
    }
    for (const std::string& segment : Split(beforeQuery, '/')) {
        if (segment == "." || segment == "..") throw std::invalid_argument("Path traversal is forbidden.");
    }

    const auto base = cinder::Url::Parse(origin);
    // Spaces are encoded only now, because the percent signs this adds would have been refused
    // above.
    const auto resolved = cinder::Url::Parse(Join({origin, Replace(path, " ", "%20")}, "/"));
    if (!base || !resolved || resolved->Origin() != base->Origin()) {
        throw std::invalid_argument("Service origin changed.");
    }
    return resolved->ToString();
}

}  // namespace cinder
