#pragma once

#include <set>
#include <string_view>

#include "client/shell/settings/keys/hotkey_targets.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;

/// Makes a hotkey do what a tap on its HUD button does, and nothing when that button is not there.
class KeyBindingsRunner final : public Component {
public:
    /// Does nothing on a phone.
    static void Bootstrap();

private:
    void OnEnable() override;
    void OnFrame() override;

    void Serve(const KeyBindings::Def& def);
    void PressHudButton(std::string_view hudId);
    void HoldDown(const KeyBindings::Def& def);
    /// Lets go of a held action.
    void Release(const KeyBindings::Def& def);
    void ReleaseAllHeld();

    Object* ResolveHud(std::string_view hudId);
    /// The first button of the element, which becomes `root`.
    Button* ResolveButton(std::string_view hudId, const Object*& root);
    Object* ResolveHoldTarget(std::string_view hudId);

    HotkeyTargets::HudElements _hud;
    double _nextRescanTime = 0;
    std::set<KeyBindings::Action> _held;
};

}  // namespace cinder
