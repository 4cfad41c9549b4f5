#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "client/shell/settings/keys/key_bindings.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class JournalWindowControls;
class Label;

/// The window in which keys are rebound: a click on an action's key, then the new key.
class KeyBindingsPanel final : public Component {
public:
    static inline Ref<KeyBindingsPanel> Instance;

    static bool IsOpen() { return static_cast<bool>(Instance); }
    static void Open();
    void Close();

private:
    void OnFrame() override;

    void Build();
    void AddRows(JournalWindowControls& window);
    void RefreshKeys();
    void ResetAll();
    /// The status line says what the last key did, in whatever language the player changes to while it shows.
    void ClearStatus();

    void StartCapture(KeyBindings::Action action);
    void StopCapture();
    void Capture(KeyBindings::Action action);
    void Rebind(KeyBindings::Action action, KeyCode key);

    Ref<Label> _status;
    std::map<KeyBindings::Action, Ref<Button>> _keyButtons;
    std::optional<KeyBindings::Action> _capturing;
    /// The frame whose keys are not the new key, if any.
    std::optional<int64_t> _captureStartFrame;
};

}  // namespace cinder
