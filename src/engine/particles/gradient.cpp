/*
 * Blends the keys on either side of a share, colour and opacity apart, and holds the first and
 * last values beyond the ends.
 */
#include "engine/particles/gradient.h"

#include <algorithm>

#include "base/math.h"

namespace cinder {
namespace {

template <class Key>
auto ValueAt(const std::vector<Key>& keys, float share) {
    if (keys.empty()) return Key().value;
    // Strictly greater, so `previous.at <= share < next->at` and the two keys blended never share
    // a place.
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.at > share; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& previous = *(next - 1);
    return Lerp(previous.value, next->value, InverseLerp(previous.at, next->at, share));
}

}  // namespace

Gradient Gradient::FadeInOut(float opaqueFrom, float opaqueUntil) {
    return {.alphaKeys = {{0, 0}, {opaqueFrom, 1}, {opaqueUntil, 1}, {1, 0}}};
}

Color Gradient::At(float share) const {
    return ValueAt(colorKeys, share).WithAlpha(ValueAt(alphaKeys, share));
}

}  // namespace cinder
