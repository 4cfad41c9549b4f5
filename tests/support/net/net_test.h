#pragma once

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/net/install.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/players_outlet.h"
#include "engine/assets/asset_library.h"
#include "engine/platform/deployment.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "tests/support/engine/engine_test.h"
#include "tools/standin/lockstep/lockstep.h"
#include "tools/standin/stand_in.h"

namespace cinder {

// Being shown is derived from the text, so a notice that makes an empty string counts as hidden.
// Hiding clears the text but keeps the last progress and information for a test to read.
struct FakeLoadingScreen final : LoadingScreenOutlet {
    void Show(const NoticeText& shownText, float shownProgress) override {
        text = shownText.Make();
        progress = shownProgress;
    }
    void Hide() override { text.clear(); }
    bool IsShown() const override { return !text.empty(); }
    void ShowInformation(const NoticeText& shownText) override { information = shownText.Make(); }

    std::string text;
    float progress = 0;
    std::string information;
};

// Records the ids of queued messages in order and drops their payloads.
struct FakePlayers final : PlayersOutlet {
    void EnqueueMessage(MessageId id, PayloadView) override { enqueued.push_back(id); }
    void EnterChangedScene() override { ++changedScenes; }
    bool IsPersistentLoadInProgress() const override { return loginLoadRunning; }

    std::vector<MessageId> enqueued;
    int changedScenes = 0;
    /// As the player registry's load of the location that a login confirmation names.
    bool loginLoadRunning = false;
};

/// A client root and nothing else of the game, against the stand-in. No language is loaded, so texts are their keys.
class Net : public EngineTest {
protected:
    // Not ASCII, so each login also carries multi-byte UTF-8.
    static constexpr const char* kName = "Путник";

    Net() {
        Mount({{EntryKind::Text, "items", "", "{}"}});
        ProvideService<Deployment>(server.Deployment());
        InstallNet(app);
        standin::RunInLockstep(server, app);
        for (const int index : {0, 3, 4, 5, 10}) {
            // The scenes have a number for a name and a routine that ends at once, so loading one
            // brings in no content.
            Scenes::Define({std::to_string(index), index, [](Object&, float&) -> Routine { co_return; }});
        }
        app.Start();
        client = Object::Create("Client").Add<TcpGameClient>();
        client->OnDisconnected.Subscribe([this] { ++disconnects; });
    }

    // The pack is mounted under its first entry's key, so the list must not be empty. The key is
    // copied before the entries are moved away.
    static void Mount(std::vector<Entry> entries) {
        const std::string name = entries.front().key;
        Service<AssetLibrary>().Mount(name, Pack::FromBytes(Pack::Build(std::move(entries))));
    }

    // False both for a task that failed and for one still unfinished at RunUntil's default limit
    // of ten seconds.
    bool Finish(const NetTask& task) {
        return RunUntil([&] { return task.IsDone(); }) && task.Succeeded();
    }
    bool Connect() { return Finish(client->Connect(client->networkAddress, client->port, 3s)); }
    bool IsLoggedIn() const { return client->CurrentConnectionId() > 0; }

    /// Ends in scene 3 with the loading panel closed, as the player registry would leave it.
    void LogIn() {
        ASSERT_TRUE(Connect());
        client->SendLoginUser(kName, token);
        // Being connected is not enough: the login counts once the connection id is above zero.
        ASSERT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
        Scenes::Load(3, LoadMode::Single);
        RunFrames(3);
        panel.Hide();
    }

    static std::vector<int> LoadedScenes() {
        std::vector<int> indices;
        for (const auto& scene : Scenes::All()) indices.push_back(scene->BuildIndex());
        return indices;
    }

    /// A service, so that it outlives the client.
    standin::StandIn& server = ProvideService<standin::StandIn>(standin::Options{.clock = clock});
    // Made from the server, so it must stay declared after it.
    std::string token = server.TokenFor(kName);
    FakeLoadingScreen& panel = ProvideService<LoadingScreenOutlet, FakeLoadingScreen>();
    FakePlayers& players = ProvideService<PlayersOutlet, FakePlayers>();
    Ref<TcpGameClient> client;
    int disconnects = 0;
};

}  // namespace cinder
