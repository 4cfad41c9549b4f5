#pragma once

namespace cinder {

class Application;

/// Depth, culling, interaction shapes, light, weather and seasonal dressing.
void InstallWorld(Application& app);

}  // namespace cinder
