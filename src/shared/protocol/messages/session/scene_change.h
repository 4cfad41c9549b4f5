// Moving between scenes and servers. A record whose name ends in "Client" is the server's answer to the request of that
// name. `idScene` is the scene's build index.

#pragma once

#include <cstdint>
#include <string>

#include "base/math.h"
#include "shared/protocol/message_codec.h"

namespace cinder {

/// Passes a transition point. The guide's transfer sends the same bytes under its own id.
struct ChangeSceneMsg {
    static constexpr auto kId = MessageId::ChangeSceneMsg;

    int32_t idScene = 0;

    static void Layout(auto& wire, auto& self) { wire(self.idScene); }
};

struct ChangeSceneMsgClient {
    static constexpr auto kId = MessageId::ChangeSceneMsgClient;

    int32_t idScene = 0;
    Vec2 spawnPos{};

    static void Layout(auto& wire, auto& self) { wire(self.idScene, self.spawnPos); }
};

/// Returns from death ("deatch").
struct DeatchSceneMsg {
    static constexpr auto kId = MessageId::DeatchSceneMsg;
};

struct DeatchSceneMsgClient {
    static constexpr auto kId = MessageId::DeatchSceneMsgClient;

    int32_t idScene = 0;
    Vec2 spawnPos{};

    static void Layout(auto& wire, auto& self) { wire(self.idScene, self.spawnPos); }
};

/// Travels to a location chosen on the map.
struct MapSceneMsg {
    static constexpr auto kId = MessageId::MapSceneMsg;

    int32_t idScene = 0;

    static void Layout(auto& wire, auto& self) { wire(self.idScene); }
};

struct MapSceneMsgClient {
    static constexpr auto kId = MessageId::MapSceneMsgClient;

    int32_t idScene = 0;
    Vec2 spawnPos{};

    static void Layout(auto& wire, auto& self) { wire(self.idScene, self.spawnPos); }
};

/// Travels with a guide ("provodnik").
struct ProvodnikSceneMsg {
    static constexpr auto kId = MessageId::ProvodnikSceneMsg;

    int32_t idScene = 0;

    static void Layout(auto& wire, auto& self) { wire(self.idScene); }
};

struct ProvodnikSceneMsgClient {
    static constexpr auto kId = MessageId::ProvodnikSceneMsgClient;

    int32_t idScene = 0;
    Vec2 spawnPos{};

    static void Layout(auto& wire, auto& self) { wire(self.idScene, self.spawnPos); }
};

struct RespawnRequest {
    static constexpr auto kId = MessageId::RespawnRequest;
};

/// Orders the client to another game server.
struct InterServerTransferMsg {
    static constexpr auto kId = MessageId::InterServerTransferMsg;

    int32_t idScene = 0;
    Vec2 spawnPos{};
    std::string serverId;
    std::string gameHost;
    int32_t gamePort = 0;

    static void Layout(auto& wire, auto& self) {
        wire(self.idScene, self.spawnPos, self.serverId, self.gameHost, self.gamePort);
    }
};

struct HomeEnterRequest {
    static constexpr auto kId = MessageId::HomeEnterRequest;
};

struct HomeExitRequest {
    static constexpr auto kId = MessageId::HomeExitRequest;
};

namespace MessageCodec {

inline constexpr auto& UnpackChangeSceneMsg = Codec<ChangeSceneMsg>::Unpack;
inline constexpr auto& UnpackChangeSceneMsgClient = Codec<ChangeSceneMsgClient>::Unpack;
inline constexpr auto& UnpackDeatchSceneMsg = Codec<DeatchSceneMsg>::Unpack;
inline constexpr auto& UnpackDeatchSceneMsgClient = Codec<DeatchSceneMsgClient>::Unpack;
inline constexpr auto& UnpackMapSceneMsg = Codec<MapSceneMsg>::Unpack;
inline constexpr auto& UnpackMapSceneMsgClient = Codec<MapSceneMsgClient>::Unpack;
inline constexpr auto& UnpackProvodnikSceneMsg = Codec<ProvodnikSceneMsg>::Unpack;
inline constexpr auto& UnpackProvodnikSceneMsgClient = Codec<ProvodnikSceneMsgClient>::Unpack;
inline constexpr auto& UnpackRespawnRequest = Codec<RespawnRequest>::Unpack;
inline constexpr auto& UnpackInterServerTransferMsg = Codec<InterServerTransferMsg>::Unpack;
inline constexpr auto& UnpackHomeEnterRequest = Codec<HomeEnterRequest>::Unpack;
inline constexpr auto& UnpackHomeExitRequest = Codec<HomeExitRequest>::Unpack;

}  // namespace MessageCodec
}  // namespace cinder
