/*
 * Works out each frame how strong the low-health vignette should be, moves the current opacity
 * towards that and draws it on the HUD's canvas. The image is made on first need and made again
 * whenever its reference is empty, while the opacity lives in the component and carries over.
 */
#include "client/shell/hud/low_hp_screen_vignette.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr float kNoMaximum = 0.001f;
constexpr float kInvisible = 0.001f;

}  // namespace

void LowHpScreenVignette::Bootstrap() {
    EnsurePersistentInstance<LowHpScreenVignette>("[LowHpScreenVignette]");
}

// At a fraction of 0.15 the severity is 0.5, the speed 5 and the peak 0.45, so the pulse swings
// between 0.315 and 0.45. At exactly 0.3 the result is 0.
float LowHpScreenVignette::TargetAlphaAt(float fraction, double seconds) {
    if (fraction >= StartFraction) return 0;
    const float severity = Clamp01(1 - fraction / StartFraction);
    const float speed = PulseSlow + (PulseFast - PulseSlow) * severity;
    const float pulse = Clamp01(static_cast<float>(std::sin(seconds * speed)) * 0.5f + 0.5f);
    return (MinAlpha + (MaxAlpha - MinAlpha) * severity) * (0.7f + 0.3f * pulse);
}

float LowHpScreenVignette::ComputeTargetAlpha() {
    if (!SettingsMenuUi::LowHpVignetteEnabled()) return 0;
    const std::optional<LocalCharacter> character = Service<LocalCharacterOutlet>().Character();
    if (!character || !Service<PlayersOutlet>().LocalPlayer()) return 0;
    // Rules out a division by a maximum near zero, and shows nothing for a character with no
    // health left.
    if (character->maxHealth <= kNoMaximum || character->health <= 0) return 0;
    return TargetAlphaAt(character->health / character->maxHealth, Time::UnscaledNow());
}

void LowHpScreenVignette::OnFrame() {
    // Unscaled time keeps the fade going while game time stands still. From 0 to 0.65 takes 0.26
    // s.
    _alpha = MoveTowards(_alpha, ComputeTargetAlpha(), FadeSpeed * Time::UnscaledDelta());
    if (_alpha <= kInvisible) {
        if (_image && _image->IsEnabled()) _image->SetEnabled(false);
        return;
    }
    // Without a HUD the opacity has still advanced, so an image made later starts at the current
    // strength.
    if (!EnsureImage()) return;
    _image->SetEnabled(true);
    _image->SetColor(Tint.WithAlpha(_alpha));
}

bool LowHpScreenVignette::EnsureImage() {
    if (_image) return true;
    const Ref<MenuGameOnline>& hud = MenuGameOnline::Instance;
    if (!hud) return false;
    const Object* holder = hud->canvas ? hud->canvas.Get() : &hud->Owner();
    const Canvas* canvas = holder->FindInParents<Canvas>(Include::Inactive);
    if (!canvas) return false;
    Object& vignette = UiPrefabLibrary::Create("LowHpVignette", &canvas->Root().Owner());
    vignette.SetAsFirstSibling();
    _image = vignette.Require<Image>();
    vignette.SetActive(true);
    return true;
}

}  // namespace cinder
