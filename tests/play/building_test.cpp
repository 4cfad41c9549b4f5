#include <algorithm>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/building/fences/fence_client_registry.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/building/panel/build_item_slot_widget.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/recycler_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/theme/journal_palette.h"
#include "client/world/world_layers.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/camp_containers.h"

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
    Vec2 OnScreen(GridCell cell) { return Camera::Main()->WorldToScreen(GridClient::Instance->GridToWorld(cell)); }
    /// Installs a fence where the preview stands, and returns it.
    FenceView& InstallFence() {
        const size_t before = FenceClientRegistry::Instance->Views().size();
        player.Click("Confirm");
        RunFor(3.5s);
        EXPECT_TRUE(RunUntil([&] { return FenceClientRegistry::Instance->Views().size() == before + 1; }, 2s));
        return *FenceClientRegistry::Instance->Views().rbegin()->second;
    }
    static FenceState StateOf(const FenceView& fence) {
        return {.id = fence.Id,
                .ownerConnId = fence.OwnerConnId,
                .pos = fence.Owner().Position2D(),
                .flipX = fence.FlipX,
                .health = fence.health,
                .maxHealth = fence.maxHealth,
                .itemName = fence.ItemName()};
    }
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

// The preview's picture is half transparent, and its cells lie over it, so that their colour shows through it: on the
// fence just installed the preview reads red before the player confirms it; the cells about it stay on the ground.
TEST_F(Building, ThePreviewsCellsShowTheirColourOverItsPicture) {
    player.Click("BuildModeButton");
    player.Click("MoveUp").Click("MoveUp");
    RunFrames(2);
    const GridCell target = Mode().lastGridPos;
    InstallFence();
    RunFrames(2);
    ASSERT_EQ(Mode().lastGridPos, target);
    ASSERT_EQ(Overlay().ColorOf(target), Overlay().previewInvalidColor);
    const SpriteRenderer* cell = Overlay().CellSprite(target);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Mode().previewInstance);
    const auto inFront = [&](const SpriteRenderer& over, const SortingGroup& under) {
        const int overRank = SortingLayers::RankOf(over.SortingLayerId());
        const int underRank = SortingLayers::RankOf(under.SortingLayerId());
        return overRank > underRank || (overRank == underRank && over.SortingOrder() > under.SortingOrder());
    };
    const auto pictures = Mode().previewInstance->FindAllInChildren<SortingGroup>(Include::Inactive);
    ASSERT_FALSE(pictures.empty());
    for (const SortingGroup* picture : pictures) EXPECT_TRUE(inFront(*cell, *picture)) << picture->Owner().Name();
    const SpriteRenderer* beside = Overlay().CellSprite(target + GridCell(3, 3));
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->SortingLayer(), WorldSorting::kRoads);
}

// Departs: once the stack that the placement takes from runs out, it goes on from the next stack of the same item, and
// build mode closes when no build is left, where the item stayed selected with a preview of what the bag no longer
// holds.
TEST_F(Building, AnEmptiedStackHandsThePlacementToTheNextAndTheLastClosesBuildMode) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[kFirstStack].amount = 1;
    standin::SendSlotState(server.Client(), SlotType::Inventory, kFirstStack);
    RunFrames(2);
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_EQ(Mode().idSlotS, kFirstStack);
    player.Click("MoveUp").Click("MoveUp");
    InstallFence();
    ASSERT_TRUE(RunUntil([&] { return Mode().idSlotS == kSecondStack; }, 2s));
    EXPECT_TRUE(GridUi::IsBuildPanelOpen());
    EXPECT_EQ(Mode().currentItem->itemName, "Забор");

    bag[kSecondStack] = {};
    standin::SendSlotState(server.Client(), SlotType::Inventory, kSecondStack);
    EXPECT_TRUE(RunUntil([] { return !GridUi::IsBuildPanelOpen(); }, 2s));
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

TEST_F(Building, ASafeCampRefusesTheInstallationAndAsksNothing) {
    constexpr int32_t kSafeCamp = 10;
    ASSERT_NO_FATAL_FAILURE(GoTo(kSafeCamp, 0s));
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton").Click("MoveUp").Click("MoveUp").Click("Confirm");
    EXPECT_TRUE(player.Sees("В безопасном лагере строить нельзя"));
    RunFor(3.5s);
    EXPECT_TRUE(server.Received<BuildActionRequestMsg>().empty());
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());
}

TEST_F(Building, ACellTooFarFromThePlayerIsRefusedAndOneWithinReachIsInstalled) {
    // A scene may lay a wider overlay than the reach: eight steps down-right lie 11.3 units away, seven 9.9.
    Overlay().radius = 10;
    player.Click("BuildModeButton");
    RunFrames(2);
    for (int step = 0; step < 8; ++step) player.Click("MoveDownRight");
    RunFrames(2);
    ASSERT_EQ(Mode().moveOffset, GridCell(8, -8));
    ASSERT_TRUE(Mode().lastPreviewValid);
    player.Click("Confirm");
    EXPECT_TRUE(player.Sees("Слишком далеко, подойдите ближе"));
    RunFor(3.5s);
    EXPECT_TRUE(server.Received<BuildActionRequestMsg>().empty());
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());

    player.Click("MoveUpLeft");
    RunFrames(2);
    InstallFence();
    EXPECT_EQ(server.Received<InventoryUseItemRequest>().size(), 1u);
}

TEST_F(Building, AnOwnFenceIsDraggedToFreeCellsAndMovesOnlyOnTheServersWord) {
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("MoveUp").Click("MoveUp").Click("MoveUp");
    FenceView& fence = InstallFence();
    const GridCell anchor = GridClient::Instance->WorldToGrid(fence.Owner().Position2D());
    const Vec2 before = fence.Owner().Position2D();

    // Another player's fence beside it cannot be grabbed.
    const GridCell theirs = anchor + GridCell(-3, 0);
    server.Client().Send(
        FenceDeltaMsg{.items = std::vector<FenceState>{{.id = 900,
                                                        .ownerConnId = 999,
                                                        .pos = GridClient::Instance->GridToWorld(theirs),
                                                        .health = 100,
                                                        .maxHealth = 100,
                                                        .itemName = "Забор"}}});
    RunFrames(3);
    player.MouseDown(OnScreen(theirs));
    RunFrames(2);
    EXPECT_FALSE(GridUi::Instance->IsMoveDragging());
    player.MouseUp();

    // A drop on it is refused.
    player.Drag(OnScreen(anchor), OnScreen(theirs + GridCell(1, 0)), 0.3s);
    EXPECT_TRUE(player.Sees("Здесь строить нельзя"));
    EXPECT_TRUE(server.Received<BuildMoveRequestMsg>().empty());

    const GridCell target = anchor + GridCell(0, 2);
    player.Drag(OnScreen(anchor), OnScreen(target), 0.3s);
    RunFrames(2);
    const auto moves = server.Received<BuildMoveRequestMsg>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, BuildPickupKind::Fence);
    EXPECT_EQ(moves[0].objectId, fence.Id);
    EXPECT_EQ(Vec2(moves[0].x, moves[0].y), GridClient::Instance->GridToWorld(target));
    ASSERT_TRUE(RunUntil([&] { return fence.Owner().Position2D() != before; }, 2s));
    EXPECT_EQ(GridClient::Instance->WorldToGrid(fence.Owner().Position2D()), target);
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(anchor));
}

// The camp's recycler counts as his own, as the stand-in shows it to everyone, so build mode lets him drag it as his
// own builds: it moves, and a player beside him in the camp sees it where it now stands. The stand-in let the move
// come to nothing without a word. Departs from the recycler's rule that a press on it opens it: the press that grabs
// it opens nothing, where its panel and the bag opened over the drag.
TEST_F(Building, TheCampsRecyclerIsDraggedToFreeCellsAndStandsThereForEveryone) {
    const auto campRecycler = [] {
        RecyclerView* view = nullptr;
        return RecyclerClientRegistry::Instance &&
                       RecyclerClientRegistry::Instance->TryGet(standin::kCampRecyclerId, view)
                   ? view
                   : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return campRecycler() != nullptr; }, 5s)) << "the camp shows no recycler";
    std::vector<Vec2> otherSaw;
    standin::Peer& other = server.AddBot("Ворон", standin::kFirstScene, Here() + Vec2(0, -1));
    other.tap = [&otherSaw](MessageId id, PayloadView payload) {
        if (id == RecyclerSpawnMsg::kId) otherSaw.push_back(MessageCodec::Unpack<RecyclerSpawnMsg>(payload).state.pos);
    };
    RecyclerView& recycler = *campRecycler();
    StandAt(recycler.Owner().Position2D() + Vec2(0, -1.5f));
    player.Click("BuildModeButton");
    RunFrames(2);
    const GridCell anchor = GridClient::Instance->WorldToGrid(recycler.Owner().Position2D());
    const GridCell target = anchor + GridCell(1, -1);
    const Vec2 to = GridClient::Instance->GridToWorld(target);

    player.Drag(OnScreen(anchor), OnScreen(target), 0.3s);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BuildMoveRequestMsg>().empty(); }, 2s)) << "nothing was asked";
    EXPECT_FALSE(RecyclePanelUI::Instance->IsVisible()) << "the press that grabbed it opened it";
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    EXPECT_EQ(server.Received<BuildMoveRequestMsg>()[0].kind, BuildPickupKind::Recycler);
    ASSERT_TRUE(
        RunUntil([&] { return GridClient::Instance->WorldToGrid(recycler.Owner().Position2D()) == target; }, 3s))
        << "the recycler stayed where it stood";
    EXPECT_EQ(standin::CampRecyclerPos(server), to);
    EXPECT_THAT(otherSaw, testing::Contains(to)) << "the other player in the camp was not told";
    EXPECT_FALSE(GridClient::Instance->IsCellOccupied(anchor));
}

// His first fence, bonfire and turret stand side by side: dragged, the fence takes its own two cells alone, and its
// drop is taken. The bonfire had the fence's number, so its cell went along with the fence and landed on the turret,
// and the drop was refused though the fence's cells were free.
TEST_F(Building, AFenceBesideHisBonfireAndTurretIsDraggedByItsOwnCells) {
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("MoveUp").Click("MoveUp").Click("MoveUp");
    FenceView& fence = InstallFence();
    const GridClient& grid = *GridClient::Instance;
    const GridCell anchor = grid.WorldToGrid(fence.Owner().Position2D());
    const auto build = [&](const char* item, GridCell cell) {
        return standin::PlaceBuild(server, server.Client(), {.pos = grid.GridToWorld(cell), .isBuild = true}, item);
    };
    ASSERT_TRUE(build("Костёр", anchor + GridCell(0, -1)));
    ASSERT_TRUE(build("Турель", anchor + GridCell(0, 1)));
    ASSERT_TRUE(RunUntil(
        [&] { return grid.IsCellOccupied(anchor + GridCell(0, -1)) && grid.IsCellOccupied(anchor + GridCell(0, 1)); },
        2s));

    const GridCell target = anchor + GridCell(0, 2);
    player.MouseDown(OnScreen(anchor)).Hover(OnScreen(target));
    RunFrames(2);
    EXPECT_THAT(Overlay().highlighted, testing::UnorderedElementsAre(target, target + GridCell(1, 0)));
    player.MouseUp();
    RunFrames(2);
    const auto moves = server.Received<BuildMoveRequestMsg>();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].objectId, fence.Id);
    EXPECT_TRUE(RunUntil([&] { return grid.WorldToGrid(fence.Owner().Position2D()) == target; }, 2s));
}

// G works the HUD's pick-up button: beside his own fence he takes it back into his bag after the countdown.
TEST_F(Building, TheGKeyTakesAnOwnFenceBackIntoTheBag) {
    EXPECT_FALSE(player.Finds("PickUpButton"));
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("MoveUp");
    FenceView& fence = InstallFence();
    const int32_t id = fence.Id;
    player.Click("BuildModeButton");
    ASSERT_FALSE(GridUi::IsBuildPanelOpen());
    // He steps up to it.
    StandAt(fence.Owner().Position2D() + Vec2(0, -0.7f));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("PickUpButton"); }, 3s)) << "no button beside his own fence";
    const int32_t fences = InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Забор");
    player.Press(KeyCode::G);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Забираем постройку"); }, 1s));
    ASSERT_TRUE(RunUntil([&] { return !FenceClientRegistry::Instance->Find(id); }, 10s));
    const auto pickups = server.Received<BuildPickupRequestMsg>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(pickups[0].kind, BuildPickupKind::Fence);
    EXPECT_EQ(pickups[0].objectId, id);
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Забор"), fences + 1);
    EXPECT_TRUE(RunUntil([&] { return !player.Finds("PickUpButton"); }, 3s));
}

// A turret built from the bag stands with its reach; once a stranger has worn it down, the repair kit in his first
// quick slot mends it beside him, and G takes it back into his bag.
TEST_F(Building, ATurretIsBuiltMendedWithARepairKitAndTakenBackWithG) {
    auto& belongings = standin::BelongingsOf(*server.Client().character);
    belongings.inventory[32] = {.item = "Турель", .amount = 1};
    belongings.equipment[5] = {.item = "Ремкомплект", .amount = 2};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 32);
    standin::SendSlotState(server.Client(), SlotType::Equipment, 5);
    player.Click("BuildModeButton");
    RunFrames(2);
    const std::vector<BuildItemSlotWidget*> tiles = Tiles();
    const auto tile = std::ranges::find(tiles, std::string_view("Турель"), [](const BuildItemSlotWidget* each) {
        return std::string_view(each->nameText->Text());
    });
    ASSERT_NE(tile, tiles.end());
    player.Click((*tile)->Owner());
    player.Click("MoveUp").Click("MoveUp");
    // The camp's own turrets stand on his side too.
    std::vector<int32_t> camps;
    for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) camps.push_back(id);
    player.Click("Confirm");
    RunFor(3.5s);
    const auto turret = [&]() -> AllyNpcView* {
        for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
            if (view && view->IsTurret() && std::ranges::find(camps, id) == camps.end()) return view.Get();
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return turret() != nullptr; }, 2s));
    AllyNpcView& built = *turret();
    EXPECT_EQ(built.OwnerConnId, server.Client().Id());
    EXPECT_GT(built.AttackRange(), 0);
    EXPECT_TRUE(belongings.inventory[32].IsEmpty());
    player.Click("BuildModeButton");
    ASSERT_FALSE(GridUi::IsBuildPanelOpen());

    standin::Peer& stranger = server.AddBot("Чужак", server.Client().character->scene, Here());
    server.Deliver(stranger, ApplyDamageToAllyTurretRequestMsg{.allyNpcId = built.Id});
    ASSERT_TRUE(RunUntil([&] { return built.HealthFill() < 1; }, 2s));
    StandAt(built.Owner().Position2D() + Vec2(0, -0.7f));
    player.Press(KeyCode::Alpha1);
    EXPECT_TRUE(RunUntil([&] { return built.HealthFill() == 1; }, 10s)) << "mended";
    EXPECT_EQ(belongings.equipment[5].amount, 1) << "one kit spent";

    ASSERT_TRUE(RunUntil([&] { return player.Finds("PickUpButton"); }, 3s)) << "no button beside his own turret";
    player.Press(KeyCode::G);
    ASSERT_TRUE(RunUntil([&] { return turret() == nullptr; }, 10s));
    EXPECT_EQ(InventoryUI::Instance->GetItemCountInventory(SlotType::Inventory, "Турель"), 1);
}

// A stranger's blow wears his fence down; the repair kit of his first quick slot, used beside it, makes it whole again
// with the gain floating over it, and one kit is spent.
TEST_F(Building, AFenceWornByAStrangerIsMendedWithTheRepairKitOfTheFirstQuickSlot) {
    auto& belongings = standin::BelongingsOf(*server.Client().character);
    belongings.equipment[5] = {.item = "Ремкомплект", .amount = 2};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 5);
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("MoveUp").Click("MoveUp");
    FenceView& fence = InstallFence();
    player.Click("BuildModeButton");
    ASSERT_FALSE(GridUi::IsBuildPanelOpen());

    standin::Peer& stranger = server.AddBot("Чужак", server.Client().character->scene, Here());
    server.Deliver(stranger, ApplyDamageToFenceRequestMsg{.fenceId = fence.Id});
    ASSERT_TRUE(RunUntil([&] { return fence.health < fence.maxHealth; }, 2s));
    const int32_t lost = fence.maxHealth - fence.health;
    StandAt(fence.Owner().Position2D() + Vec2(0, -0.7f));
    player.Press(KeyCode::Alpha1);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Ремонт…"); }, 1s));
    ASSERT_TRUE(RunUntil([&] { return fence.health == fence.maxHealth; }, 10s)) << "mended";
    EXPECT_TRUE(player.Sees(fmt::format("+{}", lost)));
    EXPECT_EQ(belongings.equipment[5].amount, 1) << "one kit spent";
    EXPECT_TRUE(RunUntil([&] { return fence.canvas && !fence.canvas->IsActive(); }, 1s))
        << "the bar of a whole fence hides";
}

TEST_F(Building, AFenceBelowHalfItsHealthLooksBrokenAndShowsTheLoss) {
    player.Click("BuildModeButton");
    RunFrames(2);
    player.Click("MoveUp").Click("MoveUp");
    FenceView& fence = InstallFence();
    // Appearing shows no number.
    EXPECT_FALSE(player.Sees("-100"));
    FenceState hurt = StateOf(fence);
    hurt.health = 49;
    server.Client().Send(FenceDeltaMsg{.items = std::vector{hurt}});
    RunFrames(3);
    EXPECT_TRUE(player.Sees("-51"));
    EXPECT_EQ(fence.spriteRenderer->GetSprite(), fence.damagedSprite);
    // At no health at all it stays, looking as it did.
    hurt.health = 0;
    server.Client().Send(FenceDeltaMsg{.items = std::vector{hurt}});
    RunFrames(3);
    EXPECT_TRUE(FenceClientRegistry::Instance->Find(fence.Id));
    EXPECT_EQ(fence.spriteRenderer->GetSprite(), fence.damagedSprite);
}

TEST_F(Building, AHomeOnlyItemOutsideTheShelterIsRefusedAndTheFenceStaysInHand) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[32] = {.item = "Личный ящик", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 32);
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_EQ(Tiles().size(), 2u);
    player.Click(Tiles()[1]->Owner());
    EXPECT_TRUE(player.Sees("Личный ящик можно поставить только в своём убежище"));
    EXPECT_EQ(Mode().idSlotS, kFirstStack);
    EXPECT_EQ(Mode().currentItem->itemName, "Забор");
    player.Click("MoveUp").Click("MoveUp");
    InstallFence();
    ASSERT_EQ(server.Received<InventoryUseItemRequest>().size(), 1u);
    EXPECT_EQ(server.Received<InventoryUseItemRequest>()[0].slotId, kFirstStack);
}

// Departs: the build button begins with the first build that may stand where the player is, not with the first one
// carried, which outside the shelter may be one for the shelter alone and would keep the panel shut.
TEST_F(Building, AHomeOnlyItemCarriedFirstLeavesTheBuildButtonToTheFences) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[3] = {.item = "Верстак", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Inventory, 3);
    RunFrames(2);
    player.Click("BuildModeButton");
    RunFrames(2);
    ASSERT_TRUE(GridUi::IsBuildPanelOpen());
    EXPECT_EQ(Tiles().size(), 2u);
    EXPECT_EQ(Mode().currentItem->itemName, "Забор");
    EXPECT_EQ(Mode().idSlotS, kFirstStack);
    EXPECT_FALSE(player.Sees("можно поставить только в своём убежище"));

    // With nothing else to build, the button says why the shelter's own build cannot stand here.
    player.Click("Cancel");
    bag[kFirstStack] = {};
    bag[kSecondStack] = {};
    standin::SendSlotState(server.Client(), SlotType::Inventory, kFirstStack);
    standin::SendSlotState(server.Client(), SlotType::Inventory, kSecondStack);
    RunFrames(3);
    player.Click("BuildModeButton");
    RunFrames(2);
    EXPECT_FALSE(GridUi::IsBuildPanelOpen());
    EXPECT_TRUE(player.Sees("можно поставить только в своём убежище"));
}

TEST_F(Building, TheCountsPanelAsksFiveTimesASecondAndShowsTheDefaultLimits) {
    server.Replace(MessageId::PlacedBuildCountsRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(PlacedBuildCountsResponseMsg{.fences = 2, .maxPerCategory = 0});
    });
    player.Click("BuildModeButton").Click("BuildCountsButton");
    const size_t first = server.Received(MessageId::PlacedBuildCountsRequest).size();
    RunFor(1s);
    const size_t asked = server.Received(MessageId::PlacedBuildCountsRequest).size() - first;
    EXPECT_GE(asked, 4u);
    EXPECT_LE(asked, 6u);
    EXPECT_EQ(player.Read("BuildCountsText"),
              "Заборы: 2 из 8\nТурели: 0 из 8\nМедпункты: 0 из 8\nКостры: 0 из 8\nЯщики: 0 из 8\n"
              "Переработчики: 0 из 1\nВерстаки: 0 из 1");

    // The loading screen covers the HUD while the client reconnects, so the button is pressed by hand.
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }, 5s));
    Mode().ClearAllOwnedPlacedObjects();
    EXPECT_EQ(player.Read("Notices/Notification"), "Нет связи с сервером");
    EXPECT_TRUE(server.Received(MessageId::ClearOwnedBuildsRequest).empty());
    server.MainServer().Resume();
}

TEST_F(Building, ASavedTemplateOutlivesARestartAndIsBuiltFromTheBagAndABackpack) {
    player.Click("BuildModeButton").Click("TemplatesButton").Click("TemplateSlot1").Click("EditTemplate");
    EXPECT_TRUE(GridUi::Instance->IsEditingTemplate());
    for (const int up : {0, 2, 4}) {
        player.Click(Tiles()[0]->Owner());
        for (int i = 0; i < up; ++i) player.Click("MoveUp");
        player.Click("Confirm");
    }
    player.Click("SaveTemplate");
    ASSERT_EQ(Mode().TemplateStore().slots[0].entries.size(), 3u);
    EXPECT_EQ(Mode().TemplateStore().slots[0].entries[2].offsetY, 4);
    // Nothing was built meanwhile.
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());

    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    ASSERT_EQ(GridUi::Instance->TemplateStore().slots[0].entries.size(), 3u);

    // One fence in the bag, one in a backpack: the third part has none.
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[kFirstStack] = {.item = "Забор", .amount = 1};
    bag[kSecondStack] = {.item = "Рюкзак", .amount = 1, .metadata = R"([{"itemName": "Забор", "amount": 1}])"};
    for (const int32_t slot : {kFirstStack, kSecondStack}) {
        standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
    }
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    const size_t actionsBefore = server.Received<BuildActionRequestMsg>().size();
    player.Click("BuildModeButton").Click("TemplatesButton").Click("TemplateSlot1").Click("BuildTemplate");
    EXPECT_TRUE(player.Sees("Не хватило предметов для частей: 1"));
    const auto actions = server.Received<BuildActionRequestMsg>();
    ASSERT_EQ(actions.size(), actionsBefore + 1);
    EXPECT_FLOAT_EQ(actions.back().duration, 6);
    RunFor(3.2s);
    ASSERT_EQ(server.Received<InventoryUseItemRequest>().size(), 1u);
    EXPECT_EQ(server.Received<InventoryUseItemRequest>()[0].slotId, kFirstStack);
    EXPECT_TRUE(server.Received<BackpackUseRequestMsg>().empty());
    RunFor(3s);
    const auto fromBackpack = server.Received<BackpackUseRequestMsg>();
    ASSERT_EQ(fromBackpack.size(), 1u);
    EXPECT_TRUE(fromBackpack[0].isBuild);
    EXPECT_EQ(fromBackpack[0].slotId, kSecondStack);
    EXPECT_EQ(fromBackpack[0].contentIndex, 0);
}

TEST_F(Building, TheChosenTemplateSlotIsShownAndTheSummaryNamesItsSlotAndName) {
    player.Click("BuildModeButton").Click("TemplatesButton");
    EXPECT_TRUE(player.Sees("Выберите шаблон: -, черновика нет"));
    player.Click("TemplateSlot2").Click("EditTemplate");
    player.Click(Tiles()[0]->Owner()).Click("Confirm");
    player.Click("SaveTemplate");
    EXPECT_TRUE(player.Sees("Слот 2: Шаблон 2, черновика нет"));
    for (int slot = 1; slot <= 5; ++slot) {
        const Color face = player.Find(fmt::format("TemplateSlot{}", slot)).Require<Image>().GetColor();
        EXPECT_EQ(face == JournalPalette::Selected(), slot == 2) << slot;
    }
}

TEST_F(Building, UnreadableTemplatesGiveFiveEmptySlots) {
    session.Restart();
    Service<Preferences>().SetString(GridUi::TemplatesPreferenceKey, "{not json");
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    const auto& slots = GridUi::Instance->TemplateStore().slots;
    ASSERT_EQ(slots.size(), 5u);
    for (const auto& slot : slots) EXPECT_TRUE(slot.entries.empty());
    EXPECT_EQ(GridUi::Instance->TemplateDisplayName(4), "Шаблон 5");
}

// Departs from the templates' loading, which reads the stored parts as they stand: a part further off than any cell of
// the grid is left out, as its cell, the anchor plus that offset, would overflow and it could stand nowhere.
TEST_F(Building, AStoredTemplatePartBeyondTheGridIsLeftOutAndTheRestIsShown) {
    session.Restart();
    Service<Preferences>().SetString(
        GridUi::TemplatesPreferenceKey,
        R"({"slots":[{"name":"Двор","entries":[{"itemName":"Забор","offsetX":2147483647,"offsetY":0,"flipX":false},)"
        R"({"itemName":"Забор","offsetX":1,"offsetY":-2147483647,"flipX":false},)"
        R"({"itemName":"Забор","offsetX":2,"offsetY":1,"flipX":true}]}]})");
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    const auto& slots = GridUi::Instance->TemplateStore().slots;
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_THAT(slots[0].entries, testing::ElementsAre(BuildTemplateEntryData{
                                      .itemName = "Забор", .offsetX = 2, .offsetY = 1, .flipX = true}));
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton").Click("TemplatesButton").Click("TemplateSlot1");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Слот 1: Двор, черновика нет"));
}

}  // namespace
}  // namespace cinder
