#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/ref.h"

namespace cinder {

class Object;

/// All that `KeyBindingsRunner` knows of the HUD and the player, as a service so that a test can stand in for them.
struct HotkeyTargets {
    using HudElements = std::map<std::string, Ref<Object>, std::less<>>;

    virtual ~HotkeyTargets() = default;

    /// Whether there is a player to steer, under a HUD that is neither faded out nor being rearranged.
    virtual bool AreInPlay() const;
    /// By id, inactive ones included. Searches the scenes.
    virtual HudElements FindHudElements() const;
    virtual bool IsHiddenByLayout(std::string_view hudId) const;
    virtual void SetAttackKeyHeld(bool held);
};

}  // namespace cinder
