#pragma once

namespace cinder {

enum class ScreenOrientation {
    Portrait,
    LandscapeLeft,
    Automatic,  ///< Any of the four, as the device is held.
};

namespace Screen {

void SetOrientation(ScreenOrientation orientation);

}  // namespace Screen
}  // namespace cinder
