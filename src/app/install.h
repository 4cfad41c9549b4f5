#pragma once

namespace cinder {

class Application;

/// Installs every module of the game, lower tiers first.
void InstallEverything(Application& app);

}  // namespace cinder
