#include "engine/animation/curve.h"

#include <algorithm>

#include "base/math.h"

namespace cinder {
namespace {

/// Gives every key a time, and a looping or stepping curve the key that closes it.
void SpreadOverTime(std::vector<Curve::Key>& keys, Ease ease, bool loops) {
    if (!keys.front().time) keys.front().time = 0;
    const float end = loops ? *keys.front().time + 1 : 1;
    if (keys.back().time != 1 && (loops || ease == Ease::Step)) {
        keys.push_back({end, loops ? keys.front().value : keys.back().value});
    }
    if (!keys.back().time) keys.back().time = end;

    for (size_t timed = 0, next = 1; next < keys.size(); ++next) {
        if (!keys[next].time) continue;
        for (size_t between = timed + 1; between < next; ++between) {
            const float share = static_cast<float>(between - timed) / static_cast<float>(next - timed);
            keys[between].time = Lerp(*keys[timed].time, *keys[next].time, share);
        }
        timed = next;
    }
}

/// The slope at a key between two straight stretches: flat at a peak, and never steep enough to overshoot.
float SlopeBetween(float before, float after) {
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(std::vector<Key> keys, Ease ease, bool loops) : _ease(ease) {
    SpreadOverTime(keys, ease, loops);
    for (const Key& key : keys) _points.push_back({*key.time, key.value});
    if (_points.size() > 1) SetSlopes(loops);

    // The stretch that closes a loop may pass the end of the clip; what lies past it belongs at the start.
    if (_points.back().time > 1) {
        const Point last = _points[_points.size() - 2];
        _points.insert(_points.begin(), {last.time - 1, last.value, last.slope});
    }
}

void Curve::SetSlopes(bool loops) {
    const auto stretch = [&](size_t from) {
        return (_points[from + 1].value - _points[from].value) / (_points[from + 1].time - _points[from].time);
    };
    for (size_t i = 1; i + 1 < _points.size(); ++i) _points[i].slope = SlopeBetween(stretch(i - 1), stretch(i));
    if (loops) _points.front().slope = _points.back().slope = SlopeBetween(stretch(_points.size() - 2), stretch(0));
}

float Curve::At(float time) const {
    const auto next = std::ranges::upper_bound(_points, time, {}, &Point::time);
    if (next == _points.begin()) return next->value;
    const Point& from = next[-1];
    if (next == _points.end() || _ease == Ease::Step) return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    if (_ease == Ease::Linear) return Lerp(from.value, next->value, t);
    return SmoothStep(from.value, next->value, t) + span * t * (1 - t) * (from.slope * (1 - t) - next->slope * t);
}

}  // namespace cinder
