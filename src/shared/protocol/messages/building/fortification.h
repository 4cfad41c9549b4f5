// Medical centres, allied NPCs and turrets, fences and barrels. A snapshot lists all objects, a delta only those that
// changed; entries are always whole.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

// Carries just the barrel's id; the amount of damage is not part of the request.
struct ApplyDamageToBarrelRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToBarrelRequest;

    int32_t barrelId = 0;

    // Layout is the record's wire format: the arguments of wire travel in the order given. self is
    // auto so that one function can serve both a const record being written and a mutable one
    // being filled. Reordering, adding or dropping an argument changes the format, so both ends
    // must change together.
    static void Layout(auto& wire, auto& self) { wire(self.barrelId); }
};

struct MedicalCenterSnapshotRequestMsg {
    // With no fields to send there is no Layout; the id is the whole request.
    static constexpr auto kId = MessageId::MedicalCenterSnapshotRequest;
};

/// One medical centre.
struct MedicalCenterState {
    int32_t id = 0;
    Vec2 pos{};
    bool alive = false;
    int32_t hp = 0;
    int32_t hpMax = 0;
    int32_t groupId = 0;
    int32_t ownerConnId = 0;
    float healRadius = 0;
    int32_t healAmount = 0;
    float healInterval = 0;  ///< Seconds.
    float timeLeft = 0;      ///< Seconds; 0 or less without a timer.
    bool active = false;
    bool flipX = false;
    std::string displayName;
    std::string displayNameTranslationsJson;  ///< An object from language code to name.
    // Travels with the rest, unlike the field of the same name in AllyNpcState, so the receiver
    // gets the sender's value.
    bool dirty = false;

    // Snapshot and delta entries both go through this function, so a change here alters both
    // messages. A reader that disagrees about one field misreads the fields after it and then the
    // following entries.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.pos, self.alive, self.hp, self.hpMax, self.groupId, self.ownerConnId, self.healRadius,
             self.healAmount, self.healInterval, self.timeLeft, self.active, self.flipX, self.displayName,
             self.displayNameTranslationsJson, self.dirty);
    }
};

struct MedicalCenterFullSnapshotMsg {
    static constexpr auto kId = MessageId::MedicalCenterFullSnapshot;

    double serverTime = 0;
    // The optional tells no list apart from an empty one, so test it before iterating.
    std::optional<std::vector<MedicalCenterState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Has the same fields in the same order as MedicalCenterFullSnapshotMsg, so only kId tells the
// receiver whether the list replaces what it knows or updates it. A centre left out of a delta is
// unchanged, not gone.
struct MedicalCenterDeltaMsg {
    static constexpr auto kId = MessageId::MedicalCenterDelta;

    double serverTime = 0;
    std::optional<std::vector<MedicalCenterState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

/// One wall built by a player.
struct FenceState {
    // The match comes before the id here, while BarrelState puts its id first. Both are int32_t,
    // so swapping them would still compile and decode, with the values exchanged.
    int32_t matchId = 0;
    int32_t id = 0;
    int32_t ownerConnId = 0;
    Vec2 pos{};
    bool flipX = false;
    int32_t groupId = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    bool dirty = false;
    std::string itemName;
    std::string ownerClanName;

    static void Layout(auto& wire, auto& self) {
        wire(self.matchId, self.id, self.ownerConnId, self.pos, self.flipX, self.groupId, self.health, self.maxHealth,
             self.dirty, self.itemName, self.ownerClanName);
    }
};

/// The client asks for it by sending the same id with an empty payload.
struct FenceFullSnapshotMsg {
    // One id covers both directions, so there is no request record for fences as there is for
    // medical centres and ally NPCs.
    static constexpr auto kId = MessageId::FenceFullSnapshotMsg;

    std::optional<std::vector<FenceState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

// Carries no serverTime, unlike the medical centre and ally NPC deltas, so the payload itself
// gives no time by which to order updates.
struct FenceDeltaMsg {
    static constexpr auto kId = MessageId::FenceDeltaMsg;

    std::optional<std::vector<FenceState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

// Removal needs a message of its own, because leaving a fence out of a delta means that nothing
// about it changed. One message can name several fences.
struct FenceDespawnMsg {
    static constexpr auto kId = MessageId::FenceDespawnMsg;

    std::optional<std::vector<int32_t>> ids;

    static void Layout(auto& wire, auto& self) { wire(self.ids); }
};

/// One barrel that can explode.
struct BarrelState {
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    int32_t health = 0;
    int32_t maxHealth = 0;
    // Separate from removal: the format lets a barrel be reported as exploded and stay listed
    // until BarrelDespawnMsg names its id.
    bool exploded = false;
    bool dirty = false;
    int32_t kind = 0;  ///< Only the low 8 bits travel.

    static void Layout(auto& wire, auto& self) {
        // SentAs narrows kind on the wire while the member stays an int32_t. A kind of 260 arrives
        // as 4 and -1 as 255, so a value must lie in 0 to 255 to survive the trip.
        wire(self.id, self.matchId, self.pos, self.health, self.maxHealth, self.exploded, self.dirty,
             SentAs<uint8_t>(self.kind));
    }
};

struct BarrelFullSnapshotMsg {
    static constexpr auto kId = MessageId::BarrelFullSnapshotMsg;

    std::optional<std::vector<BarrelState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct BarrelDeltaMsg {
    static constexpr auto kId = MessageId::BarrelDeltaMsg;

    std::optional<std::vector<BarrelState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct BarrelDespawnMsg {
    static constexpr auto kId = MessageId::BarrelDespawnMsg;

    std::optional<std::vector<int32_t>> ids;

    static void Layout(auto& wire, auto& self) { wire(self.ids); }
};

struct AllyNpcSnapshotRequestMsg {
    static constexpr auto kId = MessageId::AllyNpcSnapshotRequestMsg;
};

/// One allied NPC or turret.
struct AllyNpcState {
    int32_t id = 0;
    Vec2 pos{};
    float rot = 0;
    bool alive = false;
    int32_t hp = 0;
    int32_t hpMax = 0;
    float attackRange = 0;
    bool run = false;
    bool attack = false;
    int32_t ownerConnId = 0;
    int32_t groupId = 0;
    std::string displayName;
    bool flipX = false;
    int32_t level = 0;
    std::string ownerClanName;
    // Turrets and NPCs share this record and its messages; this flag is what tells the receiver
    // which one it has.
    bool isTurret = false;

    // Never sent:
    int32_t matchId = 0;
    // Since Layout skips this group, a newly created entry filled from the wire keeps the defaults
    // whatever the sender held: matchId 0, damage 0, dirty false. Receiving code must not read a
    // meaning into them.
    std::string locationKey;
    int32_t armor = 0;
    int32_t damage = 0;
    float attackInterval = 0;
    bool calm = false;
    bool aggressive = false;
    bool dirty = false;

    // Moving a field between the unsent group and this list changes the format of the snapshot,
    // delta and spawn messages at once.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.pos, self.rot, self.alive, self.hp, self.hpMax, self.attackRange, self.run, self.attack,
             self.ownerConnId, self.groupId, self.displayName, self.flipX, self.level, self.ownerClanName,
             self.isTurret);
    }
};

struct AllyNpcFullSnapshotMsg {
    static constexpr auto kId = MessageId::AllyNpcFullSnapshotMsg;

    double serverTime = 0;
    std::optional<std::vector<AllyNpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// The matching .cpp also instantiates UnpackInto for this message, so it can be decoded into an
// object the caller already has as well as through Unpack.
struct AllyNpcDeltaMsg {
    static constexpr auto kId = MessageId::AllyNpcDeltaMsg;

    double serverTime = 0;
    std::optional<std::vector<AllyNpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// The payload has the same form as that of the snapshot and the delta; kId is what marks the
// entries as new.
struct AllyNpcSpawnMsg {
    static constexpr auto kId = MessageId::AllyNpcSpawnMsg;

    double serverTime = 0;
    std::optional<std::vector<AllyNpcState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Sends ids without a serverTime, although the spawn message has one, so the two cannot be ordered
// by comparing times.
struct AllyNpcDespawnMsg {
    static constexpr auto kId = MessageId::AllyNpcDespawnMsg;

    std::optional<std::vector<int32_t>> ids;

    static void Layout(auto& wire, auto& self) { wire(self.ids); }
};

struct AllyNpcFloatTextMsg {
    static constexpr auto kId = MessageId::AllyNpcFloatTextMsg;

    int32_t npcId = 0;
    std::string text;
    // This and the next three are single bytes, so a larger integer assigned to one keeps its low
    // 8 bits: 256 becomes 0. They default to 0, so the sender must set those it wants otherwise.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static void Layout(auto& wire, auto& self) { wire(self.npcId, self.text, self.r, self.g, self.b, self.a); }
};

namespace MessageCodec {

// These names are references to the static Unpack functions, not wrappers, so a call goes straight
// to the codec. auto& can bind only while Unpack is a single function; an overload would make the
// type impossible to deduce. inline lets many source files include the definitions. A new message
// needs its alias here and its instantiation in the .cpp.
inline constexpr auto& UnpackApplyDamageToBarrelRequest = Codec<ApplyDamageToBarrelRequestMsg>::Unpack;
inline constexpr auto& UnpackMedicalCenterSnapshotRequest = Codec<MedicalCenterSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackMedicalCenterFullSnapshot = Codec<MedicalCenterFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackMedicalCenterDelta = Codec<MedicalCenterDeltaMsg>::Unpack;
inline constexpr auto& UnpackFenceFullSnapshot = Codec<FenceFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackFenceDelta = Codec<FenceDeltaMsg>::Unpack;
inline constexpr auto& UnpackFenceDespawn = Codec<FenceDespawnMsg>::Unpack;
inline constexpr auto& UnpackBarrelFullSnapshot = Codec<BarrelFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackBarrelDelta = Codec<BarrelDeltaMsg>::Unpack;
inline constexpr auto& UnpackBarrelDespawn = Codec<BarrelDespawnMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcSnapshotRequest = Codec<AllyNpcSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcFullSnapshot = Codec<AllyNpcFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcDelta = Codec<AllyNpcDeltaMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcSpawn = Codec<AllyNpcSpawnMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcDespawn = Codec<AllyNpcDespawnMsg>::Unpack;
inline constexpr auto& UnpackAllyNpcFloatText = Codec<AllyNpcFloatTextMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
