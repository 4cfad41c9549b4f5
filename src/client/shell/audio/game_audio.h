#pragma once

#include <map>
#include <vector>

#include "base/math.h"
#include "engine/assets/lazy_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioSource;

enum class GameSoundId {
    StandartAttack,  ///< The shot of a weapon without a sound of its own.
    Perezaradka,     ///< The same for its reload.
    BonfireLoop,
};

struct GameSoundEntry {
    GameSoundId id{};
    /// Read when first heard, so that the start-up reads none.
    LazyAsset<AudioClip> clip;
    float volume = 1;
    bool loop = false;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("clip", self.clip);
        field("volume", self.volume);
        field("loop", self.loop);
    }
};

/// The authored table of sounds that code names by id. Of two entries with one id, the later counts.
class GameAudio final : public Component {
public:
    static inline Ref<GameAudio> Instance;
    static void Describe(TypeBuilder<GameAudio>& type);

    /// Null unless the id has an entry with a clip; the two below then return false.
    const GameSoundEntry* TryGet(GameSoundId id) const;
    bool PlayAtPoint(GameSoundId id, Vec2 position, float volumeMultiplier = 1) const;
    /// Sets the source's clip, volume and looping. A clip that is playing already goes on.
    bool ApplyToSource(AudioSource* source, GameSoundId id) const;

private:
    void OnCreate() override;
    void RebuildCache();

    std::vector<GameSoundEntry> _sounds;
    /// The authored table by id; the later of two entries for one id wins.
    std::map<GameSoundId, GameSoundEntry> _soundMap;
};

}  // namespace cinder
