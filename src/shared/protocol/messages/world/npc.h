// Hostile and peaceful NPCs, the effects around them, and a scene's transition zones. `serverTime` is the server's
// clock in seconds.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

namespace form {
// Defined in npc.cpp, which keeps the NPC catalog out of this header.
struct NpcName;
}  // namespace form

// This request and the next have no payload; their ids alone tell them apart.
struct NpcSnapshotRequestMsg {
    static constexpr auto kId = MessageId::NpcSnapshotRequestMsg;
};

struct NpcCompanionSnapshotRequestMsg {
    static constexpr auto kId = MessageId::NpcCompanionSnapshotRequestMsg;
};

/// One hostile NPC.
struct NpcState {
    int32_t id = 0;
    Vec2 pos{};
    float rot = 0;
    // Has to be known before the name is decoded, since the name may be left to the catalog.
    int32_t kind = 0;  ///< The key of the NPC catalog.
    std::string displayName;
    bool alive = false;
    int32_t hpMax = 0;
    int32_t hp = 0;
    bool calm = false;
    bool run = false;
    bool attack = false;
    bool search = false;
    int32_t level = 0;  ///< Shown when at least 1.

    // Never sent:
    int32_t matchId = 0;
    // This and the fields down to `dirty` are absent from Layout, so in a freshly unpacked NPC
    // they hold their initializers. To share one with the other side, add it to Layout on both
    // peers.
    std::string locationKey;
    std::string corpsePrefabName;
    int32_t speed = 0;
    int32_t armor = 0;
    int32_t damage = 0;
    float attackRange = 0;
    float attackInterval = 0;
    bool call = false;
    bool hasPrimaryGoal = false;
    Vec2 primaryGoalPos{};
    bool defenseMode = false;
    bool dirty = false;

    // The name form takes the whole record instead of one field because it needs both `kind` and
    // `displayName`. Keep it after `kind`: placed earlier, the reader would look up the catalog
    // name with a key it has not read yet.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.pos, self.rot, self.kind, SentAs<form::NpcName>(self), self.alive, self.hpMax, self.hp,
             self.calm, self.run, self.attack, self.search, self.level);
    }
};

struct NpcFullSnapshotMsg {
    static constexpr auto kId = MessageId::NpcFullSnapshotMsg;

    double serverTime = 0;
    // No value is distinct from an empty list; test before iterating.
    std::optional<std::vector<NpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

/// Also arrives under `MessageId::NpcDelta`.
struct NpcDeltaMsg {
    // A record has just one kId, so the second id has to be mapped to this type wherever messages
    // are dispatched.
    static constexpr auto kId = MessageId::NpcDeltaMsg;

    double serverTime = 0;
    std::optional<std::vector<NpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// The full snapshot, the delta and this message have identical layouts. What to do with the list,
// replace, update or add, follows from the id alone.
struct NpcSpawnMsg {
    static constexpr auto kId = MessageId::NpcSpawnMsg;

    double serverTime = 0;
    std::optional<std::vector<NpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Carries bare ids and no serverTime, so it cannot be placed in time against the snapshots by its
// content.
struct NpcDespawnMsg {
    static constexpr auto kId = MessageId::NpcDespawnMsg;

    std::optional<std::vector<int32_t>> ids;

    static void Layout(auto& wire, auto& self) { wire(self.ids); }
};

// Mirrors CompanionFloatTextMsg, with an NPC's id in place of a companion's.
struct NpcFloatTextMsg {
    static constexpr auto kId = MessageId::NpcFloatTextMsg;

    int32_t npcId = 0;
    std::string text;
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static void Layout(auto& wire, auto& self) { wire(self.npcId, self.text, self.r, self.g, self.b, self.a); }
};

/// A boss on the map.
struct BossMapMarkerState {
    int32_t id = 0;
    std::string displayName;
    std::string locationKey;
    Vec2 pos{};
    bool alive = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.displayName, self.locationKey, self.pos, self.alive);
    }
};

struct NpcBossMapSnapshotMsg {
    static constexpr auto kId = MessageId::NpcBossMapSnapshotMsg;

    double serverTime = 0;
    std::optional<std::vector<BossMapMarkerState>> items;

    // The list goes through a form of its own, unlike the plain lists of the other snapshots here.
    // Both directions pick the form up from this one line.
    static void Layout(auto& wire, auto& self) { wire(self.serverTime, SentAs<form::UncheckedList>(self.items)); }
};

struct PlayerBurningMsg {
    // The enumerator ends in State although the struct ends in Msg; NpcBurningMsg follows the same
    // pattern.
    static constexpr auto kId = MessageId::PlayerBurningState;

    int32_t clientId = 0;
    bool burning = false;

    static void Layout(auto& wire, auto& self) { wire(self.clientId, self.burning); }
};

struct NpcBurningMsg {
    static constexpr auto kId = MessageId::NpcBurningState;

    int32_t npcId = 0;
    // The state itself and not a toggle, so receiving the same message twice changes nothing.
    bool burning = false;

    static void Layout(auto& wire, auto& self) { wire(self.npcId, self.burning); }
};

struct PoisonPuddleSpawnMsg {
    static constexpr auto kId = MessageId::PoisonPuddleSpawn;

    int32_t id = 0;
    float x = 0;
    float y = 0;
    float radius = 0;
    float lifetime = 0;  ///< Seconds.
    uint8_t kind = 0;    ///< 0 poison, 1 acid.

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.x, self.y, self.radius, self.lifetime);
        // A payload without this byte still reads, and a fresh record then has kind 0, poison.
        wire.Trailing(self.kind);
    }
};

struct BossStrikeWarningMsg {
    static constexpr auto kId = MessageId::BossStrikeWarning;

    int32_t id = 0;
    float x = 0;
    float y = 0;
    float radius = 0;
    // A span counted from the warning, not a point on the server's clock; the message holds no
    // time to convert it with.
    float delay = 0;  ///< Seconds until the strike lands.

    static void Layout(auto& wire, auto& self) { wire(self.id, self.x, self.y, self.radius, self.delay); }
};

struct FireworkLaunchMsg {
    static constexpr auto kId = MessageId::FireworkLaunch;

    int32_t ownerId = 0;
    float x = 0;
    float y = 0;
    int32_t seed = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ownerId, self.x, self.y, self.seed); }
};

/// One peaceful NPC of a scene.
struct PeacefulNpcEntry {
    int32_t id = 0;
    std::string characterId;  ///< The dialogue character that it plays.
    // Used as the fallback for an NPC that the scene lacks, so it matters even though most of the
    // entry describes placement.
    std::string prefab;       ///< The template to load when the scene has no such NPC.
    float x = 0;
    float y = 0;
    bool flipX = false;
    std::string name;  ///< Empty keeps the scene's name.

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.characterId, self.prefab, self.x, self.y, self.flipX, self.name);
    }
};

struct PeacefulNpcSnapshotMsg {
    static constexpr auto kId = MessageId::PeacefulNpcSnapshot;

    int32_t sceneId = 0;
    // A plain vector, so a scene without peaceful NPCs is simply an empty list and there is no
    // "missing" state to test.
    std::vector<PeacefulNpcEntry> npcs;

    static void Layout(auto& wire, auto& self) { wire(self.sceneId, self.npcs); }
};

/// One transition zone, by centre and size. The "scene" fields are the zone as the scene lays it out.
struct SceneTransitionEntry {
    int32_t id = 0;
    int32_t toScene = 0;
    std::string name;  ///< Empty keeps the zone's name.
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float sceneX = 0;
    float sceneY = 0;
    // Test this before relying on the other scene fields. With a sceneW of 0 there is no laid-out
    // zone to match, and only the first four floats describe the zone.
    float sceneW = 0;  ///< 0 or less: the scene has no such zone.
    float sceneH = 0;

    // Eight floats follow one another here, so exchanging two of them would compile and go
    // unnoticed until zones appeared in the wrong place.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.toScene, self.name, self.x, self.y, self.w, self.h, self.sceneX, self.sceneY, self.sceneW,
             self.sceneH);
    }
};

struct SceneTransitionSnapshotMsg {
    static constexpr auto kId = MessageId::SceneTransitionSnapshot;

    int32_t sceneId = 0;
    std::vector<SceneTransitionEntry> zones;

    static void Layout(auto& wire, auto& self) { wire(self.sceneId, self.zones); }
};

namespace MessageCodec {

// Aliases for the codecs instantiated in npc.cpp. UnpackNpcDelta also suits payloads that arrive
// under the second delta id, as the record is the same.
inline constexpr auto& UnpackNpcSnapshotRequest = Codec<NpcSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackNpcCompanionSnapshotRequest = Codec<NpcCompanionSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackNpcFullSnapshot = Codec<NpcFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackNpcDelta = Codec<NpcDeltaMsg>::Unpack;
inline constexpr auto& UnpackNpcSpawn = Codec<NpcSpawnMsg>::Unpack;
inline constexpr auto& UnpackNpcDespawn = Codec<NpcDespawnMsg>::Unpack;
inline constexpr auto& UnpackNpcFloatText = Codec<NpcFloatTextMsg>::Unpack;
inline constexpr auto& UnpackNpcBossMapSnapshot = Codec<NpcBossMapSnapshotMsg>::Unpack;
inline constexpr auto& UnpackPlayerBurning = Codec<PlayerBurningMsg>::Unpack;
inline constexpr auto& UnpackNpcBurning = Codec<NpcBurningMsg>::Unpack;
inline constexpr auto& UnpackPoisonPuddleSpawn = Codec<PoisonPuddleSpawnMsg>::Unpack;
inline constexpr auto& UnpackBossStrikeWarning = Codec<BossStrikeWarningMsg>::Unpack;
inline constexpr auto& UnpackFireworkLaunch = Codec<FireworkLaunchMsg>::Unpack;
inline constexpr auto& UnpackPeacefulNpcSnapshot = Codec<PeacefulNpcSnapshotMsg>::Unpack;
inline constexpr auto& UnpackSceneTransitionSnapshot = Codec<SceneTransitionSnapshotMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
