#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "editor/maps/web/shared_maps_api.h"

namespace cinder {

struct MapEditorMap;

/// The service's signature on a downloaded shared map. A download is kept only when the SHA-256 digest of the map's
/// text as received matches, and an RSA signature (PKCS #1 v1.5, SHA-256) over a short text that binds that digest to
/// the map's signature id, the publishing account and character and the creation stamp verifies under the service's
/// public key. The key is the deployment's `mapSigningModulus` and `mapSigningExponent`; without one nothing verifies.
/// The client never signs.
namespace MapProtection {

inline constexpr std::string_view kHeading = "CINDERBARROW_MAP_V1";
inline constexpr int32_t kVersion = 1;

/// True only for a well-formed record whose digest matches `mapJson` and whose signature verifies. Never throws.
bool Verify(std::string_view mapJson, const SharedMapsApi::Response& r);
/// The same under a key given as its Base64 modulus and exponent.
bool Verify(std::string_view mapJson, const SharedMapsApi::Response& r, std::string_view modulusBase64,
            std::string_view exponentBase64);
/// Copies the record into the document's protection fields, unchecked, and marks it verified.
void Apply(MapEditorMap& map, const SharedMapsApi::Response& r);
/// Two lower-case hexadecimal digits a byte.
std::string ToHex(ByteView bytes);
/// The six lines that the service signs, joined by line feeds, without one after the last.
std::string SignedText(const SharedMapsApi::Response& r, std::string_view digest);

}  // namespace MapProtection

}  // namespace cinder
