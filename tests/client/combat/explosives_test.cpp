#include <cmath>
#include <numbers>

#include "client/combat/explosives/explosive_view.h"
#include "client/combat/explosives/explosives_client.h"
#include "client/combat/feedback/destroy_after_animation.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

/// Where the starting kit keeps its grenades.
constexpr int32_t kGrenadeSlot = 3;

class Explosives : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(HasLocalPlayer));
        RunFrames(3);
        server.ForgetReceived();
    }

    static int Blasts() {
        int count = 0;
        for (Object& top : Scenes::Active().Roots()) count += top.Get<DestroyAfterAnimation>() ? 1 : 0;
        return count;
    }
};

TEST_F(Explosives, AGrenadeFliesInAnArcAndGoesOffWhereItLands) {
    ExplosivesClient& explosives = ExplosivesClient::Instance();
    explosives.UseFromSlot(SlotType::Inventory, kGrenadeSlot);
    ASSERT_TRUE(RunUntil([&] { return explosives.Find(1) != nullptr; }));
    const Object& grenade = *explosives.Find(1);
    EXPECT_FALSE(grenade.Get<ExplosiveView>());  // A thrown one is never picked up.
    const Vec2 start = grenade.Position2D();
    RunFor(0.26s);
    const Vec2 middle = grenade.Position2D();
    explosives.UseFromSlot(SlotType::Inventory, kGrenadeSlot);  // Too soon after the first.
    RunFor(0.34s);
    const Vec2 end = grenade.Position2D();
    RunFor(0.1s);
    EXPECT_EQ(grenade.Position2D(), end);  // It lies after 60 % of its second of flight.
    const auto uses = server.Received<ExplosiveUseRequestMsg>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].slotId, kGrenadeSlot);
    // On the way, raised over the ground by an arc whose top is a quarter of the way, but no more than 1.5. The
    // frames' times decide how far along it is, so the share gone is read from the ground's x, which no height moves.
    const Vec2 way = end - start;
    ASSERT_GT(std::abs(way.x), 1.0f);
    const float gone = (middle.x - start.x) / way.x;
    EXPECT_GT(gone, 0.25f);
    EXPECT_LT(gone, 0.75f);
    const float peak = std::min(Length(way) * 0.25f, 1.5f);
    EXPECT_NEAR(middle.y, start.y + way.y * gone + std::sin(gone * std::numbers::pi_v<float>) * peak, 0.15f);
    ASSERT_TRUE(RunUntil([&] { return explosives.Find(1) == nullptr; }));
    EXPECT_EQ(Blasts(), 1);
}

TEST_F(Explosives, OwnChargesCanBePickedUpAndGoOffTogether) {
    ExplosivesClient& explosives = ExplosivesClient::Instance();
    const int32_t me = TcpGameClient::Instatnce->CurrentConnectionId();
    explosives.OnState({.id = 5, .kind = 1, .itemName = "Заряд C4", .ownerId = me, .x = 1, .y = 2});
    explosives.OnState({.id = 6, .kind = 2, .itemName = "Мина", .ownerId = me + 1, .x = 3, .y = 2});
    const ExplosiveView* own = explosives.Find(5)->Get<ExplosiveView>();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->OwnerConnectionId(), me);
    EXPECT_FALSE(explosives.Find(6)->Get<ExplosiveView>());
    // Another phase for an id that is not drawn changes nothing.
    explosives.OnState({.id = 9, .phase = 2});
    explosives.OnState({.id = 5, .phase = 1, .x = 1, .y = 2, .radius = 3});
    EXPECT_FALSE(explosives.Find(5));
    RunFrames();
    EXPECT_EQ(Blasts(), 1);
    Scenes::Load(Scenes::Active().BuildIndex(), LoadMode::Single);
    RunFrames(5);
    EXPECT_FALSE(explosives.Find(6));
}

TEST_F(Explosives, NothingIsSentOfflineAndTheCooldownWaits) {
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce->IsConnected(); }));
    ExplosivesClient::Instance().UseFromSlot(SlotType::Inventory, kGrenadeSlot);
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce->IsConnected(); }, 30s));
    RunFrames(3);
    server.ForgetReceived();
    ExplosivesClient::Instance().UseFromSlot(SlotType::Inventory, kGrenadeSlot);
    RunFrames(2);
    EXPECT_EQ(server.Received<ExplosiveUseRequestMsg>().size(), 1u);
}

TEST(ExplosionScale, FollowsTheRadiusWithinItsBounds) {
    for (const auto& [radius, scale] :
         std::vector<std::pair<float, float>>{{5, 1}, {3, 0.6f}, {1, 0.5f}, {6, 1.2f}, {9, 1.2f}}) {
        EXPECT_FLOAT_EQ(ExplosivesClient::ExplosionScale(radius), scale) << radius;
    }
}

}  // namespace
}  // namespace cinder
