#include "engine/audio/audio_listener.h"

#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct CreatedListeners {
    std::vector<AudioListener*> list;
};

}  // namespace

std::vector<AudioListener*> AudioListener::OnActiveObjects() {
    std::vector<AudioListener*> listeners = Service<CreatedListeners>().list;
    std::erase_if(listeners, [](const AudioListener* listener) { return !listener->Owner().IsActive(); });
    return listeners;
}

void AudioListener::OnCreate() {
    Service<CreatedListeners>().list.push_back(this);
}

void AudioListener::OnEnable() {
    Service<Mixer>().AddListener(*this);
}

void AudioListener::OnDisable() {
    Service<Mixer>().RemoveListener(*this);
}

void AudioListener::OnDestroy() {
    std::erase(Service<CreatedListeners>().list, this);
}

}  // namespace cinder
