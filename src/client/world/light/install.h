#pragma once

namespace cinder {

class Application;

/// Lamps and lights that follow the time of day.
void InstallLight(Application& app);

}  // namespace cinder
