#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"

namespace cinder {

class Material;
class Object;
class Sprite;
class Template;

/// The registry of one floor's assets that its room file names by index, with the floor's world props, its corridors'
/// controlling rooms and the looks of its detached decorations. It is packed as JSON at
/// "DungeonRoomsData/<floor>/_RoomAssets".
struct DungeonRoomAssets {
    enum class Kind : int32_t { Template = 0, Sprite = 1, Material = 2 };

    /// A packed resource by its key.
    struct Entry {
        Kind kind = Kind::Template;
        std::string key;
        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("key", self.key);
        }
    };
    struct CorridorLink {
        std::string corridorId;
        std::string blockedByRoomId;
        static void Fields(auto& field, auto& self) {
            field("corridorId", self.corridorId);
            field("blockedByRoomId", self.blockedByRoomId);
        }
    };
    /// The look of a decoration that stands in a room without its template: a sprite and the world scale it was
    /// drawn at.
    struct DetachedDecor {
        std::string nodeName;
        std::string sprite;
        float scaleX = 1;
        float scaleY = 1;
        static void Fields(auto& field, auto& self) {
            field("nodeName", self.nodeName);
            field("sprite", self.sprite);
            field("scaleX", self.scaleX);
            field("scaleY", self.scaleY);
        }
    };
    /// What an entry resolves to; all empty for a missing one.
    struct Resolved {
        Asset<Template> prefab;
        Asset<Sprite> sprite;
        Asset<Material> material;
        explicit operator bool() const { return prefab || sprite || material; }
    };

    std::vector<Entry> assets;
    /// Parallel to `assets`: the index under which the room file names each entry.
    std::vector<int32_t> indices;
    int32_t indexCount = 0;
    /// Sorted ascending.
    std::vector<int32_t> worldPropIndices;
    std::vector<CorridorLink> corridorLinks;
    std::vector<DetachedDecor> detachedDecor;

    static void Fields(auto& field, auto& self) {
        field("assets", self.assets);
        field("indices", self.indices);
        field("indexCount", self.indexCount);
        field("worldPropIndices", self.worldPropIndices);
        field("corridorLinks", self.corridorLinks);
        field("detachedDecor", self.detachedDecor);
    }

    /// The registry packed at `path`; none, silently, when there is none or it cannot be read.
    static std::shared_ptr<const DungeonRoomAssets> Probe(std::string_view path);

    /// The assets by room file index; slots that no entry names stay empty. Throws `std::logic_error` for an index
    /// table that does not fit its assets.
    std::vector<Resolved> ResolveIndices() const;
    bool IsWorldProp(int32_t index) const;
    const DetachedDecor* FindDetachedDecor(std::string_view nodeName) const;
};

}  // namespace cinder
