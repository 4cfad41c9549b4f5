/*
 * Keeps playback as a clock in milliseconds and an index into the records: Advance moves the clock
 * and plays records until one lies beyond it. During a fast-forward the seek target replaces the
 * clock as the limit, and the clock stands still until the target is reached. Begin and SeekTo
 * dispatch nothing themselves; they set the position and the target, and later calls to Advance do
 * the work.
 */
#include "client/demo/demo_playhead.h"

#include <algorithm>
#include <exception>
#include <span>

#include "base/log.h"

namespace cinder {

using Kind = DemoRecording::Kind;

namespace {

bool IsIn(std::span<const MessageId> ids, MessageId id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

void DemoPlayhead::ResetPlayback() {
    _rec = nullptr;
    _lastNote = {};
    _pos = 0;
    _clockMs = 0;
    _ffTargetMs = -1;
    _enterKeyframeAt = -1;
    _waitFrames = 0;
    _paused = false;
    _ended = false;
}

void DemoPlayhead::Begin(std::shared_ptr<const DemoRecording> recording) {
    // The reset comes first, since it would clear the recording just stored. The target below
    // equals the keyframe's own time, so no fast-forward starts.
    ResetPlayback();
    _rec = std::move(recording);
    const auto first = static_cast<size_t>(_rec->keyframes.front());
    JumpToKeyframe(0, _rec->records[first].timeMs);
}

bool DemoPlayhead::WaitAFrame() {
    if (_waitFrames < 1) return false;
    --_waitFrames;
    return true;
}

void DemoPlayhead::Advance(float unscaledSeconds, const Dispatch& dispatch) {
    const bool hurrying = IsFastForwarding();
    // At speed 4 a frame of 0.016 s moves the clock by 64 ms.
    if (!hurrying && !_paused && !_ended) _clockMs += double{unscaledSeconds} * 1000 * _speed;
    const double limit = hurrying ? _ffTargetMs : _clockMs;
    const auto& records = _rec->records;
    const auto count = static_cast<int32_t>(records.size());

    for (int budget = hurrying ? FastForwardBudgetPerFrame : PlayBudgetPerFrame; _pos < count;) {
        const DemoRecording::Record& record = records[static_cast<size_t>(_pos)];
        if (record.timeMs > limit) break;
        if (record.kind == Kind::KeyframeStart) {
            PassKeyframe();
        } else {
            // Steps on before playing, so that a scene change, which ends the frame here, is not
            // played again in the next one.
            ++_pos;
            if (Play(record, hurrying, dispatch)) break;
        }
        if (--budget < 1) break;
    }

    // A scene change as the last record before the target keeps the fast-forward open: its frames
    // must be waited out before the clock moves to the target.
    if (hurrying && _waitFrames == 0 && (_pos >= count || _ffTargetMs < records[static_cast<size_t>(_pos)].timeMs)) {
        _clockMs = _ffTargetMs;
        _ffTargetMs = -1;
    }
    if (_pos >= count && _ffTargetMs < 0 && !_ended) {
        _ended = true;
        _clockMs = _rec->durationMs;
    }
}

void DemoPlayhead::PassKeyframe() {
    if (_pos == _enterKeyframeAt) {
        _enterKeyframeAt = -1;
        ++_pos;
    } else if (_rec->partStarts.contains(_pos)) {
        ++_pos;
    } else {
        _pos = SkipKeyframe(_pos);
    }
}

bool DemoPlayhead::Play(const DemoRecording::Record& record, bool hurrying, const Dispatch& dispatch) {
    if (record.kind == Kind::Note) _lastNote = record.Text();
    if (record.kind != Kind::Packet || IsIn(AlwaysSkip, record.id) || (hurrying && IsIn(TransientSkip, record.id)))
        return false;
    // The recorded scene must come up before what happens in it.
    const bool changesScene = record.id == MessageId::ChangeSceneMsgClient || record.id == MessageId::LoginOk;
    if (changesScene) _waitFrames = kFramesAfterSceneChange;
    try {
        dispatch(record.id, record.payload);
    } catch (const std::exception& error) {
        Log::Exception("A recorded message", error);
    }
    return changesScene;
}

void DemoPlayhead::SeekTo(double targetMs) {
    if (!_rec) return;
    const double target = std::clamp(targetMs, 0.0, static_cast<double>(_rec->durationMs));
    // During a fast-forward the clock is stale, so a new target goes through a keyframe instead.
    if (!IsFastForwarding() && _clockMs <= target && target <= _clockMs + ShortSeekMs) {
        _ffTargetMs = target;
        return;
    }
    const auto& keyframes = _rec->keyframes;
    // With keyframes at 0, 60000 and 120000 ms, a target of 90000 picks number 1. A target before
    // the first keyframe keeps number 0.
    size_t chosen = 0;
    for (size_t number = 1; number < keyframes.size(); ++number) {
        if (_rec->records[static_cast<size_t>(keyframes[number])].timeMs > target) break;
        chosen = number;
    }
    JumpToKeyframe(chosen, target);
}

void DemoPlayhead::TogglePause() {
    if (!_rec) return;
    if (_ended) {
        SeekTo(0);
        _paused = false;
    } else {
        _paused = !_paused;
    }
}

void DemoPlayhead::CycleSpeed() {
    const auto current = std::ranges::find(Speeds, _speed);
    // 1, 2, 4, 8, then 1 again; a speed not in the list also leads to the first.
    _speed = current == Speeds.end() || current + 1 == Speeds.end() ? Speeds.front() : *(current + 1);
}

void DemoPlayhead::JumpToKeyframe(size_t keyframeNumber, double targetMs) {
    const int32_t index = _rec->keyframes[keyframeNumber];
    const double keyframeMs = _rec->records[static_cast<size_t>(index)].timeMs;
    _pos = index;
    _enterKeyframeAt = index;
    _ended = false;
    _clockMs = keyframeMs;
    // -1 means no fast-forward: a target at or before the keyframe leaves the clock at the
    // keyframe's time.
    _ffTargetMs = keyframeMs < targetMs ? targetMs : -1;
}

int32_t DemoPlayhead::SkipKeyframe(int32_t start) const {
    const auto& records = _rec->records;
    for (auto index = static_cast<size_t>(start) + 1; index < records.size(); ++index)
        if (records[index].kind == Kind::KeyframeEnd) return static_cast<int32_t>(index) + 1;
    return static_cast<int32_t>(records.size());
}

}  // namespace cinder
