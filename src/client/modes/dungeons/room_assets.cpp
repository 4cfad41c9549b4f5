/*
 * Reads a floor's asset registry from its packed JSON and turns the keys in it into live
 * resources. `Probe` does the parsing; `ResolveIndices` then lays the resolved entries out by the
 * index that room files use, so that its result can be subscripted directly. The other two lookups
 * search the parsed lists as they stand.
 */
#include "client/modes/dungeons/room_assets.h"

#include <algorithm>
#include <stdexcept>

#include "base/json.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

DungeonRoomAssets::Resolved Resolve(const DungeonRoomAssets::Entry& entry) {
    DungeonRoomAssets::Resolved resolved;
    switch (entry.kind) {
        case DungeonRoomAssets::Kind::Template: resolved.prefab = Resources::Probe<Template>(entry.key); break;
        case DungeonRoomAssets::Kind::Sprite: resolved.sprite = Resources::Probe<Sprite>(entry.key); break;
        case DungeonRoomAssets::Kind::Material: resolved.material = Material::Shared(entry.key); break;
    }
    return resolved;
}

}  // namespace

std::shared_ptr<const DungeonRoomAssets> DungeonRoomAssets::Probe(std::string_view path) {
    const auto text = Resources::ReadText(path);
    if (!text) return nullptr;
    auto parsed = FromJson<DungeonRoomAssets>(*text);
    if (!parsed) return nullptr;
    return std::make_shared<const DungeonRoomAssets>(std::move(*parsed));
}

// Without an index table an entry's position is its index. With one, `indexCount` 5 and indices
// {3, 0} put `assets[0]` in slot 3 and `assets[1]` in slot 0, and slots 1, 2 and 4 stay empty.
std::vector<DungeonRoomAssets::Resolved> DungeonRoomAssets::ResolveIndices() const {
    std::vector<Resolved> result;
    if (indices.empty()) {
        std::ranges::transform(assets, std::back_inserter(result), Resolve);
        return result;
    }
    if (assets.size() != indices.size()) {
        throw std::logic_error("Dungeon asset registry: mismatched indices and assets");
    }
    // A negative count gives an empty table, and the range check below then throws on the first
    // index.
    result.resize(std::max(indexCount, 0));
    std::vector<bool> filled(result.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        const int32_t k = indices[i];
        if (k < 0 || k >= indexCount || filled[k]) {
            throw std::logic_error("Dungeon asset registry: invalid or duplicate index " + std::to_string(k));
        }
        filled[k] = true;
        result[k] = Resolve(assets[i]);
    }
    return result;
}

// The binary search relies on the ascending order of the list; out of order, it can miss an index
// that is there.
bool DungeonRoomAssets::IsWorldProp(int32_t index) const {
    return std::ranges::binary_search(worldPropIndices, index);
}

const DungeonRoomAssets::DetachedDecor* DungeonRoomAssets::FindDetachedDecor(std::string_view nodeName) const {
    const auto found = std::ranges::find(detachedDecor, nodeName, &DetachedDecor::nodeName);
    return found == detachedDecor.end() ? nullptr : &*found;
}

}  // namespace cinder
