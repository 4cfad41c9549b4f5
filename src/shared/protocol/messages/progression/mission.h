// The player's progress in missions. Their definitions never travel.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/message_codec.h"
#include "shared/records/mission.h"

namespace cinder {

// Lays out the messages that ask for, change and report a player's missions, with the records
// around them. A message with fields hands them to `wire` in payload order; `self` is a template
// parameter, so one list serves both the message being packed and the one being filled. The
// aliases at the end tie these layouts to `Codec<T>::Pack` and `Unpack`. The snapshot request has
// no fields and is packed by hand instead. `missionId` links a request to the list, the results
// and the kill updates.
struct MissionSnapshotRequestMessage {
    static constexpr auto kId = MessageId::MissionSnapshotRequest;
};

struct MissionTakeRequestMessage {
    static constexpr auto kId = MessageId::MissionTakeRequest;
    // The messages here that have fields all name this dialect; the snapshot request, with nothing
    // to lay out, names none.
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.missionId); }
};

struct MissionRefuseRequestMessage {
    static constexpr auto kId = MessageId::MissionRefuseRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;
    std::string missionName;

    // The result starts with the same two fields in the same order.
    static void Layout(auto& wire, auto& self) { wire(self.missionId, self.missionName); }
};

// Asks by id alone and states no amounts; those come back in `MissionRewardResultMessage`.
struct MissionRewardRequestMessage {
    static constexpr auto kId = MessageId::MissionRewardRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.missionId); }
};

// Has the same single field as `MissionEndNotificationMessage`, so only `kId` tells the two apart.
struct MissionEndRequestMessage {
    static constexpr auto kId = MessageId::MissionEndRequest;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.missionId); }
};

/// One mission's progress.
struct MissionState {
    int32_t missionId = 0;
    // Completion and collection are separate: 1 here with `mission_nagrada` 0 is a completed
    // mission whose reward still waits.
    int32_t mission_end = 0;      ///< 1 once completed.
    int32_t mission_nagrada = 0;  ///< Not 0 once the reward is collected.
    int32_t killNps = 0;          ///< Kills so far.

    // There is no `kId`, since this travels as an element of `MissionListMessage`. The number of
    // kills needed is not included; `MissionKillUpdateMessage` brings it.
    static void Layout(auto& wire, auto& self) {
        wire(self.missionId, self.mission_end, self.mission_nagrada, self.killNps);
    }
};

struct MissionListMessage {
    static constexpr auto kId = MessageId::MissionList;
    static constexpr auto kDialect = Dialect::Stream;

    std::vector<MissionState> missions;
    // Test for `> 0`, not for `!= 0`: -1 also means none.
    int32_t activeMissionId = 0;  ///< The mission proposed for tracking; 0 or less for none.

    static void Layout(auto& wire, auto& self) {
        // The number is the cap on the count, and the text is the error for a bad count, which
        // takes the place of `{}`.
        wire.CappedList(self.missions, 100'000, "Bad missions count: {}");
        // Follows the list, so it is found only after every mission has been read.
        wire(self.activeMissionId);
    }
};

struct MissionRefuseResultMessage {
    static constexpr auto kId = MessageId::MissionRefuseResult;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;
    std::string missionName;
    // False until set, so a result built without an outcome reads as a failed refusal.
    bool success = false;
    std::string message;

    static void Layout(auto& wire, auto& self) { wire(self.missionId, self.missionName, self.success, self.message); }
};

struct MissionRewardResultMessage {
    static constexpr auto kId = MessageId::MissionRewardResult;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;
    int32_t mony = 0;  ///< Gold.
    int32_t experience = 0;
    std::vector<Item> items;
    // The amounts travel whatever this says, so check it before using them.
    bool success = false;
    std::string message;

    // Three calls, because the item list in the middle needs its own cap. Their order is the
    // payload's order, and moving one shifts the fields after it.
    static void Layout(auto& wire, auto& self) {
        wire(self.missionId, self.mony, self.experience);
        wire.CappedList(self.items, 10'000, "Bad items count: {}");
        wire(self.success, self.message);
    }
};

struct MissionEndNotificationMessage {
    static constexpr auto kId = MessageId::MissionEndNotification;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.missionId); }
};

struct MissionKillUpdateMessage {
    static constexpr auto kId = MessageId::MissionKillUpdate;
    static constexpr auto kDialect = Dialect::Stream;

    int32_t missionId = 0;
    // A total, not a step: after 6 kills of 10, the next one sends 7 and 10. The receiver replaces
    // its count and adds nothing, so a repeated update does no harm.
    int32_t killNps = 0;     ///< Kills so far.
    int32_t killNpsEnd = 0;  ///< Kills needed.

    static void Layout(auto& wire, auto& self) { wire(self.missionId, self.killNps, self.killNpsEnd); }
};

/// A mission's definition joined with its progress.
struct MissionView {
    // Has neither id nor `Layout`, so it is not a message itself. The kill count and the two state
    // numbers mean the same as in `MissionState`.
    int32_t missionId = 0;
    std::string name;
    std::string description;
    std::string descriptionYslovie;  ///< The goal line.
    std::string nickNameNpc;
    int32_t killNps = 0;     ///< Kills so far.
    int32_t killNpsEnd = 0;  ///< Kills needed.
    int32_t mission_end = 0;
    int32_t mission_nagrada = 0;
    std::string category;
};

/// The state of the administrators' story test. It follows "storytest:" in the message of `AdminActionResultMsg`.
struct StoryTestState {
    int32_t month = 0;
    int32_t missionId = 0;
    bool taken = false;
    bool prepared = false;
    std::string missionName;
    std::string status;
    std::string npcKey;
    int32_t npcSceneId = 0;

    // Visits each field under a text key, where `Layout` relies on order alone. The keys belong to
    // the text format: renaming one breaks a reader that looks for the old key, and a new member
    // stays out of the text until it is listed here.
    static void Fields(auto& field, auto& self) {
        field("month", self.month);
        field("missionId", self.missionId);
        field("taken", self.taken);
        field("prepared", self.prepared);
        field("missionName", self.missionName);
        field("status", self.status);
        field("npcKey", self.npcKey);
        field("npcSceneId", self.npcSceneId);
    }
};

namespace MessageCodec {

// These are references to the codec's static functions, not wrappers around them.
inline constexpr auto& PackMissionTakeRequestMessage = Codec<MissionTakeRequestMessage>::Pack;
inline constexpr auto& PackMissionRefuseRequestMessage = Codec<MissionRefuseRequestMessage>::Pack;
inline constexpr auto& PackMissionRewardRequestMessage = Codec<MissionRewardRequestMessage>::Pack;
inline constexpr auto& PackMissionEndRequestMessage = Codec<MissionEndRequestMessage>::Pack;
inline constexpr auto& PackMissionListMessage = Codec<MissionListMessage>::Pack;
inline constexpr auto& PackMissionRefuseResultMessage = Codec<MissionRefuseResultMessage>::Pack;
inline constexpr auto& PackMissionRewardResultMessage = Codec<MissionRewardResultMessage>::Pack;
inline constexpr auto& PackMissionEndNotificationMessage = Codec<MissionEndNotificationMessage>::Pack;
inline constexpr auto& PackMissionKillUpdateMessage = Codec<MissionKillUpdateMessage>::Pack;

inline constexpr auto& UnpackMissionSnapshotRequestMessage = Codec<MissionSnapshotRequestMessage>::Unpack;
inline constexpr auto& UnpackMissionTakeRequestMessage = Codec<MissionTakeRequestMessage>::Unpack;
inline constexpr auto& UnpackMissionRefuseRequestMessage = Codec<MissionRefuseRequestMessage>::Unpack;
inline constexpr auto& UnpackMissionRewardRequestMessage = Codec<MissionRewardRequestMessage>::Unpack;
inline constexpr auto& UnpackMissionEndRequestMessage = Codec<MissionEndRequestMessage>::Unpack;
inline constexpr auto& UnpackMissionListMessage = Codec<MissionListMessage>::Unpack;
inline constexpr auto& UnpackMissionRefuseResultMessage = Codec<MissionRefuseResultMessage>::Unpack;
inline constexpr auto& UnpackMissionRewardResultMessage = Codec<MissionRewardResultMessage>::Unpack;
inline constexpr auto& UnpackMissionEndNotificationMessage = Codec<MissionEndNotificationMessage>::Unpack;
inline constexpr auto& UnpackMissionKillUpdateMessage = Codec<MissionKillUpdateMessage>::Unpack;

// No fields means no bytes: the message id alone carries the request.
inline Payload PackMissionSnapshotRequestMessage() {
    return {};
}

}  // namespace MessageCodec
}  // namespace cinder
