#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace cinder {

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

std::string ToBase64(ByteView bytes);
/// With "-" and "_" for "+" and "/", and without padding.
std::string ToBase64Url(ByteView bytes);
/// Skips white space; anything else that is not padded Base64 gives nothing.
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace cinder
