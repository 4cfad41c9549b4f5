#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/color.h"
#include "base/math.h"
#include "base/result.h"

/// The dungeon room file: every room of one floor as a tree of objects and their components. Plain objects are
/// described in full; a template instance is named by its index in the floor's room asset registry and adjusted by
/// overrides. All numbers are little-endian, and every name, tag, type name, JSON text and field path is an index into
/// the file's string table.
namespace cinder::DungeonRoomData {

/// The first four bytes of a file.
inline constexpr std::string_view kMagicText = "DRM1";
/// Those bytes, read as the file's first little-endian int32.
inline constexpr int32_t kMagic = kMagicText[0] | kMagicText[1] << 8 | kMagicText[2] << 16 | kMagicText[3] << 24;
static_assert(kMagic == 0x314D5244);
inline constexpr int32_t kVersion = 1;

enum class RefKind : uint8_t { None = 0, Asset = 1, Node = 2 };

/// An asset of the registry, or an object of the room being built.
struct Ref {
    /// A `RefKind`; any other value resolves to nothing.
    uint8_t kind = 0;
    int32_t asset = 0;
    int32_t node = 0;
    /// Child indices walked from `node`.
    std::vector<int32_t> path;
    /// Below 0: the object itself, else its component at that index.
    int32_t comp = 0;

    /// The JSON form in which floors are authored.
    static void Fields(auto& field, auto& self) {
        field("kind", self.kind);
        field("asset", self.asset);
        field("node", self.node);
        field("path", self.path);
        field("comp", self.comp);
    }

    bool operator==(const Ref&) const = default;
};

enum class CompType : uint8_t { SpriteRenderer = 1, BoxCollider = 2, EdgeCollider = 3, CircleCollider = 4, Script = 5 };

/// A component. Fields that its type does not carry keep their defaults.
struct Comp {
    CompType type = CompType::SpriteRenderer;
    bool enabled = true;

    // Sprite renderer.
    Ref sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int32_t drawMode = 0;
    Vec2 size{0, 0};
    int32_t tileMode = 0;
    float adaptiveModeThreshold = 0;
    int32_t maskInteraction = 0;
    int32_t spriteSortPoint = 0;
    int32_t sortingLayerID = 0;
    int32_t sortingOrder = 0;
    std::vector<Ref> materials;
    int32_t shadowCastingMode = 0;
    bool receiveShadows = false;
    int32_t lightProbeUsage = 0;
    int32_t reflectionProbeUsage = 0;
    int32_t rendererPriority = 0;
    uint32_t renderingLayerMask = 0;
    bool allowOcclusionWhenDynamic = false;

    // What the three colliders share.
    bool isTrigger = false;
    bool usedByEffector = false;
    int32_t compositeOperation = 0;
    Vec2 offset{0, 0};
    Ref physicsMaterial;
    float density = 0;
    int32_t includeLayers = 0;
    int32_t excludeLayers = 0;
    int32_t layerOverridePriority = 0;
    int32_t forceSendLayers = 0;
    int32_t forceReceiveLayers = 0;
    int32_t contactCaptureLayers = 0;
    int32_t callbackLayers = 0;

    // Box collider.
    Vec2 boxSize{0, 0};
    bool autoTiling = false;
    /// Box and edge colliders.
    float edgeRadius = 0;

    // Edge collider.
    std::vector<Vec2> points;
    bool useAdjacentStartPoint = false;
    bool useAdjacentEndPoint = false;
    Vec2 adjacentStartPoint{0, 0};
    Vec2 adjacentEndPoint{0, 0};

    // Circle collider.
    float radius = 0;

    // Script component: its full type name, its fields as JSON, and the objects that field paths receive.
    std::string typeName;
    std::string json;
    std::vector<std::string> refPaths;
    std::vector<Ref> refs;

    static void Fields(auto& field, auto& self) {
        field("type", self.type);
        field("enabled", self.enabled);
        field("sprite", self.sprite);
        field("color", self.color);
        field("flipX", self.flipX);
        field("flipY", self.flipY);
        field("drawMode", self.drawMode);
        field("size", self.size);
        field("tileMode", self.tileMode);
        field("adaptiveModeThreshold", self.adaptiveModeThreshold);
        field("maskInteraction", self.maskInteraction);
        field("spriteSortPoint", self.spriteSortPoint);
        field("sortingLayerID", self.sortingLayerID);
        field("sortingOrder", self.sortingOrder);
        field("materials", self.materials);
        field("shadowCastingMode", self.shadowCastingMode);
        field("receiveShadows", self.receiveShadows);
        field("lightProbeUsage", self.lightProbeUsage);
        field("reflectionProbeUsage", self.reflectionProbeUsage);
        field("rendererPriority", self.rendererPriority);
        field("renderingLayerMask", self.renderingLayerMask);
        field("allowOcclusionWhenDynamic", self.allowOcclusionWhenDynamic);
        field("isTrigger", self.isTrigger);
        field("usedByEffector", self.usedByEffector);
        field("compositeOperation", self.compositeOperation);
        field("offset", self.offset);
        field("physicsMaterial", self.physicsMaterial);
        field("density", self.density);
        field("includeLayers", self.includeLayers);
        field("excludeLayers", self.excludeLayers);
        field("layerOverridePriority", self.layerOverridePriority);
        field("forceSendLayers", self.forceSendLayers);
        field("forceReceiveLayers", self.forceReceiveLayers);
        field("contactCaptureLayers", self.contactCaptureLayers);
        field("callbackLayers", self.callbackLayers);
        field("boxSize", self.boxSize);
        field("autoTiling", self.autoTiling);
        field("edgeRadius", self.edgeRadius);
        field("points", self.points);
        field("useAdjacentStartPoint", self.useAdjacentStartPoint);
        field("useAdjacentEndPoint", self.useAdjacentEndPoint);
        field("adjacentStartPoint", self.adjacentStartPoint);
        field("adjacentEndPoint", self.adjacentEndPoint);
        field("radius", self.radius);
        field("typeName", self.typeName);
        field("json", self.json);
        field("refPaths", self.refPaths);
        field("refs", self.refs);
    }

    bool operator==(const Comp&) const = default;
};

enum class OverrideOp : uint8_t {
    SetActive = 1,
    SetName = 2,
    SetLayer = 3,
    SetTag = 4,
    SetPosition = 5,
    SetRotation = 6,
    SetScale = 7,
    EnableComp = 10,
    SetSortingLayer = 11,
    SetSortingOrder = 12,
    ApplyComp = 20,
    AddComp = 30,
};

/// A change inside a template instance, at the object reached by walking `path` as child indices from its root.
struct Override {
    std::vector<int32_t> path;
    OverrideOp op = OverrideOp::SetActive;
    bool b = false;
    int32_t i = 0;
    std::string s;
    Vec3 v{0, 0, 0};
    Quat q;
    int32_t comp = 0;
    Comp data;

    static void Fields(auto& field, auto& self) {
        field("path", self.path);
        field("op", self.op);
        field("b", self.b);
        field("i", self.i);
        field("s", self.s);
        field("v", self.v);
        field("q", self.q);
        field("comp", self.comp);
        field("data", self.data);
    }

    bool operator==(const Override&) const = default;
};

/// An object of a room. Node 0 is the room's root.
struct Node {
    /// Below 0 for none; else an earlier node of the same room.
    int32_t parent = -1;
    /// Whether the node is an instance of the registry's template at `asset`.
    bool instance = false;
    int32_t asset = -1;
    std::string name;
    bool active = true;
    int32_t layer = 0;
    std::string tag = "Untagged";
    Vec3 pos{0, 0, 0};
    Quat rot;
    Vec3 scale{1, 1, 1};
    std::vector<Comp> comps;
    std::vector<Override> overrides;

    static void Fields(auto& field, auto& self) {
        field("parent", self.parent);
        field("instance", self.instance);
        field("asset", self.asset);
        field("name", self.name);
        field("active", self.active);
        field("layer", self.layer);
        field("tag", self.tag);
        field("pos", self.pos);
        field("rot", self.rot);
        field("scale", self.scale);
        field("comps", self.comps);
        field("overrides", self.overrides);
    }

    bool operator==(const Node&) const = default;
};

struct Room {
    std::vector<Node> nodes;

    static void Fields(auto& field, auto& self) { field("nodes", self.nodes); }

    bool operator==(const Room&) const = default;
};

struct Floor {
    /// Kept as written; the client does not interpret it.
    std::string sourceHash;
    /// By name, compared byte by byte.
    std::map<std::string, Room> rooms;

    static void Fields(auto& field, auto& self) {
        field("sourceHash", self.sourceHash);
        field("rooms", self.rooms);
    }

    bool operator==(const Floor&) const = default;
};

/// Reads a whole file. A file that it cannot read is refused whole, with the reason.
Result<Floor> Read(ByteView bytes);

/// Writes a file that `Read` gives back as `floor`. Its string table holds each text once, in the order of first use.
Bytes Write(const Floor& floor);

}  // namespace cinder::DungeonRoomData
