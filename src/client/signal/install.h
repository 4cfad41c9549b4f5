#pragma once

namespace cinder {

class Application;

/// The signal lamp.
void InstallSignal(Application& app);

}  // namespace cinder
