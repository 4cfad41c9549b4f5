/*
 * Registers the audio components, queues the startup steps that create their objects and connects
 * voice chat to the login and to network messages. The sound table is created before the first
 * scene; music, the listener owner and the click sounds follow after it. Voice has no startup
 * step: its object is made on a live login, and the message handlers do nothing while it is
 * absent.
 */
#include "client/shell/audio/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/audio/game_audio.h"
#include "client/shell/audio/game_audio_listener_owner.h"
#include "client/shell/audio/music_manager.h"
#include "client/shell/audio/ui_click_sound_volume.h"
#include "client/shell/audio/voice/mic_button_visibility.h"
#include "client/shell/audio/voice/mic_hold_button.h"
#include "client/shell/audio/voice/voice_comms.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "engine/scene/application.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {
namespace {

/// The voice object ends with the client root, so that the next character talks under its own name.
void ActivateVoice(const std::string& characterName) {
    // The next line dereferences Instance, so the template must have claimed it by the time
    // Instantiate returns. If the object still exists at a later login, it is only activated again
    // with the new name.
    if (!VoiceGroupController::Instance) Instantiate("Audio/Voice", &TcpGameClient::Instatnce->Owner());
    VoiceGroupController::Instance->Activate(characterName);
}

void InstallVoice(Application& app) {
    app.RegisterComponents<MicButtonVisibility, MicHoldButton, VoiceComms, VoiceGroupController>();
    Service<SessionNews>().OnLiveLogin.Subscribe(ActivateVoice);

    auto& routes = Service<MessageRoutes>();
    routes.AddRaw(MessageId::VoicePacketDown, [](PayloadView payload) {
        // A packet that comes while there is no voice object is dropped.
        if (VoiceGroupController::Instance) VoiceGroupController::Instance->OnVoicePacketDown(payload);
    });
    // The group window passes the members on when there is one.
    routes.AddFallback<GroupToggleResponse>([](const GroupToggleResponse& group) {
        if (VoiceGroupController::Instance) VoiceGroupController::Instance->ApplyGroupState(group.equipmentList);
    });
}

}  // namespace

void InstallGameAudio(Application& app) {
    app.RegisterComponents<GameAudio, MusicManager, UiClickSoundVolume>();
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { Instantiate("Audio/GameAudio").MakePersistent(); });
    // No MakePersistent here, because MusicManager does that for its own object when it is
    // created.
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] { Instantiate("Audio/Music"); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, GameAudioListenerOwner::Install);
    app.AddStartupStep(StartupPhase::AfterFirstScene, UiClickSoundVolume::Boot);
    InstallVoice(app);
}

}  // namespace cinder
