// The transition point that the player stands at: where it leads, and the level gate of that location.

#include <algorithm>

#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/perehod_scens.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/location_level_table.h"

namespace cinder {
namespace {

/// How far beyond the scan's reach a player who stood in a transition point must go before it takes him once more.
/// His figure runs ahead of where the server has him while he walks and settles back when he stops, so that a step
/// along the edge of the reach took it out and in again: one who came in at that edge was sent back where he came from.
constexpr float kTransitionLeaveMargin = 0.5f;

}  // namespace

void PlayerInputClient::UpdateSceneTransition(Object* point) {
    const PerehodScens* transition = point ? point->Get<PerehodScens>() : nullptr;
    BuildingOutlet& building = Service<BuildingOutlet>();
    if (!transition) {
        building.SetTravelTarget(0, {});
        SetLocationLevelNotice({});
        if (!_autoTransitionArmed) _autoTransitionArmed = !IsNearTransitionPoint(kTransitionLeaveMargin);
        nameScene.clear();
        return;
    }
    const NoticeText denial = GetLocationLevelDeny(transition->scenId);
    SetLocationLevelNotice(denial);
    building.SetTravelTarget(transition->scenId, transition->scenPosition);
    nameScene = transition->nameScene;
    if (!denial.IsEmpty() || !_autoTransitionArmed) return;
    _autoTransitionArmed = false;
    if (const VehicleOutlet& vehicles = Service<VehicleOutlet>();
        vehicles.IsPassenger() && vehicles.IsLocalPlayerMounted())
        return;
    building.HideTravelPanel();
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->SendChangeScene(transition->scenId);
    }
}

bool PlayerInputClient::IsNearTransitionPoint(float margin) {
    WorldInteractionRegistry::Query(GetInteractionScanCenter(), interactionScanRadius + margin, _nearTransitionPoints);
    return std::ranges::any_of(_nearTransitionPoints, [](const WorldInteractionRegistry::Hit* hit) {
        return hit->CompareTag("PerehodScen") && hit->Transform().Get<PerehodScens>();
    });
}

NoticeText PlayerInputClient::GetLocationLevelDeny(int32_t toScene) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return {};
    const int32_t required = LocationLevelTable::LevelForScene(toScene);
    if (LocationLevelTable::CanEnter(registry->level, registry->PlayerAdministrator() == 1,
                                     Scenes::Active().BuildIndex(), toScene, required)) {
        return {};
    }
    std::string nameKey = Service<MapsOutlet>().LocationNameKeyForScene(toScene);
    if (nameKey.empty()) nameKey = "location.unknown_region";
    return NoticeText::Of(
        "location.level_gate_denied", [nameKey] { return L::T(nameKey); },
        LocationLevelTable::MinPlayerLevelFor(required));
}

void PlayerInputClient::SetLocationLevelNotice(const NoticeText& text) {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!text.IsEmpty()) {
        if (hud) hud->ShowStickyNotice(text);
        _locationLevelNoticeShown = true;
        return;
    }
    if (!_locationLevelNoticeShown) return;
    if (hud) hud->HideStickyNotice();
    _locationLevelNoticeShown = false;
}

}  // namespace cinder
