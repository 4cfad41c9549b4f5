#pragma once

namespace cinder {

class Application;

/// The game modes and the dungeons.
void InstallModes(Application& app);

}  // namespace cinder
