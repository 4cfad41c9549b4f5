// Defending an objective against waves, and clans capturing points. Times are in seconds.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

// The only start request of this mode with a body; the group and home variants are told apart by
// id alone.
struct DefenseStartSoloRequestMsg {
    static constexpr auto kId = MessageId::DefenseStartSoloRequest;

    int32_t floor = 0;

    // The floor may be left out. A body with nothing in it is read as floor 1, the fallback given
    // here, although a freshly made struct holds 0.
    static void Layout(auto& wire, auto& self) { wire.TrailingIfAny(self.floor, 1); }
};

struct DefenseMatchStartedMsg {
    static constexpr auto kId = MessageId::DefenseMatchStarted;

    int32_t matchId = 0;
    int32_t sceneId = 0;
    float startCountdownSec = 0;
    float spawnX = 0;
    float spawnY = 0;
    float objectiveX = 0;
    float objectiveY = 0;
    int32_t objectiveHp = 0;
    int32_t objectiveHpMax = 0;
    int32_t floor = 0;
    int32_t maxWaves = 0;
    int32_t inPlace = 0;

    static void Layout(auto& wire, auto& self) {
        // One template serves both directions: a writer takes the values out of self and a reader
        // fills them in. The argument order is therefore the byte order, and a field moved here is
        // misread by a peer that still uses the old order.
        wire(self.matchId, self.sceneId, self.startCountdownSec, self.spawnX, self.spawnY, self.objectiveX,
             self.objectiveY, self.objectiveHp, self.objectiveHpMax);
        // The tail comes after the required fields, so a message may end at objectiveHpMax; floor
        // then becomes 1 instead of the member's initial 0. Tail fields are told apart by position
        // only, so a new one belongs after inPlace.
        wire.Trailing(self.floor, 1);
        wire.Trailing(self.maxWaves);
        wire.Trailing(self.inPlace);
    }
};

struct DefenseWaveStateMsg {
    static constexpr auto kId = MessageId::DefenseWaveState;

    int32_t matchId = 0;
    int32_t currentWave = 0;
    int32_t aliveEnemies = 0;
    // Both timers are floats and keep fractions of a second, unlike the whole seconds in the offer
    // and spectator messages.
    float timeToStart = 0;
    float timeToNextWave = 0;
    int32_t objectiveHp = 0;
    int32_t objectiveHpMax = 0;
    int32_t floor = 0;
    int32_t maxWaves = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.matchId, self.currentWave, self.aliveEnemies, self.timeToStart, self.timeToNextWave, self.objectiveHp,
             self.objectiveHpMax);
        // Floor must stay ahead of maxWaves. If just one number follows objectiveHpMax, it is
        // taken as the floor, and maxWaves counts as absent.
        wire.Trailing(self.floor, 1);
        wire.Trailing(self.maxWaves);
    }
};

struct DefenseMatchEndedMsg {
    static constexpr auto kId = MessageId::DefenseMatchEnded;

    int32_t matchId = 0;
    uint8_t reason = 0;
    int32_t reward = 0;
    int32_t damageDealt = 0;
    int32_t damageReceived = 0;
    int32_t currentWave = 0;
    int32_t floor = 0;
    bool floorCompleted = false;
    int32_t unlockedFloor = 0;

    static void Layout(auto& wire, auto& self) {
        // The reason is a byte in memory but an int32_t on the wire. Dropping SentAs would change
        // the encoded type and shift the fields behind it.
        wire(self.matchId, SentAs<int32_t>(self.reason), self.reward, self.damageDealt, self.damageReceived,
             self.currentWave);
        // For example, a message that ends after currentWave gives floor 1, floorCompleted false
        // and unlockedFloor 1. One that ends after floor 4 keeps the 4 and falls back for the
        // other two.
        wire.Trailing(self.floor, 1);
        wire.Trailing(self.floorCompleted);
        wire.Trailing(self.unlockedFloor, 1);
    }
};

struct DefenseQueueStatusMsg {
    static constexpr auto kId = MessageId::DefenseQueueStatus;

    bool inQueue = false;
    int32_t foundPlayers = 0;
    int32_t needPlayers = 0;

    // There is no branch on inQueue, so both counts travel even when it is false.
    static void Layout(auto& wire, auto& self) { wire(self.inQueue, self.foundPlayers, self.needPlayers); }
};

// No fields and no Layout: the id is the whole request.
struct DefenseQueueEnterRequestMsg {
    static constexpr auto kId = MessageId::DefenseQueueEnterRequest;
};

struct DefenseQueueCancelRequestMsg {
    static constexpr auto kId = MessageId::DefenseQueueCancelRequest;
};

struct DefenseMatchConfirmStatusMsg {
    static constexpr auto kId = MessageId::DefenseMatchConfirmStatus;

    // Tells which offer the counts belong to, so a late status for an earlier offer can be
    // recognised.
    int32_t offerId = 0;
    int32_t confirmedPlayers = 0;
    int32_t needPlayers = 0;
    int32_t secondsLeft = 0;

    static void Layout(auto& wire, auto& self) {
        // Four integers, as in DefenseMatchOfferMsg, but the time stands last here and second
        // there. Mixing up the two orders would still decode, with the values in the wrong fields.
        wire(self.offerId, self.confirmedPlayers, self.needPlayers, self.secondsLeft);
    }
};

struct DefenseMatchOfferMsg {
    static constexpr auto kId = MessageId::DefenseMatchOffer;

    int32_t offerId = 0;
    // The time allowed for an answer, in whole seconds; DefenseMatchConfirmStatusMsg reports what
    // remains of it as secondsLeft.
    int32_t acceptTimeoutSec = 0;
    int32_t foundPlayers = 0;
    int32_t needPlayers = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.offerId, self.acceptTimeoutSec, self.foundPlayers, self.needPlayers);
    }
};

struct DefenseMatchAcceptMsg {
    static constexpr auto kId = MessageId::DefenseMatchAccept;

    // The answer carries nothing but this number, so it has to be the one from the offer being
    // answered.
    int32_t offerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.offerId); }
};

// Has the same body as DefenseMatchAcceptMsg. Only kId separates a yes from a no, so the two ids
// must not be swapped.
struct DefenseMatchDeclineMsg {
    static constexpr auto kId = MessageId::DefenseMatchDecline;

    int32_t offerId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.offerId); }
};

/// A fallen player watches another until it returns to battle.
struct DefenseSpectatorStartedMsg {
    static constexpr auto kId = MessageId::DefenseSpectatorStarted;

    int32_t matchId = 0;
    int32_t followPlayerId = 0;
    int32_t secondsLeft = 0;

    static void Layout(auto& wire, auto& self) { wire(self.matchId, self.followPlayerId, self.secondsLeft); }
};

struct DefenseForfeitMsg {
    static constexpr auto kId = MessageId::DefenseForfeit;

    uint8_t value = 0;  ///< The client sends 1.

    // The byte goes out in its own type, without the int32_t form that DefenseMatchEndedMsg uses
    // for its reason.
    static void Layout(auto& wire, auto& self) { wire(self.value); }
};

struct DefenseSpectatorEndedMsg {
    static constexpr auto kId = MessageId::DefenseSpectatorEnded;

    // Names the match only. The followed player is not repeated, so the receiver has to know whom
    // it was watching.
    int32_t matchId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.matchId); }
};

struct DefenseStartGroupRequestMsg {
    static constexpr auto kId = MessageId::DefenseStartGroupRequest;
};

/// Doubles the reward after an advert.
struct DefenseDoubleRewardRequestMsg {
    static constexpr auto kId = MessageId::DefenseDoubleRewardRequest;

    int32_t amount = 0;
    std::string characterName;

    static void Layout(auto& wire, auto& self) { wire(self.amount, self.characterName); }
};

struct DefenseDoubleRewardResponseMsg {
    static constexpr auto kId = MessageId::DefenseDoubleRewardResponse;

    bool ok = false;
    std::string error;
    int32_t newMoney = 0;

    // The error text travels on success as well, since the layout does not branch on ok. Check ok
    // before using the other two.
    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.newMoney); }
};

struct DefenseStartHomeRequestMsg {
    static constexpr auto kId = MessageId::DefenseStartHomeRequest;
};

struct DefenseSkipWaitRequestMsg {
    static constexpr auto kId = MessageId::DefenseSkipWaitRequest;
};

struct CaptureModeStartRequestMsg {
    static constexpr auto kId = MessageId::CaptureModeStartRequest;
};

/// One capture point.
struct CapturePointStateMsg {
    int32_t pointId = 0;
    float x = 0;
    float y = 0;
    float halfSize = 0;
    int32_t ownerGroupId = 0;  ///< 0 while the point is free.
    int32_t ownerLeaderSessionId = 0;
    std::string ownerLeaderName;
    int32_t captureGroupId = 0;  ///< 0 while nobody captures it.
    int32_t captureLeaderSessionId = 0;
    std::string captureLeaderName;
    float captureProgress = 0;  ///< Runs up to `captureDuration`.
    // The end value for captureProgress: 5 of 20 means a quarter done. It starts as 0, so check it
    // before dividing.
    float captureDuration = 0;
    int32_t storedCurrency = 0;
    bool contested = false;
    bool canInteract = false;

    // Without a kId this is not a message of its own; CapturePointsSnapshotMsg applies this layout
    // to each of its items. The owner and capture fields are separate sets, so a point can have an
    // owner and a capturing group at once.
    static void Layout(auto& wire, auto& self) {
        wire(self.pointId, self.x, self.y, self.halfSize, self.ownerGroupId, self.ownerLeaderSessionId,
             self.ownerLeaderName, self.captureGroupId, self.captureLeaderSessionId, self.captureLeaderName,
             self.captureProgress, self.captureDuration, self.storedCurrency, self.contested, self.canInteract);
    }
};

struct CapturePointsSnapshotMsg {
    static constexpr auto kId = MessageId::CapturePointsSnapshot;

    int32_t sceneId = 0;
    std::vector<CapturePointStateMsg> items;

    // The scene is sent once, ahead of the list, because the entries do not hold it. The items use
    // the StrictList form, which both ends must agree on.
    static void Layout(auto& wire, auto& self) { wire(self.sceneId, SentAs<form::StrictList>(self.items)); }
};

struct CapturePointCollectRequestMsg {
    static constexpr auto kId = MessageId::CapturePointCollectRequest;

    int32_t pointId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.pointId); }
};

struct CapturePointCollectResponseMsg {
    static constexpr auto kId = MessageId::CapturePointCollectResponse;

    // Repeats the requested point, so that an answer can be matched when several points are
    // collected in a row.
    int32_t pointId = 0;
    bool ok = false;
    int32_t amount = 0;
    std::string info;

    static void Layout(auto& wire, auto& self) { wire(self.pointId, self.ok, self.amount, self.info); }
};

namespace MessageCodec {

// These names are references to the static Unpack functions, not wrappers, so calling one calls
// the codec directly. Being inline, each is a single entity however many sources include this
// header.
inline constexpr auto& UnpackDefenseStartSoloRequestMsg = Codec<DefenseStartSoloRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchStartedMsg = Codec<DefenseMatchStartedMsg>::Unpack;
inline constexpr auto& UnpackDefenseWaveStateMsg = Codec<DefenseWaveStateMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchEndedMsg = Codec<DefenseMatchEndedMsg>::Unpack;
inline constexpr auto& UnpackDefenseQueueStatusMsg = Codec<DefenseQueueStatusMsg>::Unpack;
inline constexpr auto& UnpackDefenseQueueEnterRequestMsg = Codec<DefenseQueueEnterRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseQueueCancelRequestMsg = Codec<DefenseQueueCancelRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchConfirmStatusMsg = Codec<DefenseMatchConfirmStatusMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchOfferMsg = Codec<DefenseMatchOfferMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchAcceptMsg = Codec<DefenseMatchAcceptMsg>::Unpack;
inline constexpr auto& UnpackDefenseMatchDeclineMsg = Codec<DefenseMatchDeclineMsg>::Unpack;
inline constexpr auto& UnpackDefenseSpectatorStartedMsg = Codec<DefenseSpectatorStartedMsg>::Unpack;
inline constexpr auto& UnpackDefenseForfeitMsg = Codec<DefenseForfeitMsg>::Unpack;
inline constexpr auto& UnpackDefenseSpectatorEndedMsg = Codec<DefenseSpectatorEndedMsg>::Unpack;
inline constexpr auto& UnpackDefenseStartGroupRequestMsg = Codec<DefenseStartGroupRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseDoubleRewardRequestMsg = Codec<DefenseDoubleRewardRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseDoubleRewardResponseMsg = Codec<DefenseDoubleRewardResponseMsg>::Unpack;
inline constexpr auto& UnpackDefenseStartHomeRequestMsg = Codec<DefenseStartHomeRequestMsg>::Unpack;
inline constexpr auto& UnpackDefenseSkipWaitRequestMsg = Codec<DefenseSkipWaitRequestMsg>::Unpack;
inline constexpr auto& UnpackCaptureModeStartRequestMsg = Codec<CaptureModeStartRequestMsg>::Unpack;
inline constexpr auto& UnpackCapturePointsSnapshotMsg = Codec<CapturePointsSnapshotMsg>::Unpack;
inline constexpr auto& UnpackCapturePointCollectRequestMsg = Codec<CapturePointCollectRequestMsg>::Unpack;
inline constexpr auto& UnpackCapturePointCollectResponseMsg = Codec<CapturePointCollectResponseMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
