#include "client/shell/settings/window/display_settings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view kWidthKey = "settings_resolution_width";
constexpr std::string_view kHeightKey = "settings_resolution_height";
constexpr std::string_view kWindowModeKey = "settings_window_mode";

struct ModeOption {
    WindowMode mode;
    std::string_view textKey;
};

constexpr std::array kWindowModeOptions{
    ModeOption{WindowMode::Windowed, "window.windowed"},
    ModeOption{WindowMode::MaximizedWindow, "window.maximized"},
    ModeOption{WindowMode::FullScreenWindow, "window.fullscreen_window"},
    ModeOption{WindowMode::ExclusiveFullScreen, "window.fullscreen"},
};

int IndexOf(WindowMode mode) {
    const auto option = std::ranges::find(kWindowModeOptions, mode, &ModeOption::mode);
    return option == kWindowModeOptions.end() ? 0 : static_cast<int>(option - kWindowModeOptions.begin());
}

}  // namespace

DisplaySettings::DisplaySettings() {
    const auto& preferences = Service<Preferences>();
    AddResolution(Screen::NativeSize());
    _currentResolutionIndex = AddResolution(
        {preferences.GetInt(kWidthKey, Screen::Width()), preferences.GetInt(kHeightKey, Screen::Height())});
    _currentWindowModeIndex =
        IndexOf(static_cast<WindowMode>(preferences.GetInt(kWindowModeKey, static_cast<int>(Screen::Mode()))));
}

int DisplaySettings::AddResolution(Vec2i size) {
    if (size.x < 1 || size.y < 1) return 0;
    const auto index = std::ranges::find(_resolutionOptions, size) - _resolutionOptions.begin();
    if (index == std::ssize(_resolutionOptions)) _resolutionOptions.push_back(size);
    return static_cast<int>(index);
}

void DisplaySettings::Apply() const {
    const Vec2i size = _resolutionOptions[_currentResolutionIndex];
    const WindowMode mode = kWindowModeOptions[_currentWindowModeIndex].mode;
    // Setting the same again would move the window back to the middle of the desktop.
    if (size != Vec2i(Screen::Size()) || mode != Screen::Mode()) Screen::SetResolution(size.x, size.y, mode);
}

void DisplaySettings::ApplyAndStore() const {
    Apply();
    auto& preferences = Service<Preferences>();
    preferences.SetInt(kWidthKey, _resolutionOptions[_currentResolutionIndex].x);
    preferences.SetInt(kHeightKey, _resolutionOptions[_currentResolutionIndex].y);
    preferences.SetInt(kWindowModeKey, static_cast<int>(kWindowModeOptions[_currentWindowModeIndex].mode));
}

void DisplaySettings::StepResolution(int direction) {
    _currentResolutionIndex = FloorModulo<int>(_currentResolutionIndex + direction, std::ssize(_resolutionOptions));
    ApplyAndStore();
}

void DisplaySettings::StepWindowMode(int direction) {
    _currentWindowModeIndex = FloorModulo<int>(_currentWindowModeIndex + direction, std::ssize(kWindowModeOptions));
    ApplyAndStore();
}

std::string DisplaySettings::ResolutionText() const {
    const Vec2i size = _resolutionOptions[_currentResolutionIndex];
    return fmt::format("{}x{}", size.x, size.y);
}

std::string DisplaySettings::WindowModeText() const {
    return L::T(kWindowModeOptions[_currentWindowModeIndex].textKey);
}

}  // namespace cinder
