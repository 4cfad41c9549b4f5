#pragma once

#include <vector>

#include "base/color.h"

namespace cinder {

/// A colour that changes from 0 to 1. Colour and opacity have keys of their own, each in ascending order;
/// without keys it is white, or opaque.
struct Gradient {
    struct ColorKey {
        float at = 0;
        Color value = colors::kWhite;

        static void Fields(auto& field, auto& self) {
            field("at", self.at);
            field("value", self.value);
        }
    };

    struct AlphaKey {
        float at = 0;
        float value = 1;

        static void Fields(auto& field, auto& self) {
            field("at", self.at);
            field("value", self.value);
        }
    };

    std::vector<ColorKey> colorKeys{};
    std::vector<AlphaKey> alphaKeys{};

    /// White that appears until `opaqueFrom` and vanishes after `opaqueUntil`.
    static Gradient FadeInOut(float opaqueFrom, float opaqueUntil);

    Color At(float share) const;

    static void Fields(auto& field, auto& self) {
        field("colorKeys", self.colorKeys);
        field("alphaKeys", self.alphaKeys);
    }
};

}  // namespace cinder
