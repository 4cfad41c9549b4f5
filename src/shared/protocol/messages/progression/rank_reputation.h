// Rank standing, reputation with the regions, and opening ammo boxes.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

struct AmmoBoxOpenRequestMsg {
    static constexpr auto kId = MessageId::AmmoBoxOpenRequest;

    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t ammoItemId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.slotType, self.slotId, self.ammoItemId); }
};

struct AmmoBoxOpenResponseMsg {
    static constexpr auto kId = MessageId::AmmoBoxOpenResponse;

    bool ok = false;
    std::string error;
    std::string itemName;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.ok, self.error, self.itemName, self.amount); }
};

/// The client sends this id with an empty payload, so a server answers it without decoding.
struct RankSnapshotRequestMessage {
    static constexpr auto kId = MessageId::RankSnapshotRequest;

    int32_t reserved = 0;

    static void Layout(auto& wire, auto& self) { wire(self.reserved); }
};

struct RankSnapshotMessage {
    static constexpr auto kId = MessageId::RankSnapshot;

    int32_t points = 0;
    int32_t rankId = 0;        ///< The rank held.
    int32_t earnedRankId = 0;  ///< The rank that the points alone earn.
    int32_t place = 0;
    int32_t totalPlayers = 0;
    int32_t decayPerDay = 0;
    int32_t earnedToday = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.points, self.rankId, self.earnedRankId, self.place, self.totalPlayers, self.decayPerDay,
             self.earnedToday);
    }
};

struct RankPointsUpdateMessage {
    static constexpr auto kId = MessageId::RankPointsUpdate;

    int32_t points = 0;
    int32_t rankId = 0;
    int32_t delta = 0;
    std::string reason;
    bool rankChanged = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.points, self.rankId, self.delta, self.reason, self.rankChanged);
    }
};

/// The client sends this id with an empty payload, so a server answers it without decoding.
struct ReputationSnapshotRequestMessage {
    static constexpr auto kId = MessageId::ReputationSnapshotRequest;

    int32_t reserved = 0;

    static void Layout(auto& wire, auto& self) { wire(self.reserved); }
};

/// One region for each index of the three lists.
struct ReputationSnapshotMessage {
    static constexpr auto kId = MessageId::ReputationSnapshot;

    std::vector<uint8_t> regionIds;
    std::vector<int32_t> points;
    std::vector<int32_t> killToday;

    static void Layout(auto& wire, auto& self) {
        wire.Rows(self.regionIds.size(), self.regionIds, self.points, self.killToday);
    }
};

struct ReputationUpdateMessage {
    static constexpr auto kId = MessageId::ReputationUpdate;

    uint8_t regionId = 0;
    int32_t points = 0;
    int32_t delta = 0;
    uint8_t reason = 0;  ///< 4 is a backfill of earlier progress.
    int32_t killToday = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.regionId, self.points, self.delta, self.reason, self.killToday);
    }
};

namespace MessageCodec {

inline constexpr auto& UnpackAmmoBoxOpenRequest = Codec<AmmoBoxOpenRequestMsg>::Unpack;
inline constexpr auto& UnpackAmmoBoxOpenResponse = Codec<AmmoBoxOpenResponseMsg>::Unpack;
inline constexpr auto& UnpackRankSnapshotRequest = Codec<RankSnapshotRequestMessage>::Unpack;
inline constexpr auto& UnpackRankSnapshot = Codec<RankSnapshotMessage>::Unpack;
inline constexpr auto& UnpackRankPointsUpdate = Codec<RankPointsUpdateMessage>::Unpack;
inline constexpr auto& UnpackReputationSnapshot = Codec<ReputationSnapshotMessage>::Unpack;
inline constexpr auto& UnpackReputationUpdate = Codec<ReputationUpdateMessage>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
