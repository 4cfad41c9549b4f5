/*
 * Keeps a list of listeners from creation to destruction, apart from their registration with the
 * Mixer, which follows enabling and disabling. That is how a disabled listener can still be found.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct CreatedListeners {
    std::vector<AudioListener*> list;
};

}  // namespace

void AudioListener::OnActiveObjects(std::vector<AudioListener*>& into) {
    // Clearing keeps the capacity, so a caller that reuses its vector seldom allocates.
    into.clear();
    std::ranges::copy_if(Service<CreatedListeners>().list, std::back_inserter(into),
                         [](const AudioListener* listener) { return listener->Owner().IsActive(); });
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
    // The list holds plain pointers, so a destroyed listener must leave it.
    std::erase(Service<CreatedListeners>().list, this);
}

}  // namespace cinder
