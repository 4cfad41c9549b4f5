#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/text.h"
#include "engine/audio/live_sound.h"
#include "engine/audio/microphone.h"
#include "engine/audio/speech_codec.h"
#include "engine/scene/component.h"

namespace cinder {

class VoiceTransport;
struct VoicePacket;

/// The sound of voice chat: encodes the microphone for the `VoiceTransport` on its object, and plays what that
/// receives. Without a microphone or speakers it simply has nothing to do.
class VoiceComms final : public Component {
public:
    /// Set it before enabling the component.
    std::string localPlayerName;

    /// Opening a microphone takes a moment, so capture may stay on between the times of transmitting.
    bool IsCaptureOn() const { return _captureOn; }
    void SetCapture(bool on);
    /// False while capture is on if the device is absent or was unplugged.
    bool IsRecording() const { return _microphone && _microphone->IsRecording(); }
    void ResetMicrophoneCapture();

    /// What is captured is sent only while the channel is open.
    bool IsChannelOpen() const { return _encoder.has_value(); }
    void OpenChannel() { _encoder.emplace(); }
    void CloseChannel() { _encoder.reset(); }

    void SetRemoteVoiceVolume(float volume);

private:
    struct Speaker {
        std::shared_ptr<LiveSound> sound;
        std::optional<SpeechDecoder> decoder;  ///< During an utterance.
        uint32_t nextSequence = 0;
    };

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    void AddSpeaker(const std::string& name);
    void SetSpeaking(const std::string& name, bool speaking);
    void Play(const VoicePacket& packet);

    Ref<VoiceTransport> _transport;
    bool _captureOn = false;
    std::unique_ptr<Microphone> _microphone;
    std::optional<SpeechEncoder> _encoder;
    SpeechFrame _frame{};
    size_t _samplesInFrame = 0;

    std::map<std::string, Speaker, IgnoreCaseLess> _speakers;
    float _remoteVolume = 1;
};

}  // namespace cinder
