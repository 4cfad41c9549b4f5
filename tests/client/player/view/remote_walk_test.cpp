#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/parts/player_movement.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// In the first scene of the stand-in a stranger walks a round at 6 units a second, a position every 50 ms.
class RemoteWalk : public Play {
protected:
    // Looks the stranger up by name on the server and by id on the client; null until both know
    // her.
    PlayerView* Stranger() {
        const standin::Peer* bot = server.FindPlayer("Прохожая");
        return bot ? PlayerView::Find(bot->Id()) : nullptr;
    }

    // A failed assertion leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // before they dereference a view.
    void EnterWorld() {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto* registry = PlayerClientRegistry::Instance.Get();
                return Stranger() && registry && registry->LocalView();
            },
            30s));
    }
};

TEST_F(RemoteWalk, AnotherPlayerGlidesBehindTheServerAndStopsWithIt) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    PlayerView& view = *Stranger();
    RunFor(1s);
    EXPECT_NEAR(view.Movement().RenderDelay(), 0.15, 0.01) << "three packet intervals";
    ASSERT_TRUE(view.Look());
    EXPECT_TRUE(view.Look()->female);

    // Each frame of 20 ms moves the figure about 6 x 0.02 units, never in jumps.
    Vec2 last = view.GetWorldPosition();
    float longest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames();
        longest = std::max(longest, Length(view.GetWorldPosition() - last));
        last = view.GetWorldPosition();
    }
    // A step is about 0.12 units: the lower bound proves that she walks, the upper one that no
    // frame jumps.
    EXPECT_GT(longest, 0.08f);
    EXPECT_LT(longest, 0.2f);

    server.MainServer().Stop();
    // Extrapolation runs out well within this second, so the position read next is final.
    RunFor(1s);
    const Vec2 stopped = view.GetWorldPosition();
    RunFor(1s);
    EXPECT_EQ(view.GetWorldPosition(), stopped) << "no more than 0.2 s of extrapolation";
    server.MainServer().Resume();
}

TEST_F(RemoteWalk, TheCameraSettlesOnTheWalkingPlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    PlayerView& own = LocalPlayer();
    ASSERT_TRUE(MainCamera::Instatnce);
    EXPECT_FLOAT_EQ(MainCamera::Instatnce->smoothSpeed, 0.205f);
    const Vec2 start = own.GetWorldPosition();
    player.Hold(KeyCode::D, 1s);
    EXPECT_GT(own.GetWorldPosition().x, start.x + 1);
    // The key is up by now; the camera gets a second to close the gap its smoothing leaves.
    RunFor(1s);
    const Vec2 camera = MainCamera::Instatnce->Owner().Position2D();
    EXPECT_LT(Length(camera - own.GetWorldPosition()), 0.05f);
}

}  // namespace
}  // namespace cinder
