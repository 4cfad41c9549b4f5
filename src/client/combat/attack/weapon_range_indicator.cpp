/*
 * Draws a circle around the local player that shows how far his current weapon reaches. Refresh
 * does all the work: it works out the range, hides the circle if the setting is off or the range
 * is not positive, and otherwise creates, shows and rescales it. It runs on attaching, on
 * enabling, on request through RefreshLocal and at a fixed interval from OnFrame. The static
 * reference to the local indicator is what lets RefreshLocal reach it without knowing the player.
 */
#include "client/combat/attack/weapon_range_indicator.h"

#include <cmath>

#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/allies/radius_circle_scaler.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

// The tolerance grows with the values compared: at a range of 10 it is 0.00001.
constexpr float kRelativeTolerance = 1e-6f;

bool NearlyEqual(float a, float b) {
    return std::abs(a - b) <= kRelativeTolerance * std::max(std::abs(a), std::abs(b));
}

}  // namespace

// Attaching again to the same player reuses his indicator and only refreshes it.
void WeaponRangeIndicator::AttachToLocalPlayer(Object* player) {
    if (!player) return;
    WeaponRangeIndicator& indicator = player->GetOrAdd<WeaponRangeIndicator>();
    _local = indicator;
    indicator.Refresh();
}

void WeaponRangeIndicator::RefreshLocal() {
    if (WeaponRangeIndicator* indicator = _local.Get()) indicator->Refresh();
}

void WeaponRangeIndicator::OnEnable() {
    _local = *this;
    Refresh();
}

void WeaponRangeIndicator::OnDisable() {
    ReleaseInstance(_local, *this);
}

// Polling picks up a changed weapon or setting that nobody announced. Unscaled time keeps the
// checks going while game time is slowed or stopped.
void WeaponRangeIndicator::OnFrame() {
    const double now = Time::UnscaledNow();
    if (now < _nextCheckAt) return;
    _nextCheckAt = now + CheckInterval;
    Refresh();
}

// The weapon's own radius comes first, then the registry's attack distance, then the input's
// standard one. Values of 0 or less are passed over in the first two steps, and a final 0 makes
// Refresh hide the circle.
float WeaponRangeIndicator::CurrentRange() const {
    const PlayerInputClient* input = Owner().Get<PlayerInputClient>();
    if (input && input->item_wepon && input->item_wepon->itemInfo.radius_damag > 0) {
        return static_cast<float>(input->item_wepon->itemInfo.radius_damag);
    }
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (players && players->DistAtak() > 0) return players->DistAtak();
    return input ? input->dist_standart_atak : 0;
}

void WeaponRangeIndicator::Refresh() {
    const float r = CurrentRange();
    if (!SettingsMenuUi::ShowWeaponRange() || r <= 0) {
        // The size it had is kept, so that showing it again at the same range rescales nothing.
        if (_circleGo && _circleGo->IsActiveSelf()) _circleGo->SetActive(false);
        return;
    }
    EnsureCircle();
    if (!_circleGo) return;
    if (!_circleGo->IsActiveSelf()) _circleGo->SetActive(true);
    if (NearlyEqual(r, _appliedRadius)) return;
    // The scaler takes a diameter, so a range of 3.5 is passed as 7.
    if (_circleScaler) _circleScaler->SetWorldDiameter(2 * r);
    _appliedRadius = r;
}

void WeaponRangeIndicator::EnsureCircle() {
    // A circle destroyed elsewhere leaves this reference empty, and the next Refresh that needs
    // one builds it anew.
    if (_circleGo) return;
    SpriteRenderer& renderer = AllyNpcView::SpawnRadiusCircle(Owner(), 0, RangeColor);
    renderer.Owner().SetName("WeaponRangeIndicator");
    _circleRenderer = renderer;
    _circleGo = renderer.Owner();
    _circleScaler = renderer.Owner().Get<RadiusCircleScaler>();
    // An unknown layer also counts as 0 here, and the renderer then keeps the layer it was created
    // with.
    if (SortingLayers::Find(SortingLayerName).value_or(0) != 0) renderer.SetSortingLayer(SortingLayerName);
    renderer.SetSortingOrder(SortingOrder);
    // No range that gets this far is negative, so -1 never matches and the new circle, created
    // with radius 0, is sure to be scaled.
    _appliedRadius = -1;
}

}  // namespace cinder
