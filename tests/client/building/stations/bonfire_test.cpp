#include <gmock/gmock.h>

#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/bonfire_view.h"
#include "client/items/containers/placed_object_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// The bonfires that the server tells of, and those that the player places and lights, against the stand-in.
class Bonfires : public Play {
protected:
    // A fatal assertion in here makes GoogleTest skip the test body, so the tests may dereference
    // the registry without checking it again.
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(BonfireClientRegistry::Instance);
        // The location's own snapshot, which would replace those that a test sends, has come.
        ASSERT_TRUE(RunUntil([this] { return !server.Received<BonfireSnapshotRequestMsg>().empty(); }, 5s));
        // The wait above proves just that the request reached the server; this half second lets
        // the answer travel back and be applied before a test sends its own states.
        RunFor(0.5s);
    }
    BonfireClientRegistry& Registry() { return *BonfireClientRegistry::Instance; }
    /// A bonfire a few steps from the player.
    BonfireState Near(int32_t id, float x) {
        const Vec2 at = LocalPlayer().Owner().Position2D();
        return {.id = id, .pos = at + Vec2(x, 2)};
    }
    // Gives the text as the player would see it. An empty string stands for a missing view, a
    // missing label or a hidden one alike, so tests that expect "" check the view itself
    // separately where the difference matters.
    std::string TimerOf(int32_t id) {
        const BonfireView* view = Registry().Find(id);
        if (!view || !view->burnTimerText || !view->burnTimerText->Owner().IsActive()) return "";
        return view->burnTimerText->Text();
    }
    // Uses the client's own grid conversion, so expected cells follow the same rounding as the
    // cells that the views occupy.
    GridCell CellOf(Vec2 at) { return GridClient::Instance->WorldToGrid(at); }
};

TEST_F(Bonfires, ASnapshotShowsEachBonfireOnItsCellAndTheNextForgetsThoseItOmits) {
    BonfireState burning = Near(7, 1);
    burning.active = true;
    // The timer rounds up to whole seconds: 125.2 becomes 126, which is 2 * 60 + 6 and shows as
    // 02:06. The two frames run before the check must take less than 0.2 s, or it would read
    // 02:05.
    burning.burnLeft = 125.2f;
    burning.flipX = true;
    BonfireState dark = Near(8, -2);
    server.Client().Send(BonfireFullSnapshotMsg{.items = std::vector{burning, dark}});
    RunFrames(2);

    ASSERT_EQ(Registry().Views().size(), 2u);
    const BonfireView& shown = *Registry().Find(7);
    EXPECT_EQ(shown.Owner().Position().z, burning.pos.y * PlacedObjectView::DepthFactor);
    // A flipped bonfire is mirrored through a negative x scale on its image.
    EXPECT_LT(shown.image_nps->LocalScale().x, 0);
    EXPECT_TRUE(shown.IsActive());
    EXPECT_TRUE(shown.lightObj->IsActive());
    EXPECT_TRUE(shown.anim->GetBool("Faire"));
    EXPECT_TRUE(shown.fireAudio->IsPlaying());
    EXPECT_EQ(TimerOf(7), "02:06");
    EXPECT_FALSE(Registry().Find(8)->lightObj->IsActive());
    EXPECT_TRUE(Registry().Find(8)->anim->GetBool("Faire_ex"));
    EXPECT_EQ(TimerOf(8), "");
    EXPECT_EQ(GridClient::Instance->clientOccupiedCells.at(CellOf(burning.pos)), 7);
    EXPECT_EQ(GridClient::Instance->clientOccupiedCells.at(CellOf(dark.pos)), 8);

    // The same list again keeps one view of each; a list without the dark one removes it and frees its cell.
    server.Client().Send(BonfireFullSnapshotMsg{.items = std::vector{burning, dark}});
    server.Client().Send(BonfireFullSnapshotMsg{.items = std::vector{burning}});
    RunFrames(2);
    EXPECT_EQ(Registry().Views().size(), 1u);
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(dark.pos)));

    // A delta that moves it takes it to its new cell; a despawn, of one never seen too, frees it.
    BonfireState moved = burning;
    // Three units along x have to be enough to leave the old cell, because the checks below expect
    // that cell to be free and the new one to hold id 7.
    moved.pos += Vec2(3, 0);
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{moved}});
    RunFrames(2);
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(burning.pos)));
    EXPECT_EQ(GridClient::Instance->clientOccupiedCells.at(CellOf(moved.pos)), 7);
    server.Client().Send(BonfireDespawnMsg{.ids = std::vector{7, 99}});
    RunFrames(2);
    EXPECT_TRUE(Registry().Views().empty());
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(moved.pos)));

    // An empty snapshot empties it all.
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{dark}});
    // The dark bonfire was dropped by an earlier snapshot, so this delta has to create its view
    // anew, not just update one.
    RunFrames(2);
    EXPECT_EQ(Registry().Views().size(), 1u);
    server.Client().Send(BonfireFullSnapshotMsg{});
    RunFrames(2);
    EXPECT_TRUE(Registry().Views().empty());
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(CellOf(dark.pos)));
}

TEST_F(Bonfires, TheTimerRoundsUpAndHidesWhenLockedOrAtZeroWhileTheFireBurnsOn) {
    struct Case {
        float burnLeft;
        bool locked;
        std::string shown;
    };
    // 59.2 rounds up to 60 and carries into the minutes as 01:00, and 0.4 rounds up to 00:01. Zero
    // hides the label, and so does the lock, even with 300 seconds left.
    const Case cases[] = {{59.2f, false, "01:00"}, {0.4f, false, "00:01"}, {0, false, ""}, {300, true, ""}};
    int32_t id = 1;
    for (const Case& test : cases) {
        // The id doubles as the x offset, which keeps the four bonfires apart on the ground.
        BonfireState state = Near(id, static_cast<float>(id));
        state.active = true;
        state.burnLeft = test.burnLeft;
        state.serverLocked = test.locked;
        server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
        // A single frame, because the 0.4 s case would run out and hide its timer if more time
        // passed before the check.
        RunFrames(1);
        EXPECT_EQ(TimerOf(id), test.shown) << test.burnLeft;
        EXPECT_TRUE(Registry().Find(id)->IsActive());
        ++id;
    }
    // The count-down is the client's own: 0.4 s later the second has burnt down, its fire still lit.
    RunFor(0.6s);
    EXPECT_EQ(TimerOf(2), "");
    // The count-down stops at zero and doesn't go negative.
    EXPECT_EQ(Registry().Find(2)->BurnLeft(), 0);
    EXPECT_TRUE(Registry().Find(2)->lightObj->IsActive());
    // About 0.6 s off 59.2 leaves some 58.6, which rounds up to 59.
    EXPECT_EQ(TimerOf(1), "00:59");
}

TEST_F(Bonfires, TheTimerOverALitBonfireHasRoomForItsTextAfterBeingHiddenAndShownAgain) {
    BonfireState state = Near(4, 1);
    state.active = true;
    state.burnLeft = 124;
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
    RunFrames(2);
    ASSERT_EQ(TimerOf(4), "02:04");
    state.active = false;
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
    RunFrames(2);
    ASSERT_EQ(TimerOf(4), "");
    state.active = true;
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
    RunFrames(2);
    ASSERT_EQ(TimerOf(4), "02:04");
    // Looks through the reported text faults for this timer's name alone, so a fault in some other
    // label doesn't fail the test.
    EXPECT_THAT(drive::FindTextFaults(), testing::Not(testing::Contains(testing::HasSubstr("BonfireWorldTimer"))));
}

TEST_F(Bonfires, PuttingOneOutRestoresItsLightAndSilencesIt) {
    BonfireState state = Near(3, 1);
    state.active = true;
    state.burnLeft = 60;
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
    RunFor(0.5s);
    const BonfireView& view = *Registry().Find(3);
    // The search includes inactive objects, and the reference is kept so that the intensity can
    // still be read once the light's object is switched off.
    const Light& light = *view.lightObj->FindInChildren<Light>(Include::Inactive);
    const float base = 1.2f;
    // It flickers about its authored strength while it burns.
    EXPECT_NEAR(light.intensity, base, base * 0.18f);
    state.active = false;
    server.Client().Send(BonfireDeltaMsg{.items = std::vector{state}});
    RunFrames(2);
    // Putting it out has to return the light to its base and not leave it at the last flicker
    // value, or the next lighting would start from a shifted strength.
    EXPECT_FLOAT_EQ(light.intensity, base);
    EXPECT_FALSE(view.lightObj->IsActive());
    EXPECT_FALSE(view.fireAudio->IsPlaying());
    EXPECT_EQ(TimerOf(3), "");
}

TEST_F(Bonfires, APlacedBonfireIsLitByAnyoneButPutOutOnlyByItsOwner) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[20] = {.item = "Костёр", .amount = 2};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 20);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    ASSERT_TRUE(GridUi::Instance->lastPreviewValid);
    player.Click("Confirm");
    RunFor(3.5s);
    // Exactly one view is required, which is what lets the next line take the first entry as the
    // bonfire just placed.
    ASSERT_TRUE(RunUntil([&] { return Registry().Views().size() == 1; }, 2s));
    BonfireView& placed = *Registry().Views().begin()->second;
    const int32_t local = PlayerClientRegistry::Instance->LocalConnectionId;
    EXPECT_EQ(placed.OwnerConnId, local);
    EXPECT_FALSE(placed.IsActive());
    EXPECT_EQ(Service<BuildingOutlet>().CountOwnedPlaced(BuildingOutlet::PlacedKind::Bonfire, local), 1);
    EXPECT_EQ(GridClient::Instance->clientOccupiedCells.at(CellOf(placed.Owner().Position2D())), placed.Id);

    placed.InteractToggle(true);
    ASSERT_TRUE(RunUntil([&] { return placed.IsActive(); }, 2s));
    const auto toggles = server.Received<BonfireToggleRequestMsg>();
    // One interaction must send one request, carrying the bonfire's id, the wish to light it and
    // 300 seconds of burning.
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(std::tuple(toggles[0].bonfireId, toggles[0].turnOn, toggles[0].minBurnIfOn),
              std::tuple(placed.Id, true, 300.0f));
    // 300 seconds show as 05:00 until a full second has burnt, and the wait above may last longer
    // than that, so 04:59 is accepted too.
    EXPECT_THAT(TimerOf(placed.Id), testing::AnyOf("05:00", "04:59"));

    Service<BuildingOutlet>().ToggleBonfire(placed.Id, false, 300);
    ASSERT_TRUE(RunUntil([&] { return !placed.IsActive(); }, 2s));
    EXPECT_EQ(TimerOf(placed.Id), "");
}

// Nothing but a clan object is built in a safe camp. This departs from the preview shown with the footprint's own
// validity alone: the place that Install would refuse anyway shows refused before Install says why.
TEST_F(Bonfires, InASafeCampThePreviewShowsThePlaceRefused) {
    constexpr int32_t kCamp = 10;
    // A fatal failure inside a helper returns from the helper alone; this wrapper ends the test as
    // well if the move to the camp fails.
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp, 1s, standin::EntryOf(server, kCamp)));
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[20] = {.item = "Костёр", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 20);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    const GridOverlaySprites& overlay = *GridOverlaySprites::Instance;
    // Without this an empty preview would let the loop below pass with nothing checked.
    ASSERT_FALSE(GridUi::Instance->lastPreviewCells.empty());
    for (const GridCell& cell : GridUi::Instance->lastPreviewCells) {
        EXPECT_EQ(overlay.ColorOf(cell), overlay.previewInvalidColor);
    }
    player.Click("Confirm");
    RunFrames(2);
    // The refusal happens on the client: confirming sends no request to use the item.
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());
}

}  // namespace
}  // namespace cinder
