#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/text.h"
#include "client/shell/audio/voice/voice_mute_list.h"
#include "client/shell/audio/voice/voice_transport.h"
#include "engine/scene/component.h"

namespace cinder {

class VoiceComms;
struct PlayerEquipmentData;

/// Voice chat within the player's group. Frames go to the game server without recipients; of those that it relays,
/// only the ones from current members are heard. Names ignore case.
class VoiceGroupController final : public Component, public VoiceTransport {
public:
    static inline Ref<VoiceGroupController> Instance;

    /// Switches voice on for the local player. Acts only once.
    void Activate(const std::string& playerName);
    /// Empty until then.
    const std::string& PlayerName() const { return _playerName; }

    /// Takes the whole group, the local player included.
    void ApplyGroupState(std::span<const std::optional<PlayerEquipmentData>> members);
    bool CanTalk() const { return !_memberNames.empty(); }

    void MicDown();
    void MicUp();
    bool IsTransmitting() const;

    void OnVoicePacketDown(ByteView payload);
    /// Whether the player was heard within the last second.
    bool IsSpeaking(std::string_view name) const { return _utterances.contains(TrimView(name)); }

    bool IsMuted(std::string_view name) const { return _muted.Contains(name); }
    void SetMuted(std::string_view name, bool muted);
    /// Returns whether the player is muted now.
    bool ToggleMute(std::string_view name);
    Signal<std::string, bool> MuteChanged;

private:
    using Names = std::set<std::string, IgnoreCaseLess>;

    /// One stretch of a member's speech. Times are real.
    struct Utterance {
        /// Frames carry no numbers, so they are numbered by when they arrive, never twice and never backwards.
        uint32_t NextSequence(double now, CodecSettings codec);

        double startedAt = 0;
        double lastFrameAt = 0;
        std::optional<uint32_t> lastSequence;
    };

    void Initialize(const std::string& playerName, CodecSettings codecSettings) override;
    void SendVoice(ByteView frame) override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    bool IsConnected() const { return _codecSettings.has_value(); }
    void AddPlayer(const std::string& name);
    void RemovePlayer(const std::string& name);
    Utterance& StartUtterance(const std::string& name);
    void StopUtterance(const std::string& name);
    void StopSilentUtterances();

    void AskForMicrophone();
    void SetMicCapture(bool on);
    void RestartMicCaptureIfDead();

    Ref<VoiceComms> _comms;
    std::string _playerName;
    std::optional<CodecSettings> _codecSettings;

    Names _memberNames;
    /// The server tags a frame with its sender's connection id or with the key of the name; both are here.
    std::map<int32_t, std::string> _membersBySession;
    std::map<std::string, Utterance, IgnoreCaseLess> _utterances;
    VoiceMuteList _muted;

    /// When talking stopped while capture stayed on.
    std::optional<double> _micReleasedAt;
    /// Shared with the system's callback, which may come on another thread and after this is gone.
    std::shared_ptr<std::atomic<bool>> _micPermissionJustGranted = std::make_shared<std::atomic<bool>>();
};

}  // namespace cinder
