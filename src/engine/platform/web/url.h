#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// An absolute web address, taken apart by the same code that later sends the request.
struct Url {
    /// In lower case, like the host.
    std::string scheme;
    /// "name" or "name:password".
    std::optional<std::string> userInfo;
    /// An IPv6 address keeps its brackets.
    std::string host;
    /// Nothing for the scheme's default.
    std::optional<int> port;
    /// Begins with "/", and has no "." or ".." segments.
    std::string path = "/";
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    static std::optional<Url> Parse(std::string_view text);

    /// Whether the host is this machine: "localhost" or a loopback address.
    bool IsLoopback() const;

    /// "https://host:8443", without a closing slash.
    std::string Origin() const;
    std::string PathAndQuery() const;
    std::string ToString() const;
};

/// Percent-encodes everything but ASCII letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
/// Undoes percent-encoding. A "+" stays.
std::string UnescapeUrl(std::string_view text);

}  // namespace cinder
