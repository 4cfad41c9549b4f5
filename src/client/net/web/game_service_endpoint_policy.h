#pragma once

#include <string>
#include <string_view>

/// The checks that every configured origin and every service path must pass. Both throw `std::invalid_argument`.
namespace cinder::GameServiceEndpointPolicy {

/// Gives "scheme://host", with the port unless it is the scheme's default.
std::string ValidateOrigin(std::string_view value, bool allowLoopbackHttp);

/// The address of `path` on `origin`, which no path can leave.
std::string Url(std::string_view origin, std::string_view path);

}  // namespace cinder::GameServiceEndpointPolicy
