// Corpses, their loot, and players' graves. Times are on the server's clock, in seconds.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/records/corpse_loot_slot.h"

namespace cinder {

namespace form {
// A declaration is enough here because `PlayerGravesMsg::Layout` is a template. The full type is
// needed only where the codec is instantiated, in corpse.cpp.
struct OwnGrave;
}  // namespace form

// Has no fields and so no `Layout`; the id is the whole request.
struct CorpseSnapshotRequestMsg {
    static constexpr auto kId = MessageId::CorpseSnapshotRequest;
};

struct CorpseTakeLootRequestMsg {
    static constexpr auto kId = MessageId::CorpseTakeLootRequest;

    int32_t corpseId = 0;
    std::string item;
    int32_t amount = 0;

    // The template binds `self` as const or as mutable, so one list of fields can serve both
    // writing and reading. The order of the arguments is the order on the wire: both ends have to
    // change together.
    static void Layout(auto& wire, auto& self) { wire(self.corpseId, self.item, self.amount); }
};

/// One corpse.
struct CorpseState {
    int32_t id = 0;
    int32_t matchId = 0;
    Vec2 pos{};
    std::string npcName;
    std::string viewPath;  ///< The resource key of its look.
    // Points in time, not durations. They mean something only beside the `serverTime` of the
    // message that brings the corpse: with `serverTime` 440 and `destroyTime` 500, 60 seconds are
    // left.
    double spawnTime = 0;
    double destroyTime = 0;
    float takeDistance = 0;
    // The optional keeps "no list given" apart from "a list with nothing in it", so test for a
    // value before looking at the size.
    std::optional<std::vector<CorpseLootSlot>> loot;

    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.matchId, self.pos, self.npcName, self.viewPath, self.spawnTime, self.destroyTime,
             self.takeDistance, self.loot);
    }
};

/// A missing list does not mean the same as an empty one.
struct CorpseFullSnapshotMsg {
    static constexpr auto kId = MessageId::CorpseFullSnapshot;

    double serverTime = 0;
    std::optional<std::vector<CorpseState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Has the same fields as `CorpseFullSnapshotMsg`, in the same order. Only `kId` tells the two
// apart, so the bytes of one must not be handed to the codec of the other.
struct CorpseDeltaMsg {
    static constexpr auto kId = MessageId::CorpseDelta;

    double serverTime = 0;
    std::optional<std::vector<CorpseState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct CorpseTakeLootResponseMsg {
    static constexpr auto kId = MessageId::CorpseTakeLootResponse;

    bool ok = false;
    int32_t corpseId = 0;
    std::string error;
    // Travels apart from `remainingLoot`, so a receiver need not conclude from an empty or missing
    // list that the corpse is gone.
    bool corpseRemoved = false;
    std::optional<std::vector<CorpseLootSlot>> remainingLoot;

    static void Layout(auto& wire, auto& self) {
        wire(self.ok, self.corpseId, self.error, self.corpseRemoved, self.remainingLoot);
    }
};

struct CorpseLootStartedMsg {
    static constexpr auto kId = MessageId::CorpseLootStarted;

    int32_t corpseId = 0;
    int32_t looterId = 0;
    float duration = 0;
    double serverTime = 0;

    static void Layout(auto& wire, auto& self) { wire(self.corpseId, self.looterId, self.duration, self.serverTime); }
};

struct CorpseLootFinishedMsg {
    static constexpr auto kId = MessageId::CorpseLootFinished;

    int32_t corpseId = 0;
    int32_t looterId = 0;
    bool success = false;
    // Sent whatever `success` says, so test the flag and not whether this text is empty.
    std::string reason;
    double serverTime = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.corpseId, self.looterId, self.success, self.reason, self.serverTime);
    }
};

/// Where a player died.
struct PlayerGraveState {
    int32_t corpseId = 0;
    int32_t sceneId = 0;
    std::string locationKey;
    Vec2 pos{};
    // A remaining time, unlike the points in time of `CorpseState`. `PlayerGravesMsg` carries no
    // server time, so the receiver has to count down from the moment the message arrives.
    float secondsLeft = 0;
    std::string ownerName;  ///< Only for allies' graves.

    static void Layout(auto& wire, auto& self) {
        wire(self.corpseId, self.sceneId, self.locationKey, self.pos, self.secondsLeft, self.ownerName);
    }
};

struct PlayerGravesMsg {
    static constexpr auto kId = MessageId::PlayerGraves;

    std::vector<PlayerGraveState> graves;
    std::vector<PlayerGraveState> allyGraves;

    static void Layout(auto& wire, auto& self) {
        // Each grave goes out in the short form, five fields without `ownerName`. A field added to
        // `PlayerGraveState::Layout` does not reach these graves until `form::OwnGrave` lists it
        // too.
        wire(SentAs<form::ListOf<form::OwnGrave>>(self.graves));
        // Uses the full layout of `PlayerGraveState`, owner's name included. This is a trailing
        // part, so it has to remain the last thing in the message.
        wire.TrailingIfAny(self.allyGraves);
    }
};

namespace MessageCodec {

// These are references to the codecs' own static members, not wrappers. corpse.cpp instantiates
// the codecs behind them, so a new message needs a line there as well as one here.
// `CorpseSnapshotRequestMsg` has no fields and gets no name here.
inline constexpr auto& UnpackCorpseTakeLootRequest = Codec<CorpseTakeLootRequestMsg>::Unpack;
inline constexpr auto& UnpackCorpseFullSnapshot = Codec<CorpseFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackCorpseDelta = Codec<CorpseDeltaMsg>::Unpack;
inline constexpr auto& UnpackCorpseTakeLootResponse = Codec<CorpseTakeLootResponseMsg>::Unpack;
inline constexpr auto& UnpackCorpseLootStarted = Codec<CorpseLootStartedMsg>::Unpack;
inline constexpr auto& UnpackCorpseLootFinished = Codec<CorpseLootFinishedMsg>::Unpack;
inline constexpr auto& UnpackPlayerGraves = Codec<PlayerGravesMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
