// Administrators' actions, spectating and demo recordings, the anti-bot check, and a base's ground cover.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

namespace form {
// Lays out the messages behind the administrators' tools, the anti-bot check and the ground cover
// of a base. Each hands its fields to `wire` in payload order, with one list for writing and
// reading. Replies are matched by content: a demo chunk repeats the path and offset, and an
// anti-bot answer repeats the challenge's id. `AntiBotOptions` is only declared here, which is
// enough for `SentAs` to name it; its definition must come before the codec of
// `AntiBotChallengeMsg` is instantiated.
struct AntiBotOptions;
}  // namespace form

/// A game master's action. Those of the seasonal event take its month in `intArg`.
enum class AdminActionId : uint8_t {
    // These numbers travel as `actionId` in the request and the result, so a new action takes a
    // new number; renumbering would make two builds disagree on what was asked.
    None = 0,
    GiveMillion = 1,
    WipeMoney = 2,
    SetNight = 3,
    SetDay = 4,
    RainOn = 5,
    RainOff = 6,
    // A toggle names no wanted state; `state` in the result tells which one came out.
    ToggleInvisible = 7,
    ToggleGodmode = 8,
    SpeedPlus = 9,
    SpeedMinus = 10,
    TogglePrefix = 11,
    CompleteTrackedMission = 12,
    ExperiencePlus = 13,
    ExperienceMinus = 14,
    SandstormOn = 15,
    SandstormOff = 16,
    AcidRainOn = 17,
    AcidRainOff = 18,
    RareChestRandom = 19,
    RareChestHere = 20,
    AntiBotCheck = 21,
    StoryStepBack = 22,
    SpawnRadioHere = 23,
    GiveSummaryItem = 24,
    SpawnSummaryNpc = 25,
    ToggleInfiniteAmmo = 26,
    TeleportActiveEventSafe = 27,
    TeleportActiveEventWild = 28,
    ToggleChristmasEvent = 29,
    GetChristmasEventState = 30,
    GetSeasonalEventState = 31,
    SwitchSeasonalEvent = 32,  ///< `level` 1 is on, 2 off.
    TeleportSeasonalEventSafe = 33,
    TeleportSeasonalEventWild = 34,
    StoryTestSelectChain = 35,
    StoryTestPrepareObjective = 36,
    StoryTestGoToNpc = 37,
    StoryTestStop = 38,
};

/// How an answer to the check turned out.
enum class AntiBotResult : uint8_t { Passed, WrongTryAgain, FailedBlocked, TimeoutBlocked };

struct AdminActionRequestMsg {
    static constexpr auto kId = MessageId::AdminActionRequest;

    AdminActionId actionId = AdminActionId::None;
    // Its meaning depends on the action. To switch off the event of month 12, send
    // `SwitchSeasonalEvent` with 12 here and `level` 2; the default level 0 is neither on nor off.
    int32_t intArg = 0;
    int32_t level = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.actionId, self.intArg);
        // Treated as the tail of the payload, so `level` must stay the last field.
        wire.TrailingIfAny(self.level);
    }
};

struct AdminActionResultMsg {
    static constexpr auto kId = MessageId::AdminActionResult;

    AdminActionId actionId = AdminActionId::None;
    uint8_t state = 0;  ///< 1 when the feature or event is now on.
    // May carry a `StoryTestState` after the mark "storytest:", so not every text is meant to be
    // shown as it stands.
    std::string message;

    static void Layout(auto& wire, auto& self) { wire(self.actionId, self.state, self.message); }
};

struct AdminSpectateRequestMsg {
    static constexpr auto kId = MessageId::AdminSpectateRequest;

    // The default 0 is neither, so the sender must set it.
    uint8_t action = 0;  ///< 1 start, 2 stop.
    std::string targetNick;

    static void Layout(auto& wire, auto& self) { wire(self.action, self.targetNick); }
};

struct AdminSpectateStateMsg {
    static constexpr auto kId = MessageId::AdminSpectateState;

    uint8_t state = 0;  ///< 0 not spectating, 1 following `targetClientId`, anything else free.
    // Has a meaning only while `state` is 1, though it travels with every state.
    int32_t targetClientId = 0;
    std::string targetNick;
    std::string message;

    static void Layout(auto& wire, auto& self) { wire(self.state, self.targetClientId, self.targetNick, self.message); }
};

struct AdminDemoRequestMsg {
    static constexpr auto kId = MessageId::AdminDemoRequest;

    uint8_t action = 0;  ///< 0 list, 1 start recording, 2 stop.
    std::string nick;
    int32_t minutes = 0;

    // All three fields travel for every action, even a list request that needs no nick or minutes.
    static void Layout(auto& wire, auto& self) { wire(self.action, self.nick, self.minutes); }
};

/// A player being recorded.
struct AdminDemoTargetEntry {
    std::string nick;
    std::string info;

    // No `kId` here or in `AdminDemoFileEntry`: both travel as elements of
    // `AdminDemoListResponseMsg`.
    static void Layout(auto& wire, auto& self) { wire(self.nick, self.info); }
};

/// A recording on the server.
struct AdminDemoFileEntry {
    std::string path;
    std::string nick;
    // 64 bits, like the offsets of the chunk messages, so a recording may exceed 2 GiB.
    int64_t size = 0;
    std::string startedMsk;  ///< Ready to show, like `modifiedMsk`.
    std::string modifiedMsk;
    // While this is true the file can still grow, so `size` is only what it was at listing.
    bool recording = false;  ///< Still being written.

    static void Layout(auto& wire, auto& self) {
        wire(self.path, self.nick, self.size, self.startedMsk, self.modifiedMsk, self.recording);
    }
};

struct AdminDemoListResponseMsg {
    static constexpr auto kId = MessageId::AdminDemoListResponse;

    std::string message;
    std::string folder;
    std::vector<AdminDemoTargetEntry> targets;
    std::vector<AdminDemoFileEntry> files;

    static void Layout(auto& wire, auto& self) {
        wire(self.message, self.folder, SentAs<form::UncheckedList>(self.targets),
             SentAs<form::UncheckedList>(self.files));
    }
};

struct AdminDemoChunkRequestMsg {
    static constexpr auto kId = MessageId::AdminDemoChunkRequest;

    std::string path;
    int64_t offset = 0;

    static void Layout(auto& wire, auto& self) { wire(self.path, self.offset); }
};

struct AdminDemoChunkMsg {
    static constexpr auto kId = MessageId::AdminDemoChunk;

    std::string path;
    // The next chunk starts at this plus the size of `data`: 4000 and 1000 bytes give 5000. A sum
    // equal to `totalSize` is the end of the file.
    int64_t offset = 0;
    int64_t totalSize = 0;
    std::string error;
    std::vector<uint8_t> data;

    static void Layout(auto& wire, auto& self) { wire(self.path, self.offset, self.totalSize, self.error, self.data); }
};

struct DemoViewerAccessMsg {
    static constexpr auto kId = MessageId::DemoViewerAccess;

    // A message built without setting this denies access.
    bool canView = false;

    static void Layout(auto& wire, auto& self) { wire(self.canView); }
};

/// A question built from `a` and `b`.
struct AntiBotChallengeMsg {
    static constexpr auto kId = MessageId::AntiBotChallengeMsg;

    // Comes back in the answer, so an answer to an earlier question can be told from one to the
    // current question.
    int32_t challengeId = 0;
    int32_t a = 0;
    int32_t b = 0;
    std::vector<int32_t> options;  ///< At most 16 travel.
    int32_t timeoutSeconds = 0;
    uint8_t attemptsLeft = 0;

    // Fields follow the options, so the reader must consume every option sent: of a count of 20 it
    // reads 20 values and keeps 16, and `timeoutSeconds` is still found. The writer sends only the
    // first 16.
    static void Layout(auto& wire, auto& self) {
        wire(self.challengeId, self.a, self.b, SentAs<form::AntiBotOptions>(self.options), self.timeoutSeconds,
             self.attemptsLeft);
    }
};

struct AntiBotAnswerRequest {
    static constexpr auto kId = MessageId::AntiBotAnswerRequest;

    int32_t challengeId = 0;
    // Not the position: for the options 5, 7 and 9, the second choice sends 7.
    int32_t answer = 0;  ///< The chosen option's value.

    static void Layout(auto& wire, auto& self) { wire(self.challengeId, self.answer); }
};

struct AntiBotResultMsg {
    static constexpr auto kId = MessageId::AntiBotResultMsg;

    // Travels as the enumerator's number, from `Passed` 0 to `TimeoutBlocked` 3, so inserting one
    // in between renumbers those after it. Set it explicitly, as the default reads as passed.
    AntiBotResult result = AntiBotResult::Passed;
    int32_t blockSeconds = 0;

    static void Layout(auto& wire, auto& self) { wire(self.result, self.blockSeconds); }
};

struct AdminAntiBotCheckRequestMsg {
    static constexpr auto kId = MessageId::AdminAntiBotCheckRequest;

    std::string playerName;  ///< "*" checks everybody online.

    static void Layout(auto& wire, auto& self) { wire(self.playerName); }
};

struct BaseTerrainRequestMsg {
    static constexpr auto kId = MessageId::BaseTerrainRequest;

    // Carries no information. The request does not say which base is meant; the reply names it in
    // `locationKey`.
    int32_t reserved = 0;

    static void Layout(auto& wire, auto& self) { wire.Trailing(self.reserved); }
};

/// The ground cover of a base: parallel lists of its kinds, and of its cells.
struct BaseTerrainStateMsg {
    static constexpr auto kId = MessageId::BaseTerrainState;

    std::string locationKey;
    int32_t version = 0;
    std::vector<std::string> terrains;
    std::vector<uint8_t> terrainWater;  ///< Not 0 for water.
    // Cell 5 lies at `cellX[5]`, `cellY[5]`. If `cellTerrain[5]` is 2, `terrains[2]` covers it,
    // and `terrainWater[2]` tells whether that is water.
    std::vector<int32_t> cellX;
    std::vector<int32_t> cellY;
    // One byte, so cells can point only at the first 256 kinds.
    std::vector<uint8_t> cellTerrain;  ///< An index into `terrains`.

    static void Layout(auto& wire, auto& self) {
        wire(self.locationKey, self.version);
        // Kinds and cells are separate sets of rows. `terrains` and `cellX` give the row counts,
        // so the lists beside each must have the same length.
        wire.Rows(self.terrains.size(), self.terrains, self.terrainWater);
        wire.Rows(self.cellX.size(), self.cellX, self.cellY, self.cellTerrain);
    }
};

namespace MessageCodec {

// Each alias needs a matching `template struct Codec` line in `administration.cpp`, so a new
// message is added in both places.
inline constexpr auto& UnpackAdminActionRequest = Codec<AdminActionRequestMsg>::Unpack;
inline constexpr auto& UnpackAdminActionResult = Codec<AdminActionResultMsg>::Unpack;
inline constexpr auto& UnpackAdminSpectateRequest = Codec<AdminSpectateRequestMsg>::Unpack;
inline constexpr auto& UnpackAdminSpectateState = Codec<AdminSpectateStateMsg>::Unpack;
inline constexpr auto& UnpackAdminDemoRequest = Codec<AdminDemoRequestMsg>::Unpack;
inline constexpr auto& UnpackAdminDemoListResponse = Codec<AdminDemoListResponseMsg>::Unpack;
inline constexpr auto& UnpackAdminDemoChunkRequest = Codec<AdminDemoChunkRequestMsg>::Unpack;
inline constexpr auto& UnpackAdminDemoChunk = Codec<AdminDemoChunkMsg>::Unpack;
inline constexpr auto& UnpackDemoViewerAccess = Codec<DemoViewerAccessMsg>::Unpack;
inline constexpr auto& UnpackAntiBotChallenge = Codec<AntiBotChallengeMsg>::Unpack;
inline constexpr auto& UnpackAntiBotAnswer = Codec<AntiBotAnswerRequest>::Unpack;
inline constexpr auto& UnpackAntiBotResult = Codec<AntiBotResultMsg>::Unpack;
inline constexpr auto& UnpackAdminAntiBotCheckRequest = Codec<AdminAntiBotCheckRequestMsg>::Unpack;
inline constexpr auto& UnpackBaseTerrainRequest = Codec<BaseTerrainRequestMsg>::Unpack;
inline constexpr auto& UnpackBaseTerrainState = Codec<BaseTerrainStateMsg>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
