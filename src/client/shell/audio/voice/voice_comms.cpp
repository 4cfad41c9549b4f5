/*
 * Carries sound both ways between the audio devices and the transport. Microphone samples gather
 * in `_frame`, and each full frame is encoded and sent while the channel is open. A received
 * packet is decoded with its sender's own decoder and pushed to that sender's live sound. A
 * speaker's entry lasts from joining to leaving and its decoder from starting to stopping speech,
 * so the transport must raise its events in that order.
 */
#include "client/shell/audio/voice/voice_comms.h"

#include <span>
#include <tuple>

#include "client/shell/audio/voice/voice_transport.h"
#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr CodecSettings kCodec{std::tuple_size_v<SpeechFrame>, kAudioRate};
/// A longer gap is a pause in speech, which needs no filling.
constexpr uint32_t kMostConcealedFrames = 3;

}  // namespace

void VoiceComms::OnEnable() {
    auto& transport = Owner().Require<VoiceTransport>();
    _transport = {transport, Owner()};
    Listen(transport.PlayerJoined, &VoiceComms::AddSpeaker);
    Listen(transport.PlayerLeft, [this](const std::string& name) { _speakers.erase(name); });
    Listen(transport.PlayerStartedSpeaking, [this](const std::string& name) { SetSpeaking(name, true); });
    Listen(transport.PlayerStoppedSpeaking, [this](const std::string& name) { SetSpeaking(name, false); });
    Listen(transport.VoicePacketReceived, &VoiceComms::Play);
    // Comes after the subscriptions, because the transport may announce members it already knows
    // during this call.
    transport.Initialize(localPlayerName, kCodec);
}

void VoiceComms::OnDisable() {
    CloseChannel();
    SetCapture(false);
    _speakers.clear();
}

void VoiceComms::SetCapture(bool on) {
    _captureOn = on;
    ResetMicrophoneCapture();
}

void VoiceComms::ResetMicrophoneCapture() {
    _microphone.reset();  // A device may not be open twice.
    _samplesInFrame = 0;
    if (_captureOn) _microphone = Service<Mixer>().OpenMicrophone();
}

void VoiceComms::OnFrame() {
    while (_microphone) {
        _samplesInFrame += _microphone->Read(std::span(_frame).subspan(_samplesInFrame));
        if (_samplesInFrame < _frame.size()) return;
        // A full frame is used up even while the channel is closed, so opening it does not send
        // old speech.
        _samplesInFrame = 0;
        if (_encoder) _transport->SendVoice(_encoder->Encode(_frame));
    }
}

void VoiceComms::SetRemoteVoiceVolume(float volume) {
    _remoteVolume = volume;
    for (const auto& [name, speaker] : _speakers) speaker.sound->volume = volume;
}

void VoiceComms::AddSpeaker(const std::string& name) {
    Speaker& speaker = _speakers[name];
    speaker.sound = Service<Mixer>().OpenLiveSound();
    speaker.sound->volume = _remoteVolume;
}

void VoiceComms::SetSpeaking(const std::string& name, bool speaking) {
    Speaker& speaker = _speakers.at(name);
    // Each utterance starts with a fresh decoder and carries nothing over from the last.
    speaker.decoder = speaking ? std::optional(SpeechDecoder()) : std::nullopt;
    speaker.nextSequence = 0;
}

void VoiceComms::Play(const VoicePacket& packet) {
    Speaker& speaker = _speakers.at(packet.sender);
    SpeechDecoder& decoder = speaker.decoder.value();
    // With 5 expected, packet 7 has 2 missing frames to conceal, and packet 12 has 7, too many to
    // fill. An older packet wraps around to a huge number and is not filled either.
    if (const uint32_t missing = packet.sequence - speaker.nextSequence; missing <= kMostConcealedFrames) {
        for (uint32_t frame = 0; frame < missing; ++frame) speaker.sound->Push(decoder.Decode({}));
    }
    speaker.sound->Push(decoder.Decode(packet.frame));
    speaker.nextSequence = packet.sequence + 1;
}

}  // namespace cinder
