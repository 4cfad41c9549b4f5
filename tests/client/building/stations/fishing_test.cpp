#include <algorithm>
#include <string_view>

#include <gmock/gmock.h>

#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/fishing_ui.h"
#include "client/maps/local_map_marker_info.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/input/input_event.h"
#include "engine/physics/colliders.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The camp's pond against the stand-in.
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
};

TEST_F(Fishing, APondShowsItsStockAndAWaitInItCatchesOnceWhileMovingBreaksItOff) {
    const auto& texts = FishingPondClientController::_instance->PondTexts();
    EXPECT_EQ(texts.begin()->second->Text(), "12");
    // A new series: seven requests over 19.5 s, answered or not.
    server.ForgetReceived();
    FishingPondClientController::_instance->ScheduleRequests();
    RunFor(21s);
    EXPECT_EQ(server.Received<FishingPondsRequestMsg>().size(), 7u);

    StandAt(Pond().Position2D());
    RunFor(0.5s);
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

// The server lets him fish only while he stands in the pond. On its shore the scan, which reaches a step beyond him,
// still finds the water: the use button and the key then cast nothing, where they were refused with "Здесь нет рыбы.".
// This departs from the local input's scan, which takes a fishing spot as soon as it reaches one.
TEST_F(Fishing, ThePondIsUsedOnlyFromWithinItsWater) {
    const Vec2 center = Pond().Position2D();
    const float radius = Pond().Require<CircleCollider>().Radius();
    PlayerInputClient& input = *PlayerClientRegistry::Instance->LocalInput();
    StandAt(center + Vec2(radius + 0.5f, 0));
    RunFor(0.5s);
    EXPECT_NE(input.CurrentInteractionObject(), &Pond());
    player.Press(KeyCode::E);
    RunFor(0.5s);
    EXPECT_TRUE(server.Received<FishingStartRequestMsg>().empty());

    StandAt(center + Vec2(radius - 0.3f, 0));
    RunFor(0.5s);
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

}  // namespace
}  // namespace cinder
