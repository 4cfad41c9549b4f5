#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

/// The first time a PC reaches the world, asks whether to play with the on-screen sticks or with keyboard and mouse.
/// Phones are never asked. It lives on its own window, which survives scene loads until a button is pressed.
class ControlSchemeChooser final : public Component {
public:
    static constexpr std::string_view ChosenKey = "controls_scheme_chosen";
    static constexpr std::string_view PcMoveHintDoneKey = "hint_pc_move_done";
    static constexpr std::string_view TemplateKey = "ControlSchemeChooser";

    static void Describe(TypeBuilder<ControlSchemeChooser>& type);

    /// After each completed load of a location: shows the chooser, or calls `onDone` at once when nothing has to be
    /// asked. While a chooser is open it does nothing; the open one calls its own callback once answered.
    static void ShowIfNeeded(std::function<void()> onDone);
    /// Whether this device has still to choose. A PC that has a stick setting already is marked as having chosen.
    static bool NeedsToAsk();
    /// The open chooser, or null.
    static ControlSchemeChooser* Active();

    /// Stores the choice, applies it to the sticks at once, closes the window and calls the callback.
    void Choose(bool useJoysticks);

private:
    void OnDestroy() override;

    std::function<void()> _onDone;
};

}  // namespace cinder
