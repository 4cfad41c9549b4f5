#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/combat/effects/player_burn_effect.h"
#include "client/items/catalog/install.h"
#include "client/net/install.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/install.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/install.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/install.h"
#include "client/shell/theme/install.h"
#include "client/world/install.h"
#include "engine/animation/install.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/install.h"
#include "engine/input/install.h"
#include "engine/particles/install.h"
#include "engine/physics/install.h"
#include "engine/platform/deployment.h"
#include "engine/render/install.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "engine/text/install.h"
#include "engine/ui/install.h"
#include "tests/support/engine/engine_test.h"
#include "tools/standin/lockstep/lockstep.h"
#include "tools/standin/stand_in.h"

namespace cinder {

// Keeps the last texts put on the loading panel. Whether it counts as shown is read from the text,
// so a notice with an empty text would count as hidden. Hide leaves the information standing for a
// test to read later.
struct PanelRecord final : LoadingScreenOutlet {
    void Show(const NoticeText& shownText, float) override { text = shownText.Make(); }
    void Hide() override { text.clear(); }
    bool IsShown() const override { return !text.empty(); }
    void ShowInformation(const NoticeText& shownText) override { information = shownText.Make(); }

    std::string text;
    std::string information;
};

// Spawn protection seconds and plain notices go to separate lists, each in order of arrival. The
// order between the two lists is not kept.
struct NoticeRecord final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override { notices.push_back(text.Make()); }
    void ShowSpawnProtectionCountdown(int32_t seconds) override { countdowns.push_back(seconds); }

    std::vector<std::string> notices;
    std::vector<int32_t> countdowns;
};

/// A client root with the connection and the player registry, and the game's resources, against the stand-in. Texts
/// are their keys.
class Players : public EngineTest {
protected:
    static constexpr const char* kName = "Путник";
    static constexpr int32_t kScene = 2;

    Players() {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        ProvideService<Deployment>(server.Deployment());
        InstallRender(app);
        InstallInput(app);
        InstallPhysics(app);
        InstallAnimation(app);
        InstallParticles(app);
        InstallText(app);
        InstallUi(app);
        InstallAudio(app);
        InstallItemCatalog(app);
        InstallNet(app);
        InstallWorld(app);
        InstallPlayers(app);
        InstallPlayerViews(app);
        // The player's template carries the flames of a burning player, and names in the nameplates' style.
        app.RegisterComponents<PlayerBurnEffect>();
        InstallTheme(app);
        InstallKit(app);
        standin::RunInLockstep(server, app);
        // A location without creatures, whose templates need no download.
        server.accounts.FindCharacter(kName)->scene = kScene;
        // Empty scenes serve as the start scene and the character's location. Index 1 has no scene
        // unless a test defines it, and the test of a failed load relies on that.
        for (const int index : {0, kScene}) {
            Scenes::Define({std::to_string(index), index, [](Object&, float&) -> Routine { co_return; }});
        }
        app.Start();
        Object& root = Object::CreatePersistent("Client");
        client = root.Add<TcpGameClient>();
        registry = root.Add<PlayerClientRegistry>();
        // The HUD's canvas needs the whole shell; these tests bring their own HUD where they need one.
        registry->prefabCanvasPath = "Tests/NoCanvas";
        RunFrames();
    }

    /// Ends in the character's scene once the registry has its local view.
    void EnterWorld() {
        const NetTask connecting = client->Connect(client->networkAddress, client->port, 3s);
        ASSERT_TRUE(RunUntil([&] { return connecting.IsDone(); }) && connecting.Succeeded());
        client->SendLoginUser(kName, token);
        const bool entered = RunUntil([&] { return registry && registry->LocalView(); });
        ASSERT_TRUE(entered);
        // The world requests go out one per frame and there are eight of them, so twelve frames
        // leave room for the whole run before a test looks at what the server received.
        RunFrames(12);
    }

    standin::StandIn& server = ProvideService<standin::StandIn>(standin::Options{.clock = clock});
    // Asks the server for its value, so it has to be declared after it.
    std::string token = server.TokenFor(kName);
    PanelRecord& panel = ProvideService<LoadingScreenOutlet, PanelRecord>();
    NoticeRecord& notices = ProvideService<NotificationOutlet, NoticeRecord>();
    // Filled in by the constructor's body. A test may destroy the connection while the fixture
    // lives on.
    Ref<TcpGameClient> client;
    Ref<PlayerClientRegistry> registry;
};

}  // namespace cinder
