#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "client/outlets/notice_text.h"

namespace cinder {

/// The notices of the HUD, for code below it. The defaults hold while there is no HUD.
struct NotificationOutlet {
    virtual ~NotificationOutlet() = default;

    /// The line that fades by itself.
    virtual void ShowNotification(const NoticeText& /*text*/) {}
    /// That line, with the text of this key in the player's language.
    template <class... Args>
    void Say(std::string_view key, Args&&... arguments) {
        ShowNotification(NoticeText::Of(key, std::forward<Args>(arguments)...));
    }
    /// The notice ("yvedomlenie") panel.
    virtual void YvedCanvasPanelEn(const NoticeText& /*text*/) {}
    /// Counts down the seconds during which the player cannot be hurt after appearing.
    virtual void ShowSpawnProtectionCountdown(int32_t /*seconds*/) {}
};

}  // namespace cinder
