#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

template <EntryKind kKind>
std::vector<Entry> BakeAsIs(const Source& source) {
    return {{kKind, source.KeyFromPath(), source.path, source.bytes}};
}

/// Checks the syntax and keeps the text.
std::vector<Entry> BakeJson(const Source& source);

/// Checks the syntax and keeps the text, under the root's `key` attribute if it has one. A root `<resources>` gives
/// one entry for each child, whose text keeps the line numbers it has in the file.
std::vector<Entry> BakeXml(const Source& source);

}  // namespace cinder::bake
