#pragma once

namespace cinder {

class Application;

/// Adds the animator, and the system that poses every enabled one.
void InstallAnimation(Application& app);

}  // namespace cinder
