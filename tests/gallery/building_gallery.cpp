#include "base/rect.h"
#include "client/building/fences/fence_client_registry.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/radio_station_client_registry.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/world/overhead_spacing.h"
#include "engine/input/input_event.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "shared/protocol/messages/world/bike.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

/// In the first location, carrying two stacks of fences and a bonfire.
void CarryBuilds(standin::StandIn& server) {
    auto& bag = standin::BelongingsOf(*server.Client().character).inventory;
    bag[30] = {.item = "Забор", .amount = 3};
    bag[31] = {.item = "Забор", .amount = 5};
    bag[32] = {.item = "Садовая скамейка", .amount = 1};
    for (const int32_t slot : {30, 31, 32}) standin::SendSlotState(server.Client(), SlotType::Inventory, slot);
}

TEST_P(Gallery, BuildingPlacement) {
    EnterWorld();
    CarryBuilds(server);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    Picture("button");
    player.Click("BuildModeButton");
    player.Click("MoveUp").Click("MoveUp").Click("Mirror");
    RunFor(0.3s);
    Picture();
    // One fence stands, hurt below half its health; the preview on it turns red.
    player.Click("Confirm");
    RunFor(3.5s);
    ASSERT_TRUE(RunUntil([] { return FenceClientRegistry::Instance->Views().size() == 1; }, 2s));
    FenceClientRegistry::Instance->ForEachView([&](int32_t id, FenceView& view) {
        server.Client().Send(FenceDeltaMsg{.items = std::vector<FenceState>{{.id = id,
                                                                             .ownerConnId = view.OwnerConnId,
                                                                             .pos = view.Owner().Position2D(),
                                                                             .flipX = view.FlipX,
                                                                             .health = 49,
                                                                             .maxHealth = 100,
                                                                             .itemName = view.ItemName()}}});
    });
    RunFor(0.5s);
    Picture("placed");
}

/// In a safe camp with money for the territory, then in the shelter with it bought and fenced.
TEST_P(Gallery, BuildingHome) {
    EnterWorld();
    server.Client().character->money = 5000;
    const auto settledIn = [this](int32_t scene) {
        return RunUntil(
            [scene] {
                return Scenes::Active().BuildIndex() == scene && !Service<LoadingScreenOutlet>().IsShown() &&
                       !TcpGameClient::Instatnce->IsSceneTransitionInProgress();
            },
            30s);
    };
    server.MoveTo(server.Client(), 10);
    ASSERT_TRUE(settledIn(10));
    RunFor(1s);
    player.Click("HomeButton");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State().has_value(); }, 5s));
    Picture("buy");
    player.Click("HomeTerritory");
    ASSERT_TRUE(RunUntil([] { return HomeLocationUI::Instance->State()->territoryLevel == 1; }, 5s));
    // Bought, but enlarged only from inside: the window says so.
    Picture("bought");
    player.Click("HomeEnter");
    ASSERT_TRUE(settledIn(23));
    RunFor(2s);
    Picture("shelter");
    player.Click("HomeButton");
    RunFor(0.5s);
    Picture();
}

TEST_P(Gallery, BuildingCounts) {
    EnterWorld();
    CarryBuilds(server);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton").Click("BuildCountsButton");
    RunFor(0.5s);
    Picture();
}

TEST_P(Gallery, BuildingTemplates) {
    EnterWorld();
    CarryBuilds(server);
    ASSERT_TRUE(RunUntil([] { return GridUi::Instance && GridUi::Instance->buildModeButton->IsActive(); }, 5s));
    player.Click("BuildModeButton").Click("TemplatesButton").Click("TemplateSlot2").Click("EditTemplate");
    player.Click("BuildItemTile");
    player.Click("MoveUp").Click("MoveUp").Click("Confirm");
    RunFor(0.3s);
    Picture();
    // The window stands away from the character at the middle of the screen, and from the name over him, around whom
    // it shows the template, while a draft is edited and after.
    const Vec2 screen(Service<Window>().Size());
    const float unit = screen.y / 720;
    const Rect character = Rect::FromCenter(screen / 2.0f + Vec2(0, 12 * unit), Vec2(120, 145) * unit);
    const auto expectClear = [&](const char* when) {
        const Rect window = player.Find("BuildTemplates").Require<UiRect>().ScreenArea();
        EXPECT_FALSE(window.Overlaps(character)) << when << ": the templates window lies over the character";
    };
    expectClear("editing");
    player.Click("EditTemplate");
    RunFor(0.3s);
    Picture("edited");
    expectClear("edited");

    // While the template builds, the line under his feet that counts it down stands right of the window, whole.
    player.Click("SaveTemplate").Click("BuildTemplate").Click("Confirm");
    RunFor(0.5s);
    Picture("building");
    const Canvas& line = player.Find("Действие").Require<Canvas>();
    const std::optional<Rect> ink = OverheadSpacing::AreaOf(line);
    ASSERT_TRUE(ink) << "no line under his feet";
    const Camera& camera = *Camera::Main();
    const Vec2 a = camera.WorldToScreen(ink->Min());
    const Vec2 b = camera.WorldToScreen(ink->Max());
    const Rect drawn = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
    EXPECT_FALSE(player.Find("BuildTemplates").Require<UiRect>().ScreenArea().Overlaps(drawn))
        << "the templates window lies over the line under his feet";
}

TEST_P(Gallery, BuildingFireworks) {
    EnterWorld();
    const Vec2 here = Here();
    server.Client().Send(FireworkLaunchMsg{.x = here.x + 2, .y = here.y - 7, .seed = 2027});
    RunFor(2.6s);
    Picture();
}

TEST_P(Gallery, BuildingCraft) {
    EnterWorld();
    server.Client().Send(WorkbenchSpawnMsg{
        .state = {.id = 40, .pos = Here() + Vec2(1, 0), .ownerName = server.Client().character->name, .level = 2}});
    ASSERT_TRUE(
        RunUntil([] { return WorkbenchClientRegistry::Instance && WorkbenchClientRegistry::Instance->Find(40); }, 5s));
    WorkbenchClientRegistry::Instance->Find(40)->OnInteractButton();
    RunFor(0.3s);
    Picture();
    player.Click("CraftAll/Viewport/Content/CraftSlot_64").Click("CraftPlus");
    RunFor(0.3s);
    Picture("recipe");
    // Four first aid posts need more spirit than the bag holds.
    player.Click("CraftPlus").Click("CraftPlus");
    RunFor(0.3s);
    Picture("short");
    player.Click("TabLevel3");
    player.Click("CraftLevel3/Viewport/Content/CraftSlot_3023");
    RunFor(0.3s);
    Picture("locked");
    player.Click("CraftRecipeTile");
    RunFor(0.3s);
    Picture("information");
}

TEST_P(Gallery, BuildingRiding) {
    EnterWorld();
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Велосипед", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    RunFor(0.5s);
    player.Click("TransportButton");
    ASSERT_TRUE(
        RunUntil([] { return BikeClientRegistry::Instance && BikeClientRegistry::Instance->currentBikeId != 0; }, 3s));
    player.KeyDown(KeyCode::D);
    RunFor(1.2s);
    player.KeyUp(KeyCode::D);
    RunFor(0.3s);
    Picture();
    // A stranger's motorbike beside him, with its own rider's nameplate.
    server.Client().Send(BikeDeltaMsg{
        .serverTime = 1,
        .items = std::vector<BikeState>{
            {.id = 90, .bikeType = "Чоппер", .pos = Here() + Vec2(2.5f, -1), .health = 340, .maxHealth = 500}}});
    RunFor(0.5s);
    Picture("parked");
}

TEST_P(Gallery, BuildingRadioStation) {
    EnterWorld();
    ASSERT_TRUE(RunUntil(
        [] { return RadioStationClientRegistry::Instance && RadioStationClientRegistry::Instance->Find(1); }, 10s));
    RadioStationView& station = *RadioStationClientRegistry::Instance->Find(1);
    StandAt(station.Owner().Position2D() + Vec2(1.5f, -1));
    station.OnInteractButton();
    RunFor(0.6s);
    Picture();
}

TEST_P(Gallery, BuildingFishing) {
    EnterWorld();
    ASSERT_TRUE(RunUntil(
        [] {
            return FishingPondClientController::_instance && !FishingPondClientController::_instance->Ponds().empty();
        },
        10s));
    // The ponds can be there as the location comes up, before the clock has moved on from the arrival; a place told
    // at the arrival's very time reads as a repeat of it and is passed over.
    const Seconds arrived = server.Now();
    ASSERT_TRUE(RunUntil([&] { return server.Now() > arrived; }));
    // He fishes from a boat, which the stand-in brings out under him on the pond's water as the transport button does.
    StandAt(FishingPondClientController::_instance->Ponds().begin()->second->Position2D());
    server.Deliver(server.Client(), BikeSpawnRequestMsg{});
    ASSERT_TRUE(
        RunUntil([] { return BikeClientRegistry::Instance && BikeClientRegistry::Instance->currentBikeId != 0; }, 3s))
        << "no boat";
    RunFor(0.5s);
    // A phone has no keys: its use button casts.
    if (Service<Platform>().isMobile) {
        player.Tap("InteractButton");
    } else {
        player.Press(KeyCode::E);
    }
    RunFor(1s);
    Picture();
    // The catch, as the panel tells it and names the fish.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("FishingResult"); }, 8s));
    Picture();
}

}  // namespace
}  // namespace cinder
