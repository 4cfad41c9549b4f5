#pragma once

namespace cinder {

class Application;

/// The maps: the locations' names, the symbols and camp roles, the map camera and the HUD minimap.
void InstallMaps(Application& app);

}  // namespace cinder
