#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "client/net/demo/demo_recording.h"
#include "shared/protocol/message_id.h"

namespace cinder {

/// Where playback stands in a recording, and which records each frame applies. Playback begins at the first keyframe;
/// a keyframe met in ordinary play is passed over whole, while one entered by a jump, and the first of each joined
/// part, are applied. A seek backwards, or far ahead, restarts from the keyframe before the target and hurries to it.
class DemoPlayhead {
public:
    /// A seek forward within this distance hurries on from where playback is, without a jump.
    static constexpr double ShortSeekMs = 120'000;
    static constexpr int FastForwardBudgetPerFrame = 4'000;
    static constexpr int PlayBudgetPerFrame = 20'000;
    static constexpr std::array Speeds{1.0f, 2.0f, 4.0f, 8.0f};
    /// After a scene change or a login, frames to wait before the scene can be asked whether it is loading.
    static constexpr int kFramesAfterSceneChange = 3;

    /// Gets each packet that is due. What it throws is logged, and ends only that packet.
    using Dispatch = std::function<void(MessageId, ByteView)>;

    bool HasRecording() const { return static_cast<bool>(_rec); }
    const DemoRecording& Recording() const { return *_rec; }

    /// Forgets the recording and everything about where it stood, but the speed.
    void ResetPlayback();
    /// Plays from the first keyframe. The recording must have one.
    void Begin(std::shared_ptr<const DemoRecording> recording);

    /// Counts down the frames to wait; true while one was waited.
    bool WaitAFrame();
    /// Moves the clock by a frame of real time and dispatches what has become due, within the frame's budget.
    void Advance(float unscaledSeconds, const Dispatch& dispatch);

    /// Limited to the recording's length.
    void SeekTo(double targetMs);
    /// At the end, plays again from the start.
    void TogglePause();
    void CycleSpeed();

    double ClockMs() const { return _clockMs; }
    bool IsFastForwarding() const { return _ffTargetMs >= 0; }
    /// Where the clock will stand once the fast-forward ends.
    double FastForwardTargetMs() const { return _ffTargetMs; }
    bool IsPaused() const { return _paused; }
    bool IsEnded() const { return _ended; }
    float Speed() const { return _speed; }
    std::string_view LastNote() const { return _lastNote; }

    /// Never dispatched: they belong to the recording server's own connection.
    static constexpr std::array AlwaysSkip{MessageId::Pong,
                                           MessageId::VoicePacketDown,
                                           MessageId::InterServerTransferMsg,
                                           MessageId::AuthChallengeResponse,
                                           MessageId::AuthTokenResponse,
                                           MessageId::LoginUserResponse,
                                           MessageId::AdminSpectateState};
    /// Not dispatched while hurrying: sounds, effects and notices that would all come at once.
    static constexpr std::array TransientSkip{
        MessageId::PlayShootSound,    MessageId::PlayReloadSound,    MessageId::StopReloadSound,
        MessageId::NpcFloatTextMsg,   MessageId::PlayerFloatTextMsg, MessageId::PlayerDamage,
        MessageId::LightningSpawnMsg, MessageId::FireworkLaunch,     MessageId::BossStrikeWarning,
        MessageId::HeadMessage,       MessageId::Notification,       MessageId::NotificationRead,
        MessageId::ClientInformation};

private:
    void JumpToKeyframe(size_t keyframeNumber, double targetMs);
    /// The index after the keyframe end that follows `start`, or the end of the records.
    int32_t SkipKeyframe(int32_t start) const;
    /// Steps over the start of a keyframe at the playhead: into the one being entered or one that begins a part, past
    /// any other.
    void PassKeyframe();
    /// Plays one record that is not a keyframe's start; whether the frame ends with it, as at a change of scene.
    bool Play(const DemoRecording::Record& record, bool hurrying, const Dispatch& dispatch);

    std::shared_ptr<const DemoRecording> _rec;
    int32_t _pos = 0;
    double _clockMs = 0;
    bool _paused = false;
    float _speed = 1;
    double _ffTargetMs = -1;
    int32_t _enterKeyframeAt = -1;
    int32_t _waitFrames = 0;
    bool _ended = false;
    std::string_view _lastNote;
};

}  // namespace cinder
