/*
 * Plays music with one routine that takes the next clip of the active playlist, crossfades to it
 * on the second of two sources and waits out the rest of its length. A loaded scene's name decides
 * the context, and SwitchContext either starts that context's playlist or lets the current track
 * finish first. Skipping and going back restart the routine at another index. Stopping is a
 * separate fade-out routine, which the next crossfade cancels.
 */
#include "client/shell/audio/music_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/application.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

using enum MusicManager::MusicContext;

constexpr Seconds kPauseForMissingTrack = 1s;
// PlaylistFor returns a reference, so the empty list has to outlive the call.
const MusicManager::Playlist kSilence;

bool IsPeaceful(MusicManager::MusicContext context) {
    return context == Menu || context == Game;
}

}  // namespace

void MusicManager::Describe(TypeBuilder<MusicManager>& type) {
    type.Field("crossfadeDuration", &MusicManager::_crossfadeDuration);
    type.Field("menuTracks", &MusicManager::_menuTracks);
    type.Field("gameTracks", &MusicManager::_gameTracks);
    type.Field("pvpTracks", &MusicManager::_pvpTracks);
    type.Field("defenseTracks", &MusicManager::_defenseTracks);
}

std::string MusicManager::TrackTitle(std::string_view clipName) {
    if (clipName.empty()) return {};
    const std::string key = fmt::format("music.{}", clipName);
    std::string title = L::T(key);
    // A result equal to the key counts as a missing text.
    return title == key ? std::string(clipName) : title;
}

float MusicManager::SavedVolume() {
    return Settings::kMusicVolume.Value();
}

MusicManager::MusicContext MusicManager::DetectContext(std::string_view sceneName) {
    const auto has = [&](std::string_view word) { return ContainsIgnoreCase(sceneName, word); };
    // The order decides when several words match: "OnlineMenu" is Menu, because the "Online"
    // prefix is tested last. A name that matches nothing is Menu too.
    if (has("pvp")) return Pvp;
    if (has("Defense") || has("Session")) return Defense;
    if (has("Menu") || has("ScenCanvas")) return Menu;
    return StartsWithIgnoreCase(sceneName, "Online") ? Game : Menu;
}

void MusicManager::OnCreate() {
    // A second manager leaves here, before it adds sources or subscribes to scene loads.
    if (!ClaimInstance(Instance, *this)) return SetEnabled(false);
    Owner().MakePersistent();
    _masterVolume = SavedVolume();
    for (Ref<AudioSource>* source : {&_sourceA, &_sourceB}) {
        *source = Owner().Add<AudioSource>();
        (*source)->volume = 0;
        (*source)->priority = 0;
    }
    Scenes::OnLoaded().Subscribe(
        *this, [this](const Ref<Scene>& scene, LoadMode) { SwitchContext(DetectContext(scene->Name())); });
    App().OnPause.Subscribe(*this, &MusicManager::OnApplicationPause);
    // The track that the start is about to play is read meanwhile on the worker.
    const Playlist& first = PlaylistFor(DetectContext(Scenes::Active().Name()));
    if (!first.empty()) Resources::Prefetch<AudioClip>(first.front().Key());
}

void MusicManager::OnStart() {
    // DetectContext does not return None, so the switch below is seen as a change and starts the
    // playlist even if a scene load has already set the same context.
    _currentContext = None;
    SwitchContext(DetectContext(Scenes::Active().Name()));
}

void MusicManager::OnApplicationPause(bool paused) {
    if (!paused && _currentContext != None && !ActiveSource().IsPlaying()) ActiveSource().Play();
}

bool MusicManager::IsPlaying() const {
    return ActiveSource().IsPlaying() || InactiveSource().IsPlaying();
}

const MusicManager::Playlist& MusicManager::PlaylistFor(MusicContext context) const {
    switch (context) {
        case Menu: return _menuTracks;
        case Game: return _gameTracks;
        case Pvp: return _pvpTracks;
        case Defense: return _defenseTracks;
        case None: break;
    }
    return kSilence;
}

void MusicManager::SetVolume(float volume) {
    // A crossfade under way reads _masterVolume on every frame, so it goes on toward the new
    // volume.
    ActiveSource().volume = _masterVolume = Settings::kMusicVolume.Store(volume);
}

void MusicManager::SkipTrack() {
    // _trackIndex already names the track after the current one, so nothing is added.
    PlayFrom(_trackIndex);
}

void MusicManager::PreviousTrack() {
    // The current track is one before _trackIndex and the previous one two before. While track 2
    // plays the index is 3, and this plays track 1.
    PlayFrom(_trackIndex - 2);
}

void MusicManager::StopMusic() {
    // Two fade-outs at once would both write the volumes. The new one starts from whatever volumes
    // the old one left.
    _fadeOutRoutine.Stop();
    _fadeOutRoutine = StartRoutine(FadeOutAll());
}

void MusicManager::SwitchContext(MusicContext next) {
    const MusicContext former = std::exchange(_currentContext, next);
    if (next == former) return;
    // If nothing is playing there is no track to carry over, so even a change between peaceful
    // contexts starts the new list at once.
    if (IsPeaceful(former) && IsPeaceful(next) && IsPlaying()) {
        ContinuePlaylist(PlaylistFor(next));
    } else {
        StartPlaylist(PlaylistFor(next));
    }
}

void MusicManager::StartPlaylist(const Playlist& playlist) {
    // The old routine is stopped before its list is replaced. With an empty list, StopMusic then
    // fades out what still sounds.
    _playlistRoutine.Stop();
    _activePlaylist = playlist;
    if (playlist.empty()) return StopMusic();
    PlayFrom(0);
}

void MusicManager::ContinuePlaylist(const Playlist& playlist) {
    // Without tracks for the new context, the old playlist simply goes on.
    if (playlist.empty()) return;
    _activePlaylist = playlist;
    // The running routine picks this up when the current track is over, and so begins the new list
    // at its start. The reset also keeps the index inside a list that is shorter than the old one.
    _trackIndex = 0;
    if (!_playlistRoutine.IsRunning()) PlayFrom(0);
}

void MusicManager::PlayFrom(int trackIndex) {
    if (_activePlaylist.empty()) return;
    // Wraps at both ends: with 3 tracks, -1 becomes 2 and 3 becomes 0.
    _trackIndex = FloorModulo(trackIndex, static_cast<int>(_activePlaylist.size()));
    _playlistRoutine.Stop();
    _playlistRoutine = StartRoutine(PlayNextTrack());
}

int MusicManager::NextSequentialIndex() {
    // Returns the index to play and leaves the following one behind: with 3 tracks, 2 is returned
    // and 0 is stored. The list must not be empty, or the remainder would divide by zero.
    return std::exchange(_trackIndex, (_trackIndex + 1) % static_cast<int>(_activePlaylist.size()));
}

Routine MusicManager::PlayNextTrack() {
    while (!_activePlaylist.empty()) {
        const Asset<AudioClip> clip = _activePlaylist[NextSequentialIndex()].Get();
        if (!clip) {
            // The wait also keeps a playlist of nothing but empty slots from looping without ever
            // giving up the frame.
            co_await Delay(kPauseForMissingTrack);
            continue;
        }
        _currentClipName = clip->Name();
        if (!clip->Load()) {
            Log::Warning("[MusicManager] Не удалось загрузить трек: {}", clip->Name());
            co_await RealDelay(kPauseForMissingTrack);
            continue;
        }
        co_await CrossfadeTo(clip);
        // The crossfade has already used part of the clip's length: of 180 seconds with a fade of
        // 1.5, 178.5 remain. A clip shorter than the fade gives 0 rather than a negative wait.
        co_await Delay(std::max(0.0f, clip->Length() - _crossfadeDuration));
    }
}

/// Calls `apply` once a frame with a share that rises to 1 over the length of a crossfade.
template <class Apply>
Routine MusicManager::Fade(Apply apply) {
    // A duration of 0 skips the loop, and with it the division; the last call alone then sets the
    // final volumes.
    for (float elapsed = 0; elapsed < _crossfadeDuration;) {
        elapsed += Time::UnscaledDelta();
        apply(Clamp01(elapsed / _crossfadeDuration));
        co_await NextFrame();
    }
    apply(1.0f);
}

Routine MusicManager::CrossfadeTo(Asset<AudioClip> clip) {
    _fadeOutRoutine.Stop();  // It would end by stopping the new track too.
    // Swapped first, so that from here on the active source is the one for the new track, and the
    // one that was playing fades out as the inactive.
    _isSourceAActive = !_isSourceAActive;
    ActiveSource().SetClip(std::move(clip));
    ActiveSource().volume = 0;
    ActiveSource().Play();
    co_await Fade([this](float share) {
        ActiveSource().volume = _masterVolume * share;
        InactiveSource().volume = _masterVolume * (1 - share);
    });
    InactiveSource().Stop();
}

Routine MusicManager::FadeOutAll() {
    // The starting volumes are captured once, because each step scales from them: 0.8 is 0.6 at a
    // share of 0.25. Scaling the current volume on each frame would fade much faster.
    co_await Fade([this, active = ActiveSource().volume, inactive = InactiveSource().volume](float share) {
        ActiveSource().volume = active * (1 - share);
        InactiveSource().volume = inactive * (1 - share);
    });
    ActiveSource().Stop();
    InactiveSource().Stop();
}

}  // namespace cinder
