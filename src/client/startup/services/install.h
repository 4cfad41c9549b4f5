#pragma once

namespace cinder {

class Application;

/// The error reporter, the log exporter and the analytics bridge.
void InstallStartupServices(Application& app);

}  // namespace cinder
