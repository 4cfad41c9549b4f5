#pragma once

#include <functional>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioClip;
class AudioSource;
class Object;
class Scene;

/// Positional one-shot voices for reload sounds, which may follow their player and be cut short when a reload ends
/// early. Finished voices, and those of an unloaded scene, are parked for reuse.
class ReloadAudioPool final : public Component {
public:
    /// The most parked sources kept.
    static constexpr int MaxIdle = 16;

    /// Plays a clip at `position`, or under `follow` when given; returns the object that plays it.
    Object& Play(const Asset<AudioClip>& clip, Object* follow, Vec3 position, float volume);
    /// Stops a voice early; nothing for one that is not playing.
    void Release(const Object& voice);
    /// Stops everything and removes the pool with its parked sources.
    void Dispose();

    /// Told of each voice that leaves the pool's care, also when its source was destroyed elsewhere.
    std::function<void(const Object*)> Returned;

private:
    struct Voice {
        Ref<AudioSource> source;
        /// Only compared, never followed: the object may be gone.
        const Object* obj = nullptr;
        float until = 0;
        Ref<Scene> scene;
    };

    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ReleaseAt(size_t index);

    std::vector<Voice> _active;
    std::vector<Ref<AudioSource>> _idle;
    bool disposed = false;
};

}  // namespace cinder
