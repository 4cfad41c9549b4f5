/*
 * Reads room keys and parsed floors without keeping any state: one function takes a key apart, the
 * other gathers the registry indices a floor depends on.
 */
#include "client/modes/dungeons/room_keys.h"

#include <algorithm>

#include "client/modes/dungeons/floor_cache.h"

namespace cinder::DungeonRoomData {
namespace {

void AddAsset(std::set<int32_t>& indices, const Ref& ref) {
    // References of other kinds carry no registry index and are passed over. The set drops
    // repeats, so an asset shared by many nodes is looked up once.
    if (ref.kind == static_cast<uint8_t>(RefKind::Asset)) indices.insert(ref.asset);
}

void AddAssets(std::set<int32_t>& indices, const Comp& comp) {
    AddAsset(indices, comp.sprite);
    AddAsset(indices, comp.physicsMaterial);
    for (const Ref& material : comp.materials) AddAsset(indices, material);
    for (const Ref& ref : comp.refs) AddAsset(indices, ref);
}

}  // namespace

std::optional<RoomKey> SplitKey(std::string_view key) {
    std::string text(key);
    std::ranges::replace(text, '\\', '/');
    while (text.ends_with('/')) text.pop_back();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0) return std::nullopt;
    // "Halls\F1\R2/" has become "Halls/F1/R2" by now, which gives floor "F1" and room "R2". An
    // empty part is refused on the next line.
    RoomKey split{LastSegment(std::string_view(text).substr(0, slash)).value_or(""), text.substr(slash + 1)};
    if (split.floor.empty() || split.roomName.empty()) return std::nullopt;
    return split;
}

std::set<int32_t> ReferencedAssetIndices(const Floor& floor) {
    std::set<int32_t> indices;
    for (const auto& [name, room] : floor.rooms) {
        for (const Node& node : room.nodes) {
            if (node.instance) indices.insert(node.asset);
            for (const Comp& comp : node.comps) AddAssets(indices, comp);
            for (const Override& change : node.overrides) AddAssets(indices, change.data);
        }
    }
    return indices;
}

}  // namespace cinder::DungeonRoomData
