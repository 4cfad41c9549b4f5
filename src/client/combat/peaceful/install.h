#pragma once

namespace cinder {

class Application;

/// The story, camp and event characters that the server places, and their names and markers.
void InstallPeacefulNpcs(Application& app);

}  // namespace cinder
