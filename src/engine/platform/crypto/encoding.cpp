/*
 * Converts bytes to hexadecimal and Base64 text, and strict Base64 back to bytes. ToBase64Url
 * rewrites the output of ToBase64, and FromBase64 does not accept its "-" and "_".
 */
#include "engine/platform/crypto/encoding.h"

#include <algorithm>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "base/text.h"

namespace cinder {

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string ToBase64(ByteView bytes) {
    // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a
    // terminating zero: 4 bytes need 8 + 1. The returned length leaves out that zero.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
    return {text.begin(), text.begin() + length};
}

std::string ToBase64Url(ByteView bytes) {
    std::string text = TrimEnd(ToBase64(bytes), "=");
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // The decoder itself overlooks misplaced padding, and counts padding as data.
    const std::string compact = Join(SplitAny(text, " \t\r\n"), "");
    const std::string_view padding =
        std::string_view(compact).substr(std::min(compact.find_first_not_of(kAlphabet), compact.size()));
    if (compact.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;

    Bytes bytes(compact.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(compact).data(), static_cast<int>(compact.size())) < 0)
        return std::nullopt;
    // "TQ==" decodes to three bytes, two of which stand for the padding, so one remains.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

}  // namespace cinder
