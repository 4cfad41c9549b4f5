#include <algorithm>

#include <gmock/gmock.h>

#include "client/building/vehicles/bike_client_registry.h"
#include "client/building/vehicles/bike_motion.h"
#include "client/building/vehicles/bike_view.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/world/depth/transparency_manager.h"
#include "client/world/depth/world_actor_depth.h"
#include "engine/input/input_event.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/bike.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

/// Riding bikes and boats against the stand-in.
class Riding : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil([] { return BikeClientRegistry::Instance && PlayerClientRegistry::Instance; }, 5s));
        RunFor(0.5s);
    }
    BikeClientRegistry& Registry() { return *BikeClientRegistry::Instance; }
    int32_t Local() { return PlayerClientRegistry::Instance->LocalConnectionId; }
    std::vector<Vec2> SteeringSent() {
        std::vector<Vec2> sent;
        for (const BikeInputMessage& input : server.Received<BikeInputMessage>()) sent.push_back(input.direction);
        return sent;
    }
    BikeState Stranger(int32_t id, std::string type, int32_t driver = 0) {
        return {.id = id,
                .bikeType = std::move(type),
                .pos = Here() + Vec2(2, 0),
                .health = 100,
                .maxHealth = 100,
                .connPlayer = driver};
    }
    void Delta(const BikeState& state, double serverTime = 1) {
        server.Client().Send(BikeDeltaMsg{.serverTime = serverTime, .items = std::vector{state}});
        RunFrames(2);
    }
};

TEST_F(Riding, TheTransportButtonSeatsThePlayerWhoSteersByKeysAndALostServerLeavesHimOnFoot) {
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Велосипед", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    player.Click("TransportButton");
    ASSERT_TRUE(RunUntil([this] { return Registry().currentBikeId != 0 && LocalPlayer().IsMounted(); }, 3s));
    EXPECT_FALSE(server.Received(MessageId::BikeFullSnapshotMsg).empty());
    EXPECT_FALSE(Registry().isPassenger);
    BikeView& bike = *Registry().Find(Registry().currentBikeId);
    EXPECT_EQ(LocalPlayer().image_player->Parent(), bike.seat.Get());
    EXPECT_EQ(bike.nameText->Text(), PlayerClientRegistry::Instance->NickName());
    // Seated, he is drawn just in front of the vehicle's body, on its layer.
    RunFrames(1);
    const SortingGroup& rider = *OutermostGroup(LocalPlayer().Owner().Require<TransparencyManager>().sorGrop->Owner());
    const Object& body = bike.image_nps ? *bike.image_nps : bike.Owner();
    const SortingGroup* group = body.FindInParents<SortingGroup>();
    const Sorted& mount =
        group && group != &rider ? static_cast<const Sorted&>(*group) : body.Require<SpriteRenderer>();
    EXPECT_EQ(rider.SortingLayerId(), mount.SortingLayerId());
    EXPECT_EQ(rider.SortingOrder(), mount.SortingOrder() + 1);

    RunFor(0.3s);
    server.ForgetReceived();
    // W goes down a frame before D: each change goes out once, and holding them repeats nothing.
    player.KeyDown(KeyCode::W).KeyDown(KeyCode::D);
    RunFor(0.3s);
    std::vector<Vec2> sent = SteeringSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Vec2(0, 1));
    EXPECT_NEAR(sent[1].x, 0.7071f, 1e-3f);
    EXPECT_NEAR(sent[1].y, 0.7071f, 1e-3f);

    // Let go, a stop goes out at once and again every 0.04 s for 0.15 s, and then no more.
    server.ForgetReceived();
    player.KeyUp(KeyCode::W).KeyUp(KeyCode::D);
    RunFor(0.5s);
    sent = SteeringSent();
    ASSERT_GE(sent.size(), 1u);
    EXPECT_EQ(sent.front(), Vec2(1, 0));  // D alone for a frame.
    const auto stops = std::count(sent.begin() + 1, sent.end(), Vec2(0, 0));
    EXPECT_EQ(stops, std::ssize(sent) - 1);
    EXPECT_GE(stops, 3);
    EXPECT_LE(stops, 5);

    // While the chat takes the typing, W and A are letters: the vehicle is not steered. This departs from reading the
    // four fixed keys whatever else has them, which let a word typed in the chat drive the vehicle.
    player.Click("ChatButton").Click("ChatInput");
    server.ForgetReceived();
    player.KeyDown(KeyCode::W).KeyDown(KeyCode::A);
    RunFor(0.3s);
    EXPECT_THAT(SteeringSent(), testing::Each(Vec2(0, 0)));
    player.KeyUp(KeyCode::W).KeyUp(KeyCode::A);

    // The server goes: so does the vehicle, and the player stands on his own feet again.
    ASSERT_TRUE(CutAndReconnect(1s));
    EXPECT_EQ(Registry().currentBikeId, 0);
    EXPECT_FALSE(LocalPlayer().IsMounted());
    EXPECT_TRUE(LocalPlayer().IsBodyHome());
}

// Put away, the vehicle cannot be brought out again for a while, and its gauge on the HUD drains on the server's clock
// until that is over; a lost connection ends it.
TEST_F(Riding, TheVehiclePutAwayDrainsItsCooldownGaugeUntilItCanComeOutAgain) {
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Велосипед", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    Image& gauge = *MenuGameOnline::Instance->imageCooldownBike;
    EXPECT_FALSE(gauge.Owner().IsActiveSelf());
    player.Click("TransportButton");
    ASSERT_TRUE(RunUntil([this] { return Registry().currentBikeId != 0; }, 3s));
    player.Click("TransportButton");
    ASSERT_TRUE(RunUntil([&] { return gauge.Owner().IsActiveSelf(); }, 3s)) << "no gauge after putting it away";
    EXPECT_GT(gauge.FillAmount(), 0.8f);
    RunFor(2.5s);
    EXPECT_NEAR(gauge.FillAmount(), 0.5f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !gauge.Owner().IsActiveSelf(); }, 5s)) << "the gauge outlasts the cooldown";
    EXPECT_EQ(gauge.FillAmount(), 0);

    const double now = server.Now().count();
    server.Client().Send(BikeCooldownStateMsg{
        .active = true, .serverTime = now, .cooldownEndTime = now + 30, .totalDuration = 30, .remainingSeconds = 30});
    ASSERT_TRUE(RunUntil([&] { return gauge.Owner().IsActiveSelf(); }, 3s));
    ASSERT_TRUE(CutAndReconnect(1s));
    EXPECT_FALSE(gauge.Owner().IsActiveSelf());
    EXPECT_EQ(gauge.FillAmount(), 0);
}

TEST_F(Riding, AStrangersVehicleTakesThePlayerAlongOrSaysWhyNotAndAJustDespawnedOneStaysAway) {
    Delta(Stranger(70, "Неведомый байк", 9999));
    BikeView* bike = Registry().Find(70);
    ASSERT_TRUE(bike);
    // An unknown type is shown as a moped.
    EXPECT_THAT(bike->Owner().FindDeep("Sprite")->Get<SpriteRenderer>()->GetSprite()->Name(),
                testing::HasSubstr("Мопед"));

    Registry().TryMountAsPassenger(70);
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Подойдите ближе.") || player.Sees("Транспорт уехал."); }, 2s));
    server.Client().Send(PassengerMountResponseMsg{.bikeId = 70, .reason = "dismounted"});
    RunFrames(2);
    EXPECT_EQ(Registry().currentBikeId, 0);

    server.Client().Send(PassengerMountResponseMsg{.success = true, .bikeId = 70});
    RunFrames(2);
    EXPECT_TRUE(Registry().isPassenger);
    EXPECT_EQ(Registry().currentBikeId, 70);
    Registry().TryMountAsPassenger(70);
    EXPECT_TRUE(player.Sees("Сначала слезьте с транспорта"));

    // Despawned, it is not brought back by a delta a second later, but is three seconds after.
    server.Client().Send(BikeDespawnMsg{.bikeId = 70});
    RunFor(1s);
    Delta(Stranger(70, "Мопед"), 2);
    EXPECT_FALSE(Registry().Find(70));
    RunFor(2s);
    Delta(Stranger(70, "Мопед"), 4);
    EXPECT_TRUE(Registry().Find(70));
}

TEST_F(Riding, AVehicleGlidesOnItsBodyBetweenSamplesAndAJumpPutsItThereAtOnce) {
    BikeState state = Stranger(72, "Мопед");
    const Vec2 start = state.pos;
    Delta(state, 1);
    const BikeView& bike = *Registry().Find(72);
    const RigidBody2D* body = bike.Owner().Get<RigidBody2D>();
    ASSERT_TRUE(body && body->IsDynamic());
    EXPECT_EQ(bike.Owner().Position2D(), start);

    // Half a unit every tenth of a second: the physics steps carry it forward, never past the newest sample.
    std::vector<float> drawn;
    for (int sample = 1; sample <= 6; ++sample) {
        state.pos = start + Vec2(0.5f * static_cast<float>(sample), 0);
        server.Client().Send(BikeDeltaMsg{.serverTime = 1 + 0.1 * sample, .items = std::vector{state}});
        RunFor(0.1s);
        drawn.push_back(bike.Owner().Position2D().x - start.x);
        EXPECT_NEAR(body->Position().y, start.y, 1e-4f);
    }
    EXPECT_TRUE(std::ranges::is_sorted(drawn));
    EXPECT_GT(drawn.back(), 1.5f);
    EXPECT_LE(drawn.back(), 3.0f + 1e-3f);

    // Thirty units away is a jump: there at once, with nothing drawn in between.
    state.pos = start + Vec2(30, 0);
    server.Client().Send(BikeDeltaMsg{.serverTime = 1.7, .items = std::vector{state}});
    RunFrames(2);
    EXPECT_NEAR(bike.Owner().Position2D().x, state.pos.x, 1e-3f);
    EXPECT_NEAR(body->Position().x, state.pos.x, 1e-3f);
}

TEST_F(Riding, APassengerWhoTakesTheWheelStaysSeated) {
    // Departs from the rule as written, which would seat him as driver and then take him off as the passenger he was.
    const int32_t other = 9998;
    BikeState state = Stranger(71, "Велосипед", other);
    state.passengerConnId = Local();
    Delta(state, 1);
    ASSERT_TRUE(LocalPlayer().IsMounted());
    state.connPlayer = Local();
    state.passengerConnId = 0;
    Delta(state, 2);
    const BikeView& bike = *Registry().Find(71);
    EXPECT_TRUE(LocalPlayer().IsMounted());
    EXPECT_EQ(LocalPlayer().image_player->Parent(), bike.seat.Get());
}

TEST(BikeMotionRules, SamplesBlendSnapAndExtrapolateNoFurtherThanAllowed) {
    BikeMotion motion;
    EXPECT_EQ(motion.PushNetSnapshot({0, 0}, 10.0, 100.0, 4), BikeMotion::Placing::AtOnce);
    EXPECT_EQ(motion.PushNetSnapshot({0.4f, 0}, 10.1, 100.1, 4), BikeMotion::Placing::Blend);
    // The same server time again is dropped.
    EXPECT_EQ(motion.PushNetSnapshot({0.8f, 0}, 10.1, 100.1, 4), BikeMotion::Placing::None);
    // Far past the newest sample it is drawn no more than 0.1 s ahead along the last velocity.
    const Vec2 ahead = motion.EvaluateRenderPosition(100.1 + motion.interpBackTime + 0.3, {}, nullptr);
    EXPECT_NEAR(ahead.x, 0.8f, 0.02f);
    // Steering let go on the vehicle driven here: no extrapolation at all.
    const Vec2 idle{};
    EXPECT_NEAR(motion.EvaluateRenderPosition(100.1 + motion.interpBackTime + 0.3, {}, &idle).x, 0.4f, 0.001f);
    // A jump of 30 units snaps, keeping two samples a millisecond apart. This departs from the rule as written, which
    // folds the jump into the estimated speed first and so raises the threshold past it.
    EXPECT_EQ(motion.PushNetSnapshot({30.4f, 0}, 10.2, 100.2, 4), BikeMotion::Placing::AtOnce);
    ASSERT_EQ(motion.Snaps().size(), 2u);
    EXPECT_NEAR(motion.Snaps()[1].t - motion.Snaps()[0].t, 0.001, 1e-9);
}

}  // namespace
}  // namespace cinder
