#pragma once

#include <string_view>

namespace cinder {

/// The only way the client opens an outside address. The player's browser gets it, unless the platform forbids.
namespace ExternalLink {

/// Not on the VK and Yandex portals.
void Open(std::string_view url);
/// Not on the Yandex portal.
void OpenVk(std::string_view url);
/// The licence and the privacy policy, which every platform must show.
void OpenLegal(std::string_view url);
/// The web shop, where chips are bought, on every platform.
void OpenShop(std::string_view url);

}  // namespace ExternalLink
}  // namespace cinder
