/*
 * Looks up authored sounds by id and plays them at the saved effects volume. Creation copies the
 * authored list into a map, and both playing methods go through TryGet, so an id without an entry
 * or a clip makes them return false and change nothing.
 */
#include "client/shell/audio/game_audio.h"

#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void GameAudio::Describe(TypeBuilder<GameAudio>& type) {
    type.Field("sounds", &GameAudio::_sounds);
}

void GameAudio::OnCreate() {
    ClaimInstance(Instance, *this);
    RebuildCache();
}

void GameAudio::RebuildCache() {
    _soundMap.clear();
    for (const GameSoundEntry& entry : _sounds) _soundMap.insert_or_assign(entry.id, entry);
}

const GameSoundEntry* GameAudio::TryGet(GameSoundId id) const {
    const auto entry = _soundMap.find(id);
    return entry != _soundMap.end() && entry->second.clip.Get() ? &entry->second : nullptr;
}

bool GameAudio::PlayAtPoint(GameSoundId id, Vec2 position, float volumeMultiplier) const {
    const GameSoundEntry* entry = TryGet(id);
    if (!entry) return false;
    // An entry at 0.8 with a multiplier of 2 and a saved volume of 1 gives 1.6, which is played as
    // 1.
    const float volume = Clamp01(entry->volume * volumeMultiplier * SfxVolume::SavedVolume());
    AudioSource::PlayAtPoint(entry->clip, position, volume);
    return true;
}

bool GameAudio::ApplyToSource(AudioSource* source, GameSoundId id) const {
    const GameSoundEntry* entry = TryGet(id);
    if (!source || !entry) return false;
    source->SetClip(entry->clip);
    // The saved volume is read once here; this code does not make the source follow later changes.
    source->volume = entry->volume * SfxVolume::SavedVolume();
    source->loop = entry->loop;
    return true;
}

}  // namespace cinder
