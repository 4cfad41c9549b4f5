#include <string>

#include "client/building/fences/fence_client_registry.h"
#include "client/building/fences/fence_view.h"
#include "client/building/stations/radio_station_client_registry.h"
#include "client/building/stations/radio_station_view.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"

namespace cinder {
namespace {

constexpr int32_t kKitSlot = 20;

/// Repair kits in the player's bag, used on the builds of the first location against the stand-in.
class RepairKits : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        Kits() = {.item = "Ремкомплект", .amount = 5};
    }
    standin::StoredSlot& Kits() { return standin::BelongingsOf(*server.Client().character).inventory[kKitSlot]; }
    Vec2 Here() { return server.Client().character->position; }
    /// Uses one kit on what the client chose, as its repair sends it; how many kits are left.
    int32_t Use(int32_t fenceId, int32_t radioId = 0) {
        server.Deliver(server.Client(),
                       InventoryUseItemRequest{
                           .slotId = kKitSlot, .amount = 1, .repairFenceId = fenceId, .repairRadioId = radioId});
        RunFrames(3);
        return Kits().amount;
    }
    /// A fence of `owner`'s at `at`, once the client shows it.
    FenceView* PlaceFence(standin::Peer& owner, Vec2 at) {
        EXPECT_TRUE(standin::PlaceBuild(server, owner, {.pos = at, .isBuild = true}, "Забор"));
        FenceView* placed = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                placed = FenceClientRegistry::Instance ? FenceClientRegistry::Instance->FindAround(at, 0.01f) : nullptr;
                return placed != nullptr;
            },
            3s));
        return placed;
    }
};

// A kit mends a worn fence beside him, his own or another's, as his client offers any: whole again, with the gain
// floating over it. Used with nothing worn beside him it is kept.
TEST_F(RepairKits, AKitMakesAWornFenceBesideHimWholeAndIsKeptWhenNothingIsMended) {
    standin::Peer& stranger = server.AddBot("Чужой", server.Client().character->scene, Here());
    FenceView* his = PlaceFence(server.Client(), Here() + Vec2(1, 0));
    FenceView* theirs = PlaceFence(stranger, Here() + Vec2(-1, 0));
    ASSERT_TRUE(his && theirs);
    EXPECT_EQ(Use(his->Id), 5) << "whole";
    EXPECT_EQ(Use(-1), 5) << "nothing chosen";
    server.Deliver(stranger, ApplyDamageToFenceRequestMsg{.fenceId = his->Id});
    server.Deliver(server.Client(), ApplyDamageToFenceRequestMsg{.fenceId = theirs->Id});
    ASSERT_TRUE(RunUntil([&] { return his->health < his->maxHealth && theirs->health < theirs->maxHealth; }, 2s));
    const int32_t lost = his->maxHealth - his->health;

    server.Client().character->position += Vec2(4, 0);
    EXPECT_EQ(Use(his->Id), 5) << "out of his reach";
    server.Client().character->position -= Vec2(4, 0);
    EXPECT_EQ(Use(his->Id + theirs->Id + 1), 5) << "no such fence";
    EXPECT_EQ(Use(his->Id), 4);
    EXPECT_EQ(his->health, his->maxHealth);
    EXPECT_TRUE(player.Sees("+" + std::to_string(lost)));
    EXPECT_EQ(Use(theirs->Id), 3) << "another's";
    EXPECT_EQ(theirs->health, theirs->maxHealth);
}

// A kit mends the camp's radio station that a defense wore down, when he stands beside it, and the client floats the
// gain; beside a whole station or far from a worn one it is kept.
TEST_F(RepairKits, AKitMendsTheRadioStationThatADefenseWoreDown) {
    ASSERT_TRUE(RunUntil(
        [] { return RadioStationClientRegistry::Instance && RadioStationClientRegistry::Instance->Find(1); }, 10s));
    RadioStationView& station = *RadioStationClientRegistry::Instance->Find(1);
    const Vec2 at = station.Owner().Position2D();
    server.Client().character->position = at + Vec2(1, 0);
    EXPECT_EQ(Use(-1, 1), 5) << "whole";
    server.Deliver(server.Client(), RadioActivateRequestMsg{.stationId = 1});
    ASSERT_TRUE(RunUntil([&] { return station.CurrentHealth() < station.MaxHealth(); }, 2s));

    server.Client().character->position = at + Vec2(4, 0);
    EXPECT_EQ(Use(-1, 1), 5) << "out of his reach";
    server.Client().character->position = at + Vec2(1, 0);
    EXPECT_EQ(Use(-1, 1), 4);
    EXPECT_EQ(station.hpText->Text(), "1000/1000");
    EXPECT_TRUE(player.Sees("+50"));
}

}  // namespace
}  // namespace cinder
