#include "client/shell/settings/keys/key_bindings_panel.h"

#include "base/enum_names.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/fitting/journal_screen_fit.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using KeyBindings::Action;
using KeyBindings::KeyName;

/// The two main pointer buttons go on working the window.
std::optional<KeyCode> FirstPressedKey() {
    for (const KeyCode key : AllKeys()) {
        if (key != KeyCode::None && key != KeyCode::Mouse0 && key != KeyCode::Mouse1 && Input::WentDown(key))
            return key;
    }
    return std::nullopt;
}

}  // namespace

void KeyBindingsPanel::Open() {
    if (IsOpen()) return;
    Instance = UiPrefabLibrary::Create<KeyBindingsPanel>("KeyBindingsPanel");
    Instance->Build();
}

void KeyBindingsPanel::Close() {
    Instance = nullptr;
    Owner().Destroy();
}

void KeyBindingsPanel::Build() {
    Object& root = JournalUI::CreateWindow(JournalUI::Window::Keys, &Owner());
    Owner().Require<JournalScreenFit>().SetContentRoots({root.Require<UiRect>()});

    auto& window = *root.FindInChildren<JournalWindowControls>();
    window.Bind("Close", [this] { Close(); });
    window.Bind("Done", [this] { Close(); });
    window.Bind("Reset", [this] { ResetAll(); });
    _status = window.Part<Label>("Status");
    AddRows(window);
    RefreshKeys();
    KeyBindings::Changed().Subscribe(*this, &KeyBindingsPanel::RefreshKeys);
    LocalizationManager::OnLanguageChanged().Subscribe(*this, &KeyBindingsPanel::RefreshKeys);
}

void KeyBindingsPanel::AddRows(JournalWindowControls& window) {
    Object& content = window.PartObject("Scroll/Viewport/Content");
    // Every action has its row, so that a key taken from one can always be seen and given back.
    for (const KeyBindings::Def& def : KeyBindings::kAll) {
        JournalWindowControls& row = window.AddRow(content);
        row.Owner().SetName(std::string(NameOf(def.action)));
        row.Caption("Label", def.LocKey);
        if (_keyButtons.size() % 2 == 1) JournalPalette::Apply(row.Owner().Require<Image>(), JournalPalette::Button());
        _keyButtons[def.action] = row.Bind("Key", [this, action = def.action] { StartCapture(action); });
    }
}

void KeyBindingsPanel::RefreshKeys() {
    for (const auto& [action, button] : _keyButtons) {
        const bool isWaiting = action == _capturing;
        MarkTab(*button, isWaiting);
        auto& caption = button->Owner().Part<Label>("Label");
        caption.SetText(isWaiting ? L::T("keybind.press_key") : KeyName(KeyBindings::Get(action)));
    }
}

void KeyBindingsPanel::ResetAll() {
    StopCapture();
    KeyBindings::ResetAll();
    ClearStatus();
}

void KeyBindingsPanel::ClearStatus() {
    LocalizedText::Clear(*_status);
}

void KeyBindingsPanel::StartCapture(Action action) {
    _capturing = action;
    // A click is never taken in after a keystroke of its frame, so a key that went down in the frame of the click's
    // release was pressed after it and is the new key. Without a release the button was pressed by a key, which must
    // not bind itself: the capture then begins with the next frame.
    _captureStartFrame = Input::WentUp(MouseButton::Left) ? std::nullopt : std::optional(Time::FrameCount());
    Selection::Clear();  // Or the space bar would press the button again.
    RefreshKeys();
}

void KeyBindingsPanel::StopCapture() {
    _capturing.reset();
    RefreshKeys();
}

void KeyBindingsPanel::OnFrame() {
    if (_capturing) {
        if (Time::FrameCount() != _captureStartFrame) Capture(*_capturing);
    } else if (TakeEscape()) {
        Close();
    }
}

void KeyBindingsPanel::Capture(Action action) {
    if (TakeEscape()) return StopCapture();
    if (Input::WentDown(KeyCode::Backspace) || Input::WentDown(KeyCode::Delete)) return Rebind(action, KeyCode::None);

    const auto key = FirstPressedKey();
    if (!key) return;
    if (KeyBindings::IsReserved(*key)) {
        LocalizedText::Bind(*_status, "keybind.reserved").SetArgs(KeyName(*key));
        return;
    }
    Rebind(action, *key);
}

void KeyBindingsPanel::Rebind(Action action, KeyCode key) {
    if (const auto displaced = KeyBindings::Set(action, key)) {
        LocalizedText::Bind(*_status, "keybind.moved")
            .SetArgs(KeyName(key), [label = KeyBindings::GetDef(*displaced).LocKey] { return L::T(label); });
    } else {
        ClearStatus();
    }
    StopCapture();
}

}  // namespace cinder
