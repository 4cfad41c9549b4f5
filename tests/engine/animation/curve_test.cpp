/*
 * Checks where a curve puts keys that have no time of their own, and what it yields between,
 * before and after its keys, looped or not.
 */
#include "engine/animation/curve.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

constexpr std::nullopt_t kAny = std::nullopt;

TEST(Curve, PlacesItsKeys) {
    // Untimed keys share the gap around them evenly: one between 0 and 0.2 lands at 0.1. A loop
    // keeps room for the way back, so two keys sit at 0 and 0.5, unless the last is timed at 1.
    const struct {
        const char* name;
        Curve curve;
        std::vector<std::pair<float, float>> expected;
    } cases[] = {
        {"one key", {{{kAny, 3}}, Ease::Smooth, false}, {{0, 3}, {0.7f, 3}}},
        {"once", {{{kAny, 0}, {kAny, 4}, {kAny, 2}}, Ease::Linear, false}, {{-1, 0}, {0.25f, 2}, {1, 2}, {2, 2}}},
        {"a loop closes", {{{kAny, 0}, {kAny, 4}}, Ease::Linear, true}, {{0.5f, 4}, {0.75f, 2}}},
        {"a spin does not", {{{kAny, 0}, {1, 360}}, Ease::Smooth, true}, {{0.1f, 36}, {0.9f, 324}}},
        {"a late first key", {{{0.25f, 0}, {0.75f, 4}}, Ease::Linear, true}, {{0, 2}, {0.5f, 2}, {0.875f, 3}}},
        {"timed and not", {{{kAny, 0}, {kAny, 1}, {0.2f, 5}}, Ease::Linear, false}, {{0.1f, 1}, {0.9f, 5}}},
        {"equal steps", {{{kAny, 0}, {kAny, 1}}, Ease::Step, false}, {{0.49f, 0}, {0.5f, 1}, {1, 1}}},
    };
    for (const auto& [name, curve, expected] : cases) {
        for (const auto& [time, value] : expected) EXPECT_NEAR(curve.At(time), value, 1e-3f) << name << " at " << time;
    }
}

TEST(Curve, SmoothNeitherOvershootsNorStopsOnTheWay) {
    const Curve curve({{kAny, 5}, {kAny, 10}, {0.3f, 10}, {kAny, 0}}, Ease::Smooth, true);
    for (float time = 0; time < 1; time += 0.01f) {
        EXPECT_LE(curve.At(time), 10);
        EXPECT_GE(curve.At(time), 0);
    }
    // A gain above 0.01 within 0.001 means that the curve does not flatten at the seam of the
    // loop.
    EXPECT_GT(curve.At(0.001f), 5.01f);
    EXPECT_NEAR(curve.At(0.001f) - 5, 5 - curve.At(0.999f), 1e-3f);
}

}  // namespace
}  // namespace cinder
