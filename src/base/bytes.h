#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace cinder {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The bytes as they are: pass them through `RepairUtf8` when they come from outside.
inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace cinder
