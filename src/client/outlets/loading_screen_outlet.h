#pragma once

#include <string>

#include "client/outlets/notice_text.h"

namespace cinder {

/// What the connection and the player registry ask of the loading screen. The defaults are a game without one.
struct LoadingScreenOutlet {
    virtual ~LoadingScreenOutlet() = default;

    /// Opens the loading panel, or moves it on, with a text that is said again when the player changes the language.
    /// `progress` runs from 0 to 1.
    virtual void Show(const NoticeText& /*text*/, float /*progress*/) {}
    virtual void Hide() {}
    virtual bool IsShown() const { return false; }
    /// The information panel, with a text that is said again when the player changes the language.
    virtual void ShowInformation(const NoticeText& /*text*/) {}
    /// The session token that the last sign-in saved.
    virtual std::string LoadToken() const { return {}; }
};

}  // namespace cinder
