// Stations, vehicles and fishing, played through the windows with the mouse and keys or by touch: crafting at a
// workbench, a bonfire built from the bag and lit, a ride on a bike and one on a boat, and a catch from it in the pond;
// and a newcomer's own way to them: the captain's kit of the story brings his bicycle, and the day's reward with what
// he sells buys the trader's boat.

#include <optional>
#include <string>

#include <fmt/format.h>

#include "client/building/mode/grid_ui.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/bonfire_view.h"
#include "client/building/stations/craft_ui.h"
#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/fishing_ui.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/stations/workbench_view.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/physics/colliders.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/play/camp_play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/missions.h"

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
    /// Holds him going right for a second: with the D key, or with the thumb on the movement stick.
    void RideRight() {
        if (GetParam().touch) {
            const Vec2 stick = OnTheScreen("MovementStick").Center();
            player.Touch(0, stick).Touch(0, stick + Vec2(70, 0));
            RunFor(1s);
            player.Lift(0);
        } else {
            player.Hold(KeyCode::D, 1s);
        }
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
    /// Steers his boat, or whatever he rides, until the server has him within `near` of `goal`, and returns whether he
    /// came there.
    bool SteerTo(Vec2 goal, float near) {
        const auto there = [&] { return Distance(server.Client().character->position, goal) <= near; };
        for (int stroke = 0; stroke < 60 && !there(); ++stroke) Stride(goal);
        RunFor(0.3s);
        return there();
    }
    /// Waits for the pond on the lake to be drawn, gives it as `pond`, and puts him on the shore nearest it.
    void StandOnTheShoreOfThePond(const Object*& pond) {
        ASSERT_TRUE(RunUntil(
            [] {
                return FishingPondClientController::_instance &&
                       !FishingPondClientController::_instance->Ponds().empty();
            },
            10s));
        pond = FishingPondClientController::_instance->Ponds().begin()->second.Get();
        const std::optional<Vec2> shore = ShoreNear(pond->Position2D());
        ASSERT_TRUE(shore) << "no water near the pond";
        StandAt(*shore);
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
    ASSERT_TRUE(standin::PlaceWorkbench(server, server.Client(), "", benchAt, false));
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
    RideRight();
    EXPECT_GT(Distance(server.Client().character->position, mounted), 1.5f) << "the bike went nowhere";
    Look("bike");
    Press("TransportButton");
    ASSERT_TRUE(RunUntil([] { return !Riding(); }, 3s));

    // On the lake's shore beside the pond the same button gives him a boat on the water, and he steers it into the
    // pond.
    const Object* found = nullptr;
    ASSERT_NO_FATAL_FAILURE(StandOnTheShoreOfThePond(found));
    const Object& pond = *found;
    RunFor(5s);  // The bike's put-away time.
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 5s)) << "no boat";
    EXPECT_TRUE(Afloat()) << "the boat is not on the water";
    Look("boat");
    ASSERT_TRUE(SteerTo(pond.Position2D(), pond.Require<CircleCollider>().Radius() - 0.8f)) << "he cannot row there";
    EXPECT_TRUE(Afloat()) << "the boat ran aground";

    // In the pond, the use button shows by the boat; the action key or a tap on it casts, and the wait catches a fish.
    const int fishBefore = InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба");
    RunFor(1s);
    EXPECT_TRUE(player.Finds("InteractButton")) << "no use button in the pond";
    Interact();
    ASSERT_TRUE(RunUntil([] { return FishingUI::Instance->IsFishing(); }, 3s)) << "no cast";
    Look("fishing");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(Say("Поймано: Рыба", "Caught: Fish")); }, 6s));
    Look("caught");
    Press("TransportButton");
    ASSERT_TRUE(RunUntil([] { return !Riding(); }, 3s));

    // The catch lies in his bag; the panel that told of it is the pond's, and it does not follow him elsewhere.
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба"), fishBefore + 1);
    Press("InventoryButton");
    ASSERT_TRUE(RunUntil([] { return InventoryUI::Instance->IsOpen(); }, 2s));
    Look("bag-with-the-catch");
    Press("InventoryWindow/Close");
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));
    EXPECT_FALSE(player.Finds("FishingSheet")) << "the catch's panel came along";
}

/// A newcomer who owns nothing to ride, and gets it as the game gives it.
class NewcomersRide : public Stations {
protected:
    /// The bag's slot that holds `item` on the server, or -1.
    int32_t SlotOf(std::string_view item) {
        const auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
        for (int32_t id = 0; id < std::ssize(bag); ++id) {
            if (bag[id].item == item) return id;
        }
        return -1;
    }
    /// Puts the bag's `item` into the transport slot through the inventory window.
    void TakeAlong(std::string_view item) {
        const int32_t slot = SlotOf(item);
        ASSERT_GE(slot, 0) << "no " << item << " in the bag";
        Press("InventoryButton");
        ASSERT_TRUE(RunUntil([] { return InventoryUI::Instance->IsOpen(); }, 2s));
        Press(fmt::format("InventoryWindow/Slot{}", slot));
        Look("take-along");
        Press("Equip");
        ASSERT_TRUE(RunUntil([&] { return standin::WornAt(*server.Client().character, 10) == item; }, 3s));
        Press("InventoryWindow/Close");
        RunFor(0.5s);
    }
};

TEST_P(NewcomersRide, TheCaptainsKitBringsHisBicycleAndHisDaysRewardBuysTheTradersBoat) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    // The story has reached the captain: the hunt, the arrival and the scientist are behind him.
    standin::SetMissionStates(server.Client(),
                              {{.missionId = 201, .mission_end = 1, .mission_nagrada = 1},
                               {.missionId = 1, .mission_end = 1, .mission_nagrada = 1},
                               {.missionId = 2, .mission_end = 1, .mission_nagrada = 1}},
                              0);
    ASSERT_NO_FATAL_FAILURE(GoTo(kFirstCamp));
    EXPECT_FALSE(player.Finds("TransportButton")) << "a transport button with nothing to ride";

    // The captain gives the story's third mission and takes it back at once; its reward is claimed in the journal.
    constexpr int32_t kKit = 3;
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Military));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Армейские связи", "Army Connections")));
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->HasMission(kKit); }, 3s));
    player.Press(KeyCode::Escape);
    RunFor(0.5s);
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Military));
    ASSERT_NO_FATAL_FAILURE(Answer(Say("Задание выполнено", "Mission done")));
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kKit)->mission_end == 1; }, 3s));
    if (player.Finds("DialogueWindow")) player.Press(KeyCode::Escape);
    Press("JournalButton");
    Press("JournalTabs/Mission");
    Press(fmt::format("Mission{}", kKit));
    Look("kit");
    Press("MissionClaim");
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kKit)->mission_nagrada == 1; }, 3s));
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([this] { return SlotOf("Велосипед") >= 0; }, 3s)) << "the kit brought no bicycle";

    // The bicycle taken along shows the transport button, which seats him; he rides off and gets down again.
    ASSERT_NO_FATAL_FAILURE(TakeAlong("Велосипед"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("TransportButton"); }, 3s));
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 3s)) << "no ride";
    const Vec2 mounted = server.Client().character->position;
    RideRight();
    EXPECT_GT(Distance(server.Client().character->position, mounted), 1.5f) << "the bicycle went nowhere";
    Look("bicycle");
    Press("TransportButton");
    ASSERT_TRUE(RunUntil([] { return !Riding(); }, 3s));

    // The day's reward pays for most of the trader's boat; what he sells from his bag pays the rest in one deal.
    Press("JournalButton");
    Press("JournalTabs/Rewards");
    Press("DailyRewardClaim");
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->Mony() >= 1000; }, 3s));
    player.Press(KeyCode::Escape);
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
    ASSERT_NO_FATAL_FAILURE(Answer(Answers()[0]));
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }, 3s));
    for (const std::string_view item : {"Пистолет ПМ", "Противогаз", "Модоген", "Рация"}) {
        if (const int32_t slot = SlotOf(item); slot >= 0) {
            ASSERT_NO_FATAL_FAILURE(IntoCart(fmt::format("SourceList/SourceTile{}", slot), "SellCart"));
        }
    }
    ASSERT_NO_FATAL_FAILURE(IntoCart("GoodsList/SourceTile4", "BuyCart"));
    ASSERT_EQ(ShopUI::Instance->BuyCart().size(), 1u) << "the boat did not go into the cart";
    Look("deal");
    Press("Commit");
    ASSERT_TRUE(RunUntil([this] { return SlotOf("Деревянная лодка") >= 0; }, 3s)) << "no boat bought";
    Press("ShopTradeWindow/Header/Close");
    ASSERT_TRUE(RunUntil([] { return !ShopUI::Instance->IsTrading(); }, 2s));

    // Away from water the boat waits; on the camp's shore it goes onto the water.
    ASSERT_NO_FATAL_FAILURE(TakeAlong("Деревянная лодка"));
    Press("TransportButton");
    EXPECT_TRUE(RunUntil([&] { return player.Sees(Say("Подойдите к воде", "Go to the water")); }, 2s));
    const std::optional<Vec2> shore = ShoreNear(Here());
    ASSERT_TRUE(shore) << "no water in the camp";
    StandAt(*shore);
    RunFor(2s);
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 8s)) << "no boat";
    EXPECT_TRUE(Afloat()) << "the boat is not on the water";
    Look("boat");
}

/// One who fishes the pond on the lake from his boat, and stays there.
class Fisherman : public Stations {};

TEST_P(Fisherman, FishesThePondFromHisBoatForMinutesWithNoCreatureComingForHim) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Деревянная лодка", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    const Object* found = nullptr;
    ASSERT_NO_FATAL_FAILURE(StandOnTheShoreOfThePond(found));
    const Object& pond = *found;
    Press("TransportButton");
    ASSERT_TRUE(RunUntil(Riding, 5s)) << "no boat";
    // He rows in until the use button offers him the pond, just inside its rim.
    ASSERT_TRUE(SteerTo(pond.Position2D(), pond.Require<CircleCollider>().Radius() - 0.3f)) << "he cannot row there";

    // No creature sets upon one in the pond, as none does where players arrive: a catch and then minutes in his boat
    // go by without a bite. The location's boss keeps within sight of the lake, and came for him within minutes.
    const int fishBefore = InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба");
    Interact();
    ASSERT_TRUE(RunUntil([] { return FishingUI::Instance->IsFishing(); }, 3s)) << "no cast";
    ASSERT_TRUE(RunUntil([] { return !FishingUI::Instance->IsFishing(); }, 6s)) << "no catch";
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Рыба"), fishBefore + 1);
    for (int minute = 0; minute < 4; ++minute) {
        RunFor(60s);
        const standin::PlayerVitals vitals = standin::VitalsOf(server, server.Client());
        ASSERT_EQ(vitals.hp, vitals.maxHp) << "bitten in minute " << minute + 1;
    }
    EXPECT_TRUE(Riding());
    Look("fisherman");
}

INSTANTIATE_TEST_SUITE_P(, Fisherman, testing::Values(Screen{"en", 1280, 720}), ScreenName);

INSTANTIATE_TEST_SUITE_P(, NewcomersRide, testing::Values(Screen{"ru", 1920, 1080}, Screen{"en", 1280, 720, true}),
                         ScreenName);

INSTANTIATE_TEST_SUITE_P(, Stations,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"ru", 2400, 1080, true}, Screen{"en", 1920, 1080, true},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder
