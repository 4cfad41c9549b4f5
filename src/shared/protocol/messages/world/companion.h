// Players' companions and their loot filter. Times are in seconds.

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
// Declared here and defined in companion.cpp. Layout is a template that merely names the type, so
// the definition is needed only where the codecs are instantiated.
struct CandidateSources;
}  // namespace form

/// What a loot filter message stands for when an older peer leaves the field out.
inline constexpr uint8_t kDefaultCompanionBehaviorMode = 2;
// Used as a fallback in Layout, not as an initializer: a fresh record holds 0, so a sender has to
// set the distance itself.
inline constexpr int32_t kDefaultCompanionFollowDistance = 10;

/// One companion.
struct CompanionState {
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    float rot = 0;
    bool alive = false;
    int32_t hp = 0;
    int32_t hpMax = 0;
    int32_t level = 0;
    bool calm = false;
    bool run = false;
    bool attack = false;
    bool search = false;  ///< Looking for loot.
    std::string displayName;
    int32_t ownerConnId = 0;
    bool dirty = false;

    // Sends `hp` before `hpMax`, the reverse of NpcState. Both are int32_t, so a swap would
    // compile and quietly exchange the values.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.matchId, self.pos, self.rot, self.alive, self.hp, self.hpMax, self.level, self.calm,
             self.run, self.attack, self.search, self.displayName, self.ownerConnId, self.dirty);
    }
};

// The list comes before the time, unlike in the bike and NPC snapshots, so their layouts are not
// interchangeable with this one.
struct CompanionFullSnapshotMsg {
    static constexpr auto kId = MessageId::CompanionFullSnapshotMsg;

    std::optional<std::vector<CompanionState>> items;
    double serverTime = 0;

    static void Layout(auto& wire, auto& self) { wire(self.items, self.serverTime); }
};

// Shares its layout with the full snapshot; entries are whole CompanionState records, and the
// message id alone marks them as an update.
struct CompanionDeltaMsg {
    static constexpr auto kId = MessageId::CompanionDeltaMsg;

    std::optional<std::vector<CompanionState>> items;
    double serverTime = 0;

    static void Layout(auto& wire, auto& self) { wire(self.items, self.serverTime); }
};

struct CompanionFloatTextMsg {
    static constexpr auto kId = MessageId::CompanionFloatTextMsg;

    int32_t companionId = 0;
    std::string text;
    // Four separate bytes, sent in this order, not one packed 32-bit value.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    static void Layout(auto& wire, auto& self) { wire(self.companionId, self.text, self.r, self.g, self.b, self.a); }
};

struct CompanionSpawnRequestMsg {
    static constexpr auto kId = MessageId::CompanionSpawnRequestMsg;

    uint8_t mode = 0;

    static void Layout(auto& wire, auto& self) { wire(self.mode); }
};

// Field for field the same as BikeCooldownStateMsg, but with its own id, so the two cooldowns can
// run side by side. A change to one layout does not reach the other.
struct CompanionCooldownStateMsg {
    static constexpr auto kId = MessageId::CompanionCooldownStateMsg;

    bool active = false;
    uint8_t cooldownType = 0;
    double serverTime = 0;
    double cooldownEndTime = 0;
    double totalDuration = 0;
    double remainingSeconds = 0;
    float progress01 = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.active, self.cooldownType, self.serverTime, self.cooldownEndTime, self.totalDuration,
             self.remainingSeconds, self.progress01);
    }
};

// An empty request: the id says it all, and there is no Layout.
struct CompanionLootFilterRequestMsg {
    static constexpr auto kId = MessageId::CompanionLootFilterRequest;
};

struct CompanionLootFilterStateMsg {
    static constexpr auto kId = MessageId::CompanionLootFilterState;

    std::vector<int32_t> candidateItemIds;
    std::vector<int32_t> blockedItemIds;
    uint8_t behaviorMode = 0;
    int32_t followDistance = 0;
    /// Where each candidate was seen: 1 NPCs, 2 crates, 4 chests, 8 elsewhere.
    std::vector<uint8_t> candidateSources;

    static void Layout(auto& wire, auto& self) {
        wire(self.candidateItemIds, self.blockedItemIds);
        // From here on a payload may stop early. One that ends after blockedItemIds gives mode 2,
        // distance 10 and no sources. The order of these parts is fixed, because a reader can
        // detect a missing part only by running out of bytes.
        wire.Trailing(self.behaviorMode, kDefaultCompanionBehaviorMode);
        wire.Trailing(self.followDistance, kDefaultCompanionFollowDistance);
        wire(SentAs<form::CandidateSources>(self.candidateSources));
    }
};

// Sends back the blocked list without the candidates. Its trailing fields use the same fallbacks
// as the state message, so an omitted setting reads alike in both.
struct CompanionLootFilterSetMsg {
    static constexpr auto kId = MessageId::CompanionLootFilterSet;

    std::vector<int32_t> blockedItemIds;
    uint8_t behaviorMode = 0;
    int32_t followDistance = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.blockedItemIds);
        wire.Trailing(self.behaviorMode, kDefaultCompanionBehaviorMode);
        wire.Trailing(self.followDistance, kDefaultCompanionFollowDistance);
    }
};

struct CompanionCorpseSearchedMsg {
    static constexpr auto kId = MessageId::CompanionCorpseSearched;

    int32_t corpseId = 0;

    // The id is itself trailing, so an empty payload is accepted and a fresh record keeps corpse
    // id 0.
    static void Layout(auto& wire, auto& self) { wire.Trailing(self.corpseId); }
};

namespace MessageCodec {

// These names drop the Msg suffix of their records. Each refers to the codec function instantiated
// in companion.cpp.
inline constexpr auto& UnpackCompanionFullSnapshot = Codec<CompanionFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackCompanionDelta = Codec<CompanionDeltaMsg>::Unpack;
inline constexpr auto& UnpackCompanionFloatText = Codec<CompanionFloatTextMsg>::Unpack;
inline constexpr auto& UnpackCompanionSpawnRequest = Codec<CompanionSpawnRequestMsg>::Unpack;
inline constexpr auto& UnpackCompanionCooldownState = Codec<CompanionCooldownStateMsg>::Unpack;
inline constexpr auto& UnpackCompanionLootFilterRequest = Codec<CompanionLootFilterRequestMsg>::Unpack;
inline constexpr auto& UnpackCompanionLootFilterState = Codec<CompanionLootFilterStateMsg>::Unpack;
inline constexpr auto& UnpackCompanionLootFilterSet = Codec<CompanionLootFilterSetMsg>::Unpack;
inline constexpr auto& UnpackCompanionCorpseSearched = Codec<CompanionCorpseSearchedMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
