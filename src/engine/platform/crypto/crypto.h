#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace cinder {

std::array<uint8_t, 32> Sha256(ByteView data);

/// Unpredictable bytes, for secrets.
Bytes SecureRandomBytes(size_t count);
/// A new random 128-bit identifier, as 32 lower-case hexadecimal digits.
std::string NewUniqueId();

inline constexpr size_t kSealKeySize = 32;

/// Encrypts and authenticates `data` (AES-256-GCM) under a key of `kSealKeySize` bytes.
Bytes Seal(ByteView data, ByteView key);
/// Nothing when `sealed` was altered or made with another key.
std::optional<Bytes> Unseal(ByteView sealed, ByteView key);

}  // namespace cinder
