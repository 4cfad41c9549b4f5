// Stations, vehicles and fishing, played through the windows with the mouse and keys or by touch: crafting at a
// workbench, a bonfire built from the bag and lit, a ride on a bike and one on a boat, and a catch at the pond.

#include <optional>
#include <string>

#include "client/building/mode/grid_ui.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/bonfire_view.h"
#include "client/building/stations/craft_ui.h"
#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/fishing_ui.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/stations/workbench_view.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/player/view/player_view.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

constexpr int32_t kFirstCamp = 10;

class Stations : public CampPlay {
protected:
    /// Only this stack of the item in his bag and on him, whatever the starting kit held.
    void Carry(int32_t slot, std::string item, int32_t amount) {
        auto& belongings = standin::BelongingsOf(*server.Client().character);
        for (const SlotType type : {SlotType::Inventory, SlotType::Sklad, SlotType::Equipment}) {
            auto& list = *belongings.List(type);
            for (int32_t id = 0; id < std::ssize(list); ++id) {
                if (list[id].item != item) continue;
                list[id] = {};
                standin::SendSlotState(server.Client(), type, id);
            }
        }
        standin::BelongingsOf(*server.Client().character).inventory[slot] = {.item = std::move(item), .amount = amount};
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    int32_t Scene() const { return server.Client().character->scene; }
    /// He walks to `at`, and presses the action key there.
    void UseAt(Vec2 at) {
        ASSERT_TRUE(WalkTo(at, 0.7f)) << "he could not walk there";
        RunFor(0.3s);
        Interact();
    }
    static bool Riding() {
        const BikeClientRegistry* bikes = BikeClientRegistry::Instance.Get();
        return bikes && bikes->currentBikeId != 0 && HasLocalPlayer() && LocalPlayer().IsMounted();
    }
    /// Whether the server has him on the water.
    bool Afloat() {
        const Vec2 at = server.Client().character->position;
        return standin::IsReachable(server, Scene(), at) && !standin::IsStandable(server, Scene(), at);
    }
    /// The nearest place to `from` on a shore, with water beside it within a boat's reach.
    std::optional<Vec2> ShoreNear(Vec2 from) {
        const auto water = [&](Vec2 at) {
            return standin::IsReachable(server, Scene(), at) && !standin::IsStandable(server, Scene(), at);
        };
        for (float radius = 0.5f; radius < 60; radius += 0.5f) {
            const int steps = static_cast<int>(radius * 8);
            for (int step = 0; step < steps; ++step) {
                const float angle = static_cast<float>(step) * 6.2832f / static_cast<float>(steps);
                const Vec2 at = from + radius * Vec2(std::cos(angle), std::sin(angle));
                if (!standin::IsStandable(server, Scene(), at) || !standin::IsReachable(server, Scene(), at)) continue;
                for (const Vec2& side : {Vec2(0.8f, 0), Vec2(-0.8f, 0), Vec2(0, 0.8f), Vec2(0, -0.8f)}) {
                    if (water(at + side)) return at;
                }
            }
        }
        return std::nullopt;
    }
};

TEST_P(Stations, HeCraftsAtAWorkbenchLightsABonfireRidesABikeAndABoatAndFishes) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_TRUE(RunUntil([] { return WorkbenchClientRegistry::Instance && BonfireClientRegistry::Instance; }, 5s));
    RunFor(0.5s);

    // His own workbench of level 2 stands beside him, and his bag holds what a first-aid kit needs.
    server.Client().character->money = 10'000'000;
    server.Client().Send(OwnerMoneyDeltaMsg{.money = server.Client().character->money});
    Carry(30, "Бинт", 7);
    Carry(31, "Спирт", 5);
    const Vec2 benchAt = standin::StandableBeside(server, Scene(), Here(), 2);
    ASSERT_TRUE(standin::PlaceWorkbench(server, server.Client(), "", benchAt, false, {}));
    ASSERT_TRUE(RunUntil([] { return WorkbenchClientRegistry::Instance->Views().size() == 1; }, 2s));
    WorkbenchView& bench = *WorkbenchClientRegistry::Instance->Views().begin()->second;
    server.Deliver(server.Client(), WorkbenchUpgradeRequestMsg{bench.Id});
    ASSERT_TRUE(RunUntil([&] { return bench.Level == 2; }, 2s));

    // The action key at the bench opens its window; he makes two kits of the seven bandages.
    ASSERT_NO_FATAL_FAILURE(UseAt(bench.Owner().Position2D()));
    ASSERT_TRUE(RunUntil([] { return CraftUI::Instance->IsPanelActive(); }, 2s)) << "the bench does not open";
    EXPECT_EQ(player.Read("CraftStationLevel"), Say("Верстак: уровень 2", "Workbench: level 2"));
    Press("CraftAll/CraftSlot_64");
    Press("Кнопка максимум");
    EXPECT_EQ(player.Read("CraftAmountValue"), "2");
    Look("workbench");
    Press("CraftMake");
    ASSERT_TRUE(RunUntil([this] { return !server.Received<BarterRequest>().empty(); }, 2s));
    EXPECT_EQ(server.Received<BarterRequest>().back().workbenchId, bench.Id);
    EXPECT_TRUE(
        RunUntil([] { return InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Аптечка") >= 2; }, 3s));
    if (GetParam().touch) {
        Press("CraftWindow/Header/Close");
    } else {
        player.Press(KeyCode::Escape);
    }
    EXPECT_TRUE(RunUntil([] { return !CraftUI::Instance->IsPanelActive(); }, 2s));

    // Away from the bench, a bonfire from his bag goes up by the build button, and the action key lights it.
    StandAt(standin::StandableBeside(server, Scene(), benchAt, 6));
    Carry(20, "Костёр", 1);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Press("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    Look("bonfire-placing");
    Press("Confirm");
    RunFor(3.5s);
    ASSERT_TRUE(RunUntil([] { return BonfireClientRegistry::Instance->Views().size() == 1; }, 2s));
    if (GridUi::IsBuildPanelOpen()) Press("BuildModeButton");
    BonfireView& bonfire = *BonfireClientRegistry::Instance->Views().begin()->second;
    EXPECT_FALSE(bonfire.IsActive());
    ASSERT_NO_FATAL_FAILURE(UseAt(bonfire.Owner().Position2D()));
    ASSERT_TRUE(RunUntil([&] { return bonfire.IsActive(); }, 5s)) << "the bonfire is not lit";
    EXPECT_TRUE(bonfire.fireAudio->IsPlaying());
    Look("bonfire-lit");

    // His bike from the transport slot: the HUD's button seats him, W rides him on, and the button puts it away.
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Велосипед", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    RunFor(0.5s);
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 3s));
    EXPECT_FALSE(Afloat());
    const Vec2 mounted = server.Client().character->position;
    if (GetParam().touch) {
        const Vec2 stick = OnTheScreen("MovementStick").Center();
        player.Touch(0, stick).Touch(0, stick + Vec2(70, 0));
        RunFor(1s);
        player.Lift(0);
    } else {
        player.Hold(KeyCode::D, 1s);
    }
    EXPECT_GT(Distance(server.Client().character->position, mounted), 1.5f) << "the bike went nowhere";
    Look("bike");
    Press("TransportButton");
    ASSERT_TRUE(RunUntil([] { return !Riding(); }, 3s));

    // On a shore the same button gives him a boat on the water.
    ASSERT_TRUE(RunUntil(
        [] {
            return FishingPondClientController::_instance && !FishingPondClientController::_instance->Ponds().empty();
        },
        10s));
    const Vec2 pond = FishingPondClientController::_instance->Ponds().begin()->second->Position2D();
    const std::optional<Vec2> shore = ShoreNear(pond);
    ASSERT_TRUE(shore) << "no water near the pond";
    StandAt(*shore);
    RunFor(5s);  // The bike's put-away time.
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 5s)) << "no boat";
    EXPECT_TRUE(Afloat()) << "the boat is not on the water";
    Look("boat");
    Press("TransportButton");
    ASSERT_TRUE(RunUntil([] { return !Riding(); }, 3s));

    // In the pond, the use button shows; the action key or a tap on it casts, and the wait catches a fish. He came
    // ashore with the pond already his target: this departs from working the buttons out only when the target
    // changes, which left the button hidden from the swimmer he had been.
    const int fishBefore = InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба");
    StandAt(pond);
    RunFor(5s);
    EXPECT_TRUE(player.Finds("InteractButton")) << "no use button in the pond";
    Interact();
    ASSERT_TRUE(RunUntil([] { return FishingUI::Instance->IsFishing(); }, 3s)) << "no cast";
    Look("fishing");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(Say("Поймано: Рыба", "Caught: Fish")); }, 6s));
    Look("caught");

    // The catch lies in his bag; the panel that told of it is the pond's, and it does not follow him elsewhere.
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба"), fishBefore + 1);
    Press("InventoryButton");
    ASSERT_TRUE(RunUntil([] { return InventoryUI::Instance->IsOpen(); }, 2s));
    Look("bag-with-the-catch");
    Press("InventoryWindow/Close");
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));
    EXPECT_FALSE(player.Finds("FishingSheet")) << "the catch's panel came along";
}

INSTANTIATE_TEST_SUITE_P(, Stations,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"ru", 2400, 1080, true}, Screen{"en", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
