#include <gmock/gmock.h>

#include "client/building/fences/fence_client_registry.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/building/panel/build_item_slot_widget.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

constexpr int32_t kFirstStack = 30;
constexpr int32_t kSecondStack = 31;

/// A player who carries fences builds them from the HUD's build button, against the stand-in.
class Building : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
        bag[kFirstStack] = {.item = "Забор", .amount = 3};
        bag[kSecondStack] = {.item = "Забор", .amount = 5};
        standin::SendSlotState(server.Client(), SlotType::Inventory, kFirstStack);
        standin::SendSlotState(server.Client(), SlotType::Inventory, kSecondStack);
        ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    }

    GridUi& Mode() { return *GridUi::Instance; }
    GridOverlaySprites& Overlay() { return *GridOverlaySprites::Instance; }
    std::vector<BuildItemSlotWidget*> Tiles() {
        std::vector<BuildItemSlotWidget*> shown;
        for (const auto& tile : Mode().buildInventoryPanel->Widgets()) {
            if (tile && tile->Owner().IsActive()) shown.push_back(tile.Get());
        }
        return shown;
    }
    GridCell PlayersCell() { return GridClient::Instance->WorldToGrid(LocalPlayer().Owner().Position2D()); }
};

TEST_F(Building, AFenceIsShiftedMirroredAndInstalledAndItsCellsRefuseASecond) {
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    ASSERT_EQ(Tiles().size(), 1u);
    EXPECT_EQ(Tiles()[0]->amountText->Text(), "x8");
    EXPECT_EQ(Overlay().CellCount(), 169u);
    EXPECT_EQ(Mode().idSlotS, kFirstStack);

    player.Click("MoveRight").Click("MoveUp");
    player.Click("Mirror");
    RunFrames(2);
    EXPECT_TRUE(Mode().isFlipped);
    const GridCell target = Mode().lastGridPos;
    const Vec2 centre = GridClient::Instance->GridToWorld(target);
    player.Click("Confirm");
    RunFor(3.5s);

    const auto actions = server.Received<BuildActionRequestMsg>();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_FLOAT_EQ(actions[0].duration, 3);
    const auto uses = server.Received<InventoryUseItemRequest>();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_TRUE(uses[0].isBuild);
    EXPECT_TRUE(uses[0].flipX);
    EXPECT_EQ(uses[0].slotId, kFirstStack);
    EXPECT_EQ(uses[0].pos, centre);
    EXPECT_EQ(std::tuple(uses[0].repairAllyNetId, uses[0].repairFenceId, uses[0].repairRadioId), std::tuple(0, -1, 0));

    ASSERT_TRUE(RunUntil([] { return FenceClientRegistry::Instance->Views().size() == 1; }, 2s));
    EXPECT_TRUE(GridClient::Instance->IsCellOccupied(target));
    // The placement goes on with the same slot; the preview stands on the new fence, which refuses it.
    EXPECT_TRUE(GridUi::IsBuildPanelOpen());
    EXPECT_FALSE(Mode().lastPreviewValid);
    player.Click("Confirm");
    RunFor(3.5s);
    EXPECT_EQ(server.Received<InventoryUseItemRequest>().size(), 1u);
    EXPECT_EQ(Overlay().ColorOf(target), Overlay().previewInvalidColor);
}

TEST_F(Building, WalkingDuringTheInstallationStopsItAndSendsNothing) {
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("Confirm");
    RunFor(1s);
    player.Hold(KeyCode::W, 500ms);
    EXPECT_TRUE(player.Sees("Установка прервана: вы сдвинулись с места"));
    RunFor(3s);
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());
}

}  // namespace
}  // namespace cinder
