#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cinder {

/// One entry of the preferences that follows the character. Its value travels as text, the same on every device.
struct SyncedSetting {
    enum class Type : char { Integer = 'i', Float = 'f', Text = 's' };

    /// In the order in which the server stores them.
    static std::span<const SyncedSetting> All();

    std::string TypeName() const { return {static_cast<char>(type)}; }
    /// The value within its range and in its one spelling; the default for one that makes no sense.
    std::string Normalize(std::string_view value) const;
    /// The stored value, normalized.
    std::string Load() const;
    /// Takes a normalized value.
    void Store(std::string_view value) const;

    std::string key;
    Type type = Type::Text;
    std::string fallback;
    float min = 0;
    float max = 0;
};

}  // namespace cinder
