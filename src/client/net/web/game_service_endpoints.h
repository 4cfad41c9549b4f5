#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cinder {

/// The hook through which whoever downloads game content passes each address: `Service<ContentAddresses>().Of(url)`.
struct ContentAddresses {
    std::string Of(const std::string& url) const { return transform ? transform(url) : url; }

    std::function<std::string(const std::string&)> transform;
};

/// The service origins that a build may carry as the resource "game-service-endpoints". They are read on first use;
/// while they are invalid, every use throws `std::invalid_argument`.
namespace GameServiceEndpoints {

bool Enabled();
/// The backup's after a switch to it.
const std::string& ApiOrigin();
const std::string& CanonicalApiOrigin();
std::string ApiUrl(std::string_view path);
/// Switches to the backup origin for the rest of the run. False if there is none, or it is in use already.
bool TryUseBackup();
/// Moves an address of the API or of the site's content onto the origin in use; any other comes back as it is.
std::string RewriteUrl(const std::string& url);

/// Whether `host` is the game's site, with or without "www.".
bool IsSiteHost(std::string_view host);

void Reset();
void InstallContentRouting();

}  // namespace GameServiceEndpoints
}  // namespace cinder
