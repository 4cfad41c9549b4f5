#include <algorithm>
#include <cmath>
#include <string_view>

#include <gmock/gmock.h>

#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/fishing_ui.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/building/vehicles/bike_view.h"
#include "client/maps/local_map_marker_info.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/input/input_event.h"
#include "engine/physics/colliders.h"
#include "engine/render/sorting/draw_order.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/world/bike.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// The pond on the first location's lake against the stand-in.
class Fishing : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil(
            [] {
                return FishingPondClientController::_instance &&
                       !FishingPondClientController::_instance->Ponds().empty();
            },
            10s));
    }
    Object& Pond() { return *FishingPondClientController::_instance->Ponds().begin()->second; }
    float Radius() { return Pond().Require<CircleCollider>().Radius(); }
    bool IsWater(Vec2 at) {
        return standin::IsReachable(server, standin::kFirstScene, at) &&
               !standin::IsStandable(server, standin::kFirstScene, at);
    }
    static bool Mounted() { return HasLocalPlayer() && LocalPlayer().IsMounted(); }
    /// Sets him down at `at` on the water, where the stand-in brings out a boat under him, as the transport button
    /// does.
    void AfloatAt(Vec2 at) {
        StandAt(at);
        server.Deliver(server.Client(), BikeSpawnRequestMsg{});
        ASSERT_TRUE(RunUntil(Mounted, 3s)) << "no boat";
        RunFor(0.5s);
    }
    /// Puts his boat away, and leaves him swimming where it was.
    void Ashore() {
        server.Deliver(server.Client(), BikeSpawnRequestMsg{});
        ASSERT_TRUE(RunUntil([] { return !Mounted(); }, 3s));
    }
};

// The pond lies in the lake, as its marker tells of fishing there from a boat: its middle and its whole rim on water
// that one who arrives in the location gets to, and no crown of a tree over its middle.
TEST_F(Fishing, ThePondLiesOnTheLocationsWater) {
    const Vec2 center = Pond().Position2D();
    EXPECT_TRUE(IsWater(center));
    EXPECT_FALSE(standin::IsUnderCover(server, standin::kFirstScene, center));
    for (int turn = 0; turn < 12; ++turn) {
        const float angle = 2 * kPi * static_cast<float>(turn) / 12;
        EXPECT_TRUE(IsWater(center + Radius() * Vec2(std::cos(angle), std::sin(angle)))) << "rim point " << turn;
    }
    // A swimmer in it gets no use button, and the key asks nothing of the server. The HUD works its buttons out again
    // whenever he starts or stops swimming, though his target stays the pond: this departs from doing so only when the
    // target changes, which left the button showing as he swam into the pond, and hidden as he came out of the water.
    StandAt(center);
    RunFor(0.5s);
    ASSERT_TRUE(PlayerSwimVisual::IsLocalSwimming());
    EXPECT_FALSE(player.Finds("InteractButton"));
    player.Press(KeyCode::E);
    RunFor(0.5s);
    EXPECT_TRUE(server.Received<FishingStartRequestMsg>().empty());

    // The water goes from under him, as it does for one who wades ashore: the button comes.
    const WalkGrid dry({.rotateZDegrees = 0}, {.min = center - Vec2(10), .max = center + Vec2(10)});
    const std::string scene = Scenes::Active().Name();
    ClientGridData::LoadBytes(dry.ToBytes(scene), scene);
    RunFrames(3);
    ASSERT_FALSE(PlayerSwimVisual::IsLocalSwimming());
    EXPECT_TRUE(player.Finds("InteractButton")) << "the use button stayed hidden from the swimmer he had been";
}

TEST_F(Fishing, APondShowsItsStockAndAWaitInItCatchesOnceWhileMovingBreaksItOff) {
    const auto& texts = FishingPondClientController::_instance->PondTexts();
    EXPECT_EQ(texts.begin()->second->Text(), "12");
    // A new series: seven requests over 19.5 s, answered or not.
    server.ForgetReceived();
    FishingPondClientController::_instance->ScheduleRequests();
    RunFor(21s);
    EXPECT_EQ(server.Received<FishingPondsRequestMsg>().size(), 7u);

    ASSERT_NO_FATAL_FAILURE(AfloatAt(Pond().Position2D()));
    player.Press(KeyCode::E);
    ASSERT_TRUE(RunUntil([this] { return !server.Received<FishingStartRequestMsg>().empty(); }, 2s));
    ASSERT_TRUE(RunUntil([] { return FishingUI::Instance->IsFishing(); }, 2s));
    RunFor(2s);
    EXPECT_TRUE(server.Received<FishingCatchRequestMsg>().empty());
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Поймано: Рыба"); }, 3s));
    EXPECT_EQ(server.Received<FishingCatchRequestMsg>().size(), 1u);
    EXPECT_EQ(texts.begin()->second->Text(), "11");

    // A step during the wait breaks it off, and nothing is asked for.
    player.Press(KeyCode::E);
    ASSERT_TRUE(RunUntil([] { return FishingUI::Instance->IsFishing(); }, 2s));
    player.Hold(KeyCode::W, 0.3s);
    EXPECT_TRUE(player.Sees("Рыбалка прервана"));
    RunFor(4s);
    EXPECT_EQ(server.Received<FishingCatchRequestMsg>().size(), 1u);
    // The line that tells of it follows the language.
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(FishingUI::Instance->statusText->Text(), "Fishing stopped");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);

    // A refusal shows the server's text.
    server.Client().Send(FishingStartResponseMsg{.error = "Здесь нет рыбы."});
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Здесь нет рыбы."));
}

// The pond's stock is written on the water, with its disc and ring: whoever rows in it, in front of the number or
// over it, is drawn over it, and so is the name over his head, where the number lay over his boat, his legs and his
// name.
TEST_F(Fishing, HisBoatHisFigureAndHisNameAreDrawnOverThePondsStock) {
    ASSERT_NO_FATAL_FAILURE(AfloatAt(Pond().Position2D() - Vec2(0, 0.5f)));
    const Label& stock = *FishingPondClientController::_instance->PondTexts().begin()->second;
    const Canvas& label = stock.Owner().FindInParents<Canvas>()->Root();
    const auto place = [](std::string_view layer, int order) {
        Sorted sorted;
        sorted.SetSorting(layer, order);
        return DrawOrder::PlaceOf(sorted);
    };
    const uint32_t number = place(label.SortingLayerName(), label.SortingOrder());
    // What draws him: the boat's and his own figure's outermost groups, whose places all within them take, and the
    // canvas of his name.
    std::vector<const Sorted*> him;
    const BikeClientRegistry& bikes = *BikeClientRegistry::Instance;
    const BikeView* boat = bikes.GetBikeView(bikes.currentBikeId);
    ASSERT_TRUE(boat);
    for (const Object* root : {&LocalPlayer().Owner(), &boat->Owner()}) {
        for (const SortingGroup* group : root->FindAllInChildren<SortingGroup>()) {
            const Object* above = group->Owner().Parent();
            if (!above || !above->FindInParents<SortingGroup>()) him.push_back(group);
        }
    }
    ASSERT_FALSE(him.empty());
    for (const Sorted* each : him) {
        EXPECT_LT(number, DrawOrder::PlaceOf(*each)) << "the stock is drawn over him, on " << each->SortingLayer();
    }
    const Canvas& name = LocalPlayer().nameText->Owner().FindInParents<Canvas>()->Root();
    EXPECT_LT(number, place(name.SortingLayerName(), name.SortingOrder())) << "the stock is drawn over his name";
}

// The server lets him fish only while he is in the pond. Just beyond its rim the scan, which reaches a step beyond
// him, still finds the pond: the use button and the key then cast nothing, where they were refused with "Здесь нет
// рыбы.". This departs from the local input's scan, which takes a fishing spot as soon as it reaches one.
TEST_F(Fishing, ThePondIsUsedOnlyFromWithinItsWater) {
    const Vec2 center = Pond().Position2D();
    const float radius = Radius();
    // A way out of the pond that stays on the water.
    Vec2 side(1, 0);
    for (int turn = 0; turn < 16 && !IsWater(center + (radius + 0.5f) * side); ++turn) {
        const float angle = 2 * kPi * static_cast<float>(turn + 1) / 16;
        side = Vec2(std::cos(angle), std::sin(angle));
    }
    ASSERT_TRUE(IsWater(center + (radius + 0.5f) * side)) << "no water beyond the pond";
    PlayerInputClient& input = *PlayerClientRegistry::Instance->LocalInput();
    ASSERT_NO_FATAL_FAILURE(AfloatAt(center + (radius + 0.5f) * side));
    EXPECT_NE(input.CurrentInteractionObject(), &Pond());
    player.Press(KeyCode::E);
    RunFor(0.5s);
    EXPECT_TRUE(server.Received<FishingStartRequestMsg>().empty());

    ASSERT_NO_FATAL_FAILURE(Ashore());
    ASSERT_NO_FATAL_FAILURE(AfloatAt(center + (radius - 0.3f) * side));
    EXPECT_EQ(input.CurrentInteractionObject(), &Pond());
    EXPECT_TRUE(input.CanInteractWithCurrentObject());
}

TEST_F(Fishing, ThePondsMarkOnTheMapIsNamedInThePlayersLanguage) {
    // The name that the map writes under a marker, of any marker that bears `name`.
    const auto named = [](std::string_view name) {
        return std::ranges::any_of(LocalMapMarkerInfo::VisibleMarkers(), [&](const LocalMapMarkerInfo* marker) {
            const MarkerLabel* label = marker->Owner().Get<MarkerLabel>();
            return label && label->GetName() == name;
        });
    };
    player.Press(KeyCode::M);
    EXPECT_TRUE(RunUntil([&] { return named("Рыбное место"); }, 3s));
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(RunUntil([&] { return named("Fishing spot"); }, 3s));
    EXPECT_FALSE(named("Рыбное место"));
}

// Departs from the map markers' rule, which marks a pond once it has joined the placed ones: a pond whose marker went
// while he came back to its location is marked again.
TEST_F(Fishing, ThePondsMarkIsOnTheMapAgainWhenHeComesBackToTheLake) {
    const auto marked = [] {
        return std::ranges::any_of(LocalMapMarkerInfo::VisibleMarkers(), [](const LocalMapMarkerInfo* marker) {
            const MarkerLabel* label = marker->Owner().Get<MarkerLabel>();
            return label && label->GetName() == "Рыбное место";
        });
    };
    player.Press(KeyCode::M);
    ASSERT_TRUE(RunUntil(marked, 3s));
    player.Press(KeyCode::M);
    GoTo(10);
    GoTo(standin::kFirstScene);
    RunFor(1s);
    player.Press(KeyCode::M);
    EXPECT_TRUE(RunUntil(marked, 3s));
}

}  // namespace
}  // namespace cinder
