/*
 * Reads the account server's verification reply and prepares server text for showing to the
 * player. Parsing accepts only something shaped like a JSON object, and error building joins a
 * friendly text with the HTTP details. Token checking and token masking work on plain text, so
 * masking also covers bodies that are not valid JSON. The functions share no state and can be
 * called in any order.
 */
#include "client/startup/signin/sign_in_replies.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "engine/platform/web/http_message.h"

namespace cinder::SignInReplies {
namespace {

constexpr size_t kShortTokenLength = 32;
constexpr size_t kLongTokenLength = 64;
constexpr std::string_view kMask = "***";

bool IsHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

/// Where the value after a key ends: the closing quote of a string, else the next delimiter.
size_t ValueEnd(std::string_view text, size_t start) {
    if (start < text.size() && text[start] == '"') {
        for (size_t at = start + 1; at < text.size(); ++at) {
            // Skips the escaped character, so in "a\"b" the inner quote does not end the value.
            if (text[at] == '\\') {
                ++at;
            } else if (text[at] == '"') {
                return at + 1;
            }
        }
        // A string with no closing quote runs to the end of the text, so a token that was cut off
        // is still hidden.
        return text.size();
    }
    const size_t end = text.find_first_of(",}]&\r\n ", start);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

bool TryParseApiResponse(std::string_view text, std::optional<VerifyResponse>& response) {
    response.reset();
    if (IsBlank(text)) return false;
    const std::string trimmed = Trim(text);
    if (!trimmed.starts_with('{') || !trimmed.ends_with('}')) return false;
    auto read = FromJson<VerifyResponse>(trimmed);
    if (!read) return false;
    // Stored before the status is checked, so the caller may get false together with a filled
    // `response`.
    response = *std::move(read);
    return !response->status.empty();
}

std::string BuildNetworkError(const HttpResponse* request, std::string_view friendly) {
    if (!request) return std::string(friendly);
    const std::string suffix = fmt::format(" (HTTP {})", request->status);
    std::string detail = request->Text();
    // The transport's error text is used only when the body is blank. A 502 with the body "Bad"
    // gives "friendly (HTTP 502): Bad".
    if (IsBlank(detail)) detail = request->errorText;
    if (IsBlank(detail)) return fmt::format("{}{}", friendly, suffix);
    return fmt::format("{}{}: {}", friendly, suffix, detail);
}

bool LooksLikeToken(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (trimmed.size() != kShortTokenLength && trimmed.size() != kLongTokenLength) return false;
    for (const char character : trimmed) {
        if (!IsHexDigit(character)) return false;
    }
    return true;
}

std::string MaskTokens(std::string_view text) {
    std::string masked;
    size_t copied = 0;
    // Finds the word inside longer keys too, such as "access_token". For {"token":"abc"} the key
    // is at 2, the value starts at 9 and ends at 14, which gives {"token":"***"}.
    for (size_t key = text.find("token"); key != std::string_view::npos; key = text.find("token", key + 1)) {
        // The key may be quoted, and is followed by a colon or an equals sign.
        size_t at = key + 5;
        if (at < text.size() && text[at] == '"') ++at;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        // The word is not a key here, as in "token expired". `copied` stays put, so a later append
        // carries this text over unchanged.
        if (at >= text.size() || (text[at] != ':' && text[at] != '=')) continue;
        ++at;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const size_t end = ValueEnd(text, at);
        if (end == at) continue;
        masked.append(text.substr(copied, at - copied));
        masked.append(text[at] == '"' ? fmt::format("\"{}\"", kMask) : std::string(kMask));
        copied = end;
        // The loop searches from key + 1, which is `end`, so the hidden value is not searched for
        // further keys.
        key = end - 1;
    }
    masked.append(text.substr(copied));
    return masked;
}

}  // namespace cinder::SignInReplies
