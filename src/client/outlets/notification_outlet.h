#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "client/shell/localization/l.h"

namespace cinder {

/// What a notice says. The HUD makes it again when the player changes the language while it shows.
class NoticeText {
public:
    NoticeText() = default;
    /// A text as it stands: one of the server's, which is translated as it is made, or one that is no text of ours.
    NoticeText(std::string_view text) : _text(text) {}
    NoticeText(const std::string& text) : _text(text) {}
    NoticeText(const char* text) : _text(text) {}

    /// The text of a key with its "{0}" filled in. An argument may be a function that gives a text, as a name of ours
    /// does, so that it too follows the language.
    template <class... Args>
    static NoticeText Of(std::string_view key, Args&&... arguments) {
        NoticeText notice;
        notice._make = [key = std::string(key), fill = L::Filling(std::forward<Args>(arguments)...)] {
            return fill(key);
        };
        return notice;
    }

    /// In the player's language now.
    std::string Make() const { return _make ? _make() : L::Srv(_text); }
    bool IsEmpty() const { return !_make && _text.empty(); }

private:
    std::string _text;
    std::function<std::string()> _make;
};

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
