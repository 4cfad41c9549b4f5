// Vehicles: bicycles, motorbikes and boats are all "bikes". Times are on the server's clock, in seconds.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

// A struct with a kId is a message of its own; one without, such as BikeState, travels inside
// other messages. The initializers give a fresh record definite values before a payload is read
// into it.
struct BikeSpawnedForPlayerMessage {
    static constexpr auto kId = MessageId::BikeSpawnedForPlayerMessage;

    int32_t bikeId = 0;
    int32_t playerConnId = 0;
    bool autoMount = false;

    // Fields are listed in wire order. Both parameters are templates, so one list serves a writer
    // with a const record and a reader with a mutable one, and the two directions cannot drift
    // apart. Reordering or retyping a field changes the payload, so both peers have to change
    // together.
    static void Layout(auto& wire, auto& self) { wire(self.bikeId, self.playerConnId, self.autoMount); }
};

/// One vehicle.
struct BikeState {
    int32_t id = 0;
    std::string bikeType;
    int32_t matchId = 0;
    Vec2 pos{};
    float moveSpeed = 0;
    float sampleRadius = 0;
    int32_t health = 0;
    int32_t maxHealth = 0;
    int32_t connPlayer = 0;  ///< The driver's connection id; 0 without one.
    Vec2 inputDir{};
    bool run = false;
    bool calm = false;
    bool moving = false;
    int8_t facingSign = 0;  ///< 0 leaves the facing as it is.
    // Goes over the wire like its neighbours, whereas NpcState keeps its flag of this name local.
    bool dirty = false;
    std::string locationKey;
    int32_t passengerConnId = 0;  ///< 0 without a passenger.

    // Every field is sent, in declaration order. An entry of a snapshot or a delta is therefore a
    // whole state, not a set of changed fields.
    static void Layout(auto& wire, auto& self) {
        wire(self.id, self.bikeType, self.matchId, self.pos, self.moveSpeed, self.sampleRadius, self.health,
             self.maxHealth, self.connPlayer, self.inputDir, self.run, self.calm, self.moving, self.facingSign,
             self.dirty, self.locationKey, self.passengerConnId);
    }
};

/// The client asks for it by sending the same id with an empty payload.
struct BikeFullSnapshotMsg {
    static constexpr auto kId = MessageId::BikeFullSnapshotMsg;

    double serverTime = 0;
    // A missing list and an empty one are different values here, so test the optional before
    // iterating.
    std::optional<std::vector<BikeState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct MountBikeMessage {
    static constexpr auto kId = MessageId::MountBikeMessage;

    int32_t bikeId = 0;
    // An unsigned net id, while BikeState::connPlayer holds a signed connection id. The two are
    // not to be compared directly.
    uint32_t playerNetId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId, self.playerNetId); }
};

// Has the same fields as MountBikeMessage, so only the id that came with a payload tells getting
// on from getting off.
struct DismountBikeMessage {
    static constexpr auto kId = MessageId::DismountBikeMessage;

    int32_t bikeId = 0;
    uint32_t playerNetId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId, self.playerNetId); }
};

// Without fields it needs no Layout: the id alone is the request.
struct BikeSpawnRequestMsg {
    static constexpr auto kId = MessageId::BikeSpawnRequestMsg;
};

/// Steering; it goes by datagram when that channel is up.
struct BikeInputMessage {
    static constexpr auto kId = MessageId::BikeInputMessage;

    int32_t bikeId = 0;
    // The whole direction rather than a change to it, so a later message makes good a lost
    // datagram.
    Vec2 direction{};
    int32_t playerConnId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId, self.direction, self.playerConnId); }
};

// Laid out exactly like BikeFullSnapshotMsg. The receiver has to go by the message id to know
// whether the list is the full set or an update.
struct BikeDeltaMsg {
    static constexpr auto kId = MessageId::BikeDeltaMsg;

    double serverTime = 0;
    std::optional<std::vector<BikeState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct MountResponseMessage {
    static constexpr auto kId = MessageId::MountResponseMessage;

    bool success = false;
    int32_t bikeId = 0;
    // Sent whatever `success` says, because Layout does not branch on it; an empty text still
    // takes its place in the payload.
    std::string reason;

    static void Layout(auto& wire, auto& self) { wire(self.success, self.bikeId, self.reason); }
};

// Names no vehicle, unlike MountResponseMessage, so the receiver has to know which dismount it
// asked for.
struct DismountResponseMessage {
    static constexpr auto kId = MessageId::DismountResponseMessage;

    bool success = false;

    static void Layout(auto& wire, auto& self) { wire(self.success); }
};

// Says which vehicle but not who asks; the rider has to come from the connection that delivered
// it.
struct MountRequestMessage {
    static constexpr auto kId = MessageId::MountRequestMessage;

    int32_t bikeId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId); }
};

struct DismountRequestMessage {
    static constexpr auto kId = MessageId::DismountRequestMessage;

    int32_t bikeId = 0;
    int32_t playerConnId = 0;
    float x = 0;
    float y = 0;
    // Test this before using the position: both coordinates start at 0, which could also be a real
    // place.
    bool hasPos = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.bikeId, self.playerConnId);
        // Comes after the plain fields because a trailing part can be left out only at the end of
        // a payload.
        wire.TrailingGroup(self.x, self.y, self.hasPos);
    }
};

struct PlayerMountStateMessage {
    static constexpr auto kId = MessageId::PlayerMountStateMessage;

    int32_t playerConnId = 0;
    // Since 0 means no vehicle, it cannot serve as the id of a real one.
    int32_t bikeId = 0;  ///< 0 when on foot.

    static void Layout(auto& wire, auto& self) { wire(self.playerConnId, self.bikeId); }
};

struct BikeDespawnMsg {
    static constexpr auto kId = MessageId::BikeDespawnMsg;

    int32_t bikeId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId); }
};

// The times and the progress are sent as independent values; Layout derives none from another, so
// the sender keeps them in step. For example, an end time of 130 at a serverTime of 100 goes with
// 30 seconds remaining.
struct BikeCooldownStateMsg {
    static constexpr auto kId = MessageId::BikeCooldownStateMsg;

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

// The enumerators of the three passenger messages lack the Msg suffix that their structs have,
// which matters when searching for uses.
struct PassengerMountRequestMsg {
    static constexpr auto kId = MessageId::PassengerMountRequest;

    int32_t bikeId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId); }
};

struct PassengerDismountRequestMsg {
    static constexpr auto kId = MessageId::PassengerDismountRequest;

    int32_t bikeId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bikeId); }
};

struct PassengerMountResponseMsg {
    static constexpr auto kId = MessageId::PassengerMountResponse;

    bool success = false;
    int32_t bikeId = 0;
    std::string reason;

    static void Layout(auto& wire, auto& self) { wire(self.success, self.bikeId, self.reason); }
};

struct NearWaterStateMsg {
    static constexpr auto kId = MessageId::NearWaterStateMsg;

    bool nearWater = false;

    static void Layout(auto& wire, auto& self) { wire(self.nearWater); }
};

struct EntityHealthStateMsg {
    static constexpr auto kId = MessageId::EntityHealthStateMsg;

    uint8_t kind = 0;  ///< 0 the player's vehicle, 1 the companion.
    int32_t hp = 0;
    // Test for this case before dividing by it: 30 of 0 means no bar, not a full one.
    int32_t maxHp = 0;  ///< 0 or less hides the bar.

    static void Layout(auto& wire, auto& self) { wire(self.kind, self.hp, self.maxHp); }
};

namespace MessageCodec {

// Each name is a reference to a static function of a codec, so using it costs no wrapper. `auto&`
// can bind only to a single function, so overloading Unpack would break these lines. `inline` lets
// many sources include the header and share one definition.
inline constexpr auto& UnpackBikeSpawnedForPlayerMessage = Codec<BikeSpawnedForPlayerMessage>::Unpack;
inline constexpr auto& UnpackBikeFullSnapshot = Codec<BikeFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackMountBike = Codec<MountBikeMessage>::Unpack;
inline constexpr auto& UnpackDismountBike = Codec<DismountBikeMessage>::Unpack;
inline constexpr auto& UnpackBikeSpawnRequest = Codec<BikeSpawnRequestMsg>::Unpack;
inline constexpr auto& UnpackBikeInput = Codec<BikeInputMessage>::Unpack;
inline constexpr auto& UnpackBikeDelta = Codec<BikeDeltaMsg>::Unpack;
inline constexpr auto& UnpackMountResponse = Codec<MountResponseMessage>::Unpack;
inline constexpr auto& UnpackDismountResponse = Codec<DismountResponseMessage>::Unpack;
inline constexpr auto& UnpackMountRequest = Codec<MountRequestMessage>::Unpack;
inline constexpr auto& UnpackDismountRequest = Codec<DismountRequestMessage>::Unpack;
inline constexpr auto& UnpackPlayerMountState = Codec<PlayerMountStateMessage>::Unpack;
inline constexpr auto& UnpackBikeDespawn = Codec<BikeDespawnMsg>::Unpack;
inline constexpr auto& UnpackBikeCooldownState = Codec<BikeCooldownStateMsg>::Unpack;
inline constexpr auto& UnpackPassengerMountRequest = Codec<PassengerMountRequestMsg>::Unpack;
inline constexpr auto& UnpackPassengerDismountRequest = Codec<PassengerDismountRequestMsg>::Unpack;
inline constexpr auto& UnpackPassengerMountResponse = Codec<PassengerMountResponseMsg>::Unpack;
inline constexpr auto& UnpackNearWaterState = Codec<NearWaterStateMsg>::Unpack;
inline constexpr auto& UnpackEntityHealthState = Codec<EntityHealthStateMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
