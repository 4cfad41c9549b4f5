#pragma once

namespace cinder {

class Application;

/// The player registry, the local input and the on-screen stick.
void InstallPlayers(Application& app);

}  // namespace cinder
