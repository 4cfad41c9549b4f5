#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The whole client, from the start menu into the location, where the character walks.
class World : public Play {
protected:
    void EnterWorld() {
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(
            RunUntil([&] { return Registry() && Registry()->LocalView() && !player.Sees("LoadingPanel"); }, 60s));
        RunFor(1s);
    }
    static PlayerClientRegistry* Registry() { return PlayerClientRegistry::Instance.Get(); }
    Vec2 Position() const { return server.Client().character->position; }
};

TEST_F(World, TheCharacterAppearsAndWalksByKeys) {
    EnterWorld();
    player.Shot("build/gallery/world/arrived.png");
    const Vec2 start = Position();

    player.Hold(KeyCode::D, 1s);
    RunFor(0.5s);
    EXPECT_GT(Position().x, start.x + 2);
    const Vec2 seen = Registry()->LocalView()->GetWorldPosition();
    EXPECT_NEAR(seen.x, Position().x, 0.5f) << "the view follows the server";
    player.Shot("build/gallery/world/walked.png");
}

TEST_F(World, TheStickWalksTheCharacter) {
    Service<Preferences>().SetInt("settings_hideJoysticksOnPc", 0);
    EnterWorld();
    const Vec2 start = Position();
    UiRect& stick = Registry()->LocalInput()->joystick->Owner().Require<UiRect>();
    const Vec2 centre = stick.ScreenArea().Center();
    player.Touch(0, centre).Touch(0, centre + Vec2(0, 80));
    RunFor(1s);
    player.Shot("build/gallery/world/stick.png");
    player.Lift(0);
    RunFor(0.5s);
    EXPECT_GT(Position().y, start.y + 2);
}

}  // namespace
}  // namespace cinder
