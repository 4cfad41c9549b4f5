/*
 * Plays the states of one layer and adds what they show to a pose. Advance picks a state from the
 * parameter values, enters it if the current one may be left, moves all runs on and then shifts
 * weight to the current run. BlendInto only reads the result. The weights of the current and
 * fading runs add up to 1.
 */
#include "engine/animation/layer_player.h"

#include <algorithm>

namespace cinder {
namespace {

/// The two clips of a state between which its blend parameter lies.
struct Blend {
    const PartTable::Clip& low;
    const PartTable::Clip& high;
    float share;  ///< Of the high one.

    // Needs at least one motion, in rising order of `at`. The search leaves out the last one so
    // that `high` is valid for large values too: with motions at 0, 1 and 3, a value of 2 lies
    // between the last two with a share of 0.5.
    static Blend Of(const AnimationState& state, std::span<const float> values) {
        const float value = state.blendParameter ? values[*state.blendParameter] : 0;
        const auto& motions = state.motions;
        const auto high =
            std::ranges::upper_bound(motions.begin(), motions.end() - 1, value, {}, &AnimationState::Motion::at);
        const auto low = high == motions.begin() ? high : high - 1;
        return {low->clip, high->clip, InverseLerp(low->at, high->at, value)};
    }

    float Length() const { return Lerp(low.source->length, high.source->length, share); }
};

}  // namespace

void LayerPlayer::Advance(float seconds, std::span<const float> values) {
    const auto chosen = Choose(values);
    // Compared with the last choice rather than the current state, so that a state reached through
    // `then` stays while the conditions still lead to the same choice.
    if (chosen != _chosen && MayLeaveFor(chosen)) {
        _chosen = chosen;
        if (chosen != _current.state) Enter(chosen);
    } else if (_playedThrough && State()->then) {
        Enter(State()->then);
    }
    _started = true;

    const double before = _current.progress;
    Play(_current, seconds, values);
    if (const AnimationState* state = State()) {
        const bool loops = state->motions.front().clip.source->loops;
        // A looping clip is played through only in a step that passes a whole number, as from 0.9
        // to 1.1; any other clip from 1 onwards.
        _playedThrough = std::floor(_current.progress) > (loops ? std::floor(before) : 0);
    }
    for (Run& run : _fading) Play(run, seconds, values);
    Fade(seconds);
}

void LayerPlayer::BlendInto(Pose& pose, const Pose& base, std::span<const float> values) const {
    const auto show = [&](const Run& run) {
        if (!run.state) return;
        const Blend blend = Blend::Of(_layer->states[*run.state], values);
        if (blend.share < 1) blend.low.BlendInto(pose, base, run.progress, run.weight * (1 - blend.share));
        if (blend.share > 0) blend.high.BlendInto(pose, base, run.progress, run.weight * blend.share);
    };
    std::ranges::for_each(_fading, show);
    show(_current);
}

const AnimationState* LayerPlayer::State() const {
    return _current.state ? &_layer->states[*_current.state] : nullptr;
}

float LayerPlayer::Length(std::span<const float> values) const {
    return State() ? Blend::Of(*State(), values).Length() : 0;
}

std::optional<size_t> LayerPlayer::Choose(std::span<const float> values) const {
    for (size_t index = 0; index < _layer->states.size(); ++index) {
        const AnimationState& state = _layer->states[index];
        const bool reachable = state.from.empty() || std::ranges::find(state.from, _current.state) != state.from.end();
        if (reachable && state.when.Holds(values)) return index;
    }
    return std::nullopt;
}

bool LayerPlayer::MayLeaveFor(std::optional<size_t> state) const {
    const bool busy = State() && State()->finishes && !_playedThrough;
    // A busy state gives way only to one listed earlier: 2 yields to 1, but not to 3 or to no
    // state.
    return !busy || (state && state < _current.state);
}

void LayerPlayer::Enter(std::optional<size_t> state) {
    // Leaving for no state uses the fade of the state being left. The very first state appears at
    // once.
    _fadeLength = _started ? _layer->states[state ? *state : *_current.state].fade : 0;
    if (_current.weight > 0) _fading.push_back(_current);
    _current = {.state = state, .weight = 0};
    _playedThrough = false;
}

void LayerPlayer::Play(Run& run, float seconds, std::span<const float> values) const {
    if (!run.state) return;
    const AnimationState& state = _layer->states[*run.state];
    const float speed = state.speedParameter ? values[*state.speedParameter] : 1;
    run.progress += seconds * speed / Blend::Of(state, values).Length();
}

void LayerPlayer::Fade(float seconds) {
    const float rest = 1 - _current.weight;
    _current.weight = _fadeLength > 0 ? std::min(_current.weight + std::abs(seconds) / _fadeLength, 1.0f) : 1;
    if (_current.weight == 1) _fading.clear();
    // Keeps the sum at 1: when the current weight goes from 0.2 to 0.6, a fading 0.8 becomes 0.8 *
    // 0.4 / 0.8 = 0.4. If `rest` is 0, the list has just been cleared, so nothing is divided by
    // it.
    for (Run& run : _fading) run.weight *= (1 - _current.weight) / rest;
}

}  // namespace cinder
