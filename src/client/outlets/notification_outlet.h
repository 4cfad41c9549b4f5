#pragma once

#include <cstdint>
#include <string_view>

#include "client/shell/localization/l.h"

namespace cinder {

/// The notices of the HUD, for code below it. The defaults hold while there is no HUD.
struct NotificationOutlet {
    virtual ~NotificationOutlet() = default;

    /// The line that fades by itself.
    virtual void ShowNotification(std::string_view /*text*/) {}
    /// That line, with the text of this key in the player's language.
    void Say(std::string_view key) { ShowNotification(L::T(key)); }
    /// The notice ("yvedomlenie") panel.
    virtual void YvedCanvasPanelEn(std::string_view /*text*/) {}
    /// Counts down the seconds during which the player cannot be hurt after appearing.
    virtual void ShowSpawnProtectionCountdown(int32_t /*seconds*/) {}
};

}  // namespace cinder
