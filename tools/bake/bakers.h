#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Turns the sources of one file extension into entries. It runs on any thread, reads nothing but its `Source` if
/// it is cached, and throws `BakeError`.
struct Baker {
    std::string_view extension;
    std::vector<Entry> (*bake)(const Source& source);
    /// The sub-folder of tools/bake that holds its code. Empty for work too cheap to cache.
    std::string_view codeFolder;
    /// Its sources are in the recipe language, and come with their attachments.
    bool readsRecipes = false;
};

/// Null for an extension (".xml") that nothing bakes.
const Baker* FindBaker(std::string_view extension);

}  // namespace cinder::bake
