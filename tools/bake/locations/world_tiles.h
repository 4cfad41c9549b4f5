#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/assets/pack/entry.h"

namespace cinder::bake {

/// The tiles of the tiled world map and their "metadata", drawn from the world atlas's layout and the locations' plans
/// that `find` gives by key; none while the layout is missing.
std::vector<Entry> BakeWorldTiles(const std::function<const Entry*(std::string_view key)>& find);
/// The world map's atlas as the layout's strips, "FieldAtlas/World0" on, row by row from the top left: the same
/// picture as the tiled map's, one pixel to an atlas pixel. None while the layout is missing or names no strip width.
std::vector<Entry> BakeWorldAtlas(const std::function<const Entry*(std::string_view key)>& find);

}  // namespace cinder::bake
