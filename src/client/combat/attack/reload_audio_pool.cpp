/*
 * Plays reload sounds on audio sources that are reused instead of being created for each reload.
 * Play takes a parked source or makes one, sets it up afresh and lists it as active with an end
 * time and its scene. Expiry, an early Release, the unloading of its scene and teardown all lead
 * through ReleaseAt, which reports the voice and then parks or destroys its source. Once the pool
 * is disposed, sources are destroyed and no longer parked.
 */
#include "client/combat/attack/reload_audio_pool.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

// Also covers a missing clip, whose length counts as 0: its voice is held for 0.1 plus the grace
// of 0.1.
constexpr float kShortestClip = 0.1f;
constexpr float kGrace = 0.1f;
constexpr float kNearDistance = 1;
constexpr float kFarDistance = 20;

}  // namespace

void ReloadAudioPool::OnEnable() {
    Listen(Scenes::OnUnloaded(), [this](const Ref<Scene>& unloaded) {
        // Counts down because ReleaseAt erases at the index, which shifts only the entries already
        // visited.
        for (size_t i = _active.size(); i-- > 0;) {
            if (_active[i].scene.Get() == unloaded.Get()) ReleaseAt(i);
        }
    });
}

Object& ReloadAudioPool::Play(const Asset<AudioClip>& clip, Object* follow, Vec3 position, float volume) {
    AudioSource* source = nullptr;
    // A parked source may have been destroyed meanwhile; such empty references are thrown away
    // until a live one turns up.
    while (!source && !_idle.empty()) {
        source = _idle.back().Get();
        _idle.pop_back();
    }
    if (!source) source = &Object::Create("ReloadAudio").Add<AudioSource>();
    Object& object = source->Owner();
    object.SetName("ReloadAudio_" + (clip ? clip->Name() : std::string()));
    object.SetParent(follow, Keep::LocalPlacement);
    // A reused source still has the placement of its last use, so it is reset under the new parent
    // before a free position is applied.
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(Quat(1, 0, 0, 0));
    object.SetLocalScale(Vec3(1));
    if (!follow) {
        object.SetPosition(position);
        // A parked source lives under the pool, which may be in the persistent scene.
        if (object.GetScene() != &Scenes::Active()) object.MoveToScene(Scenes::Active());
    }
    // With this off, activating the object below does not start the sound ahead of the explicit
    // Play.
    source->playOnEnable = false;
    source->loop = false;
    source->pitch = 1;
    source->SetClip(clip);
    source->volume = volume;
    source->spatialBlend = 1;
    source->rolloff = Rolloff::Linear;
    source->minDistance = kNearDistance;
    source->maxDistance = kFarDistance;
    object.SetActive(true);
    source->Play();
    const float length = clip ? clip->Length() : 0;
    // A clip of 1.5 seconds started at 10 is kept until 11.6, the grace included.
    _active.push_back({.source = *source,
                       .obj = &object,
                       .until = static_cast<float>(Time::Now()) + std::max(length, kShortestClip) + kGrace,
                       .scene = object.GetScene()});
    return object;
}

void ReloadAudioPool::ReleaseAt(size_t index) {
    // The entry is copied and erased before the callback runs, so a callback that releases the
    // same voice finds it no longer listed.
    const Voice voice = _active[index];
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(index));
    // Reported before the source is checked, so the listener also hears of voices whose source is
    // gone.
    if (Returned) Returned(voice.obj);
    AudioSource* source = voice.source.Get();
    if (!source) return;
    source->Stop();
    source->SetClip(nullptr);
    Object& object = source->Owner();
    // With 16 sources parked, the next one is destroyed.
    if (disposed || static_cast<int>(_idle.size()) >= MaxIdle) {
        object.Destroy();
        return;
    }
    object.SetActive(false);
    object.SetParent(&Owner(), Keep::LocalPlacement);
    _idle.emplace_back(*source);
}

void ReloadAudioPool::Release(const Object& voice) {
    for (size_t i = _active.size(); i-- > 0;) {
        const AudioSource* source = _active[i].source.Get();
        if (source && &source->Owner() == &voice) return ReleaseAt(i);
    }
}

void ReloadAudioPool::OnFrame() {
    const auto now = static_cast<float>(Time::Now());
    for (size_t i = _active.size(); i-- > 0;) {
        // A source destroyed elsewhere, for instance along with the player it followed, is dropped
        // on the next frame without waiting for its end time.
        if (!_active[i].source || _active[i].until <= now) ReleaseAt(i);
    }
}

void ReloadAudioPool::Dispose() {
    if (disposed) return;
    // The callback is cleared first so that the listener isn't called during teardown, and the
    // flag must be set before the loop for ReleaseAt to destroy the sources instead of parking
    // them.
    Returned = nullptr;
    disposed = true;
    for (size_t i = _active.size(); i-- > 0;) ReleaseAt(i);
    for (const Ref<AudioSource>& parked : _idle) {
        if (parked) parked->Owner().Destroy();
    }
    _idle.clear();
    Owner().Destroy();
}

// Does the same for a pool destroyed without Dispose; after Dispose the active list is already
// empty.
void ReloadAudioPool::OnDestroy() {
    Returned = nullptr;
    disposed = true;
    for (size_t i = _active.size(); i-- > 0;) ReleaseAt(i);
}

}  // namespace cinder
