/*
 * Connects the game modes to the rest of the client. InstallModes registers their components,
 * routes server messages to their controllers, adds their startup resets and defines their scenes
 * by name and build index. Modes implements the outlet through which the core game asks about
 * modes without including their headers. It holds no state: its calls go to a mode's current
 * instance, a static function or a component of the object passed in. Where an instance or
 * component is looked up and is not there, a command does nothing and a question gets false, null
 * or an empty optional.
 */
#include "client/modes/install.h"

#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/modes/capture/capture_mode_ui.h"
#include "client/modes/capture/capture_point_view.h"
#include "client/modes/defense/defense_ad_reward_manager.h"
#include "client/modes/defense/defense_client_controller.h"
#include "client/modes/defense/defense_mode_ui.h"
#include "client/modes/duels/duel_ui.h"
#include "client/modes/dungeons/dungeon_chest.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_floor_photo.h"
#include "client/modes/dungeons/dungeon_room_definition.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_scenery.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/modes/pvp/pvp_client_controller.h"
#include "client/modes/selection/mode_selection_view.h"
#include "client/modes/selection/skirmish_mode_ui.h"
#include "client/net/message_routes.h"
#include "client/outlets/modes_outlet.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

/// The scene in which every dungeon floor is placed.
constexpr std::string_view kDungeonSceneName = "DungeonRooms";
/// The scenes of ranked matches and of the clans' capture points.
constexpr std::string_view kArenaSceneName = "PvpArena";
constexpr std::string_view kCaptureSceneName = "CapturePoints";

/// What the core game asks of the game modes and the dungeons.
struct Modes final : ModesOutlet {
    // Dungeons.
    bool IsInDungeon() const override {
        // The registry exists independently of a running dungeon, so its presence alone is not
        // enough: a session id of 0 or below also means that the player is outside.
        const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
        return registry && registry->CurrentSessionId() > 0;
    }
    void OpenDungeon(int32_t dungeonId) override { DungeonPortalView::OpenRemote(dungeonId); }
    bool IsDungeonDoor(const Object& object) const override {
        // Both ends of a dungeon count as its door, the portal in the world and the exit room
        // inside, so one match of either kind suffices.
        return FindInteractable(object, WorldObjectKind::DungeonPortal) ||
               FindInteractable(object, WorldObjectKind::DungeonExitRoom);
    }
    bool IsFloorPhoto(const Object& map) const override { return map.Get<DungeonFloorPhoto>() != nullptr; }
    std::optional<Vec2> ForestTreeTrunk(const Object& renderer) const override {
        const auto* sprite = renderer.Get<SpriteRenderer>();
        // An object without a sprite renderer gives an empty optional, the same answer as a sprite
        // for which no trunk is found.
        return sprite ? DungeonForestTrees::TryGetTrunk(*sprite) : std::nullopt;
    }
    void CloseDungeonChest() override {
        if (DungeonChestUI* chest = DungeonChestUI::Instance.Get()) chest->Close();
    }

    // Defense.
    static DefenseModeUi* DefenseWindow() { return DefenseModeUi::Instance.Get(); }
    // The defense window is looked up again for each call instead of being kept, so a window that
    // has gone or been replaced is never reached through an old pointer. The calls below follow
    // the same pattern.
    void OpenDefensePanel() override {
        if (DefenseModeUi* window = DefenseWindow()) window->PanelOboronaEn();
    }
    void CloseDefensePanel() override {
        if (DefenseModeUi* window = DefenseWindow()) window->PanelOboronaEx();
    }
    void SetSpectatorTimer(float secondsLeft) override {
        if (DefenseModeUi* window = DefenseWindow()) window->SetSpectatorTimer(secondsLeft);
    }
    void RefreshDefenseTickets() override {
        if (DefenseModeUi* window = DefenseWindow()) window->RefreshParticipationTicketsText();
    }
    void RefreshDefenseFloors() override {
        if (DefenseModeUi* window = DefenseWindow()) window->RefreshDefenseFloorList();
    }
    bool IsDefenseActive() const override { return DefenseClientController::IsDefenseActive(); }
    // Tells only that a controller exists. Whether a defense is running is a separate question,
    // answered by IsDefenseActive.
    bool HasDefenseController() const override { return static_cast<bool>(DefenseClientController::Instance); }
    void PlayHomeDefense() override {
        if (DefenseClientController* controller = DefenseClientController::Instance.Get()) controller->PlayHome();
    }
    double SecondsUntilDefenseTicketsReset() const override {
        // Needs no window: the time comes from a static function and is turned into plain seconds
        // for the outlet.
        return TotalSeconds(DefenseModeUi::GetTimeUntilTicketsReset());
    }
    void ShowRadioDefense(const RadioStationState& station) override {
        if (DefenseModeUi* window = DefenseWindow()) window->ShowRadioDefense(station);
    }
    void HideRadioDefense() override {
        if (DefenseModeUi* window = DefenseWindow()) window->HideRadioDefense();
    }
    void PrepareForDefenseReward(int32_t reward) override {
        if (DefenseAdRewardManager* adverts = DefenseAdRewardManager::Instance.Get()) {
            adverts->PrepareForDefenseReward(reward);
        }
    }
    void OnDefensePanelClosed() override {
        if (DefenseAdRewardManager* adverts = DefenseAdRewardManager::Instance.Get()) adverts->OnDefensePanelClosed();
    }

    // The mode picker.
    bool TryOpenModeSelection(Object& modePanel, GameMode mode, int32_t format) override {
        // The view takes the mode as a number, hence the cast. The view belongs to the given
        // panel, and the two methods below find it there again instead of through a global
        // instance.
        return ModeSelectionView::OpenIn(modePanel, static_cast<int32_t>(mode), format);
    }
    bool IsModeSelectionOpen(const Object& modePanel) const override {
        const ModeSelectionView* view = ModeSelectionView::FindIn(modePanel);
        return view && view->IsOpen();
    }
    void CloseModeSelection(const Object& modePanel) override {
        if (ModeSelectionView* view = ModeSelectionView::FindIn(modePanel)) view->Close();
    }

    // Ranked PvP.
    bool IsInPvpMatch() const override {
        const PvpClientController* pvp = PvpClientController::Instance.Get();
        return pvp && pvp->IsInMatch();
    }
    bool IsPvpResultShown() const override {
        const PvpClientController* pvp = PvpClientController::Instance.Get();
        // Asked apart from IsInMatch, because the result panel is shown just as the match state is
        // reset: with the result on screen, IsInPvpMatch already answers false.
        return pvp && pvp->IsResultShown();
    }
    bool IsMatchEnemy(int32_t connectionId) const override {
        const PvpClientController* pvp = PvpClientController::Instance.Get();
        // Without a controller nobody is an enemy. With a controller but outside a match
        // IsEnemyPlayerId answers true for every id, so a caller that means a ranked opponent has
        // to ask IsInPvpMatch too.
        return pvp && pvp->IsEnemyPlayerId(connectionId);
    }

    // Capture points.
    static CaptureModeClientController* Capture() { return CaptureModeClientController::Instance.Get(); }
    // IsActive is static and would answer without a controller, so the instance is tested first.
    bool IsCaptureModeActive() const override { return Capture() && CaptureModeClientController::IsActive(); }
    void PlayCaptureMode() override {
        if (CaptureModeClientController* capture = Capture()) capture->Play();
    }
    void OpenCapturePanel() override {
        if (CaptureModeUi* window = CaptureModeUi::Instance.Get()) window->PanelZahvatTochekEn();
    }
    void CloseCapturePanel() override {
        if (CaptureModeUi* window = CaptureModeUi::Instance.Get()) window->PanelZahvatTochekEx();
    }
    Object* CapturePointAt(Vec2 position) const override {
        const CaptureModeClientController* capture = Capture();
        // Null either way, whether there is no controller or no point at that position. The caller
        // gets the object that owns the view, not the view itself, as the outlet knows only
        // objects.
        CapturePointView* point = capture ? capture->PointAt(position) : nullptr;
        return point ? &point->Owner() : nullptr;
    }
    std::optional<int32_t> CapturePointOf(const Object& object) const override {
        const auto* point = object.Get<CapturePointView>();
        // The empty optional stands for an object that is not a capture point, which keeps every
        // number, 0 included, usable as a point id.
        return point ? std::optional(point->PointId) : std::nullopt;
    }
    void CollectCapturePoint(int32_t pointId) override {
        if (CaptureModeClientController* capture = Capture()) capture->CollectPoint(pointId);
    }
    bool TryShowCapturePointInfo(const Object& marker) override {
        // The map marker carries the id of its point, and the controller shows the info by that
        // id. A marker without the tag gives false, as does a missing controller.
        const auto* tag = marker.Get<CapturePointMapMarker>();
        CaptureModeClientController* capture = Capture();
        return tag && capture && capture->TryShowPointMarkerInfo(tag->PointId);
    }

    // Duels.
    bool IsDuelOpponent(int32_t connectionId) const override { return DuelUI::IsDuelOpponent(connectionId); }
    // An opponent connection id of 0 means that no duel is on.
    bool IsInDuel() const override { return DuelUI::DuelOpponentConnId() != 0; }
    bool ConsumeRecentLocalDuelLoss() override { return DuelUI::ConsumeRecentLocalDuelLoss(); }
};

}  // namespace

// Runs once while the application is put together. Components are registered here by type; the
// live objects come later, which is why the message routes name the static Instance and not an
// object.
void InstallModes(Application& app) {
    app.RegisterComponents<DungeonClientRegistry, DungeonRoomDefinition, DungeonDoorPoint, DungeonRoomTrigger,
                           DungeonPortalView, DungeonStartRoomView, DungeonExitRoomView, DungeonCorridorBlocker,
                           DungeonDoorBlocker, DungeonUI, DungeonChestView, DungeonChestUI, DungeonFloorPhoto>();
    app.RegisterComponents<DefenseClientController, DefenseModeUi, DefenseAdRewardManager>();
    auto& routes = Service<MessageRoutes>();
    // After the connection's own handling of the answer, which sets the money and the death screen's line.
    routes.To(DefenseAdRewardManager::Instance, &DefenseAdRewardManager::OnDoubleRewardResponseMsg);
    app.RegisterComponents<PvpClientController, ModeSelectionView, SkirmishModeUi>();
    // These handlers follow a match from queue to end. Each message type has its own handler, and
    // the controller's state, not the route, decides whether a message still applies.
    routes.To(PvpClientController::Instance, &PvpClientController::OnQueueStatus);
    routes.To(PvpClientController::Instance, &PvpClientController::OnMatchOffer);
    routes.To(PvpClientController::Instance, &PvpClientController::OnMatchFound);
    routes.To(PvpClientController::Instance, &PvpClientController::OnScoreDelta);
    routes.To(PvpClientController::Instance, &PvpClientController::OnMatchEnded);
    routes.To(PvpClientController::Instance, &PvpClientController::OnRespawn);
    app.RegisterComponents<DuelUI>();
    app.RegisterComponents<CaptureModeClientController, CapturePointView, CapturePointMapMarker, CaptureModeUi>();
    // Statics outlive the objects of a scene, so these two classes clear theirs in the reset phase
    // at startup.
    app.AddStartupStep(StartupPhase::Reset, CapturePointView::ResetStatics);
    app.AddStartupStep(StartupPhase::Reset, DuelUI::ResetStatics);
    // From here on a request for ModesOutlet is answered by Modes.
    ProvideService<ModesOutlet, Modes>();
    DefineAuthoredScene(std::string(kDungeonSceneName), DungeonClientRegistry::kDungeonSceneBuildIndex);
    // The controller compares loaded scenes with this same constant to notice its arrival in the
    // arena, so the definition and the check change together.
    DefineAuthoredScene(std::string(kArenaSceneName), PvpClientController::kArenaSceneId);
    DefineAuthoredScene(std::string(kCaptureSceneName), CaptureModeClientController::CaptureSceneId);
}

}  // namespace cinder
