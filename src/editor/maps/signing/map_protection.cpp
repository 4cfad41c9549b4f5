/*
 * Checks the service's signature over a map's text and copies a reply's protection data into a
 * map. Verify hashes the text, compares the digest with the reply's, rebuilds the signed lines
 * through SignedText and tests them with the RSA key; Apply then records the outcome on the map.
 */
#include "editor/maps/signing/map_protection.h"

#include <exception>

#include <fmt/format.h>

#include "base/text.h"
#include "client/net/connection_settings.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "engine/scene/service.h"

namespace cinder::MapProtection {

std::string ToHex(ByteView bytes) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        // The high four bits come first: 0xaf gives the digits at 10 and 15, "af".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

// The signature covers exactly these bytes: six lines joined by line feeds, with none after the
// last. Another order, separator or number format would make valid signatures fail.
std::string SignedText(const SharedMapsApi::Response& r, std::string_view digest) {
    return fmt::format("{}\n{}\n{}\n{}\n{}\n{}", kHeading, r.protectionId, r.protectionAccountId, r.protectionPlayerId,
                       r.protectionCreated, digest);
}

bool Verify(std::string_view mapJson, const SharedMapsApi::Response& r) {
    const ConnectionSettings& settings = Service<ConnectionSettings>();
    return Verify(mapJson, r, settings.mapSigningModulus, settings.mapSigningExponent);
}

bool Verify(std::string_view mapJson, const SharedMapsApi::Response& r, std::string_view modulusBase64,
            std::string_view exponentBase64) {
    if (r.protectionVersion != kVersion || r.protectionId <= 0 || mapJson.empty()) return false;
    try {
        const std::string digest = ToHex(Sha256(AsBytes(mapJson)));
        // The service may write its digest in capitals; the signature covers the lower-case one all the same.
        if (!EqualsIgnoreCase(digest, r.protectionHash.value_or(""))) return false;
        const auto signature = FromBase64(r.protectionSignature.value_or(""));
        if (!signature || signature->empty()) return false;
        const auto modulus = FromBase64(modulusBase64);
        const auto exponent = FromBase64(exponentBase64);
        if (!modulus || !exponent || modulus->empty() || exponent->empty()) return false;
        const auto key = RsaPublicKey::FromNumbers(*modulus, *exponent);
        if (!key) return false;
        return key->Verify(AsBytes(SignedText(r, digest)), *signature);
    } catch (const std::exception&) {
        // An exception while hashing, decoding or checking counts as not verified and does not
        // reach the caller.
        return false;
    }
}

// Tests nothing itself yet marks the map verified, so Verify must have accepted the same reply
// first.
void Apply(MapEditorMap& map, const SharedMapsApi::Response& r) {
    map.protectionId = r.protectionId;
    map.protectedAuthor = r.protectedAuthor.value_or("");
    map.protectionHash = r.protectionHash.value_or("");
    map.protectionSignature = r.protectionSignature.value_or("");
    map.protectionCreated = r.protectionCreated;
    map.protectionVerified = true;
}

}  // namespace cinder::MapProtection
