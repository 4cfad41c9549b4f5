#pragma once

#include <string_view>

namespace cinder {

/// Whether a UTF-8 text holds a letter of the Cyrillic alphabet, which an English screen should never show.
inline bool HasCyrillic(std::string_view text) {
    // U+0400 to U+04FF are the two-byte sequences that begin with 0xD0 to 0xD3.
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0xD0 && value <= 0xD3) return true;
    }
    return false;
}

}  // namespace cinder
