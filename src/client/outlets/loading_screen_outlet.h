#pragma once

#include <string>
#include <string_view>

namespace cinder {

/// What the connection asks of the loading screen. The defaults are a game without one.
struct LoadingScreenOutlet {
    virtual ~LoadingScreenOutlet() = default;

    /// Opens the loading panel, or moves it on. `progress` runs from 0 to 1.
    virtual void Show(std::string_view /*text*/, float /*progress*/) {}
    virtual void Hide() {}
    virtual bool IsShown() const { return false; }
    virtual void ShowInformation(std::string_view /*text*/) {}
    /// The session token that the last sign-in saved.
    virtual std::string LoadToken() const { return {}; }
};

}  // namespace cinder
