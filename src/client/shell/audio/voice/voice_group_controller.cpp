/*
 * Keeps the list of group members, decides whose voice is heard, and runs the microphone through
 * `VoiceComms`. Members may arrive before voice is activated; they are then only recorded, and
 * `Initialize` announces them. An incoming frame is matched to a member by its sender key, dropped
 * if that member is muted, numbered by arrival time and raised as a packet within an utterance.
 * Capture and channel are separate states: releasing the button closes the channel at once, while
 * `OnFrame` switches capture off later.
 */
#include "client/shell/audio/voice/voice_group_controller.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/audio/voice/voice_comms.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/microphone_permission.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/social/group.h"
#include "shared/protocol/transport/voice.h"

namespace cinder {
namespace {

/// A speaker heard from no more than this long ago is still speaking.
constexpr double SilenceTimeoutSeconds = 1;
/// The microphone stays open this long after talking, so that the next press starts at once.
constexpr double MicIdleCaptureOffSeconds = 10;
// The frame length assumed when the codec settings give no sample rate.
constexpr double kUsualFrameSeconds = 0.02;

}  // namespace

void VoiceGroupController::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return SetEnabled(false);
    _muted.LoadMuted();
    _comms = Owner().Require<VoiceComms>();
    // The subscription below reports only later changes, so the saved volume is applied once here.
    _comms->SetRemoteVoiceVolume(VoiceVolume::SavedVolume());
    VoiceVolume::VolumeChanged().Subscribe(*_comms, &VoiceComms::SetRemoteVoiceVolume);
}

void VoiceGroupController::OnFrame() {
    // Reading and clearing in one step loses no grant that arrives from another thread in between.
    if (_micPermissionJustGranted->exchange(false)) RestartMicCaptureIfDead();
    if (_micReleasedAt && Time::RealNow() - *_micReleasedAt > MicIdleCaptureOffSeconds) SetMicCapture(false);
    StopSilentUtterances();
}

void VoiceGroupController::OnDisable() {
    MicUp();
    // An empty group removes every member, which ends their utterances, and switches capture off
    // without the idle wait.
    ApplyGroupState({});
}

void VoiceGroupController::Activate(const std::string& playerName) {
    if (IsConnected() || IsBlank(playerName)) return;
    // The name must be set first, since enabling the component makes it pass the name on to
    // `Initialize`.
    _comms->localPlayerName = playerName;
    _comms->SetEnabled(true);
}

void VoiceGroupController::Initialize(const std::string& playerName, CodecSettings codecSettings) {
    _playerName = playerName;
    _codecSettings = codecSettings;
    // Needs `_codecSettings` to be set already, because `AddPlayer` announces nobody while
    // unconnected.
    for (const std::string& name : _memberNames) AddPlayer(name);
}

// Members ------------------------------------------------------------------------------------------------------------

void VoiceGroupController::ApplyGroupState(std::span<const std::optional<PlayerEquipmentData>> members) {
    Log::Info("[VoiceGroupController] ApplyGroupState вызван, участников в ответе сервера: {}", members.size());
    // The old names are kept for comparison. If A and B become B and C, A is removed and C added,
    // while B gets no event and can go on speaking undisturbed.
    const Names former = std::exchange(_memberNames, {});
    _membersBySession.clear();
    for (const auto& member : members) {
        const std::string name = member ? Trim(member->playerName) : "";
        if (name.empty() || EqualsIgnoreCase(name, _playerName)) continue;
        _memberNames.insert(name);
        _membersBySession[VoiceSenderKey::ForRemoteName(name)] = name;
        if (member->connectionId > 0) _membersBySession[member->connectionId] = name;
    }

    for (const std::string& name : former) {
        if (!_memberNames.contains(name)) RemovePlayer(name);
    }
    for (const std::string& name : _memberNames) {
        if (!former.contains(name)) AddPlayer(name);
    }
    if (!CanTalk()) {
        MicUp();
        SetMicCapture(false);
    }
}

void VoiceGroupController::AddPlayer(const std::string& name) {
    if (!IsConnected()) return Log::Info("[VoiceGroupController] AddPlayer отложен до Initialize: {}", name);
    Log::Info("[VoiceGroupController] AddPlayer: {}", name);
    PlayerJoined.Raise(name);
}

void VoiceGroupController::RemovePlayer(const std::string& name) {
    if (!IsConnected()) return;
    // The utterance has to end before the player leaves: `VoiceComms` looks the speaker up when
    // speech stops, and drops the entry on `PlayerLeft`.
    StopUtterance(name);
    Log::Info("[VoiceGroupController] RemovePlayer: {}", name);
    PlayerLeft.Raise(name);
}

void VoiceGroupController::SetMuted(std::string_view name, bool muted) {
    if (!_muted.Set(name, muted)) return;
    // Cuts the member off now; later frames are dropped on arrival.
    if (muted) StopUtterance(Trim(name));
    MuteChanged.Raise(Trim(name), muted);
}

bool VoiceGroupController::ToggleMute(std::string_view name) {
    SetMuted(name, !IsMuted(name));
    // Asks the list again, since a blank name is refused and stays unmuted.
    return IsMuted(name);
}

// Talking ------------------------------------------------------------------------------------------------------------

void VoiceGroupController::MicDown() {
    if (!_comms->IsEnabled())
        return Log::Info("[VoiceGroupController] MicDown проигнорирован: comms == null или выключен");
    if (!CanTalk())
        return Log::Info(
            "[VoiceGroupController] MicDown проигнорирован: в группе никого нет (некому передавать голос)");
    // This press is spent on the request. A grant does not open the channel, so talking takes
    // another press.
    if (!Service<MicrophonePermission>().IsGranted()) return AskForMicrophone();

    Log::Info("[VoiceGroupController] MicDown: старт захвата микрофона");
    ErrorReporter::Checkpoint();  // Opening a device can take the process down.
    // Revives a capture that is on but not recording, such as after the device was unplugged. If
    // capture is off this does nothing, and the next line opens the device.
    RestartMicCaptureIfDead();
    SetMicCapture(true);
    // Opening the channel again would replace the encoder in the middle of speech.
    if (IsTransmitting()) return;
    _comms->OpenChannel();
    Log::Info("[VoiceGroupController] MicDown: канал открыт");
}

void VoiceGroupController::MicUp() {
    if (IsTransmitting()) {
        _comms->CloseChannel();
        Log::Info("[VoiceGroupController] MicUp: канал закрыт");
    }
    // Starts the idle countdown instead of closing the device.
    if (_comms->IsCaptureOn()) _micReleasedAt = Time::RealNow();
}

bool VoiceGroupController::IsTransmitting() const {
    return _comms->IsChannelOpen();
}

void VoiceGroupController::SendVoice(ByteView frame) {
    if (const auto& client = TcpGameClient::Instatnce) client->SendPacket(MessageId::VoicePacketUp, frame);
}

void VoiceGroupController::AskForMicrophone() {
    Log::Info("[VoiceGroupController] MicDown: нет разрешения на микрофон, запрашиваю системный диалог");
    if (JournalUI::Instance) JournalUI::Instance->PanelYvedJournalEn(NoticeText::Of("voice.need_mic"));
    Service<MicrophonePermission>().Request([granted = _micPermissionJustGranted] { *granted = true; });
}

void VoiceGroupController::SetMicCapture(bool on) {
    // Cleared even if capture is already in the wanted state, so a new press cancels a pending
    // switch-off.
    _micReleasedAt.reset();
    if (_comms->IsCaptureOn() == on) return;
    _comms->SetCapture(on);
    Log::Info("[VoiceGroupController] Захват микрофона {}", on ? "включён" : "выключен");
}

void VoiceGroupController::RestartMicCaptureIfDead() {
    if (!_comms->IsCaptureOn() || _comms->IsRecording()) return;
    Log::Info("[VoiceGroupController] Микрофон не записывает, перезапускаю захват");
    _comms->ResetMicrophoneCapture();
}

// Listening ----------------------------------------------------------------------------------------------------------

void VoiceGroupController::OnVoicePacketDown(ByteView payload) {
    const auto voice = MessageCodec::UnpackVoicePacketDown(payload);
    if (!voice || !IsConnected()) return;
    const auto member = _membersBySession.find(voice->senderKey);
    if (member == _membersBySession.end() || IsMuted(member->second)) return;

    const std::string& name = member->second;
    // The first frame raises `PlayerStartedSpeaking` before its packet, so that the listener has a
    // decoder ready.
    Utterance& utterance = IsSpeaking(name) ? _utterances.at(name) : StartUtterance(name);
    VoicePacketReceived.Raise({name, voice->frame, utterance.NextSequence(Time::RealNow(), *_codecSettings)});
}

uint32_t VoiceGroupController::Utterance::NextSequence(double now, CodecSettings codec) {
    const double frameSeconds =
        codec.sampleRate > 0 ? static_cast<double>(codec.frameSize) / codec.sampleRate : kUsualFrameSeconds;
    // With frames of 0.02 s, one that arrives 0.06 s after the start is number 3, even if the last
    // was 0, which leaves a gap of two. Another arriving right behind it would also round to 3,
    // and gets 4 instead.
    const auto expected = RoundToInt<uint32_t>((now - startedAt) / frameSeconds);
    lastFrameAt = now;
    lastSequence = lastSequence ? std::max(expected, *lastSequence + 1) : expected;
    return *lastSequence;
}

VoiceGroupController::Utterance& VoiceGroupController::StartUtterance(const std::string& name) {
    Log::Info("[VoiceGroupController] StartUtterance: {}", name);
    Utterance& utterance = _utterances[name] = {.startedAt = Time::RealNow()};
    PlayerStartedSpeaking.Raise(name);
    return utterance;
}

void VoiceGroupController::StopUtterance(const std::string& name) {
    // Stopping someone who is not speaking raises nothing, so callers need not check.
    if (_utterances.erase(name) == 0) return;
    Log::Info("[VoiceGroupController] StopUtterance: {}", name);
    PlayerStoppedSpeaking.Raise(name);
}

void VoiceGroupController::StopSilentUtterances() {
    std::vector<std::string> silent;
    for (const auto& [name, utterance] : _utterances) {
        if (Time::RealNow() - utterance.lastFrameAt > SilenceTimeoutSeconds) silent.push_back(name);
    }
    // Done after the loop above, because stopping erases from the map it walks.
    for (const std::string& name : silent) StopUtterance(name);
}

}  // namespace cinder
