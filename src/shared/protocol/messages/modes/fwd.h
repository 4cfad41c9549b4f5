// Declares the records of the modes messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

// The fixed uint8_t makes this a complete type, so a header can hold the enum by value without
// dungeon.h. The underlying type must equal the one in the definition, or sources that see both
// will not compile.
enum class DungeonRoomState : uint8_t;
// The enumerators stay unknown here. Code that names Duel1v1 or another mode has to include pvp.h.
enum class PvpQueueMode : uint8_t;

// Structures that these messages and their JSON texts hold.
struct CapturePointStateMsg;
// These structures are incomplete here: they can be used by reference or pointer, but making one
// or reading its fields needs dungeon.h. They are declared apart from ModesMessages because they
// have no kId and are not messages themselves.
struct DungeonProgressEntry;
// The element type of DungeonLayoutMsg::rooms.
struct DungeonRoomInfo;
// The element type of DungeonRoomsStateSnapshot::roomStates; DungeonRoomStateMsg, by contrast, is
// a message and belongs in the list below.
struct DungeonRoomStateEntry;

// clang-format off
/// Declares, and lists, the modes message records under the header that defines them.
using ModesMessages = MessageList<
    // defense_capture.h
    struct DefenseStartSoloRequestMsg,
    struct DefenseMatchStartedMsg,
    struct DefenseWaveStateMsg,
    struct DefenseMatchEndedMsg,
    struct DefenseQueueStatusMsg,
    struct DefenseQueueEnterRequestMsg,
    struct DefenseQueueCancelRequestMsg,
    struct DefenseMatchConfirmStatusMsg,
    struct DefenseMatchOfferMsg,
    struct DefenseMatchAcceptMsg,
    struct DefenseMatchDeclineMsg,
    struct DefenseSpectatorStartedMsg,
    struct DefenseForfeitMsg,
    struct DefenseSpectatorEndedMsg,
    struct DefenseStartGroupRequestMsg,
    struct DefenseDoubleRewardRequestMsg,
    struct DefenseDoubleRewardResponseMsg,
    struct DefenseStartHomeRequestMsg,
    struct DefenseSkipWaitRequestMsg,
    struct CaptureModeStartRequestMsg,
    struct CapturePointsSnapshotMsg,
    struct CapturePointCollectRequestMsg,
    struct CapturePointCollectResponseMsg,

    // duel.h
    struct DuelInviteRequest,
    struct DuelInviteNotify,
    struct DuelInviteResponse,
    struct DuelCountdownMsg,
    struct DuelEndedMsg,

    // dungeon.h
    struct DungeonEnterRequest,
    struct DungeonExitRequest,
    struct DungeonRoomEnteredRequest,
    struct DungeonAdDoubleRewardRequest,
    struct DungeonChestOpenRequest,
    struct DungeonChestTakeRequest,
    struct DungeonFloorContentRequest,
    struct DungeonEnterResponse,
    struct DungeonLayoutMsg,
    struct DungeonExitMsg,
    struct DungeonRoomStateMsg,
    struct DungeonRoomsStateSnapshot,
    struct DungeonProgressMsg,
    struct DungeonCompletionRewardMsg,
    struct DungeonAdDoubleRewardResponse,
    struct DungeonChestOpenResponse,
    struct DungeonChestTakeResponse,
    struct DungeonFloorContentMsg,

    // pvp.h
    struct PvpFindMatchRequestMsg,
    struct PvpCancelFindMatchRequestMsg,
    struct PvpMatchFoundMsg,
    struct PvpScoreDeltaMsg,
    struct PvpMatchEndedMsg,
    struct PvpRespawnMsg,
    struct PvpQueueStatusMsg,
    struct PvpMatchOfferMsg,
    struct PvpMatchAcceptMsg,
    struct PvpMatchDeclineMsg,
    struct PvpForfeitMsg>;
// clang-format on

}  // namespace cinder
