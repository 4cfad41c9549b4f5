#pragma once

namespace cinder {

class Application;

/// Build mode and the build grid: placing, moving and counting the player's builds, and the cells that placed
/// objects cover.
void InstallBuilding(Application& app);

}  // namespace cinder
