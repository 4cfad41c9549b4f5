#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// A dungeon floor's source: its rooms as records of the room file, and where a layout places them. It gives the
/// floor's room file, "DungeonRoomsData/<floor>/rooms", and its walk grid, ".../grid", whose walls are the cells under
/// the rooms' wall sprites.
std::vector<Entry> BakeDungeonFloor(const Source& source);

}  // namespace cinder::bake
