/*
 * Asks a PC player once which control scheme to use and stores the answer in the preferences.
 * ShowIfNeeded either calls the callback straight away or builds a window whose two buttons lead
 * to Choose, which saves, applies, closes and then calls back. Open() holds the one chooser on
 * screen and keeps a second from being made.
 */
#include "client/missions/tutorial/control_scheme_chooser.h"

#include <utility>

#include "base/ref.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/settings/settings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

Ref<ControlSchemeChooser>& Open() {
    static Ref<ControlSchemeChooser> chooser;  // Tests false once its object is gone, in any application.
    return chooser;
}

}  // namespace

void ControlSchemeChooser::Describe(TypeBuilder<ControlSchemeChooser>& type) {
    type.Method("Choose", &ControlSchemeChooser::Choose);
}

ControlSchemeChooser* ControlSchemeChooser::Active() {
    return Open().Get();
}

bool ControlSchemeChooser::NeedsToAsk() {
    if (Service<Platform>().isMobile) return false;
    auto& preferences = Service<Preferences>();
    // A stored 1 ends the matter. A PC with neither a stick setting nor a learned move hint gets
    // true, and nothing is written until Choose runs.
    if (preferences.GetInt(ChosenKey) == 1) return false;
    // A device left with the move hint learned by an earlier installation counts as having chosen the keyboard.
    if (!preferences.Has(Settings::HIDE_JOYSTICKS_KEY) && preferences.GetInt(PcMoveHintDoneKey) != 1) return true;
    preferences.SetInt(ChosenKey, 1);
    return false;
}

void ControlSchemeChooser::ShowIfNeeded(std::function<void()> onDone) {
    if (Active()) return;
    if (!NeedsToAsk()) {
        if (onDone) onDone();
        return;
    }
    Object& window = UiPrefabLibrary::Create(TemplateKey);
    window.SetName(std::string(TemplateKey));
    window.MakePersistent();
    auto& chooser = window.Add<ControlSchemeChooser>();
    chooser._onDone = std::move(onDone);
    auto& controls = window.Require<JournalWindowControls>();
    controls.Caption("Title", "tutorial.controls_title");
    controls.Caption("Body", "tutorial.controls_text");
    controls.Bind("First", [&chooser] { chooser.Choose(true); }, "tutorial.controls_joysticks");
    controls.Bind("Second", [&chooser] { chooser.Choose(false); }, "tutorial.controls_keyboard");
    window.SetActive(true);
    Open() = chooser;
}

void ControlSchemeChooser::Choose(bool useJoysticks) {
    auto& preferences = Service<Preferences>();
    // The setting says whether to hide the sticks, so choosing them stores 0.
    preferences.SetInt(Settings::HIDE_JOYSTICKS_KEY, useJoysticks ? 0 : 1);
    preferences.SetInt(ChosenKey, 1);
    SettingsMenuUi::ApplyJoystickVisibility();
    // The callback is moved out first because destroying the owner ends this component too. Open()
    // is cleared before the call, so a callback that calls ShowIfNeeded again is not turned away.
    std::function<void()> onDone = std::exchange(_onDone, nullptr);
    if (Open().Get() == this) Open() = nullptr;
    Owner().Destroy();
    if (onDone) onDone();
}

void ControlSchemeChooser::OnDestroy() {
    // Clears the reference only if it is still this chooser's, so a late destruction cannot drop a
    // newer one.
    if (Open().Get() == this) Open() = nullptr;
}

}  // namespace cinder
