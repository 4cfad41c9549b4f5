/*
 * Registers the audio components with the application and has the `Mixer` service updated in the
 * Effects phase of the frame.
 */
#include "engine/audio/install.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallAudio(Application& app) {
    app.RegisterComponents<AudioListener, AudioSource>();
    app.AddSystem(FramePhase::Effects, [] { Service<Mixer>().Update(); });
}

}  // namespace cinder
