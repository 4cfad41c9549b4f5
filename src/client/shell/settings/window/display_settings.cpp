/*
 * Keeps the choice of window size and mode as two indexes into rings of options, and carries it
 * out on the screen and in the preferences. The constructor only reads: it completes the ring of
 * sizes and finds the stored choice, and the window stays as it is until Apply runs. A step moves
 * one index, then applies and stores size and mode together. The texts are made from the same
 * indexes.
 */
#include "client/shell/settings/window/display_settings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "client/shell/settings/settings.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct ModeOption {
    WindowMode mode;
    std::string_view textKey;
};

constexpr std::array windowModeOptions{
    ModeOption{WindowMode::Windowed, "window.windowed"},
    ModeOption{WindowMode::MaximizedWindow, "window.maximized"},
    ModeOption{WindowMode::FullScreenWindow, "window.fullscreen_window"},
    ModeOption{WindowMode::ExclusiveFullScreen, "window.fullscreen"},
};

// A stored number that matches none of the options counts as index 0, which is Windowed.
int IndexOf(WindowMode mode) {
    const auto option = std::ranges::find(windowModeOptions, mode, &ModeOption::mode);
    return option == windowModeOptions.end() ? 0 : static_cast<int>(option - windowModeOptions.begin());
}

}  // namespace

DisplaySettings::DisplaySettings() {
    const auto& preferences = Service<Preferences>();
    // The native and the stored size join the ring if it lacks them. Sizes are appended and not
    // sorted in, so an index taken earlier stays right.
    AddResolution(Screen::NativeSize());
    currentResolutionIndex = AddResolution({preferences.GetInt(Settings::RES_W_KEY, Screen::Width()),
                                            preferences.GetInt(Settings::RES_H_KEY, Screen::Height())});
    currentWindowModeIndex = IndexOf(
        static_cast<WindowMode>(preferences.GetInt(Settings::WINDOW_MODE_KEY, static_cast<int>(Screen::Mode()))));
}

int DisplaySettings::AddResolution(Vec2i size) {
    if (size.x < 1 || size.y < 1) return 0;
    // For a size not yet listed, find stops at the end, and that distance is the index the
    // appended size gets: with five options, a new 1366x768 becomes number 5.
    const auto index = std::ranges::find(resolutionOptions, size) - resolutionOptions.begin();
    if (index == std::ssize(resolutionOptions)) resolutionOptions.push_back(size);
    return static_cast<int>(index);
}

void DisplaySettings::Apply() const {
    const Vec2i size = resolutionOptions[currentResolutionIndex];
    const WindowMode mode = windowModeOptions[currentWindowModeIndex].mode;
    // Setting the same again would move the window back to the middle of the desktop.
    if (size != Vec2i(Screen::Size()) || mode != Screen::Mode()) Screen::SetResolution(size.x, size.y, mode);
}

void DisplaySettings::ApplyAndStore() const {
    Apply();
    auto& preferences = Service<Preferences>();
    // Size and mode are both stored after either step, so the preferences hold the pair that was
    // chosen together.
    preferences.SetInt(Settings::RES_W_KEY, resolutionOptions[currentResolutionIndex].x);
    preferences.SetInt(Settings::RES_H_KEY, resolutionOptions[currentResolutionIndex].y);
    preferences.SetInt(Settings::WINDOW_MODE_KEY, static_cast<int>(windowModeOptions[currentWindowModeIndex].mode));
}

void DisplaySettings::StepResolution(int direction) {
    // FloorModulo wraps at both ends: with six options, a step of -1 from index 0 gives 5, where
    // the % operator would give -1.
    currentResolutionIndex = FloorModulo<int>(currentResolutionIndex + direction, std::ssize(resolutionOptions));
    ApplyAndStore();
}

void DisplaySettings::StepWindowMode(int direction) {
    currentWindowModeIndex = FloorModulo<int>(currentWindowModeIndex + direction, std::ssize(windowModeOptions));
    ApplyAndStore();
}

std::string DisplaySettings::ResolutionText() const {
    // A window that fills the display is as large as the display, whatever size it goes back to as a window.
    const WindowMode mode = windowModeOptions[currentWindowModeIndex].mode;
    const bool fills = mode == WindowMode::FullScreenWindow || mode == WindowMode::MaximizedWindow;
    const Vec2i size = fills ? Vec2i(Screen::Size()) : resolutionOptions[currentResolutionIndex];
    return fmt::format("{}x{}", size.x, size.y);
}

std::string DisplaySettings::WindowModeText() const {
    return L::T(windowModeOptions[currentWindowModeIndex].textKey);
}

}  // namespace cinder
