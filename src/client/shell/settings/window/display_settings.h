#pragma once

#include <string>
#include <vector>

#include "base/math.h"

namespace cinder {

/// The size and the mode of the desktop window, each one of a ring of options. They belong to the device alone.
class DisplaySettings {
public:
    /// Starts from the stored choice, or else from the window as it is.
    DisplaySettings();

    void Apply() const;
    /// These two apply and store the new choice.
    void StepResolution(int direction);
    void StepWindowMode(int direction);

    /// The chosen size; in a mode that fills the display, the size of the screen.
    std::string ResolutionText() const;
    std::string WindowModeText() const;

private:
    /// Returns its index, which is that of the first option for a size that is no size.
    int AddResolution(Vec2i size);
    void ApplyAndStore() const;

    std::vector<Vec2i> resolutionOptions{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    int currentResolutionIndex = 0;
    int currentWindowModeIndex = 0;
};

}  // namespace cinder
