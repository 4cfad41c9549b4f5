#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/pack/entry.h"

namespace cinder::bake {

/// The tiles of the tiled world map and their "metadata", drawn from the world atlas's layout and the locations' plans
/// that `find` gives by key; none while the layout is missing.
std::vector<Entry> BakeWorldTiles(const std::function<const Entry*(std::string_view key)>& find);

}  // namespace cinder::bake
