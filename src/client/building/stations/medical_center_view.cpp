/*
 * Draws one medical centre from the states that its registry passes in. ApplyVisual stores the
 * state first and then refreshes the bar, the texts, the reach circle and the timer, since those
 * update methods read the stored fields and not the message. Between states OnFrame keeps the
 * countdown running and looks up the bar's colour again. The circle and a missing timer label are
 * made on first need and then reused.
 */
#include "client/building/stations/medical_center_view.h"

#include <cmath>
#include <string>

#include "base/format.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/allies/radius_circle_scaler.h"
#include "client/items/containers/placed_object_view.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "client/world/world_layers.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {
namespace {

// In seconds, compared against Time::Now().
constexpr double kColorRefreshEvery = 0.5;
constexpr float kRadiusTolerance = 0.0001f;
const Color kNoRegistryColor{1, 0.92156863f, 0.015686275f, 1};
const Color kEnemyColor{1, 0, 0, 1};

const PlayerPublicInfoState* PublicInfoOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto found = registry.PublicInfo().find(connectionId);
    return found == registry.PublicInfo().end() ? nullptr : &found->second;
}

}  // namespace

void MedicalCenterView::Describe(TypeBuilder<MedicalCenterView>& type) {
    type.Field("worldCanvas", &MedicalCenterView::worldCanvas);
    type.Field("canvasRoot", &MedicalCenterView::canvasRoot);
    type.Field("image_nps", &MedicalCenterView::image_nps);
    type.Field("hpBar", &MedicalCenterView::hpBar);
    type.Field("nameText", &MedicalCenterView::nameText);
    type.Field("hpText", &MedicalCenterView::hpText);
    type.Field("timerText", &MedicalCenterView::timerText);
    type.Field("timerOffsetY", &MedicalCenterView::timerOffsetY);
    type.Field("showHealRadius", &MedicalCenterView::showHealRadius);
    type.Field("healRadiusColor", &MedicalCenterView::healRadiusColor);
}

void MedicalCenterView::OnStart() {
    if (Canvas* canvas = worldCanvas.Get()) {
        canvas->SetMode(CanvasMode::World);
        WorldSorting::ShowOverPlayers(*canvas);
    }
}

void MedicalCenterView::ApplyFromServer(Vec2 serverPos, double /*serverTime*/) {
    // The position is set at once, without smoothing, so the server time is not used.
    Owner().SetPosition(PlacedObjectView::StationAt(serverPos));
}

void MedicalCenterView::ApplyVisual(const MedicalCenterState& state) {
    _isAlive = state.alive;
    _ownerConnId = state.ownerConnId;
    _groupId = state.groupId;
    _healRadius = state.healRadius;
    // The time left becomes a local end time, so the countdown runs on without further messages:
    // 90 seconds left at local time 100 gives 190. Zero means that there is no timer.
    _endTime = state.timeLeft > 0 ? Time::Now() + state.timeLeft : 0;
    if (image_nps) {
        SetShown(image_nps, _isAlive);
        PlacedObjectView::Face(image_nps.Get(), state.flipX);
    }
    SetShown(canvasRoot, _isAlive);
    if (Image* bar = hpBar.Get()) {
        // A maximum below 1 gives an empty bar and avoids a division by zero; 30 of 120 hit points
        // fill a quarter.
        bar->SetFillAmount(state.hpMax < 1 ? 0 : static_cast<float>(state.hp) / static_cast<float>(state.hpMax));
    }
    UpdateHealthBarColor();
    if (Label* text = hpText.Get()) text->SetText(std::to_string(state.hp));
    if (Label* text = nameText.Get()) {
        text->SetText(state.displayName.empty()
                          ? L::T("medical_center.default_name")
                          : Localized::PickFromJson(state.displayName, state.displayNameTranslationsJson));
    }
    UpdateRadiusIndicator();
    // Forced, because the label may be hidden while _shownSeconds still holds the number of an
    // earlier countdown. Without it, a new countdown that starts at that same number would stay
    // hidden until the next second.
    UpdateTimerText(true);
}

// The first case that fits decides: no player registry, then an enemy in a match or duel, then the
// relationship by PvP flag, group and clan.
void MedicalCenterView::UpdateHealthBarColor() {
    Image* bar = hpBar.Get();
    if (!bar) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return bar->SetColor(kNoRegistryColor);
    const int32_t owner = _ownerConnId;
    const int32_t local = registry->LocalConnectionId;
    const ModesOutlet& modes = Service<ModesOutlet>();
    // An ownerless centre, with owner 0, and the local player's own are never tested as enemies.
    if (owner != 0 && owner != local &&
        ((modes.IsInPvpMatch() && modes.IsMatchEnemy(owner)) || modes.IsDuelOpponent(owner))) {
        return bar->SetColor(kEnemyColor);
    }
    std::string clan;
    bool pvp = false;
    int32_t group = _groupId;
    // An owner without public information counts as having no clan and PvP off, and the group
    // stays the centre's own.
    if (const PlayerPublicInfoState* info = PublicInfoOf(*registry, owner)) {
        clan = info->clan_name.value_or("");
        pvp = info->pvpEnabled;
        // The group sent with the centre goes first; the owner's current group only fills in for
        // 0.
        if (group == 0) group = info->groupId;
    }
    bar->SetColor(PlayerView::ResolveRelationshipHealthColor(registry, pvp, group, clan, owner == local));
}

void MedicalCenterView::UpdateRadiusIndicator() {
    if (showHealRadius && _isAlive && _healRadius > 0) {
        // The circle is made only once there is a reach to show; later it is hidden and shown
        // again, not rebuilt.
        if (!_radiusRenderer) {
            SpriteRenderer& circle = AllyNpcView::SpawnRadiusCircle(Owner(), _healRadius, healRadiusColor);
            circle.Owner().SetName("HealRadiusIndicator");
            _radiusRenderer = circle;
            if (RadiusCircleScaler* scaler = circle.Owner().Get<RadiusCircleScaler>()) _radiusScaler = *scaler;
            _radiusApplied = _healRadius;
        }
        SetShown(&_radiusRenderer->Owner(), true);
        // Resized only on a real change. The scaler takes a diameter while the state holds a
        // radius, so a reach of 3 is passed as 6.
        if (std::abs(_healRadius - _radiusApplied) > kRadiusTolerance) {
            if (RadiusCircleScaler* scaler = _radiusScaler.Get()) scaler->SetWorldDiameter(2 * _healRadius);
            _radiusApplied = _healRadius;
        }
    } else if (SpriteRenderer* circle = _radiusRenderer.Get(); circle && circle->Owner().IsActiveSelf()) {
        circle->Owner().SetActive(false);
    }
}

void MedicalCenterView::UpdateTimerText(bool force) {
    // An end time of 0 hides the label, if there is one, and never makes one.
    if (_endTime <= 0) {
        if (Label* text = timerText.Get(); text && text->Owner().IsActiveSelf()) text->Owner().SetActive(false);
        return;
    }
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only when the time has run out.
    // The clamp keeps it at 0 after that, until a new state changes the end time.
    const auto seconds = static_cast<int32_t>(std::max(0.0, std::ceil(_endTime - Time::Now())));
    // The text is written once a second at most, although OnFrame calls this every frame.
    if (!force && seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (!timerText) MakeTimerLabel();
    Label* text = timerText.Get();
    if (!text) return;
    text->Owner().SetActive(true);
    // From a minute up the form is minutes and two-digit seconds: 59 uses the short seconds text,
    // 60 gives "1:00" and 125 gives "2:05".
    text->SetText(seconds < 60 ? L::T("ui.seconds_short", seconds)
                               : fmt::format("{}:{:02}", seconds / 60, seconds % 60));
}

// Cloning the name label gives the timer the same look and parent. Without a name label none is
// made, and UpdateTimerText then returns early.
void MedicalCenterView::MakeTimerLabel() {
    const Label* name = nameText.Get();
    if (!name) return;
    Object& made = name->Owner().Clone(name->Owner().Parent());
    made.SetName("Таймер");
    // The clone carries the name's localized text component along; it is removed so that it cannot
    // write its own text over the countdown.
    if (LocalizedText* localized = made.Get<LocalizedText>()) localized->Destroy();
    if (UiRect* rect = made.Get<UiRect>()) {
        if (const UiRect* from = name->Owner().Get<UiRect>()) {
            rect->SetAnchoredPosition(from->AnchoredPosition() + Vec2(0, timerOffsetY));
        }
    }
    if (Label* text = made.Get<Label>()) timerText = *text;
}

void MedicalCenterView::OnFrame() {
    UpdateTimerText(false);
    // Groups, clans, matches and duels can change without a new state of this centre, so the
    // colour is looked up again twice a second.
    if (Time::Now() >= _nextColorRefresh) {
        _nextColorRefresh = Time::Now() + kColorRefreshEvery;
        UpdateHealthBarColor();
    }
}

}  // namespace cinder
