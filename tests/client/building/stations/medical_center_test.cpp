#include <gmock/gmock.h>

#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/stations/medical_center_client_registry.h"
#include "client/building/stations/medical_center_view.h"
#include "client/items/containers/placed_object_view.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"

namespace cinder {
namespace {

/// The medical centres that the server tells of, and one that the player places, against the stand-in.
class MedicalCenters : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        // Registry() dereferences this pointer unchecked, and a fatal failure here keeps the test
        // body from running.
        ASSERT_TRUE(MedicalCenterClientRegistry::Instance);
        RunFor(0.5s);
    }
    MedicalCenterClientRegistry& Registry() { return *MedicalCenterClientRegistry::Instance; }
    // Reads the local player's position, so he must already be in the world. The numbers suit the
    // later checks: 150 of 200 health fills 0.75 of the bar, and 75 seconds read as "1:15".
    MedicalCenterState Near(int32_t id, float x) {
        return {.id = id,
                .pos = LocalPlayer().Owner().Position2D() + Vec2(x, 2),
                .alive = true,
                .hp = 150,
                .hpMax = 200,
                .healRadius = 3,
                .timeLeft = 75};
    }
    void Send(const MedicalCenterState& state) {
        server.Client().Send(MedicalCenterDeltaMsg{.items = std::vector{state}});
        RunFrames(2);
    }
    // An empty string stands for no view, no timer label or a hidden one alike, so a test that
    // expects it does not tell these apart.
    std::string TimerOf(int32_t id) {
        const MedicalCenterView* view = Registry().Find(id);
        if (!view || !view->timerText || !view->timerText->Owner().IsActive()) return "";
        return view->timerText->Text();
    }
    GridCell CellOf(Vec2 at) { return GridClient::Instance->WorldToGrid(at); }
};

TEST_F(MedicalCenters, ACentreShowsItsNameHealthTimeAndReachAndLeavesWhenItDies) {
    MedicalCenterState state = Near(5, 1);
    Send(state);
    // The reference is kept across the later deltas, so an update has to change this same view,
    // not replace it. It must not be read once the centre has died.
    const MedicalCenterView& view = *Registry().Find(5);
    EXPECT_EQ(view.Owner().Name(), "Медцентр_5");
    EXPECT_EQ(view.Owner().Position().z, state.pos.y * PlacedObjectView::DepthFactor);
    EXPECT_EQ(view.nameText->Text(), L::T("medical_center.default_name"));
    EXPECT_EQ(view.hpText->Text(), "150");
    EXPECT_FLOAT_EQ(view.hpBar->FillAmount(), 0.75f);
    EXPECT_EQ(TimerOf(5), "1:15");
    ASSERT_TRUE(view.RadiusCircle());
    EXPECT_EQ(view.RadiusCircle()->Owner().Name(), "HealRadiusIndicator");
    // The circle is scaled to the diameter, twice the reach: 3 gives 6 here, and 5 gives 10 below.
    EXPECT_NEAR(view.RadiusCircle()->Owner().WorldScale().x, 6, 0.01);
    EXPECT_EQ(GridClient::Instance->clientOccupiedCells.at(CellOf(state.pos)), 5);

    // A wider reach resizes the circle, none hides it; an empty maximum shows an empty bar.
    state.healRadius = 5;
    // Health stays at 150, so the fill has to be 0 without dividing by this maximum.
    state.hpMax = 0;
    state.displayName = "Медпункт";
    state.displayNameTranslationsJson = R"({"en": "First aid post"})";
    Send(state);
    EXPECT_NEAR(view.RadiusCircle()->Owner().WorldScale().x, 10, 0.01);
    EXPECT_EQ(view.hpBar->FillAmount(), 0);
    // Either text passes, so the check does not depend on the language in use.
    EXPECT_THAT(view.nameText->Text(), testing::AnyOf("Медпункт", "First aid post"));
    state.healRadius = 0;
    Send(state);
    EXPECT_FALSE(view.RadiusCircle()->Owner().IsActive());

    // Dead, it goes and frees its cells; a dead one never seen changes nothing.
    Send(MedicalCenterState{.id = 77});
    EXPECT_EQ(Registry().Views().size(), 1u);
    state.alive = false;
    Send(state);
    EXPECT_TRUE(Registry().Views().empty());
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(state.pos)));
}

TEST_F(MedicalCenters, TheTimerShowsSecondsBelowAMinuteAndASnapshotPrunesWhatItOmits) {
    MedicalCenterState a = Near(1, 1);
    // Part seconds round up: a little under 59.5 counts as 60 and reads "1:00". After another 1.2
    // seconds about 58.3 are left, which reads as 59 seconds.
    a.timeLeft = 59.5f;
    MedicalCenterState b = Near(2, -2);
    b.timeLeft = 59;
    MedicalCenterState c = Near(3, 3);
    c.timeLeft = 0;
    server.Client().Send(MedicalCenterFullSnapshotMsg{.items = std::vector{a, b, c}});
    RunFrames(2);
    EXPECT_EQ(TimerOf(1), "1:00");
    EXPECT_EQ(TimerOf(2), L::T("ui.seconds_short", 59));
    EXPECT_EQ(TimerOf(3), "");
    RunFor(1.2s);
    EXPECT_EQ(TimerOf(1), L::T("ui.seconds_short", 59));

    // Leaving out the first and third centres is enough to remove them; no dead state is sent for
    // either.
    server.Client().Send(MedicalCenterFullSnapshotMsg{.items = std::vector{b}});
    RunFrames(2);
    EXPECT_EQ(Registry().Views().size(), 1u);
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(a.pos)));
    server.Client().Send(MedicalCenterFullSnapshotMsg{});
    RunFrames(2);
    EXPECT_TRUE(Registry().Views().empty());
}

TEST_F(MedicalCenters, TheBarIsRedForADuelOpponentEvenInTheLocalPlayersGroup) {
    struct Duel final : ModesOutlet {
        bool IsDuelOpponent(int32_t connectionId) const override { return connectionId == 42; }
    };
    // Put in place before the centre arrives, so that the bar's colour is worked out with this
    // rule already answering for connection 42.
    ProvideService<ModesOutlet, Duel>();
    MedicalCenterState state = Near(4, 1);
    state.ownerConnId = 42;
    state.groupId = 9;
    Send(state);
    EXPECT_EQ(Registry().Find(4)->hpBar->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(MedicalCenters, APlacedFirstAidPostAppearsAtOnceAndCountsAsTheOwners) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[20] = {.item = "Медпункт", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 20);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    EXPECT_TRUE(Service<BuildingOutlet>().PlacesMedicalCenter("Медпункт"));
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    player.Click("Confirm");
    RunFor(3.5s);
    ASSERT_TRUE(RunUntil([&] { return Registry().Views().size() == 1; }, 2s));
    const MedicalCenterView& placed = *Registry().Views().begin()->second;
    const int32_t local = PlayerClientRegistry::Instance->LocalConnectionId;
    EXPECT_EQ(placed.OwnerConnId(), local);
    EXPECT_EQ(Service<BuildingOutlet>().CountOwnedPlaced(BuildingOutlet::PlacedKind::MedicalCenter, local), 1);
    // With part seconds rounded up, a count from 300 reads "5:00" while more than 299 are left and
    // "4:59" while more than 298 are, which leaves room for the frames before the reading.
    EXPECT_THAT(TimerOf(placed.Id()), testing::AnyOf("5:00", "4:59"));
}

TEST_F(MedicalCenters, APlacedCentreStandsAgainWhenHeComesBackToItsLocation) {
    // The registry empties as a location changes, and nothing on the client asks for the centres as one loads.
    const int32_t here = Scenes::Active().BuildIndex();
    ASSERT_TRUE(standin::PlaceMedicalCenter(server, server.Client(), "Медпункт", Here() + Vec2(1, 0), false));
    ASSERT_TRUE(RunUntil([this] { return Registry().Views().size() == 1; }, 2s));
    GoTo(10);
    // Without this check, a view left over from before the trip would satisfy the last
    // expectation.
    EXPECT_TRUE(Registry().Views().empty());
    GoTo(here);
    EXPECT_TRUE(RunUntil([this] { return Registry().Views().size() == 1; }, 5s));
}

}  // namespace
}  // namespace cinder
