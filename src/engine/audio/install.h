#pragma once

namespace cinder {

class Application;

/// Sound stays silent until the program opens an output on the `Mixer`.
void InstallAudio(Application& app);

}  // namespace cinder
