#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/settings/settings.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A player in the first location who walks where the mouse clicks, the sticks shown as on a touch screen.
class TapToMove : public Play {
protected:
    void SetUp() override {
        Settings::kTapToMove.Store(true);
        Settings::kHideJoysticks.Store(false);
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil([] { return PlayerInputClient::Instance() != nullptr; }, 30s));
        input = PlayerInputClient::Instance();
        RunFor(1s);
    }

    Vec2 Here() const { return input->Owner().Position2D(); }
    std::string WorldAddress(Vec2 point) const {
        return "world:" + std::to_string(point.x) + "," + std::to_string(point.y);
    }

    Ref<PlayerInputClient> input;
};

TEST_F(TapToMove, AClickWalksThePlayerThereAndTheMarkGoesOnArrival) {
    const Vec2 target = Here() + Vec2(1.5f, 0.5f);
    player.Click(WorldAddress(target));
    ASSERT_TRUE(input->HasTapTarget());
    ASSERT_TRUE(RunUntil([&] { return !input->HasTapTarget(); }, 8s));
    EXPECT_LT(Length(Here() - target), 0.35f);
}

TEST_F(TapToMove, KeysTakeOverAndEndTheWalk) {
    player.Click(WorldAddress(Here() + Vec2(3, 0)));
    ASSERT_TRUE(input->HasTapTarget());
    player.Hold(KeyCode::W, 0.2s);
    EXPECT_FALSE(input->HasTapTarget());
}

TEST_F(TapToMove, MouseAimingLeavesClicksToTheAttack) {
    Settings::kHideJoysticks.Store(true);
    player.Click(WorldAddress(Here() + Vec2(2, 0)));
    EXPECT_FALSE(input->HasTapTarget());
}

}  // namespace
}  // namespace cinder
