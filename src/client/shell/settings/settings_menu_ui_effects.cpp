// How stored settings take effect in the running game.

#include <optional>

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/outlets/social_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/view/camera/main_camera.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/window/display_settings.h"
#include "engine/audio/mixer.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/orientation.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"

namespace cinder {
namespace {

// The static methods share this through `Service`, so they work whether or not a settings
// component exists at the moment.
struct SharedState {
    // While this is empty, `ApplyJoystickVisibility` falls back to the stick that `MenuGameOnline`
    // holds.
    Ref<Object> _movementJoystickGO;
    std::optional<bool> _voiceToggleMode;
    std::optional<bool> _lowHpVignetteEnabled;
    Signal<> reloaded;
};

// An empty cache means "not read yet", so a stored false is kept as well as a stored true. The
// copy holds until a setter replaces it or `ReloadCharacterPreferences` empties it.
bool Cached(std::optional<bool>& cache, FlagSetting flag) {
    if (!cache) cache = flag.IsOn();
    return *cache;
}

/// For a button that cannot be switched off, as it shares its object with what must go on running: it is only made
/// unseen and deaf to the pointer.
void ShowInPlace(Button& button, bool show) {
    auto& group = button.Owner().GetOrAdd<CanvasGroup>();
    group.SetAlpha(show ? 1 : 0);
    group.SetBlocksHits(show);
    group.SetInteractable(show);
    button.SetInteractable(show);
}

}  // namespace

bool SettingsMenuUi::VoiceToggleMode() {
    return Cached(Service<SharedState>()._voiceToggleMode, Settings::kVoiceToggleMode);
}

bool SettingsMenuUi::LowHpVignetteEnabled() {
    return Cached(Service<SharedState>()._lowHpVignetteEnabled, Settings::kLowHpVignette);
}

void SettingsMenuUi::SetVoiceToggleMode(bool on) {
    Settings::kVoiceToggleMode.Store(on);
    // The copy has to change along with the store, or `VoiceToggleMode` would go on giving the old
    // answer until the next reload.
    Service<SharedState>()._voiceToggleMode = on;
}

void SettingsMenuUi::SetLowHpVignetteEnabled(bool on) {
    Settings::kLowHpVignette.Store(on);
    Service<SharedState>()._lowHpVignetteEnabled = on;
}

bool SettingsMenuUi::IsDesktopPlatform() {
    return !Service<Platform>().isMobile;
}

bool SettingsMenuUi::HasWindowDisplaySettings() {
    // A browser on a desktop computer passes the first test and fails the second, so window mode
    // and size are neither applied nor remembered there.
    return IsDesktopPlatform() && !Service<Platform>().isWeb;
}

void SettingsMenuUi::ApplyFPS() {
    Screen::SetTargetFrameRate(Settings::kFps.Value());
}

void SettingsMenuUi::ApplyCameraHeight() {
    if (MainCamera::Instatnce && MainCamera::Instatnce->mainCamera) {
        MainCamera::Instatnce->mainCamera->SetSize(Settings::kCameraHeight.Value());
    }
}

void SettingsMenuUi::ApplyCameraSmoothing() {
    if (MainCamera::Instatnce) {
        MainCamera::Instatnce->smoothSpeed = MainCamera::SmoothTimeFromSetting(MainCamera::SavedSmoothSetting());
    }
}

void SettingsMenuUi::ApplyGraphicsQuality() {
    MobileRenderScale::ApplySaved();
}

void SettingsMenuUi::ApplyDisplaySettings() {
    if (HasWindowDisplaySettings()) DisplaySettings().Apply();
}

void SettingsMenuUi::RememberWindowSize() {
    // A window that fills the display was chosen so in this window, which stored it. One that the player or the desktop
    // maximized opens maximized again, over the size that it goes back to.
    const WindowMode mode = Screen::Mode();
    if (!HasWindowDisplaySettings() || (mode != WindowMode::Windowed && mode != WindowMode::MaximizedWindow)) return;
    auto& preferences = Service<Preferences>();
    // The mode is stored before the size is looked at, so it is kept even when no usable size is
    // known.
    preferences.SetInt(Settings::WINDOW_MODE_KEY, static_cast<int>(mode));
    const std::optional<Vec2i> size = Screen::WindowedSize();
    // Width and height are stored together or not at all: 1280x0 leaves both old values in place
    // instead of mixing a new width with an old height.
    if (!size || size->x < 1 || size->y < 1) return;
    preferences.SetInt(Settings::RES_W_KEY, size->x);
    preferences.SetInt(Settings::RES_H_KEY, size->y);
}

void SettingsMenuUi::ApplyMuteAllSound() {
    Service<Mixer>().SetVolume(IsMuteAllSound() ? 0 : 1);
}

void SettingsMenuUi::ApplyChatVisibility() {
    Service<SocialOutlet>().SetChatPanelVisible(!ShouldHideChat());
}

// Shows or hides the movement stick, the aiming stick and the attack controls together. Each of
// them may be missing, depending on what is loaded, so each is tested on its own.
void SettingsMenuUi::ApplyJoystickVisibility() {
    const bool show = !ShouldHideJoysticks();
    Ref<Object> stick = Service<SharedState>()._movementJoystickGO;
    if (!stick && MenuGameOnline::Instance) stick = MenuGameOnline::Instance->jostick;
    SetShown(stick, show);
    if (AttackJoystick* aim = AttackJoystick::Instance.Get()) aim->Owner().SetActive(show);
    if (AttackButtonHandler* attack = AttackButtonHandler::Instance.Get()) {
        // Never the handler's own object, which must go on reading the keys and the mouse.
        auto showUnlessHandler = [&](Object* object) {
            if (object && object != &attack->Owner()) object->SetActive(show);
        };
        if (Joystick* stick = attack->joystickAttack.Get()) showUnlessHandler(&stick->Owner());
        showUnlessHandler(attack->stickJostick.Get());
        // The root is switched as a whole when there is one. Otherwise the button's object is
        // switched, unless the handler sits on that same object: then it stays active and
        // `ShowInPlace` hides the button alone.
        if (Object* root = attack->attackUiRoot.Get()) {
            showUnlessHandler(root);
        } else if (Button* button = attack->button_dist_bl.Get()) {
            if (&button->Owner() == &attack->Owner()) {
                ShowInPlace(*button, show);
            } else {
                button->Owner().SetActive(show);
            }
        }
    }
    // Comes last, so that the ammo layout is worked out after the sticks and buttons have been
    // shown or hidden.
    if (MenuGameOnline::Instance) MenuGameOnline::Instance->ApplyAmmoHudLayout();
}

void SettingsMenuUi::ApplyAutoRotation() {
    using enum ScreenOrientation;
    // With automatic rotation off, the screen is locked to the shape it has now: 1920x1080 gives
    // `LandscapeLeft`, while 1080x1920, or a square, gives `Portrait`.
    const ScreenOrientation asHeld = Screen::Width() > Screen::Height() ? LandscapeLeft : Portrait;
    Screen::SetOrientation(AutoRotateEnabled() ? Automatic : asHeld);
}

void SettingsMenuUi::RegisterMovementJoystick(Ref<Object> stick) {
    // Only keeps the reference. The stick is shown or hidden at the next
    // `ApplyJoystickVisibility`.
    Service<SharedState>()._movementJoystickGO = std::move(stick);
}

void SettingsMenuUi::ReloadCharacterPreferences() {
    auto& state = Service<SharedState>();
    // Both copies are dropped before anything is applied, so that the next question, including one
    // from a listener of `OnReloaded`, reads the rewritten preferences.
    state._voiceToggleMode.reset();
    state._lowHpVignetteEnabled.reset();
    ApplyFPS();
    ApplyCameraSmoothing();
    ApplyCameraHeight();
    ApplyMuteAllSound();
    ApplyChatVisibility();
    ApplyJoystickVisibility();
    if (!IsDesktopPlatform()) ApplyAutoRotation();
    ApplyShowDebugInfo();
    // Raised last, so that listeners find the settings above already in effect.
    OnReloaded().Raise();
}

Signal<>& SettingsMenuUi::OnReloaded() {
    return Service<SharedState>().reloaded;
}

}  // namespace cinder
