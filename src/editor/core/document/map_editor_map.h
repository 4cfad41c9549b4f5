#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "editor/core/document/custom_item.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

/// A map: everything it is built from, as saved maps, shared maps and the game's own locations store it. Its JSON
/// text is also what undo keeps and what tells whether the map has unsaved changes.
struct MapEditorMap {
    static constexpr std::string_view kNpcPrefix = "npc:";
    static constexpr std::string_view kSpawnerPrefix = "spawn:";
    static constexpr int kSmallestSide = 20;
    static constexpr int kLargestSide = 1000;
    static constexpr size_t kMostSpawnerObjects = 10;
    static constexpr size_t kMostCustomItems = 40;
    static constexpr int kLongestBaseLocation = 64;
    /// Where the game's own locations lie among the resources, as maps.
    static constexpr std::string_view kLocationsFolder = "Редактор карт/Локации";
    /// The `baseLocation` of copies of the personal home and of the clan base, whose ground can be exported.
    static constexpr std::string_view kHomeLocation = "Home";
    static constexpr std::string_view kClanBaseLocation = "ClanBase";

    /// By `shore`.
    static constexpr std::array<std::string_view, 4> ShoreNames{"Нет", "Камни", "Песок", "Песок и камни"};

    /// A placed object.
    struct Obj {
        /// A catalog key, or a prefix and the id of a record of this map.
        std::string k;
        /// Where its pivot is, in world units.
        float x = 0;
        float y = 0;
        /// Mirrored.
        bool f = false;

        static void Fields(auto& field, auto& self) {
            field("k", self.k);
            field("x", self.x);
            field("y", self.y);
            field("f", self.f);
        }
        bool operator==(const Obj&) const = default;
    };

    /// A sprite that lies on the ground.
    struct Decal {
        /// Into the catalog's decal sprites.
        int32_t s = 0;
        float x = 0;
        float y = 0;
        float qx = 0;
        float qy = 0;
        float qz = 0;
        float qw = 1;
        float sx = 1;
        float sy = 1;
        int32_t mode = 0;
        float w = 0;
        float h = 0;
        bool fx = false;
        bool fy = false;
        int32_t layer = 0;
        int32_t order = 0;
        /// The kind of cell it claims; below 1 it lies flat.
        int32_t c = 0;

        static void Fields(auto& field, auto& self) {
            field("s", self.s);
            field("x", self.x);
            field("y", self.y);
            field("qx", self.qx);
            field("qy", self.qy);
            field("qz", self.qz);
            field("qw", self.qw);
            field("sx", self.sx);
            field("sy", self.sy);
            field("mode", self.mode);
            field("w", self.w);
            field("h", self.h);
            field("fx", self.fx);
            field("fy", self.fy);
            field("layer", self.layer);
            field("order", self.order);
            field("c", self.c);
        }
        bool operator==(const Decal&) const = default;
    };

    struct Answer {
        std::string text;
        /// The line it leads to; 0 ends the talk.
        int32_t next = 0;

        static void Fields(auto& field, auto& self) {
            field("text", self.text);
            field("next", self.next);
        }
        bool operator==(const Answer&) const = default;
    };

    struct Line {
        int32_t id = 0;
        std::string text;
        std::vector<Answer> answers;

        static void Fields(auto& field, auto& self) {
            field("id", self.id);
            field("text", self.text);
            field("answers", self.answers);
        }
        bool operator==(const Line&) const = default;
    };

    struct Npc {
        /// Ten lower-case hexadecimal digits.
        std::string id;
        CharacterLook look;
        std::string name;
        std::vector<Line> lines;

        static void Fields(auto& field, auto& self) {
            field("id", self.id);
            field("look", self.look);
            field("name", self.name);
            field("lines", self.lines);
        }
        bool operator==(const Npc&) const = default;
    };

    /// Where mobs keep appearing in play.
    struct Spawner {
        static constexpr size_t kMostKinds = 5;

        std::string id;
        std::vector<int32_t> kinds{1};
        /// Seconds between spawns.
        float interval = 10;
        int32_t maxAlive = 3;
        /// In cells.
        float radius = 3;

        static void Fields(auto& field, auto& self) {
            field("id", self.id);
            field("kinds", self.kinds);
            field("interval", self.interval);
            field("maxAlive", self.maxAlive);
            field("radius", self.radius);
        }
        bool operator==(const Spawner&) const = default;
    };

    int32_t version = 1;
    std::string name;
    /// The stamp of a signed shared map; 0 for none.
    int32_t protectionId = 0;
    std::string protectedAuthor;
    std::string protectionHash;
    std::string protectionSignature;
    int32_t protectionCreated = 0;
    bool protectionVerified = false;
    /// Into the catalog's grounds.
    int32_t ground = 0;
    int32_t worldSeed = 0;
    /// In cells; whole numbers from 20 to 1000 once normalised.
    float sizeX = 160;
    float sizeY = 160;
    std::vector<Obj> objects;
    std::vector<Decal> decals;
    /// The terrains that `paint` names, in the order of first use.
    std::vector<std::string> terrains;
    /// Packed cells, in ascending order.
    std::vector<int32_t> walls;
    /// Packed cells whose value is an index into `terrains`, by y and then x.
    std::vector<int32_t> paint;
    /// 0 none, 1 stones, 2 sand, 3 sand and stones.
    int32_t shore = 1;
    bool hasSpawn = false;
    float spawnX = 0;
    float spawnY = 0;
    std::vector<Npc> npcs;
    std::vector<Spawner> spawners;
    std::vector<CustomItem> customItems;
    /// The game location this map was copied from; "Home" and "ClanBase" are the shelters.
    std::string baseLocation;
    /// Where the map's grid origin lies in its game location, in cells.
    int32_t originX = 0;
    int32_t originY = 0;

    static void Fields(auto& field, auto& self) {
        field("version", self.version);
        field("name", self.name);
        field("protectionId", self.protectionId);
        field("protectedAuthor", self.protectedAuthor);
        field("protectionHash", self.protectionHash);
        field("protectionSignature", self.protectionSignature);
        field("protectionCreated", self.protectionCreated);
        field("protectionVerified", self.protectionVerified);
        field("ground", self.ground);
        field("worldSeed", self.worldSeed);
        field("sizeX", self.sizeX);
        field("sizeY", self.sizeY);
        field("objects", self.objects);
        field("decals", self.decals);
        field("terrains", self.terrains);
        field("walls", self.walls);
        field("paint", self.paint);
        field("shore", self.shore);
        field("hasSpawn", self.hasSpawn);
        field("spawnX", self.spawnX);
        field("spawnY", self.spawnY);
        field("npcs", self.npcs);
        field("spawners", self.spawners);
        field("customItems", self.customItems);
        field("baseLocation", self.baseLocation);
        field("originX", self.originX);
        field("originY", self.originY);
    }
    bool operator==(const MapEditorMap&) const = default;

    // Keys and cells.
    static constexpr int32_t kCellMask = 1023;
    static constexpr int kCellBits = 10;
    static constexpr int kValueShift = 20;
    /// Moves the cells -512..511 to 0..1023 on both axes.
    static constexpr int32_t kCellCentre = 0x80200;
    static bool IsNpcKey(std::string_view key) { return key.starts_with(kNpcPrefix); }
    static bool IsSpawnerKey(std::string_view key) { return key.starts_with(kSpawnerPrefix); }
    /// x and y wrap into -512..511, t into -2048..2047.
    static constexpr int32_t PackCell(int32_t x, int32_t y, int32_t t) {
        const auto bits = static_cast<uint32_t>(x & kCellMask) | static_cast<uint32_t>(y & kCellMask) << kCellBits |
                          static_cast<uint32_t>(t) << kValueShift;
        return static_cast<int32_t>(bits ^ kCellCentre);
    }
    struct UnpackedCell {
        int32_t x = 0;
        int32_t y = 0;
        int32_t t = 0;
        bool operator==(const UnpackedCell&) const = default;
    };
    // Here rather than out of line: whole maps of paint are packed and unpacked cell by cell.
    static constexpr UnpackedCell UnpackCell(int32_t packed) {
        return {(packed & kCellMask) - 512, ((packed >> kCellBits) & kCellMask) - 512, packed >> kValueShift};
    }
    /// Rounded half to even, and kept within the sides' bounds; no number gives the smallest.
    static int32_t ClampSize(float side);
    /// Keeps up to five distinct kinds that exist and that a spawner may make, and bounds its numbers.
    static void ClampSpawner(Spawner& spawner);

    bool IsShelterCopy() const { return baseLocation == kHomeLocation || baseLocation == kClanBaseLocation; }
    bool ShoreHasStones() const { return shore == 1 || shore == 3; }
    bool ShoreHasSand() const { return shore == 2 || shore == 3; }

    // The text.
    std::string ToJson() const;
    /// A text that is no JSON object, or whose members have the wrong types, is refused. Not normalised.
    static Result<MapEditorMap> FromJson(std::string_view text);
    /// A deep copy, by way of the text.
    MapEditorMap Clone() const;

    void ClearProtection();

    Npc* FindNpc(std::string_view objectKey);
    const Npc* FindNpc(std::string_view objectKey) const { return const_cast<MapEditorMap*>(this)->FindNpc(objectKey); }
    /// Returns the object key of the new NPC, which has a copy of `look` or else the default one.
    std::string AddNpc(const CharacterLook* look = nullptr);
    std::string CopyNpc(const Npc* source);
    Spawner* FindSpawner(std::string_view objectKey);
    /// A copy of `source`, or a new spawner, under a new id. Returns its object key.
    std::string AddSpawner(const Spawner* source = nullptr);
    int CountSpawnerObjects() const;
    CustomItem* FindCustom(std::string_view objectKey);
    const CustomItem* FindCustom(std::string_view objectKey) const {
        return const_cast<MapEditorMap*>(this)->FindCustom(objectKey);
    }
    /// Replaces the item with the same id, or adds it.
    void PutCustom(const CustomItem& item);

    // Records that no object names any more go when the map is saved.
    void PruneNpcs();
    void PruneSpawners();
    void PruneCustomItems();

    /// Repairs what a map read from outside may hold.
    void Normalize();
};

}  // namespace cinder
