/*
 * Takes web addresses apart with libcurl's parser, puts them together again, and encodes and
 * decodes percent escapes. `Parse` copies each part into a string of its own and lowers the scheme
 * and the host, so that they can be compared directly. The other methods work on those fields
 * alone and do not need libcurl.
 */
#include "engine/platform/web/url.h"

#include <memory>

#include <arpa/inet.h>
#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "engine/platform/web/curl_library.h"

namespace cinder {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// The value of a hexadecimal digit in either case, or nothing.
std::optional<int> HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return std::nullopt;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A part that is present but empty still gets its mark, so that an address ending in "?" keeps it.
std::string Prefixed(char mark, const std::optional<std::string>& part) {
    return part ? mark + *part : "";
}

std::string Authority(const Url& url) {
    return url.port ? fmt::format("{}:{}", url.host, *url.port) : url.host;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    // Without the library that would send a request, no address can be reached.
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    const std::unique_ptr<CURLU, decltype(&::curl_url_cleanup)> parsed(curl->curl_url(), curl->curl_url_cleanup);
    // `c_str()` would end at a NUL inside the text, and only the piece before it would be parsed.
    // Schemes that libcurl cannot fetch are let through, so a caller must check the scheme itself.
    if (!parsed || text.find('\0') != std::string_view::npos ||
        curl->curl_url_set(parsed.get(), CURLUPART_URL, std::string(text).c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    const auto part = [&](CURLUPart which) -> std::optional<std::string> {
        char* value = nullptr;
        // A part that the address lacks is an error code here and becomes nothing. So does a port
        // that equals the scheme's default, such as 443 for https.
        if (curl->curl_url_get(parsed.get(), which, &value, CURLU_NO_DEFAULT_PORT) != CURLUE_OK) return std::nullopt;
        const std::unique_ptr<char, decltype(&::curl_free)> owned(value, curl->curl_free);
        return std::string(owned.get());
    };

    Url url{.scheme = ToLower(part(CURLUPART_SCHEME).value_or("")),
            .userInfo = part(CURLUPART_USER),
            .host = ToLower(part(CURLUPART_HOST).value_or("")),
            .port = ParseInt(part(CURLUPART_PORT).value_or("")),
            .path = part(CURLUPART_PATH).value_or("/"),
            .query = part(CURLUPART_QUERY),
            .fragment = part(CURLUPART_FRAGMENT)};
    // Both parts are still percent-encoded, so the first colon is the one between name and
    // password.
    if (const auto password = part(CURLUPART_PASSWORD)) url.userInfo = url.userInfo.value_or("") + ':' + *password;
    return url;
}

bool Url::IsLoopback() const {
    in_addr v4{};
    in6_addr v6{};
    // The whole 127 network counts. `ntohl` brings the first byte to the top, and the shift by 24
    // bits leaves just that byte.
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    // `inet_pton` does not take the brackets that the host keeps.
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
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            escaped += c;
        } else {
            // A `char` may be signed, and a negative one would give an index outside the table.
            // The two bytes of "é" become "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            escaped += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        }
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        // Both digits must lie within the text. An incomplete or invalid escape, as in "100%" or
        // "%zz", is copied as it stands.
        const bool isEscape = text[index] == '%' && index + 2 < text.size();
        const std::optional<int> high = isEscape ? HexValue(text[index + 1]) : std::nullopt;
        const std::optional<int> low = high ? HexValue(text[index + 2]) : std::nullopt;
        if (low) {
            // "%41" gives 4 << 4 | 1 = 65, an "A". The two digits are skipped here, the percent
            // sign by the loop.
            bytes += static_cast<char>(*high << 4 | *low);
            index += 2;
        } else {
            bytes += text[index];
        }
    }
    // Repaired only at the end, as one character may be spread over several escapes.
    return RepairUtf8(bytes);
}

}  // namespace cinder
