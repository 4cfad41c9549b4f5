// Declares the records of the session messages, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/message_list.h"

namespace cinder {

enum class AdminActionId : uint8_t;
enum class AntiBotResult : uint8_t;

// Structures that these messages and their JSON texts hold.
struct AdminDemoFileEntry;
struct AdminDemoTargetEntry;
struct AmmunitionsData;
struct LoginOkMsg;

// clang-format off
/// Declares, and lists, the session message records under the header that defines them.
using SessionMessages = MessageList<
    // administration.h
    struct AdminActionRequestMsg,
    struct AdminActionResultMsg,
    struct AdminSpectateRequestMsg,
    struct AdminSpectateStateMsg,
    struct AdminDemoRequestMsg,
    struct AdminDemoListResponseMsg,
    struct AdminDemoChunkRequestMsg,
    struct AdminDemoChunkMsg,
    struct DemoViewerAccessMsg,
    struct AntiBotChallengeMsg,
    struct AntiBotAnswerRequest,
    struct AntiBotResultMsg,
    struct AdminAntiBotCheckRequestMsg,
    struct BaseTerrainRequestMsg,
    struct BaseTerrainStateMsg,

    // handshake.h
    struct CheckVersionRequest,
    struct ClientInformation,
    struct AuthTokenRequest,
    struct AuthTokenResponse,
    struct AuthChallengeRequest,
    struct AuthChallengeResponse,
    struct LoginUserRequest,
    struct LoginUserResponse,
    struct LoginOk,
    struct ModeratorOnlineMsg,
    struct WorldBossStatusMsg,
    struct CharacterData,
    struct AccountData,
    struct LoginUser,
    struct UpdateAgreements,
    struct RegisterUserResponseMsg,
    struct RegisterUserRequestMsg,

    // scene_change.h
    struct ChangeSceneMsg,
    struct ChangeSceneMsgClient,
    struct DeatchSceneMsg,
    struct DeatchSceneMsgClient,
    struct MapSceneMsg,
    struct MapSceneMsgClient,
    struct ProvodnikSceneMsg,
    struct ProvodnikSceneMsgClient,
    struct RespawnRequest,
    struct InterServerTransferMsg,
    struct HomeEnterRequest,
    struct HomeExitRequest>;
// clang-format on

}  // namespace cinder
