#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD.
constexpr Vec2 kWorld{480, 420};

class CombatGallery : public Gallery {
protected:
    /// In the first location, with the stand-in's creatures, barrels and effects about.
    void EnterWorld() {
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil(
            [&] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); }, 30s));
        RunFor(2s);
    }

    Vec2 Here() const { return PlayerClientRegistry::Instance->LocalView()->Owner().Position2D(); }
};

TEST_P(CombatGallery, CombatBarrelsAndTargetLines) {
    EnterWorld();
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    player.MouseDown(kWorld, MouseButton::Right);
    RunFor(0.4s);
    Picture();
    player.MouseUp(MouseButton::Right);
}

INSTANTIATE_TEST_SUITE_P(, CombatGallery, testing::Values(std::string_view("ru"), std::string_view("en")),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
