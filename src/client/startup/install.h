#pragma once

namespace cinder {

class Application;

/// The road from the start menu into the world: loading screen, saved token,
/// agreements, server status, connection, authentication and world entry.
void InstallStartup(Application& app);

}  // namespace cinder
