#pragma once

namespace cinder {

class Application;

/// Lets pointer events reach the colliders that no interface element covers. A component on the collider's object, or
/// above it, hears them by being a `PressHandler` or a `ClickHandler`; other colliders let the pointer through.
void InstallWorldPointer(Application& app);

}  // namespace cinder
