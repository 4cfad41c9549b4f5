// The connection is cut at a seeded moment of a journey through the login, a scene change and a transfer. Whatever
// the moment, the client ends in its location with its server, or in the start menu with a message, never behind a
// panel.

#include <random>

#include <fmt/format.h>

#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr int32_t kNearScene = 4;   ///< On the same game server.
constexpr int32_t kFarScene = 5;    ///< On a game server of its own.
constexpr Seconds kJourney = 0.8s;  ///< A little longer than the journey takes uncut.
/// A lost connection is retried for a minute before the client gives up, and the last try may take a little longer.
constexpr Seconds kSettling = 75s;

class ConnectionCut : public Play, public testing::WithParamInterface<int> {
protected:
    ConnectionCut() : _random(GetParam()) {}

    /// Cuts every connection once the seeded moment comes: each is closed, or every game server stops for a while.
    void ScheduleCut() {
        const Seconds at{std::uniform_real_distribution<double>(0, kJourney.count())(_random)};
        const bool stop = std::bernoulli_distribution(0.5)(_random);
        const Seconds outage{std::uniform_real_distribution<double>(0.1, 8)(_random)};
        server.After(at, [this, at, stop, outage] {
            cuts++;
            cutAt = server.Now();
            RecordProperty("cutAtSeconds", fmt::format("{:.2f}", at.count()));
            RecordProperty("outageSeconds", fmt::format("{:.2f}", stop ? outage.count() : 0.0));
            if (!stop) {
                for (standin::Peer* peer : server.Players()) {
                    if (!peer->IsBot()) peer->Close();
                }
                return;
            }
            for (standin::GameServer& one : server.GameServers()) one.Stop();
            server.After(outage, [this] {
                for (standin::GameServer& one : server.GameServers()) one.Resume();
            });
        });
    }

    /// Goes through the login, a scene change and a transfer, as far as the cut lets it.
    void Journey() {
        if (!ReachCharacterMenu()) return;
        ScheduleCut();
        player.Click("Путник").Click("PlayButton");
        if (!Reaches(3)) return;
        for (const int32_t scene : {kNearScene, kFarScene}) {
            TcpGameClient::Instatnce->SendMapScene(scene);
            if (!Reaches(scene)) return;
        }
    }

    /// Whether the client arrives in that scene, before the cut has left it settled elsewhere: waiting on after that
    /// would count the wait as the time the cut took to settle.
    bool Reaches(int32_t scene) {
        static_cast<void>(RunUntil([&] { return Arrived(scene) || (cuts > 0 && Settled()); }, 30s));
        return Arrived(scene);
    }

    static bool Arrived(int32_t scene) {
        return HasLocalPlayer() && Scenes::Active().BuildIndex() == scene && !Service<LoadingScreenOutlet>().IsShown();
    }

    bool Settled() {
        if (Service<LoadingScreenOutlet>().IsShown()) return false;
        // In a location, only with its server: one left without a connection that nothing restores is stuck too.
        if (HasLocalPlayer() && !TcpGameClient::Instatnce->IsSceneTransitionInProgress())
            return TcpGameClient::Instatnce->CurrentConnectionId() > 0;
        // The menus before the world: the start menu itself, or the sign-in and character menus over it.
        return !HasLocalPlayer() && player.Finds("Information/Ok");
    }

    int cuts = 0;
    Seconds cutAt{};

private:
    std::mt19937 _random;
};

TEST_P(ConnectionCut, EndsInTheWorldOrInTheStartMenuWithAMessage) {
    server.AddGameServer({kFarScene});
    Journey();
    EXPECT_TRUE(RunUntil([&] { return cuts > 0 && Settled(); }, 120s))
        << "scene " << Scenes::Active().Name() << ", panel " << Service<LoadingScreenOutlet>().IsShown();
    // Nothing waits longer than the tries of a lost connection: no panel, nor a location without its server.
    EXPECT_LE((server.Now() - cutAt).count(), kSettling.count());
    RecordProperty("settledAfterSeconds", fmt::format("{:.2f}", (server.Now() - cutAt).count()));
}

INSTANTIATE_TEST_SUITE_P(Seeded, ConnectionCut, testing::Range(0, SeedCount(3)));

}  // namespace
}  // namespace cinder
