#include "client/shell/audio/install.h"

#include "client/shell/audio/game_audio.h"
#include "client/shell/audio/game_audio_listener_owner.h"
#include "client/shell/audio/music_manager.h"
#include "client/shell/audio/ui_click_sound_volume.h"
#include "engine/scene/application.h"
#include "engine/templates/template.h"

namespace cinder {

void InstallGameAudio(Application& app) {
    app.RegisterComponents<GameAudio, MusicManager, UiClickSoundVolume>();
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { Instantiate("Audio/GameAudio").MakePersistent(); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { Instantiate("Audio/Music"); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, GameAudioListenerOwner::Install);
    app.AddStartupStep(StartupPhase::AfterFirstScene, UiClickSoundVolume::Boot);
}

}  // namespace cinder
