/*
 * Reads arbitrary text as an editor map and aborts when the map breaks its rules. Text that does
 * not read is skipped. A map that reads must give the same JSON after another reading, both as it
 * came and after Normalize, whose result is also held to the limits on sizes, spawners and items.
 */
#include <cmath>
#include <cstdlib>

#include "editor/core/document/map_editor_map.h"

namespace cinder {
namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

/// A map that any text reads into survives writing and reading, and its repair leaves it within bounds.
void CheckMap(std::string_view text) {
    auto map = MapEditorMap::FromJson(text);
    if (!map) return;
    const std::string written = map->ToJson();
    // If the map's own JSON does not read back, value() throws and nothing here catches it, which
    // ends the run too.
    Require(MapEditorMap::FromJson(written).value().ToJson() == written);

    map->Normalize();
    // A fraction such as 20.5 fails because its floor is 20, and a NaN would fail each comparison.
    Require(map->sizeX >= 20 && map->sizeX <= 1000 && map->sizeX == std::floor(map->sizeX));
    Require(map->sizeY >= 20 && map->sizeY <= 1000 && map->sizeY == std::floor(map->sizeY));
    Require(map->shore >= 0 && map->shore <= 3);
    Require(map->customItems.size() <= MapEditorMap::kMostCustomItems);
    Require(map->CountSpawnerObjects() <= static_cast<int>(MapEditorMap::kMostSpawnerObjects));
    for (const MapEditorMap::Spawner& spawner : map->spawners) {
        Require(!spawner.id.empty() && !spawner.kinds.empty() && spawner.kinds.size() <= 5);
        Require(spawner.interval >= 1 && spawner.interval <= 300 && spawner.radius >= 1 && spawner.radius <= 8);
        Require(spawner.maxAlive >= 1 && spawner.maxAlive <= 10);
    }
    for (const CustomItem& item : map->customItems) Require(!item.id.empty() && !item.png.empty());
    const std::string repaired = map->ToJson();
    Require(MapEditorMap::FromJson(repaired).value().ToJson() == repaired);
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::CheckMap(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
