/*
 * Connects the building code to the rest of the client. Building, Vehicles and Fishing implement
 * outlet interfaces that other code reaches through Service, and they pass each question on to
 * whichever window or registry currently exists. Those are looked up at the moment of the call,
 * and where one is missing the answer is a neutral one, such as false, null, none or no action.
 * InstallBuilding registers the components, schedules the startup steps, provides the three
 * outlets and adds the message routes that feed these windows and controllers.
 */
#include "client/building/install.h"

#include "client/building/fences/fence_client_registry.h"
#include "client/building/fences/fence_view.h"
#include "client/building/fireworks/firework_client.h"
#include "client/building/fireworks/firework_placeable.h"
#include "client/building/grid/build_grid_occupancy.h"
#include "client/building/grid/grid_client.h"
#include "client/building/home/go_to_location_ui.h"
#include "client/building/home/home_location_ui.h"
#include "client/building/home/home_territory_border_sprites.h"
#include "client/building/home/home_territory_fence.h"
#include "client/building/home/install.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/overlay/grid_overlay_sprites.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/building/panel/build_item_slot_widget.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/building/stations/bonfire_view.h"
#include "client/building/stations/craft_slot_builder.h"
#include "client/building/stations/craft_ui.h"
#include "client/building/stations/fishing_pond_client_controller.h"
#include "client/building/stations/fishing_ui.h"
#include "client/building/stations/fishing_zone.h"
#include "client/building/stations/item_resurs_craft.h"
#include "client/building/stations/medical_center_client_registry.h"
#include "client/building/stations/medical_center_view.h"
#include "client/building/stations/radio_station_client_registry.h"
#include "client/building/stations/radio_station_view.h"
#include "client/building/stations/scene_transition_spawner.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/stations/workbench_view.h"
#include "client/building/vehicles/bike_client_registry.h"
#include "client/building/vehicles/bike_view.h"
#include "client/building/vehicles/boat_button_controller.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/economy/barter/barter_slot.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/fishing_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {
namespace {

/// What the core game asks of building. The world stations' questions keep their defaults here.
struct Building final : BuildingOutlet {
    // The cell set belongs to the caller and is passed on by address; this object keeps no
    // occupancy of its own.
    void RefreshOccupancy(OccupiedCells& occupied, int32_t id, std::string_view itemName, Vec2 position,
                          bool flipX) override {
        BuildGridOccupancy::Refresh(id, itemName, position, flipX, &occupied);
    }
    void ReleaseOccupancy(OccupiedCells& occupied, int32_t id) override { BuildGridOccupancy::Remove(id, &occupied); }
    void ClearOccupancy(OccupiedCells& occupied) override { BuildGridOccupancy::ClearAll(&occupied); }

    // Looks up through the parents, so a child part of a workbench counts as the workbench, even
    // under an inactive parent.
    bool IsWorkbench(const Object& object) const override {
        return object.FindInParents<WorkbenchView>(Include::Inactive) != nullptr;
    }
    bool IsBuildPanelOpen() const override { return GridUi::IsBuildPanelOpen(); }
    bool IsBuildMovePointerAt(Vec2 screenPosition) const override {
        const GridUi* mode = GridUi::Instance.Get();
        return mode && mode->IsBuildMovePointerAt(screenPosition);
    }
    // Placing needs both the build mode and the grid; StartPlacing below refuses when either is
    // absent.
    bool HasBuildGrid() const override { return GridUi::Instance && GridClient::Instance; }
    bool StartPlacing(std::string_view itemName, SlotType type, int32_t slotId, int32_t amount) override;
    void CancelPlacement() override {
        if (GridUi* mode = GridUi::Instance.Get()) mode->CancelPlacement();
    }
    void MarkCountsDirty() override {
        if (CraftUI* window = CraftUI::Instance.Get()) window->MarkCountsDirty();
    }
    bool IsCraftPanelActive() const override { return CraftUI::Instance && CraftUI::Instance->IsPanelActive(); }
    // Returns true only when the recipe was handed to the crafting window. An absent window, an
    // object without a Barter_slot or a hidden craft panel gives false, so the caller can tell
    // that the slot was not taken as a recipe.
    bool SelectCraftRecipe(Object& slot) override {
        CraftUI* window = CraftUI::Instance.Get();
        Barter_slot* recipe = slot.Get<Barter_slot>();
        if (!window || !recipe || !window->panel_craft || !window->panel_craft->IsActiveSelf()) return false;
        window->vibor_item(*recipe);
        return true;
    }
    void RefreshBuildInventoryIfOpen() override {
        if (GridUi* mode = GridUi::Instance.Get()) mode->RefreshBuildInventoryIfOpen();
    }
    void BindGridOverlay(Object& sceneHost) override {
        if (GridOverlaySprites* overlay = GridOverlaySprites::Instance.Get()) overlay->BindSceneHost(&sceneHost);
    }

    // Without a bonfire registry the request is dropped silently.
    void ToggleBonfire(int32_t bonfireId, bool turnOn, float minBurnIfOn) override {
        if (const BonfireClientRegistry* bonfires = BonfireClientRegistry::Instance.Get()) {
            bonfires->ToggleBonfireClient(bonfireId, turnOn, minBurnIfOn);
        }
    }

    // None means the count is unknown, because the registry is absent or the kind is not one of
    // the three handled here. It differs from a count of 0, which a present registry gives for an
    // owner with nothing placed, so callers must not merge the two.
    std::optional<int32_t> CountOwnedPlaced(PlacedKind kind, int32_t ownerConnId) const override {
        if (kind == PlacedKind::Bonfire) {
            const BonfireClientRegistry* bonfires = BonfireClientRegistry::Instance.Get();
            // Each registry gets the accessor that reads the owner from its own view type.
            return bonfires ? std::optional(bonfires->CountOwnedBy(ownerConnId, &BonfireView::OwnerConnId))
                            : std::nullopt;
        }
        if (kind == PlacedKind::MedicalCenter) {
            const MedicalCenterClientRegistry* centres = MedicalCenterClientRegistry::Instance.Get();
            return centres ? std::optional(centres->CountOwnedBy(ownerConnId, &MedicalCenterView::OwnerConnId))
                           : std::nullopt;
        }
        if (kind != PlacedKind::Fence) return std::nullopt;
        const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get();
        return fences ? std::optional(fences->CountOwnedBy(ownerConnId, &FenceView::OwnerConnId)) : std::nullopt;
    }
    // Goes from the name to the item, from the item to its prefab, and looks for MedicalCenterView
    // on the prefab's root alone. A break anywhere in that chain, such as a missing client or an
    // unknown name, gives false.
    bool PlacesMedicalCenter(std::string_view itemName) const override {
        const TcpGameClient* client = TcpGameClient::Instatnce.Get();
        const ItemAsset item = client ? client->GetItem(itemName) : nullptr;
        const Asset<Template> prefab = item ? item->ResolvedItemPrefab() : nullptr;
        return prefab && prefab->Root().Get<MedicalCenterView>();
    }
    std::optional<int32_t> FindRepairableFenceAroundPlayer(float radius) const override;
    bool HasRadioStations() const override { return static_cast<bool>(RadioStationClientRegistry::Instance); }
    void RequestRadioSnapshot() override {
        if (const RadioStationClientRegistry* radios = RadioStationClientRegistry::Instance.Get()) {
            radios->RequestFullSnapshotClient();
        }
    }
    // Measures from the local player's object, so it needs the player registry and a local input
    // as well as the radios. It returns the id rather than the view, which spares the caller the
    // view's type.
    std::optional<int32_t> FindRepairableRadioAroundPlayer(float radius) const override {
        const RadioStationClientRegistry* radios = RadioStationClientRegistry::Instance.Get();
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
        if (!radios || !input) return std::nullopt;
        const RadioStationView* radio = radios->FindRepairableRadioAroundPlayer(input->Owner().Position2D(), radius);
        return radio ? std::optional(radio->Id) : std::nullopt;
    }
    // Here the caller supplies the position, so no local player is required.
    Object* FindActivatableRadioAroundPlayer(Vec2 position, float radius) const override {
        const RadioStationClientRegistry* radios = RadioStationClientRegistry::Instance.Get();
        RadioStationView* radio = radios ? radios->FindActivatableRadioAroundPlayer(position, radius) : nullptr;
        return radio ? &radio->Owner() : nullptr;
    }
    // Covers fences and medical centres; bikes are repainted by the method of the same name in
    // Vehicles.
    void RepaintHealthBars() override {
        if (const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get()) {
            fences->ForEachView([](int32_t, FenceView& view) { view.UpdateHealthBarColor(); });
        }
        if (const MedicalCenterClientRegistry* centres = MedicalCenterClientRegistry::Instance.Get()) {
            centres->ForEachView([](int32_t, MedicalCenterView& view) { view.UpdateHealthBarColor(); });
        }
    }
    // Decides for both fence searches below whether a fence may be attacked. Inactive fences and
    // those with health below 1 are ruled out first.
    bool IsValidFenceTarget(const FenceView& fence) const override {
        if (!fence.Owner().IsActive() || fence.health < 1) return false;
        // Clan objects are settled by the social service from item name and clan. The return here
        // means that IsFriendlyToLocal has no say over them.
        if (SocialOutlet::IsClanObject(fence.ItemName()))
            return Service<SocialOutlet>().CanLocalPlayerDamage(fence.ItemName(), fence.OwnerClanName());
        return !fence.IsFriendlyToLocal();
    }
    Object* FenceObject(const FenceView& fence) const override { return &fence.Owner(); }
    // Gathers the grid's offset, cell size, rotation and vertical scale for callers that do not
    // know GridClient.
    std::optional<GridFrame> BuildGridFrame() const override {
        const GridClient* grid = GridClient::Instance.Get();
        if (!grid) return std::nullopt;
        return GridFrame{.origin = grid->gridOffset,
                         .cell = {grid->cellSizeX, grid->cellSizeY},
                         .rotateDegrees = grid->rotateZDegrees,
                         .isoYScale = grid->isoYScale};
    }
    // TerritoryCorners::Of relies on none being returned here without a grid: it then yields no
    // corners, and the border and the fence keep what they have.
    std::optional<Vec2i> BuildGridCellOf(Vec2 world) const override {
        const GridClient* grid = GridClient::Instance.Get();
        if (!grid) return std::nullopt;
        return grid->WorldToGrid(world);
    }
    std::optional<Vec2> BuildGridCellCentre(Vec2i cell) const override {
        const GridClient* grid = GridClient::Instance.Get();
        if (!grid) return std::nullopt;
        return grid->GridToWorld(cell);
    }

    // The border goes out as a plain Component, to be handed back to the two methods below.
    // sceneId serves twice: it finds the scene and becomes the border's homeSceneId, which Rebuild
    // tests before drawing. A scene that is still loading gives null, so the caller has to ask
    // again later.
    Component* TerritoryBorder(int32_t sceneId, Color color) override {
        Scene* scene = Scenes::Find(sceneId);
        if (!scene || !scene->IsLoaded()) return nullptr;
        return &HomeTerritoryBorderSprites::ForExternalState(*scene, sceneId, color);
    }
    // The cast guards against a component of another type, which is ignored.
    void RebuildTerritoryBorder(Component& border, float side, Vec2 center) override {
        if (auto* sprites = dynamic_cast<HomeTerritoryBorderSprites*>(&border)) sprites->Rebuild(side, center);
    }
    // The border's -1 for not built yet is raised to 0, so callers see one value for no territory:
    // -1 and 0 both give 0, while 20 stays 20.
    float TerritoryBorderSide(const Component& border) const override {
        const auto* sprites = dynamic_cast<const HomeTerritoryBorderSprites*>(&border);
        return sprites ? std::max(0.0f, sprites->BuiltSide()) : 0;
    }

    void RefreshDefenseTicketsText() override {
        if (HomeLocationUI* home = HomeLocationUI::Instance.Get()) home->RefreshDefenseTicketsText();
    }
    void RefreshHomeWindow() override {
        if (HomeLocationUI* home = HomeLocationUI::Instance.Get()) home->RefreshButtons();
    }
    void SetTravelTarget(int32_t sceneId, Vec2 position) override {
        if (GoToLocationUI* travel = GoToLocationUI::Instance.Get()) travel->SetTarget(sceneId, position);
    }
    void HideTravelPanel() override {
        if (GoToLocationUI* travel = GoToLocationUI::Instance.Get()) travel->PanelPerehodEx();
    }
    // Starts from the object that was struck, which may be a child of the fence, and applies the
    // same validity rule as the full search.
    std::optional<FenceTarget> AttackableFenceOf(const Object& struck) const override {
        FenceView* fence = struck.FindInParents<FenceView>(Include::Inactive);
        if (!fence || !IsValidFenceTarget(*fence)) return std::nullopt;
        const Vec2 centre = CombatGeometry::Center(fence);
        // No attack origin is known here, so the centre also stands in as the nearest point.
        // AttackableFences has an origin and computes a real nearest point.
        return FenceTarget{.view = *fence,
                           .id = fence->Id,
                           .position = fence->Owner().Position2D(),
                           .center = centre,
                           .nearestPoint = centre};
    }
    std::vector<FenceTarget> AttackableFences(Vec2 origin) const override {
        std::vector<FenceTarget> targets;
        const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get();
        if (!fences) return targets;
        // The return inside skips just the one fence; the walk over the others goes on.
        fences->ForEachView([&](int32_t id, FenceView& fence) {
            if (!IsValidFenceTarget(fence)) return;
            targets.push_back({.view = fence,
                               .id = id,
                               .position = fence.Owner().Position2D(),
                               .center = CombatGeometry::Center(&fence),
                               .nearestPoint = CombatGeometry::ClosestPoint(&fence, origin)});
        });
        return targets;
    }
};

/// Fishing, for the core game.
struct Fishing final : FishingOutlet {
    // The zone may sit on any parent of the object, an inactive one included.
    bool IsInFishingZone(const Object& object) const override {
        return object.FindInParents<FishingZone>(Include::Inactive) != nullptr;
    }
};

/// Bikes and boats, for the core game.
struct Vehicles final : VehicleOutlet {
    // Null while no bike registry exists, so the methods that go through it test the result first.
    // It is fetched anew at each call and not stored, so no old registry is held on to.
    static BikeClientRegistry* Registry() { return BikeClientRegistry::Instance.Get(); }

    bool HasVehicles() const override { return Registry() != nullptr; }
    // Finds what is drawn as the mount under a rider: the bike's image_nps if it has one,
    // otherwise the bike's own object. Null means that the player is not mounted or that no known
    // bike holds his body.
    Object* BodyOfMount(const Object& player, const Object& /*visual*/) const override {
        // Asked for every wall, creature and figure that sorts itself, in each frame: where no bike stands, none is
        // looked at.
        if (!Registry() || Registry()->Views().empty()) return nullptr;
        const PlayerView* view = player.Get<PlayerView>();
        // Rules out players on foot before the walk over the bikes.
        if (!view || !view->IsMounted()) return nullptr;
        Object* art = nullptr;
        Registry()->ForEachView([&](int32_t, BikeView& bike) {
            // ForEachView is not stopped early, so the test of `art` keeps the first match and
            // skips the check for the bikes after it.
            if (!art && bike.HoldsBodyOf(*view)) art = bike.image_nps ? bike.image_nps.Get() : &bike.Owner();
        });
        return art;
    }
    // A static question of the registry class, so no instance is needed.
    bool IsLocalPlayerMounted() const override { return BikeClientRegistry::IsLocalPlayerMounted(); }
    bool IsPassenger() const override { return Registry() && Registry()->isPassenger; }
    bool IsDriverDismountLocked() const override { return Registry() && Registry()->IsDriverDismountLocked(); }
    void TryDismount() override {
        if (Registry()) Registry()->TryDismount();
    }
    bool IsNearWater() const override { return BoatButtonController::NearWater(); }
    void DetachRiderFromAnyBike(int32_t connectionId) override {
        if (Registry()) Registry()->DetachRiderFromAnyBike(connectionId);
    }
    void RefreshRiderOverheadInfo(int32_t connectionId) override {
        if (Registry()) Registry()->RefreshRiderOverheadInfo(connectionId);
    }
    void RetryAttachVisibleOccupants() override {
        if (Registry()) Registry()->RetryAttachVisibleOccupants();
    }
    void RepaintHealthBars() override {
        if (Registry()) Registry()->ForEachView([](int32_t, BikeView& bike) { bike.UpdateHealthBarColor(); });
    }
};

// Gathers the build mode, the local player and the item before anything is changed. False means
// that placing could not even be tried. True means that it was tried, also when the placement
// refused, so callers must not read it as an item placed or taken from the slot.
bool Building::StartPlacing(std::string_view itemName, SlotType type, int32_t slotId, int32_t amount) {
    GridUi* mode = GridUi::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const ItemAsset item = client ? client->GetItem(itemName) : nullptr;
    // Tested together ahead of the start, so a missing piece leaves the slot and the build mode as
    // they were.
    if (!mode || !input || !item || !GridClient::Instance) return false;
    // A refused start is the placement's own answer, said by it: the item is not taken from the slot.
    if (mode->StartPlacing(item, input->Owner())) mode->TakeSlot(type, slotId, amount, item);
    return true;
}

// Same pattern as the radio search: the local player's position and the radius go to the registry,
// and the id of the fence found comes back.
std::optional<int32_t> Building::FindRepairableFenceAroundPlayer(float radius) const {
    const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    if (!fences || !input) return std::nullopt;
    const FenceView* fence = fences->FindRepairableFenceAroundPlayer(input->Owner().Position2D(), radius);
    return fence ? std::optional(fence->Id) : std::nullopt;
}

}  // namespace

void InstallBuilding(Application& app) {
    // The home components are not in this list; InstallHome registers them further down. A
    // component type added to building belongs in one of the two lists.
    app.RegisterComponents<GridClient, GridUi, GridOverlaySprites, BuildInventoryPanel, BuildItemSlotWidget, FenceView,
                           FenceClientRegistry, BonfireView, BonfireClientRegistry, MedicalCenterView,
                           MedicalCenterClientRegistry, WorkbenchView, WorkbenchClientRegistry, FireworkClient,
                           FireworkPlaceable, CraftUI, CraftSlotBuilder, Item_resurs_craft, BikeClientRegistry,
                           BikeView, BoatButtonController, RadioStationClientRegistry, RadioStationView,
                           SceneTransitionSpawner, SceneTransitionMark, FishingZone, FishingPondClientController,
                           FishingUI>();
    // Both bootstraps wait for the first scene instead of running during installation, when only
    // the types have been registered.
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { FireworkClient::Bootstrap(); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { FishingPondClientController::Bootstrap(); });
    InstallHome(app);
    // From here on Service hands out these implementations. TerritoryCorners::Of, for instance,
    // reaches the grid through BuildingOutlet and so depends on this line.
    ProvideService<BuildingOutlet, Building>();
    ProvideService<VehicleOutlet, Vehicles>();
    ProvideService<FishingOutlet, Fishing>();
    Service<MessageRoutes>().To(FishingUI::Instance, &FishingUI::OnFishingStarted);
    Service<MessageRoutes>().To(FishingUI::Instance, &FishingUI::OnFishingCaught);
    // Made before the list that asks for it reaches its listeners.
    Service<MessageRoutes>().AddRaw(MessageId::SceneTransitionSnapshot,
                                    [](PayloadView) { SceneTransitionSpawner::EnsureInstance(); });
    // A static call, so the message is taken even while no boat button exists.
    // Vehicles::IsNearWater asks the same class.
    Service<MessageRoutes>().Add<NearWaterStateMsg>(
        [](const NearWaterStateMsg& msg) { BoatButtonController::SetNearWater(msg.nearWater); });
    // The barter window takes the barter answers while the crafting window is closed.
    Service<MessageRoutes>().Add<BarterResponse>([](const BarterResponse& response) {
        if (CraftUI* window = CraftUI::Instance.Get(); window && window->IsPanelActive()) {
            window->OnCraftResponseNet(response);
        }
    });
}

}  // namespace cinder
