#include "client/demo/demo_playhead.h"

#include <algorithm>
#include <exception>

#include "base/log.h"

namespace cinder {

using Kind = DemoRecording::Kind;

bool DemoPlayhead::AlwaysSkips(MessageId id) {
    switch (id) {
        case MessageId::Pong:
        case MessageId::VoicePacketDown:
        case MessageId::InterServerTransferMsg:
        case MessageId::AuthChallengeResponse:
        case MessageId::AuthTokenResponse:
        case MessageId::LoginUserResponse:
        case MessageId::AdminSpectateState: return true;
        default: return false;
    }
}

bool DemoPlayhead::SkipsWhileHurrying(MessageId id) {
    switch (id) {
        case MessageId::PlayShootSound:
        case MessageId::PlayReloadSound:
        case MessageId::StopReloadSound:
        case MessageId::NpcFloatTextMsg:
        case MessageId::PlayerFloatTextMsg:
        case MessageId::PlayerDamage:
        case MessageId::LightningSpawnMsg:
        case MessageId::FireworkLaunch:
        case MessageId::BossStrikeWarning:
        case MessageId::HeadMessage:
        case MessageId::Notification:
        case MessageId::NotificationRead:
        case MessageId::ClientInformation: return true;
        default: return false;
    }
}

void DemoPlayhead::Reset() {
    _recording = nullptr;
    _lastNote = {};
    _position = 0;
    _clockMs = 0;
    _fastForwardTargetMs = -1;
    _enterKeyframeAt = -1;
    _waitFrames = 0;
    _paused = false;
    _ended = false;
}

void DemoPlayhead::Begin(std::shared_ptr<const DemoRecording> recording) {
    Reset();
    _recording = std::move(recording);
    const auto first = static_cast<size_t>(_recording->keyframes.front());
    JumpToKeyframe(0, _recording->records[first].timeMs);
}

bool DemoPlayhead::WaitAFrame() {
    if (_waitFrames < 1) return false;
    --_waitFrames;
    return true;
}

void DemoPlayhead::Advance(float unscaledSeconds, const Dispatch& dispatch) {
    const bool hurrying = IsFastForwarding();
    if (!hurrying && !_paused && !_ended) _clockMs += double{unscaledSeconds} * 1000 * _speed;
    const double limit = hurrying ? _fastForwardTargetMs : _clockMs;
    const auto& records = _recording->records;
    const auto count = static_cast<int32_t>(records.size());

    for (int budget = hurrying ? FastForwardBudgetPerFrame : PlayBudgetPerFrame; _position < count;) {
        const DemoRecording::Record& record = records[static_cast<size_t>(_position)];
        if (record.timeMs > limit) break;
        if (record.kind == Kind::KeyframeStart) {
            if (_position == _enterKeyframeAt) {
                _enterKeyframeAt = -1;
                ++_position;
            } else if (_recording->partStarts.contains(_position)) {
                ++_position;
            } else {
                _position = SkipKeyframe(_position);
            }
        } else {
            ++_position;
            if (record.kind == Kind::Note) _lastNote = record.Text();
            if (record.kind == Kind::Packet && !AlwaysSkips(record.id) &&
                !(hurrying && SkipsWhileHurrying(record.id))) {
                // The recorded scene must come up before what happens in it.
                const bool changesScene =
                    record.id == MessageId::ChangeSceneMsgClient || record.id == MessageId::LoginOk;
                if (changesScene) _waitFrames = kFramesAfterSceneChange;
                try {
                    dispatch(record.id, record.payload);
                } catch (const std::exception& error) {
                    Log::Exception("A recorded message", error);
                }
                if (changesScene) break;
            }
        }
        if (--budget < 1) break;
    }

    if (hurrying && _waitFrames == 0 &&
        (_position >= count || _fastForwardTargetMs < records[static_cast<size_t>(_position)].timeMs)) {
        _clockMs = _fastForwardTargetMs;
        _fastForwardTargetMs = -1;
    }
    if (_position >= count && _fastForwardTargetMs < 0 && !_ended) {
        _ended = true;
        _clockMs = _recording->durationMs;
    }
}

void DemoPlayhead::SeekTo(double targetMs) {
    if (!_recording) return;
    const double target = std::clamp(targetMs, 0.0, static_cast<double>(_recording->durationMs));
    if (!IsFastForwarding() && _clockMs <= target && target <= _clockMs + ShortSeekMs) {
        _fastForwardTargetMs = target;
        return;
    }
    const auto& keyframes = _recording->keyframes;
    size_t chosen = 0;
    for (size_t number = 1; number < keyframes.size(); ++number) {
        if (_recording->records[static_cast<size_t>(keyframes[number])].timeMs > target) break;
        chosen = number;
    }
    JumpToKeyframe(chosen, target);
}

void DemoPlayhead::TogglePause() {
    if (!_recording) return;
    if (_ended) {
        SeekTo(0);
        _paused = false;
    } else {
        _paused = !_paused;
    }
}

void DemoPlayhead::CycleSpeed() {
    const auto current = std::ranges::find(Speeds, _speed);
    _speed = current == Speeds.end() || current + 1 == Speeds.end() ? Speeds.front() : *(current + 1);
}

void DemoPlayhead::JumpToKeyframe(size_t keyframeNumber, double targetMs) {
    const int32_t index = _recording->keyframes[keyframeNumber];
    const double keyframeMs = _recording->records[static_cast<size_t>(index)].timeMs;
    _position = index;
    _enterKeyframeAt = index;
    _ended = false;
    _clockMs = keyframeMs;
    _fastForwardTargetMs = keyframeMs < targetMs ? targetMs : -1;
}

int32_t DemoPlayhead::SkipKeyframe(int32_t start) const {
    const auto& records = _recording->records;
    for (auto index = static_cast<size_t>(start) + 1; index < records.size(); ++index)
        if (records[index].kind == Kind::KeyframeEnd) return static_cast<int32_t>(index) + 1;
    return static_cast<int32_t>(records.size());
}

}  // namespace cinder
