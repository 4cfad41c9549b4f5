#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/signal.h"

namespace cinder {

struct CodecSettings {
    uint32_t frameSize = 0;  ///< In samples.
    int32_t sampleRate = 0;
};

/// One encoded frame of another player's speech.
struct VoicePacket {
    std::string sender;
    ByteView frame;
    /// Counts from 0 in each utterance, and skips the frames that did not come in time.
    uint32_t sequence = 0;
};

/// What `VoiceComms` needs of the network. Players are known by name.
class VoiceTransport {
public:
    /// Before this, nothing is raised.
    virtual void Initialize(const std::string& playerName, CodecSettings codecSettings) = 0;
    virtual void SendVoice(ByteView frame) = 0;

    Signal<std::string> PlayerJoined;
    Signal<std::string> PlayerLeft;
    Signal<std::string> PlayerStartedSpeaking;
    Signal<std::string> PlayerStoppedSpeaking;
    Signal<VoicePacket> VoicePacketReceived;

protected:
    ~VoiceTransport() = default;
};

}  // namespace cinder
