// Instanced dungeons. `sessionId` names the run that the server opened on entering.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/records/corpse_loot_slot.h"

namespace cinder {

namespace form {
// These four are only declared here; dungeon.cpp defines them. That is enough because each Layout
// is a template, whose body needs the full form only where the codec is instantiated. ChestSlot
// sends just item and amount, so the other fields of a received slot keep their initial values.
struct ChestSlot;
// Runs over the dungeons already in the vector and adds none, so it can only fill entries that
// were read before it.
struct DailyAttemptsTail;
// Writes the number of pairs and then each pair: floor 1 with 2 chests and floor 3 with 1 become
// 2, 1, 2, 3, 1.
struct KeyChestCounts;
// Reading creates the list only for a count above 0. Otherwise it leaves the optional as it was
// and does not clear it, so it counts on a freshly made message.
struct RemainingChestSlots;
}  // namespace form

/// How far a room has been fought through.
enum class DungeonRoomState : uint8_t { NotEntered, Active, Cleared };

struct DungeonEnterRequest {
    static constexpr auto kId = MessageId::DungeonEnterRequest;

    // Both numbers are needed to pick a run. The session id is not known yet; it comes back in
    // DungeonEnterResponse.
    int32_t dungeonId = 0;
    int32_t dungeonTypeId = 0;  ///< The floor.

    static void Layout(auto& wire, auto& self) { wire(self.dungeonId, self.dungeonTypeId); }
};

// Carries no session id, unlike the other requests made inside a run, so the receiver has to find
// the run from the sender.
struct DungeonExitRequest {
    static constexpr auto kId = MessageId::DungeonExitRequest;
};

struct DungeonRoomEnteredRequest {
    static constexpr auto kId = MessageId::DungeonRoomEnteredRequest;

    int32_t sessionId = 0;
    // A text key, not an index into DungeonLayoutMsg::rooms; it corresponds to
    // DungeonRoomInfo::roomId.
    std::string roomId;

    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.roomId); }
};

struct DungeonAdDoubleRewardRequest {
    static constexpr auto kId = MessageId::DungeonAdDoubleRewardRequest;

    int32_t sessionId = 0;

    static void Layout(auto& wire, auto& self) { wire(self.sessionId); }
};

struct DungeonChestOpenRequest {
    static constexpr auto kId = MessageId::DungeonChestOpenRequest;

    int32_t sessionId = 0;
    std::string roomId;

    // Has the same body as DungeonRoomEnteredRequest, so only the id separates entering a room
    // from opening its chest.
    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.roomId); }
};

struct DungeonChestTakeRequest {
    static constexpr auto kId = MessageId::DungeonChestTakeRequest;

    int32_t sessionId = 0;
    std::string roomId;
    // The item is named by its text, not by its slot, so the request does not depend on the order
    // of the chest's list.
    std::string itemName;
    int32_t amount = 0;

    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.roomId, self.itemName, self.amount); }
};

struct DungeonFloorContentRequest {
    static constexpr auto kId = MessageId::DungeonFloorContentRequest;

    int32_t sessionId = 0;
    std::string contentKey;
    // The version the client already holds, to be compared with the contentVersion that
    // DungeonLayoutMsg announces.
    std::string cachedVersion;

    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.contentKey, self.cachedVersion); }
};

struct DungeonEnterResponse {
    static constexpr auto kId = MessageId::DungeonEnterResponse;

    bool success = false;
    int32_t sessionId = 0;
    float startX = 0;
    float startY = 0;
    std::string error;

    static void Layout(auto& wire, auto& self) {
        // All five fields travel whether or not entering succeeded. Read success first, since the
        // layout does not mark the rest as unset.
        wire(self.success, self.sessionId, self.startX, self.startY, self.error);
    }
};

/// One room of a floor.
struct DungeonRoomInfo {
    std::string prefabName;
    float worldX = 0;
    float worldY = 0;
    int32_t roomType = 0;  ///< 1 is a corridor.
    std::string roomId;
    float width = 0;
    float height = 0;

    // No kId: a room travels only as an element of DungeonLayoutMsg::rooms, and the position and
    // size are sent along with the prefab name.
    static void Layout(auto& wire, auto& self) {
        wire(self.prefabName, self.worldX, self.worldY, self.roomType, self.roomId, self.width, self.height);
    }
};

/// The rooms of the floor just entered.
struct DungeonLayoutMsg {
    static constexpr auto kId = MessageId::DungeonLayoutMsg;

    int32_t sessionId = 0;
    float startX = 0;
    float startY = 0;
    std::vector<DungeonRoomInfo> rooms;
    // Holds room ids, not the DungeonRoomInfo entries themselves, so it must be matched against
    // rooms by text.
    std::vector<std::string> openedChestRooms;
    std::string contentKey;  ///< Names the floor's room and walk-grid files; empty from older servers.
    std::string contentVersion;

    // Never sent:
    std::string mapPrefabPath;

    static void Layout(auto& wire, auto& self) {
        // The two lists use different forms, the plain one for rooms and StrictList for the opened
        // chests. Changing either is a change of the wire format.
        wire(self.sessionId, self.startX, self.startY, self.rooms, SentAs<form::StrictList>(self.openedChestRooms));
        // Key and version sit under one check, so they are read together or not at all. They must
        // stay last, because the check only asks whether anything is left; a required field after
        // them could be taken for the key.
        if (wire.HasTail(1)) wire(self.contentKey, self.contentVersion);
    }
};

struct DungeonExitMsg {
    static constexpr auto kId = MessageId::DungeonExitMsg;

    float returnX = 0;
    float returnY = 0;

    static void Layout(auto& wire, auto& self) { wire(self.returnX, self.returnY); }
};

struct DungeonRoomStateMsg {
    static constexpr auto kId = MessageId::DungeonRoomStateMsg;

    int32_t sessionId = 0;
    std::string roomId;
    // NotEntered, Active and Cleared are 0, 1 and 2. The values are sent, so inserting a state in
    // the middle would change the meaning of the later ones.
    DungeonRoomState state = DungeonRoomState::NotEntered;

    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.roomId, self.state); }
};

/// The state of one room.
struct DungeonRoomStateEntry {
    std::string roomId;
    DungeonRoomState state = DungeonRoomState::NotEntered;
    // Together with totalNpcs this shows how far the fight is: 2 alive of 5 means 3 are down.
    int32_t aliveNpcs = 0;
    int32_t totalNpcs = 0;

    static void Layout(auto& wire, auto& self) { wire(self.roomId, self.state, self.aliveNpcs, self.totalNpcs); }
};

struct DungeonRoomsStateSnapshot {
    static constexpr auto kId = MessageId::DungeonRoomsStateSnapshot;

    int32_t sessionId = 0;
    std::vector<DungeonRoomStateEntry> roomStates;

    // Unlike DungeonRoomStateMsg, which reports one room, this sends the session id once and then
    // a list of entries with their NPC counts.
    static void Layout(auto& wire, auto& self) { wire(self.sessionId, self.roomStates); }
};

/// The player's progress in one dungeon. The three daily fields travel after all entries.
struct DungeonProgressEntry {
    int32_t dungeonId = 0;
    int32_t totalFloors = 0;
    int32_t maxCompletedFloor = 0;
    std::vector<std::string> openedKeyChests;
    OrderedMap<int32_t, int32_t> keyChestCountPerFloor;  ///< Floor to key chests, in the order the server sent.
    int32_t dailyAttemptsLeft = 0;
    int32_t dailyAttemptsMax = 0;
    int32_t attemptsResetSeconds = 0;

    // The daily fields are left out on purpose of position: a reader expects the next entry right
    // after the chest counts, so adding them here would shift every later dungeon.
    static void Layout(auto& wire, auto& self) {
        wire(self.dungeonId, self.totalFloors, self.maxCompletedFloor, SentAs<form::StrictList>(self.openedKeyChests),
             SentAs<form::KeyChestCounts>(self.keyChestCountPerFloor));
    }
};

struct DungeonProgressMsg {
    static constexpr auto kId = MessageId::DungeonProgressMsg;

    std::vector<DungeonProgressEntry> dungeons;

    static void Layout(auto& wire, auto& self) {
        // The list has to come first, since the second pass fills the entries it created; in
        // reverse order a reader would loop over an empty vector. Two dungeons travel as entry 1,
        // entry 2, attempts 1, attempts 2. If the data ends after attempts 1, the second dungeon
        // keeps zeros.
        wire(SentAs<form::StrictList>(self.dungeons), SentAs<form::DailyAttemptsTail>(self.dungeons));
    }
};

struct DungeonCompletionRewardMsg {
    static constexpr auto kId = MessageId::DungeonCompletionRewardMsg;

    int32_t sessionId = 0;
    int32_t dungeonId = 0;
    int32_t typeId = 0;
    int32_t goldRewarded = 0;
    int32_t expRewarded = 0;
    int32_t timeSeconds = 0;
    // Sent after the amounts as a plain flag; the layout does not say whether the amounts already
    // include anything for it.
    bool isFirstCompletion = false;

    static void Layout(auto& wire, auto& self) {
        wire(self.sessionId, self.dungeonId, self.typeId, self.goldRewarded, self.expRewarded, self.timeSeconds,
             self.isFirstCompletion);
    }
};

struct DungeonAdDoubleRewardResponse {
    static constexpr auto kId = MessageId::DungeonAdDoubleRewardResponse;

    bool success = false;
    int32_t goldBonus = 0;
    int32_t expBonus = 0;
    std::string error;

    // The bonuses are fields of their own, separate from goldRewarded and expRewarded in
    // DungeonCompletionRewardMsg.
    static void Layout(auto& wire, auto& self) { wire(self.success, self.goldBonus, self.expBonus, self.error); }
};

struct DungeonChestOpenResponse {
    static constexpr auto kId = MessageId::DungeonChestOpenResponse;

    bool success = false;
    // Lets the receiver tell a missing key from other failures without parsing the error text;
    // requiredKeyName then says which key.
    bool lockedByKey = false;
    std::string error;
    std::string requiredKeyName;
    std::string roomId;
    std::vector<CorpseLootSlot> items;

    // Never sent:
    int32_t corpseId = 0;

    static void Layout(auto& wire, auto& self) {
        // StrictListOf applies ChestSlot to each element, so the wire holds two values per item
        // instead of the full CorpseLootSlot.
        wire(self.success, self.lockedByKey, self.error, self.requiredKeyName, self.roomId,
             SentAs<form::StrictListOf<form::ChestSlot>>(self.items));
    }
};

struct DungeonChestTakeResponse {
    static constexpr auto kId = MessageId::DungeonChestTakeResponse;

    bool success = false;
    std::string roomId;
    std::string error;
    std::optional<std::vector<CorpseLootSlot>> remainingItems;  ///< Arrives missing when the chest is empty.

    static void Layout(auto& wire, auto& self) {
        // This list goes through RemainingChestSlots and not StrictListOf, because the member is
        // an optional. Test it before use even when success is true.
        wire(self.success, self.roomId, self.error, SentAs<form::RemainingChestSlots>(self.remainingItems));
    }
};

/// The floor's room file and walk-grid file.
struct DungeonFloorContentMsg {
    static constexpr auto kId = MessageId::DungeonFloorContentMsg;

    int32_t sessionId = 0;
    std::string contentKey;
    std::string contentVersion;
    std::vector<uint8_t> roomsBytes;
    std::vector<uint8_t> gridBytes;

    static void Layout(auto& wire, auto& self) {
        // Two separate byte arrays follow the version, rooms before grid. Both have the same type,
        // so swapping them would compile and decode, with each file ending up in the other's
        // place.
        wire(self.sessionId, self.contentKey, self.contentVersion, self.roomsBytes, self.gridBytes);
    }
};

namespace MessageCodec {

inline constexpr auto& UnpackDungeonEnterRequest = Codec<DungeonEnterRequest>::Unpack;
inline constexpr auto& UnpackDungeonExitRequest = Codec<DungeonExitRequest>::Unpack;
inline constexpr auto& UnpackDungeonRoomEnteredRequest = Codec<DungeonRoomEnteredRequest>::Unpack;
inline constexpr auto& UnpackDungeonAdDoubleRewardRequest = Codec<DungeonAdDoubleRewardRequest>::Unpack;
inline constexpr auto& UnpackDungeonChestOpenRequest = Codec<DungeonChestOpenRequest>::Unpack;
inline constexpr auto& UnpackDungeonChestTakeRequest = Codec<DungeonChestTakeRequest>::Unpack;
inline constexpr auto& UnpackDungeonFloorContentRequest = Codec<DungeonFloorContentRequest>::Unpack;
inline constexpr auto& UnpackDungeonEnterResponse = Codec<DungeonEnterResponse>::Unpack;
// Drops the Msg ending of its type, while the other aliases here keep the full type name.
inline constexpr auto& UnpackDungeonLayout = Codec<DungeonLayoutMsg>::Unpack;
inline constexpr auto& UnpackDungeonExitMsg = Codec<DungeonExitMsg>::Unpack;
inline constexpr auto& UnpackDungeonRoomStateMsg = Codec<DungeonRoomStateMsg>::Unpack;
inline constexpr auto& UnpackDungeonRoomsStateSnapshot = Codec<DungeonRoomsStateSnapshot>::Unpack;
inline constexpr auto& UnpackDungeonProgressMsg = Codec<DungeonProgressMsg>::Unpack;
inline constexpr auto& UnpackDungeonCompletionRewardMsg = Codec<DungeonCompletionRewardMsg>::Unpack;
inline constexpr auto& UnpackDungeonAdDoubleRewardResponse = Codec<DungeonAdDoubleRewardResponse>::Unpack;
inline constexpr auto& UnpackDungeonChestOpenResponse = Codec<DungeonChestOpenResponse>::Unpack;
inline constexpr auto& UnpackDungeonChestTakeResponse = Codec<DungeonChestTakeResponse>::Unpack;
inline constexpr auto& UnpackDungeonFloorContentMsg = Codec<DungeonFloorContentMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
