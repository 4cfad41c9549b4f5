// The whole client for the world's fuzz targets: signed in and standing in its first location, against the stand-in,
// and the bounds that no message from a hostile server may break.

#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/net/transport/link.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "client/startup/services/log_exporter.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/all.h"
#include "tests/support/common/resident_memory.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"
#include "tools/drive/step_failed.h"
#include "tools/standin/game_server.h"

namespace cinder::fuzz_world {

using namespace std::chrono_literals;

constexpr int32_t kCamp = 3;  ///< The first location.
/// What the process may hold beyond what it held in the world after its first input: the sanitizer's quarantine and
/// the caches that fill as the world is played take some of it.
constexpr size_t kMostGrowth = size_t{768} << 20;
constexpr size_t kMostLog = LogExporter::HeadBytes + 2 * LogExporter::TailBytes + 4096;

[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "==FINDING== %s\n", what.c_str());
    std::abort();
}

inline bool IsFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

/// Where an object stands, turns and how large it is, and so all below it, are finite numbers.
inline void CheckPlacements(const Object& object) {
    const Quat rotation = object.LocalRotation();
    if (!IsFinite(object.LocalPosition()) || !IsFinite(object.LocalScale()) || !std::isfinite(rotation.w) ||
        !IsFinite(Vec3(rotation.x, rotation.y, rotation.z))) {
        Finding("the placement of " + object.Name() + " holds a number that is not finite");
    }
    for (const Object& child : object.Children()) CheckPlacements(child);
}

/// What no message may do to the client, however hostile.
inline void CheckBounds(size_t residentAtStart) {
    if (const size_t resident = ResidentBytes(); resident > residentAtStart + kMostGrowth)
        Finding(fmt::format("resident memory grew from {} MB to {} MB", residentAtStart >> 20, resident >> 20));
    if (const TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        if (const auto traffic = client->Traffic(); traffic && traffic->waitingBytes > kMaxInboxBytes)
            Finding(fmt::format("{} bytes of messages wait in the inbox", traffic->waitingBytes));
    }
    std::error_code error;
    const auto logged = std::filesystem::file_size(Service<Folders>().Data() / LogExporter::kLogFile, error);
    if (!error && logged > kMostLog) Finding(fmt::format("the log holds {} bytes", logged));
    for (const auto& scene : Scenes::All()) {
        for (const Object& root : scene->Roots()) CheckPlacements(root);
    }
}

inline bool InWorld() {
    return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView();
}

inline bool Travelling() {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    return client && client->IsSceneTransitionInProgress();
}

/// The client, signed in with a saved token and standing in its first location.
class World {
public:
    World() { Enter(); }

    drive::Session& Session() { return *_session; }

    /// Puts the client back into the world when the messages have taken it out, from scratch if need be. The unit that
    /// took it out pays for this, so that a slow unit is one that is slow itself.
    void Ensure() {
        // A transfer, to the same server too, leaves the client between two connections for a few frames, and a scene
        // change between two scenes: it comes back by itself sooner than a fresh start would bring it.
        if (Travelling() && _session->RunUntil([this] { return !Travelling() && InWorld() && HasClient(); }, 10s))
            return;
        if (InWorld() && HasClient()) return;
        // While the client is still signed in, the server sends it into the camp afresh, as after a scene change,
        // whatever state the messages left it in: waiting for the world to come back of itself costs many times more.
        for (standin::Peer* player : _session->Server().Players()) {
            if (player->IsBot()) continue;
            _session->Server().MoveTo(*player, kCamp);
            if (_session->RunUntil([] { return InWorld(); }, 20s)) return;
            break;
        }
        if (!Rejoin()) Enter();
    }

private:
    /// Whether the client is still signed in to the stand-in: its view of the world outlives a dropped connection.
    bool HasClient() {
        return std::ranges::any_of(_session->Server().Players(),
                                   [](const standin::Peer* player) { return !player->IsBot(); });
    }

    /// Back in the start menu, where a transfer to a server that nobody serves leaves it within a few frames, the
    /// client signs in again with its saved token: the stand-in, the menus and all that a first start loads are kept,
    /// and only the location is built anew. A fresh start would take half as long again.
    bool Rejoin() {
        if (!_session->RunUntil([] { return Scenes::Active().Name() == "Menu_Offline"; }, 1s)) return false;
        try {
            if (_player->Finds("Information/Ok")) _player->Click("Information/Ok");
            _player->Click("PlayButton");
            if (!_session->RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s)) return false;
            _player->Click("Путник").Click("PlayButton");
        } catch (const drive::StepFailed&) {
            return false;
        }
        return _session->RunUntil([] { return InWorld(); }, 30s);
    }

    void Enter() {
        _player.reset();
        _session.reset();
        _session = std::make_unique<drive::Session>();
        _player = std::make_unique<drive::Player>(*_session);
        Service<Preferences>().SetInt(ErrorReporter::PrefConsent, 0);
        TokenStore::Save(_session->Server().TokenFor("Путник"));
        _session->RunFrames(2);
        _player->Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        if (!_session->RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 60s)) std::abort();
        _player->Click("Путник").Click("PlayButton");
        if (!_session->RunUntil([] { return InWorld(); }, 60s)) std::abort();  // The road itself is broken.
    }

    std::unique_ptr<drive::Session> _session;
    std::unique_ptr<drive::Player> _player;
};

inline World& TheWorld() {
    static World world;
    return world;
}

/// A transfer that stays on this machine and goes to the stand-in or nowhere: a host other than the loopback's becomes
/// the blank one (the same server), and a port that none of the stand-in's servers listens on becomes one that no
/// connection can have, so that the client fails to connect without leaving the process.
inline Bytes OnThisMachine(PayloadView payload, standin::StandIn& server) {
    auto order = MessageCodec::Unpack<InterServerTransferMsg>(payload);
    if (!ConnectionSettings::IsLoopback(order.gameHost)) order.gameHost.clear();
    const bool served = std::ranges::any_of(
        server.GameServers(), [&](const standin::GameServer& game) { return game.Port() == order.gamePort; });
    if (order.gamePort > 0 && !served) order.gamePort = UINT16_MAX + 1;
    return MessageCodec::Pack(order);
}

}  // namespace cinder::fuzz_world
