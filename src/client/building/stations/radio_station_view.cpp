/*
 * Shows one radio station and passes the player's actions on it to the registry. Init prepares the
 * canvas, and Apply then copies each server state into the public fields and redraws the health,
 * the wave line and a floating number for a change in health. CanActivate reads those copied
 * fields, so its answer is as fresh as the last state. Activating and damaging only send requests;
 * what the player sees changes when the server's next state arrives.
 */
#include "client/building/stations/radio_station_view.h"

#include "base/format.h"
#include "client/building/stations/radio_station_client_registry.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {
namespace {

constexpr float kWaveTextDrop = 28;
constexpr float kWaveTextHeight = 55;
constexpr Color kLoss{1, 0, 0, 1};
constexpr Color kGain{0, 1, 0, 1};

/// The line over the station, in the player's language; empty while it stands idle.
std::string WaveLine(const RadioStationState& state) {
    // Phase 1 is a running defense and phase 2 the recharge after it; any other phase gives an
    // empty line.
    switch (state.phase) {
        case 2: return L::T("radio.cooldown", state.cooldownSeconds);
        case 1:
            // Below one second to the next wave the line reports the current wave and the enemies
            // alive; otherwise it counts down to the next one.
            if (state.nextWaveSeconds < 1) {
                return L::T("radio.wave", int{state.wave}, int{state.maxWaves}, state.enemiesAlive,
                            int{state.wavesRemaining});
            }
            return L::T("radio.next_wave", state.nextWaveSeconds, int{state.wavesRemaining});
        default: return "";
    }
}

}  // namespace

void RadioStationView::Describe(TypeBuilder<RadioStationView>& type) {
    type.Field("BarHelch", &RadioStationView::BarHelch);
    type.Field("damageTextPrefab", &RadioStationView::damageTextPrefab);
    type.Field("uiCanvas", &RadioStationView::uiCanvas);
    type.Field("hpText", &RadioStationView::hpText);
    type.Field("waveText", &RadioStationView::waveText);
}

void RadioStationView::OnEnable() {
    // Paired with the Unbind in OnDisable, so a disabled station offers no interaction.
    WorldInteractionAnchor::Bind(*this);
}

void RadioStationView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void RadioStationView::Init(int32_t id) {
    Id = id;
    if (Canvas* canvas = uiCanvas.Get()) {
        canvas->SetMode(CanvasMode::World);
        WorldSorting::ShowOverPlayers(*canvas);
    }
    EnsureWaveText();
}

void RadioStationView::EnsureWaveText() {
    // Called from Init and from each Apply, so it must do nothing once the label exists. Without a
    // health label there is nothing to copy.
    if (waveText || !hpText) return;
    Object& copy = hpText->Owner().Clone(hpText->Owner().Parent());
    copy.SetName("WaveText");
    if (UiRect* rect = copy.Get<UiRect>()) {
        // The copy starts exactly on the health numbers, so it is moved down to keep the two texts
        // apart.
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0, kWaveTextDrop));
        // Only ever enlarged: a copy 30 high becomes 55, one 80 high stays 80.
        rect->SetHeight(std::max(rect->Size().y, kWaveTextHeight));
    }
    Label& label = copy.Require<Label>();
    // Removes the health numbers that came with the copy.
    label.SetText("");
    waveText = label;
}

void RadioStationView::Apply(const RadioStationState& state) {
    Owner().SetPosition(Vec3(state.pos, 0));
    // Read before the field is overwritten, as the floating number below needs the difference.
    const int32_t previous = health;
    health = state.health;
    maxHealth = state.maxHealth;
    phase = state.phase;
    maxWaves = state.maxWaves;
    sceneId = state.sceneId;
    // A maximum below 1 gives an empty bar instead of a division by zero.
    if (BarHelch) BarHelch->SetFillAmount(maxHealth < 1 ? 0.0f : static_cast<float>(health) / maxHealth);
    if (hpText) hpText->SetText(Format("{0}/{1}", health, maxHealth));
    EnsureWaveText();
    if (waveText) {
        const bool shown = state.phase == 1 || state.phase == 2;
        if (shown) {
            // The lambda holds its own copy of the state, so the line can still be built after the
            // message is gone.
            LocalizedText::Show(*waveText, [state] { return WaveLine(state); });
        } else {
            // The localized source is taken off before the text is emptied, so that the old line
            // does not come back.
            LocalizedText::Clear(*waveText);
            waveText->SetText("");
        }
        waveText->Owner().SetActive(shown);
    }
    // The first state after the view is made has 0 before it, and shows no number.
    if (damageTextPrefab && uiCanvas && previous != 0 && previous != health) {
        // Positive for damage: from 100 to 80 it is 20 and shows "-20" in red. From 80 to 95 it is
        // -15, and the sign is turned to show "+15" in green. A station brought back from 0 shows
        // no number either, as 0 also stands for the first state.
        const int32_t lost = previous - health;
        const Vec3 at = Owner().Position() + Vec3(0, 1.5f, 0);
        if (lost > 0) {
            DamageFloatingText::Spawn(damageTextPrefab, uiCanvas.Get(), at, "-" + std::to_string(lost), kLoss, 1.5f,
                                      1.0f);
        } else {
            DamageFloatingText::Spawn(damageTextPrefab, uiCanvas.Get(), at, "+" + std::to_string(-lost), kGain, 1.5f,
                                      1.2f);
        }
    }
}

bool RadioStationView::CanActivate() const {
    // Scene id 0 means that no state has arrived yet or that the station belongs to no scene.
    // Phase 0 is the idle one.
    return sceneId != 0 && phase == 0 && maxWaves != 0 && !Service<ModesOutlet>().IsDefenseActive();
}

void RadioStationView::OnInteractButton() {
    // Tested again on the press, since the station may have changed since the button was offered.
    if (!CanActivate()) return;
    if (const RadioStationClientRegistry* registry = RadioStationClientRegistry::Instance.Get()) {
        registry->ActivateRadioStationClient(Id);
    }
}

void RadioStationView::InteractDamage(int32_t damage) const {
    const RadioStationClientRegistry* registry = RadioStationClientRegistry::Instance.Get();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // The damage is sent under the player's nickname, or an empty name when there is no player
    // registry.
    if (registry) registry->DamageRadioStationClient(Id, damage, players ? players->NickName() : "");
}

}  // namespace cinder
