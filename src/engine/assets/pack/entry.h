#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cinder {

/// What an entry's bytes hold. Entries of different kinds may share a key. The values are stored in packs.
enum class EntryKind : uint8_t {
    Page,    ///< A `PageRecord`: pixels that sprites point into.
    Sprite,  ///< A `SpriteRecord`.
    Xml,     ///< A well-formed XML document: a template, a scene, a clip or data.
    Text,    ///< UTF-8 text; JSON is checked when it is baked.
    Shader,  ///< Shader source.
    Font,    ///< A TrueType or OpenType file.
    Sound,   ///< Encoded audio.
    Binary,  ///< Bytes in a format of their reader's own.
};
inline constexpr int kEntryKindCount = static_cast<int>(EntryKind::Binary) + 1;

/// "sprite", "font", ...: for messages.
std::string_view KindName(EntryKind kind);

/// One resource as a pack stores it.
struct Entry {
    EntryKind kind = EntryKind::Binary;
    std::string key;     ///< UTF-8, folders separated by '/'. Never a file path.
    std::string origin;  ///< The source it was baked from, for error messages.
    std::string bytes;
};

/// A pack, or an entry of it, is unreadable, damaged or cut.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The part of a key after its last '/'.
constexpr std::string_view KeyName(std::string_view key) {
    return key.substr(key.rfind('/') + 1);
}

}  // namespace cinder
