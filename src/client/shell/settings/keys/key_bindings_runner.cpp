/*
 * Turns key presses into HUD button presses, once per frame. OnFrame first checks that hotkeys may
 * act at all, then either leaves the keys to an open journal or serves each action in the order of
 * kAll. Click actions fire once, while Hold and Attack actions stay in _held from key down to
 * release. Whatever stops hotkeys from acting also has to release what is held, or the attack or
 * microphone would stay on.
 */
#include "client/shell/settings/keys/key_bindings_runner.h"

#include <set>

#include "client/shell/audio/voice/mic_hold_button.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

using KeyBindings::Action;
using KeyBindings::Def;
using KeyBindings::Kind;

// In seconds of unscaled time, the least gap between two searches of the scenes for HUD elements.
constexpr double kRescanInterval = 1;

bool IsTypingInInputField() {
    return InputField::IsAnyEditing();
}

bool CanUseHotkeys() {
    // The panel comes first because a key pressed there is meant to be captured, not to act.
    return !KeyBindingsPanel::IsOpen() && !IsTypingInInputField() && Service<HotkeyTargets>().AreInPlay();
}

/// A button stays selected after a click, and the space bar would press it again instead of attacking.
void DeselectClickedButton() {
    const Object* selected = Selection::Current();
    if (selected && selected->Get<Button>()) Selection::Clear();
}

/// Whether the button would show if the player had not hidden its element in the HUD's layout.
bool IsHiddenOnlyByPlayer(const Button& button, const Object& element, std::string_view hudId) {
    // The element itself must be the inactive one, under an active parent. If something above it
    // is off, the game has hidden more than this element.
    if (element.IsActiveSelf() || !element.Parent() || !element.Parent()->IsActive()) return false;
    // Climbs from the button to the element, which is its ancestor or its own object. A part
    // switched off on the way means the button would not show even in a visible element.
    for (const Object* part = &button.Owner(); part != &element; part = part->Parent()) {
        if (!part->IsActiveSelf()) return false;
    }
    return Service<HotkeyTargets>().IsHiddenByLayout(hudId);
}

}  // namespace

void KeyBindingsRunner::Bootstrap() {
    if (KeyBindings::IsSupported()) CreatePersistentComponent<KeyBindingsRunner>();
}

void KeyBindingsRunner::OnEnable() {
    // A key let go while another window has the focus might go unnoticed here, so everything held
    // is released at once.
    Listen(App().OnFocus, [this](bool focused) {
        if (!focused) ReleaseAllHeld();
    });
}

void KeyBindingsRunner::OnFrame() {
    // A key still down when hotkeys come back does not resume its action, since Serve waits for a
    // new key down.
    if (!CanUseHotkeys()) return ReleaseAllHeld();
    DeselectClickedButton();

    // An open journal takes only its own key; the other actions rest and held ones are let go.
    if (const auto& journal = JournalUI::Instance; journal && journal->IsOpen()) {
        ReleaseAllHeld();
        if (Input::WentDown(KeyBindings::Get(Action::Journal))) journal->ButtonJournalEx();
        return;
    }
    for (const Def& def : KeyBindings::kAll) Serve(def);
}

void KeyBindingsRunner::Serve(const Def& def) {
    const KeyCode key = KeyBindings::Get(def.action);
    if (key == KeyCode::None) return;
    // For held actions the insertion into _held makes sure that key down is sent once. A key
    // pressed and let go within one frame is held in that frame and released in the next, because
    // only one branch runs.
    if (def.kind == Kind::Click) {
        if (Input::WentDown(key)) PressHudButton(def.HudId);
    } else if (Input::WentDown(key) && _held.insert(def.action).second) {
        HoldDown(def);
    } else if (!Input::IsHeld(key) && _held.contains(def.action)) {
        Release(def);
    }
}

Button* KeyBindingsRunner::ResolveButton(std::string_view hudId, const Object*& root) {
    root = ResolveHud(hudId);
    return root ? root->FindInChildren<Button>(Include::Inactive) : nullptr;
}

void KeyBindingsRunner::PressHudButton(std::string_view hudId) {
    const Object* element = nullptr;
    Button* button = ResolveButton(hudId, element);
    if (!button) return;
    // A visible button takes the normal submit. One that the player has hidden in the layout is
    // fired directly, provided it is enabled and interactable, so hiding a button does not disable
    // its key.
    if (button->IsActiveAndEnabled()) {
        button->Submit();
    } else if (button->IsEnabled() && button->IsInteractable() && IsHiddenOnlyByPlayer(*button, *element, hudId)) {
        button->Fire();
    }
}

void KeyBindingsRunner::HoldDown(const Def& def) {
    if (def.kind == Kind::Attack) return Service<HotkeyTargets>().SetAttackKeyHeld(true);
    Send(ResolveHoldTarget(def.HudId), &PressHandler::OnPointerDown, PointerEvent());
}

void KeyBindingsRunner::Release(const Def& def) {
    _held.erase(def.action);
    if (def.kind == Kind::Attack) return Service<HotkeyTargets>().SetAttackKeyHeld(false);
    Send(ResolveHoldTarget(def.HudId), &PressHandler::OnPointerUp, PointerEvent());
}

void KeyBindingsRunner::ReleaseAllHeld() {
    // Walks over a copy, because Release erases from _held and would invalidate the iterator.
    for (const Action action : std::set(_held)) Release(KeyBindings::GetDef(action));
}

Object* KeyBindingsRunner::ResolveHud(std::string_view hudId) {
    const auto known = [&] {
        const auto element = _hud.find(hudId);
        return element == _hud.end() ? nullptr : element->second.Get();
    };
    // Searches again only when the id is unknown or its object is gone. The time limit is shared
    // by all ids: after a search at 10.0 s, a miss for another id waits until 11.0 s and gets null
    // meanwhile.
    if (!known() && Time::UnscaledNow() >= _nextRescanTime) {
        _nextRescanTime = Time::UnscaledNow() + kRescanInterval;
        _hud = Service<HotkeyTargets>().FindHudElements();
    }
    return known();
}

Object* KeyBindingsRunner::ResolveHoldTarget(std::string_view hudId) {
    const Object* element = ResolveHud(hudId);
    if (!element) return nullptr;
    // A MicHoldButton is preferred as the receiver of pointer down and up; a plain Button serves
    // only when there is none.
    const Component* target = element->FindInChildren<MicHoldButton>(Include::Inactive);
    if (!target) target = element->FindInChildren<Button>(Include::Inactive);
    return target ? &target->Owner() : nullptr;
}

}  // namespace cinder
