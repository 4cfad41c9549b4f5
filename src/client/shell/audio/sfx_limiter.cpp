/*
 * Plays sounds through 48 reusable sources and decides which sound gives way when they run short.
 * Play ignores empty clips and silent requests; the pool then drops a repeat that comes too soon,
 * chooses a voice and records the start time. Those times serve both the repeat check and the
 * choice of the oldest voice. The sources are created on first use, under one persistent root.
 */
#include "client/shell/audio/sfx_limiter.h"

#include <array>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder::SfxLimiter {
namespace {

constexpr int kPoolSize = 48;
constexpr int kMostCopies = 8;
constexpr double kShortestRepeat = 0.03;

struct Voice {
    Ref<AudioSource> source;
    double startedAt = 0;

    /// Of two sounds of one priority, the older matters less.
    bool MattersLessThan(const Voice& other) const {
        // Larger tuples matter less. Priority 192 yields before 96; at equal priority, a voice
        // started at 10 yields before one started at 12, since -10 is greater than -12.
        return std::tuple(source->priority, -startedAt) > std::tuple(other.source->priority, -other.startedAt);
    }
};

class Pool {
public:
    void Play(const Asset<AudioClip>& clip, Vec2 position, float volume, int priority) {
        EnsurePool();
        const double now = Time::UnscaledNow();
        // Two starts of a clip 0.02 seconds apart become one. Sounds with the own-shot priority or
        // a smaller number are exempt.
        if (priority > kOwnShotPriority && HasJustStarted(clip, now)) return;
        Voice* voice = Choose(clip, priority);
        if (!voice) return;

        AudioSource& source = *voice->source;
        source.Owner().SetPosition(position);
        source.SetClip(clip);
        source.volume = Clamp01(volume);
        source.priority = priority;
        source.Play();
        // Only a sound that really starts sets the time, so dropped repeats do not lengthen the
        // block.
        voice->startedAt = _lastPlayed[clip] = now;
    }

private:
    void EnsurePool() {
        // The voices are children of the root, so they are rebuilt together with it when the
        // reference is empty.
        if (_root) return;
        _root = Object::CreatePersistent("[SfxLimiter]");
        _lastPlayed.clear();
        for (int index = 0; Voice & voice : _voices) {
            voice = {Object::Create(fmt::format("Sfx{}", index++), _root.Get()).Add<AudioSource>()};
            voice.source->spatialBlend = 1;
        }
    }

    bool HasJustStarted(const Asset<AudioClip>& clip, double now) const {
        const auto last = _lastPlayed.find(clip);
        return last != _lastPlayed.end() && now - last->second < kShortestRepeat;
    }

    Voice* Choose(const Asset<AudioClip>& clip, int priority) {
        Voice* idle = nullptr;
        Voice* oldestCopy = nullptr;
        Voice* leastImportant = nullptr;
        int copies = 0;
        for (Voice& voice : _voices) {
            if (!voice.source->IsPlaying()) {
                if (!idle) idle = &voice;
                continue;
            }
            if (!leastImportant || voice.MattersLessThan(*leastImportant)) leastImportant = &voice;
            if (voice.source->Clip() != clip) continue;
            ++copies;
            if (!oldestCopy || voice.startedAt < oldestCopy->startedAt) oldestCopy = &voice;
        }
        // This comes before the idle check: a ninth copy of a clip replaces the oldest one even
        // when voices are free, and whatever its priority.
        if (copies >= kMostCopies) return oldestCopy;
        if (idle) return idle;
        // With no idle voice every voice is playing, so leastImportant is set. A request at 96 may
        // replace a voice at 96 or 192, but is dropped when the least important one is at 16.
        return leastImportant->source->priority >= priority ? leastImportant : nullptr;
    }

    Ref<Object> _root;
    std::array<Voice, kPoolSize> _voices;
    std::unordered_map<Asset<AudioClip>, double> _lastPlayed;
};

}  // namespace

void Play(const Asset<AudioClip>& clip, Vec2 position, float volume, int priority) {
    if (clip && volume > 0) Service<Pool>().Play(clip, position, volume, priority);
}

}  // namespace cinder::SfxLimiter
