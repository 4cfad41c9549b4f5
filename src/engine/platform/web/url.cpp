#include "engine/platform/web/url.h"

#include <new>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "engine/platform/c_handle.h"

namespace cinder {
namespace {

using CurlText = CHandle<char, curl_free>;

std::string Prefixed(char mark, const std::optional<std::string>& part) {
    return part ? mark + *part : "";
}

std::string Authority(const Url& url) {
    return url.port ? fmt::format("{}:{}", url.host, *url.port) : url.host;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    const CHandle<CURLU, curl_url_cleanup> parsed(curl_url());
    if (!parsed || text.find('\0') != std::string_view::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(text).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    const auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* value = nullptr;
        if (curl_url_get(parsed.get(), which, &value, CURLU_NO_DEFAULT_PORT) != CURLUE_OK) return std::nullopt;
        return CurlText(value).get();
    };

    Url url{.scheme = ToLower(part(CURLUPART_SCHEME).value_or("")),
            .userInfo = part(CURLUPART_USER),
            .host = ToLower(part(CURLUPART_HOST).value_or("")),
            .port = ParseInt(part(CURLUPART_PORT).value_or("")),
            .path = part(CURLUPART_PATH).value_or("/"),
            .query = part(CURLUPART_QUERY),
            .fragment = part(CURLUPART_FRAGMENT)};
    if (const auto password = part(CURLUPART_PASSWORD)) url.userInfo = url.userInfo.value_or("") + ':' + *password;
    return url;
}

bool Url::IsLoopback() const {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    if (inet_pton(AF_INET6, Trim(host, "[]").c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

std::string Url::Origin() const {
    return scheme + "://" + Authority(*this);
}

std::string Url::PathAndQuery() const {
    return path + Prefixed('?', query);
}

std::string Url::ToString() const {
    return scheme + "://" + (userInfo ? *userInfo + '@' : "") + Authority(*this) + PathAndQuery() +
           Prefixed('#', fragment);
}

std::string EscapeUrl(std::string_view text) {
    if (text.empty()) return {};  // To the library a length of 0 means "measure it yourself".
    const CurlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

std::string UnescapeUrl(std::string_view text) {
    if (text.empty()) return {};
    int size = 0;
    const CurlText bytes(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &size));
    if (!bytes) throw std::bad_alloc();
    return RepairUtf8({bytes.get(), static_cast<size_t>(size)});
}

}  // namespace cinder
