#pragma once

namespace cinder {

enum class ScreenOrientation {
    Portrait,
    LandscapeLeft,
    Automatic,  ///< Any of the four, as the device is held.
};

namespace Screen {

/// What was asked for last. Only a device that turns follows it.
ScreenOrientation Orientation();
void SetOrientation(ScreenOrientation orientation);

}  // namespace Screen
}  // namespace cinder
