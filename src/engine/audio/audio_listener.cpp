#include "engine/audio/audio_listener.h"

#include "engine/audio/mixer.h"
#include "engine/scene/service.h"

namespace cinder {

void AudioListener::OnEnable() {
    Service<Mixer>().AddListener(*this);
}

void AudioListener::OnDisable() {
    Service<Mixer>().RemoveListener(*this);
}

}  // namespace cinder
