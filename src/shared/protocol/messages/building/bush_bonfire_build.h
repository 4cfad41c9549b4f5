// Berry bushes, bonfires, placed builds, the home's upgrades, and hits on anything but NPCs. Times are in seconds.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

/// The kind of a placed build.
enum class BuildPickupKind : uint8_t {
    // The values run from 0 to 8 in this order and travel as one byte. A new kind belongs at the
    // end, since inserting one would change the meaning of those after it. The reader does not
    // check the value, so a received kind may be none of these.
    None,
    Fence,
    Bonfire,
    AllyTurret,
    MedicalCenter,
    Storage,
    Workbench,
    Recycler,
    Explosive
};

/// What to upgrade at home. `None` only asks for the state.
enum class HomeUpgradeKind : uint8_t { None, Territory, Slots };

/// Starts the timed action of placing or picking up a build.
struct BuildActionRequestMsg {
    static constexpr auto kId = MessageId::BuildActionRequest;

    // The default is also what a datagram too short for a float is read as.
    float duration = 0;

    static void Layout(auto& wire, auto& self) { wire(self.duration); }
};

// Names the target alone; the payload has no field for an amount of damage.
struct ApplyDamageToFenceRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToFenceRequest;

    int32_t fenceId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.fenceId); }
};

struct ApplyDamageToAllyTurretRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToAllyTurretRequest;

    int32_t allyNpcId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.allyNpcId); }
};

// Takes five bytes: a bonfire with the id 7 is sent as 2, then 7, 0, 0, 0.
struct BuildPickupRequestMsg {
    static constexpr auto kId = MessageId::BuildPickupRequest;

    BuildPickupKind kind = BuildPickupKind::None;
    int32_t objectId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.kind, self.objectId); }
};

// Has no fields, so the message id is the whole request.
struct ClearOwnedBuildsRequestMsg {
    static constexpr auto kId = MessageId::ClearOwnedBuildsRequest;
};

struct ApplyDamageToCompanionRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToCompanionRequest;

    int32_t companionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.companionId); }
};

struct PlacedBuildCountsRequestMsg {
    static constexpr auto kId = MessageId::PlacedBuildCountsRequest;
};

struct PlacedBuildCountsResponseMsg {
    static constexpr auto kId = MessageId::PlacedBuildCountsResponse;

    int32_t fences = 0;
    int32_t turrets = 0;
    int32_t medicalCenters = 0;
    int32_t bonfires = 0;
    int32_t storages = 0;
    int32_t recyclers = 0;
    int32_t workbenches = 0;
    // One number for the whole record, not one beside each of the seven counts.
    int32_t maxPerCategory = 0;

    static void Layout(auto& wire, auto& self) {
        // The order of this call is the wire order, and both sides must share it. All eight fields
        // are `int32_t`, 32 bytes together, so a swap would still decode, only into the wrong
        // fields.
        wire(self.fences, self.turrets, self.medicalCenters, self.bonfires, self.storages, self.recyclers,
             self.workbenches, self.maxPerCategory);
    }
};

struct HomeUpgradeRequestMsg {
    static constexpr auto kId = MessageId::HomeUpgradeRequest;

    // A record left at its default changes nothing and just asks for the state.
    HomeUpgradeKind kind = HomeUpgradeKind::None;

    static void Layout(auto& wire, auto& self) { wire(self.kind); }
};

// Fourteen fields of four bytes make 56. The four floats lie at bytes 12 to 27, with integers
// before and after them.
struct HomeUpgradeStateMsg {
    static constexpr auto kId = MessageId::HomeUpgradeState;

    int32_t territoryLevel = 0;
    int32_t slotsLevel = 0;
    int32_t maxLevel = 0;
    float territorySide = 0;
    float territoryNextSide = 0;
    float territoryCenterX = 0;
    float territoryCenterY = 0;
    int32_t slotsLimit = 0;
    int32_t slotsNextLimit = 0;
    int32_t usedCells = 0;
    int32_t usedObjects = 0;
    int32_t territoryPrice = 0;
    int32_t slotsPrice = 0;
    int32_t coins = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.territoryLevel, self.slotsLevel, self.maxLevel, self.territorySide, self.territoryNextSide,
             self.territoryCenterX, self.territoryCenterY, self.slotsLimit, self.slotsNextLimit, self.usedCells,
             self.usedObjects, self.territoryPrice, self.slotsPrice, self.coins);
    }
};

// Has no named decoder below, and `GameCodec` refuses to unpack it, so it serves for sending.
struct BushSnapshotRequestMsg {
    static constexpr auto kId = MessageId::BushSnapshotRequest;
};

struct BushHarvestRequestMsg {
    static constexpr auto kId = MessageId::BushHarvestRequest;

    int32_t bushId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bushId); }
};

/// One berry bush.
struct BushState {
    int32_t id = 0;
    Vec2 pos{};
    bool hasBerries = false;
    // Compare it with the `serverTime` of the message, not with a local clock: 130 against a
    // `serverTime` of 100 means 30 seconds to wait.
    double nextRespawnAt = 0;  ///< On the server's clock.

    // Fields are written one after another, so the double follows the single byte of the bool
    // without the padding it has in memory.
    static void Layout(auto& wire, auto& self) { wire(self.id, self.pos, self.hasBerries, self.nextRespawnAt); }
};

struct BushFullSnapshotMsg {
    static constexpr auto kId = MessageId::BushFullSnapshot;

    double serverTime = 0;
    // Missing and empty differ on the wire: a missing list is sent as the count -1, an empty one
    // as 0.
    std::optional<std::vector<BushState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

// Has the same layout as `BushFullSnapshotMsg`, so only the message id tells the two apart.
struct BushDeltaMsg {
    static constexpr auto kId = MessageId::BushDelta;

    double serverTime = 0;
    std::optional<std::vector<BushState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct BushHarvestResponseMsg {
    static constexpr auto kId = MessageId::BushHarvestResponse;

    bool ok = false;
    // Sent whatever `ok` holds. The text "no" takes six bytes: the count 2 in four, then its two
    // letters.
    std::string error;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error); }
};

struct BonfireSnapshotRequestMsg {
    static constexpr auto kId = MessageId::BonfireSnapshotRequest;
};

struct BonfireToggleRequestMsg {
    static constexpr auto kId = MessageId::BonfireToggleRequest;

    int32_t bonfireId = 0;
    bool turnOn = false;
    // Travels even when `turnOn` is false, which keeps the request at nine bytes.
    float minBurnIfOn = 0;

    static void Layout(auto& wire, auto& self) { wire(self.bonfireId, self.turnOn, self.minBurnIfOn); }
};

/// One bonfire.
struct BonfireState {
    int32_t matchId = 0;
    // Makes the record's length vary, so the place of a bonfire in a list is known only after
    // reading those before it.
    std::string locationKey;
    int32_t id = 0;
    Vec2 pos{};
    bool active = false;
    // A remaining time, unlike `nextRespawnAt` of a bush, which is a moment on the server's clock.
    float burnLeft = 0;
    bool serverLocked = false;  ///< Players cannot use it.
    bool dirty = false;
    bool flipX = false;
    int32_t groupId = 0;
    int32_t ownerConnId = 0;

    static void Layout(auto& wire, auto& self) {
        // The three bools after `burnLeft` take one byte each. A new field changes both the full
        // snapshot and the delta, since both carry lists of this record.
        wire(self.matchId, self.locationKey, self.id, self.pos, self.active, self.burnLeft, self.serverLocked,
             self.dirty, self.flipX, self.groupId, self.ownerConnId);
    }
};

// Starts with the time, whereas `BonfireDeltaMsg` starts with its count, so neither can be read as
// the other.
struct BonfireFullSnapshotMsg {
    static constexpr auto kId = MessageId::BonfireFullSnapshot;

    double serverTime = 0;
    std::optional<std::vector<BonfireState>> items;

    static void Layout(auto& wire, auto& self) { wire(self.serverTime, self.items); }
};

struct BonfireDeltaMsg {
    static constexpr auto kId = MessageId::BonfireDelta;

    std::optional<std::vector<BonfireState>> items;

    // Never sent:
    double serverTime = 0;

    // A decoded record has `serverTime` at 0, and setting it before packing changes no byte.
    static void Layout(auto& wire, auto& self) { wire(self.items); }
};

struct BonfireDespawnMsg {
    static constexpr auto kId = MessageId::BonfireDespawn;

    // The ids 3 and 9 take twelve bytes: the count 2, then four bytes for each. A missing list is
    // just the count -1.
    std::optional<std::vector<int32_t>> ids;

    static void Layout(auto& wire, auto& self) { wire(self.ids); }
};

struct ApplyDamageToPlayerRequestMsg {
    static constexpr auto kId = MessageId::ApplyDamageToPlayerRequest;

    int32_t targetClientId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.targetClientId); }
};

// Begins with the same five bytes as `BuildPickupRequestMsg` and adds the position, 13 in all. As
// decoders ignore what follows their last field, this payload would also pass as a pickup, so the
// message id must choose the decoder.
struct BuildMoveRequestMsg {
    static constexpr auto kId = MessageId::BuildMoveRequest;

    BuildPickupKind kind = BuildPickupKind::None;
    int32_t objectId = 0;
    float x = 0;
    float y = 0;

    static void Layout(auto& wire, auto& self) { wire(self.kind, self.objectId, self.x, self.y); }
};

namespace MessageCodec {

// These names are references to the codec functions themselves, not wrappers, so they behave
// exactly like `Unpack` with the record's type. The functions come from the instantiations in the
// family's source file.
inline constexpr auto& UnpackApplyDamageToFenceRequest = Codec<ApplyDamageToFenceRequestMsg>::Unpack;
inline constexpr auto& UnpackApplyDamageToAllyTurretRequest = Codec<ApplyDamageToAllyTurretRequestMsg>::Unpack;
inline constexpr auto& UnpackBuildPickupRequest = Codec<BuildPickupRequestMsg>::Unpack;
// With no fields to read, it ignores whatever bytes the payload holds.
inline constexpr auto& UnpackClearOwnedBuildsRequest = Codec<ClearOwnedBuildsRequestMsg>::Unpack;
inline constexpr auto& UnpackApplyDamageToCompanionRequest = Codec<ApplyDamageToCompanionRequestMsg>::Unpack;
inline constexpr auto& UnpackPlacedBuildCountsRequest = Codec<PlacedBuildCountsRequestMsg>::Unpack;
inline constexpr auto& UnpackPlacedBuildCountsResponse = Codec<PlacedBuildCountsResponseMsg>::Unpack;
inline constexpr auto& UnpackHomeUpgradeRequest = Codec<HomeUpgradeRequestMsg>::Unpack;
inline constexpr auto& UnpackHomeUpgradeState = Codec<HomeUpgradeStateMsg>::Unpack;
inline constexpr auto& UnpackBushHarvestRequest = Codec<BushHarvestRequestMsg>::Unpack;
inline constexpr auto& UnpackBushFullSnapshot = Codec<BushFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackBushDelta = Codec<BushDeltaMsg>::Unpack;
inline constexpr auto& UnpackBushHarvestResponse = Codec<BushHarvestResponseMsg>::Unpack;
inline constexpr auto& UnpackBonfireSnapshotRequest = Codec<BonfireSnapshotRequestMsg>::Unpack;
inline constexpr auto& UnpackBonfireToggleRequest = Codec<BonfireToggleRequestMsg>::Unpack;
inline constexpr auto& UnpackBonfireFullSnapshot = Codec<BonfireFullSnapshotMsg>::Unpack;
inline constexpr auto& UnpackBonfireDelta = Codec<BonfireDeltaMsg>::Unpack;
inline constexpr auto& UnpackBonfireDespawn = Codec<BonfireDespawnMsg>::Unpack;
inline constexpr auto& UnpackApplyDamageToPlayerRequest = Codec<ApplyDamageToPlayerRequestMsg>::Unpack;
inline constexpr auto& UnpackBuildMoveRequest = Codec<BuildMoveRequestMsg>::Unpack;

// The argument's type picks the overload: a `Payload` comes here, a `PayloadView` goes to the one
// below. Three bytes throw `CodecError` here but give a duration of 0 there, so changing a
// caller's variable from one type to the other changes how short payloads are handled.
inline BuildActionRequestMsg UnpackBuildActionRequest(const Payload& payload) {
    return Unpack<BuildActionRequestMsg>(payload);
}
/// For datagrams: never fails, and takes a short payload as no duration.
BuildActionRequestMsg UnpackBuildActionRequest(PayloadView payload);

}  // namespace MessageCodec
}  // namespace cinder
