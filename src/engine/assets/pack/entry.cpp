/*
 * Gives an entry kind its words for messages, from a table in the order of EntryKind; a value
 * beyond it throws.
 */
#include "engine/assets/pack/entry.h"

#include <array>

namespace cinder {

std::string_view KindName(EntryKind kind) {
    static constexpr std::array<std::string_view, kEntryKindCount> kNames = {
        "atlas page", "sprite", "XML document", "text", "shader", "font", "sound", "binary file"};
    return kNames.at(static_cast<size_t>(kind));
}

}  // namespace cinder
