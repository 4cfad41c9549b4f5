#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/lazy_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace cinder {

/// Plays the playlist of the kind of scene that was loaded last, in order and with a crossfade between the tracks.
class MusicManager final : public Component {
public:
    enum class MusicContext { None, Menu, Game, Pvp, Defense };
    /// A slot may be empty. A track is read when it is first played.
    using Playlist = std::vector<LazyAsset<AudioClip>>;

    static inline Ref<MusicManager> Instance;
    static void Describe(TypeBuilder<MusicManager>& type);

    static float SavedVolume();
    static MusicContext DetectContext(std::string_view sceneName);

    const std::string& CurrentTrackName() const { return _currentClipName; }
    /// A track's title in the player's language: the texts name each by "music." and its clip's name, and one without
    /// a text shows that name.
    static std::string TrackTitle(std::string_view clipName);
    /// The player that takes the next track is the inactive one; a crossfade swaps them.
    AudioSource& ActiveSource() const { return _isSourceAActive ? *_sourceA : *_sourceB; }
    AudioSource& InactiveSource() const { return _isSourceAActive ? *_sourceB : *_sourceA; }
    bool IsPlaying() const;
    const Playlist& PlaylistFor(MusicContext context) const;

    /// Stores it too.
    void SetVolume(float volume);
    void SkipTrack();
    void PreviousTrack();
    /// Fades out. A playlist that is running comes back with its next track.
    void StopMusic();
    /// Between the menus and the world the track plays on; any other change starts the new playlist.
    void SwitchContext(MusicContext next);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused);

    void StartPlaylist(const Playlist& playlist);
    void ContinuePlaylist(const Playlist& playlist);
    void PlayFrom(int trackIndex);
    int NextSequentialIndex();
    Routine PlayNextTrack();
    Routine CrossfadeTo(Asset<AudioClip> clip);
    Routine FadeOutAll();
    template <class Apply>
    Routine Fade(Apply apply);

    float _crossfadeDuration = 1.5f;
    Playlist _menuTracks;
    Playlist _gameTracks;
    Playlist _pvpTracks;
    Playlist _defenseTracks;

    float _masterVolume = 0;
    Ref<AudioSource> _sourceA;
    Ref<AudioSource> _sourceB;
    bool _isSourceAActive = true;
    MusicContext _currentContext = MusicContext::None;
    Playlist _activePlaylist;
    int _trackIndex = 0;  ///< Of the track that comes next.
    std::string _currentClipName;
    RoutineHandle _playlistRoutine;
    RoutineHandle _fadeOutRoutine;
};

}  // namespace cinder
