/*
 * Tests two ways of watching another player from a client that has entered the world: the
 * registry's defense spectating, driven by direct calls, and an administrator's watch, driven by
 * state messages handed straight to `Apply`. Bots can be watched only once their views have
 * reached the registry, so the tests wait for those first. The watch's state sits behind static
 * calls, so each `Apply` result depends on the messages applied before it.
 */
#include "client/player/admin_spectate_client.h"
#include "client/player/view/camera/main_camera.h"
#include "engine/render/renderers/renderer.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

TEST_F(Players, DefenseSpectatingCyclesThroughTheOthersAndEndsWhenTheOwnEntryArrives) {
    EnterWorld();
    server.AddBot("Первый", kScene, {2, 0});
    server.AddBot("Второй", kScene, {-2, 0});
    // His own view and the two bots'. With fewer, `others[1]` below would be out of range.
    ASSERT_TRUE(RunUntil([&] { return registry->Views().size() == 3; }));
    std::vector<int32_t> others;
    for (const auto& [id, view] : registry->Views()) {
        // Kept in the order of `Views()`, which is the order the cycling is expected to follow.
        if (id != registry->LocalConnectionId) others.push_back(id);
    }

    // A follow id that is no live view picks the first of the others.
    registry->StartDefenseSpectator(9999, 10);
    EXPECT_EQ(registry->SpectatorTargetId(), others[0]);
    EXPECT_EQ(registry->LocalView(), nullptr);
    // With two others the steps go 0, 1, 0, and the step back from 0 wraps round to 1.
    registry->SwitchToNextDefenseSpectatorTarget();
    EXPECT_EQ(registry->SpectatorTargetId(), others[1]);
    registry->SwitchToNextDefenseSpectatorTarget();
    EXPECT_EQ(registry->SpectatorTargetId(), others[0]);
    registry->SwitchToPrevDefenseSpectatorTarget();
    EXPECT_EQ(registry->SpectatorTargetId(), others[1]);
    RunFor(1s);
    EXPECT_NEAR(registry->SpectatorTimeLeft(), 9, 0.1f);

    registry->StopDefenseSpectator();
    EXPECT_FALSE(registry->IsDefenseSpectating());
    EXPECT_EQ(registry->LocalView(), registry->GetPlayerView(registry->LocalConnectionId));
}

TEST_F(Players, AnAdministratorsWatchShowsEachMessageOnceAndLapsesAfterTwentyFiveSeconds) {
    EnterWorld();
    const AdminSpectateStateMsg following{
        .state = 1, .targetClientId = 7, .targetNick = "Путник", .message = "Смотрим"};
    // The result tells whether the message is to be shown: true for a new text, false for the same
    // one repeated.
    EXPECT_TRUE(AdminSpectateClient::Apply(following));
    EXPECT_FALSE(AdminSpectateClient::Apply(following));
    EXPECT_TRUE(AdminSpectateClient::Following());
    EXPECT_EQ(AdminSpectateClient::TargetClientId(), 7);

    // Another active state watches nobody in particular.
    EXPECT_FALSE(AdminSpectateClient::Apply({.state = 2, .targetClientId = 7, .message = ""}));
    EXPECT_TRUE(AdminSpectateClient::Active());
    EXPECT_FALSE(AdminSpectateClient::Following());
    EXPECT_EQ(AdminSpectateClient::TargetClientId(), 0);

    // State 0 forgets the message, so the next watch shows it again.
    EXPECT_FALSE(AdminSpectateClient::Apply({.state = 0, .message = ""}));
    EXPECT_FALSE(AdminSpectateClient::Active());
    EXPECT_TRUE(AdminSpectateClient::Apply(following));

    RunFor(24s);
    EXPECT_TRUE(AdminSpectateClient::Active());
    // 24 + 1.2 = 25.2 seconds since the last `Apply`, just past the limit, with no message between
    // to renew the watch.
    RunFor(1.2s);
    EXPECT_FALSE(AdminSpectateClient::Active());
    EXPECT_EQ(AdminSpectateClient::TargetClientId(), 0);
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, AnAdministratorsWatchHidesExactlyWhatWasShownOfHimAndGivesItBackWhenItEnds) {
    EnterWorld();
    const int32_t watched = server.AddBot("Первый", kScene, {2, 0}).Id();
    ASSERT_TRUE(RunUntil([&] { return registry->GetPlayerView(watched) != nullptr; }));
    MainCamera* camera = MainCamera::Instatnce.Get();
    ASSERT_TRUE(camera);
    // Taken before the watch starts, to compare the camera's player with at the end.
    Object& own = registry->LocalView()->Owner();
    const std::vector<Renderer*> renderers = own.FindAllInChildren<Renderer>(Include::Inactive);
    // The first is switched off and the last switched on below, so they must be different parts.
    ASSERT_GE(renderers.size(), 2u);
    const auto shown = [&] {
        std::vector<const Renderer*> on;
        for (const Renderer* renderer : renderers) {
            if (renderer->IsEnabled()) on.push_back(renderer);
        }
        return on;
    };
    // One part was off before the watch, and stays off after it.
    renderers.front()->SetEnabled(false);
    const std::vector<const Renderer*> before = shown();
    ASSERT_FALSE(before.empty());

    AdminSpectateClient::Apply({.state = 1, .targetClientId = watched, .targetNick = "Первый"});
    RunFrames();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(camera->player.Get(), &registry->GetPlayerView(watched)->Owner());
    // What his view turns back on goes off again at the next pass.
    renderers.back()->SetEnabled(true);
    // Long enough for the repeated hiding to come round again.
    RunFor(0.6s);
    EXPECT_TRUE(shown().empty());

    AdminSpectateClient::Apply({.state = 0});
    RunFrames();
    // Comparing the whole list catches both a part left hidden and the first part wrongly switched
    // on.
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(camera->player.Get(), &own);
}

}  // namespace
}  // namespace cinder
