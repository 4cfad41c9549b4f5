#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/pack/pack.h"

namespace cinder::bake {

/// Gathers the sprites of `pictures` that name no page into atlas pages. Until then the pixels of such a sprite are
/// the page with its own key. Sprites that name a page keep it.
std::vector<Entry> BuildAtlas(std::string_view folder, const Pack& pictures);

}  // namespace cinder::bake
