// A hostile game server: the whole client, entered into its location, receives well-formed messages of any kind, with
// whatever values the bytes give them, in any order. Each message is "<2 bytes kind><2 bytes length><payload>"; one
// that does not decode as its kind is skipped, so that every message sent is one the codec accepts. An order to go on
// at another server is kept to this machine's stand-in, whatever host it names. A fresh corpus begins with what the
// stand-in sends on an arrival in the camp, and with each kind's empty record.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/all.h"
#include "tests/fuzz/support/any_message.h"
#include "tests/fuzz/support/seed_corpus.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"
#include "tools/drive/step_failed.h"
#include "tools/standin/game_server.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kCamp = 3;  ///< The first location.

bool InWorld() {
    return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView();
}

bool Travelling() {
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

World& TheWorld() {
    static World world;
    return world;
}

/// One unit of this target's format, holding one message.
Bytes Unit(size_t kind, PayloadView payload) {
    Bytes unit = {static_cast<uint8_t>(kind), static_cast<uint8_t>(kind >> 8), static_cast<uint8_t>(payload.size()),
                  static_cast<uint8_t>(payload.size() >> 8)};
    unit.insert(unit.end(), payload.begin(), payload.end());
    return unit;
}

/// The first message of each kind that the stand-in sends while the player arrives in the camp and stands there, and
/// the empty record of every kind it did not send.
std::vector<Bytes> Seeds() {
    World& world = TheWorld();
    standin::Peer& client = world.Session().Server().Client();
    std::map<size_t, Bytes> heard;
    client.tap = [&](MessageId id, PayloadView payload) {
        const std::optional<size_t> kind = KindOf(id);
        if (kind && payload.size() <= UINT16_MAX && !heard.contains(*kind)) heard.emplace(*kind, Unit(*kind, payload));
    };
    world.Session().Server().MoveTo(client, kCamp);
    world.Session().RunFor(3s);
    client.tap = nullptr;
    world.Ensure();

    std::vector<Bytes> seeds;
    const std::vector<Bytes> empty = EmptyRecords();
    for (size_t kind = 0; kind < empty.size(); ++kind) {
        const auto found = heard.find(kind);
        seeds.push_back(found != heard.end() ? found->second : Unit(kind, empty[kind]));
    }
    return seeds;
}

/// A transfer that stays on this machine and goes to the stand-in or nowhere: a host other than the loopback's becomes
/// the blank one (the same server), and a port that none of the stand-in's servers listens on becomes one that no
/// connection can have, so that the client fails to connect without leaving the process.
Bytes OnThisMachine(PayloadView payload, standin::StandIn& server) {
    auto order = MessageCodec::Unpack<InterServerTransferMsg>(payload);
    if (!ConnectionSettings::IsLoopback(order.gameHost)) order.gameHost.clear();
    const bool served = std::ranges::any_of(
        server.GameServers(), [&](const standin::GameServer& game) { return game.Port() == order.gamePort; });
    if (order.gamePort > 0 && !served) order.gamePort = UINT16_MAX + 1;
    return MessageCodec::Pack(order);
}

void Fuzz(PayloadView bytes) {
    World& world = TheWorld();
    standin::Peer& client = world.Session().Server().Client();
    while (bytes.size() >= 4) {
        const size_t kind = bytes[0] | bytes[1] << 8;
        const size_t length = std::min<size_t>(bytes[2] | bytes[3] << 8, bytes.size() - 4);
        const PayloadView payload = bytes.subspan(4, length);
        bytes = bytes.subspan(4 + length);
        auto message = AnyMessage(kind, payload);
        if (!message) continue;
        if (message->id == InterServerTransferMsg::kId)
            message->payload = OnThisMachine(message->payload, world.Session().Server());
        client.Send(message->id, message->payload);
    }
    world.Session().RunFrames(3);
    world.Ensure();
    // The stand-in keeps what the client sent for tests to read; here nobody reads it.
    world.Session().Server().ForgetReceived();
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::Fuzz({data, size});
    return 0;
}
