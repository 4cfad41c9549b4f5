#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"

namespace cinder {

/// What a character looks like. Parts are named after their sprites in `CharacterParts`; an empty name is no part.
struct CharacterLook {
    static constexpr Color kBrotherHair{0.40f, 0.19f, 0.23f};

    /// Nothing for a text that breaks the format.
    static std::optional<CharacterLook> FromNetString(std::string_view text);
    /// The text for the wire, which leaves out the clothes.
    std::string ToNetString() const;

    /// The skin colour as a tint.
    Color Skin() const { return skinColor.WithAlpha(1); }

    bool female = false;
    std::string head;
    std::string face;  ///< An overlay, or a seasonal face that replaces the head.
    std::string hair = "Короткая";
    std::string beard;
    Color skinColor = colors::kWhite;  ///< Multiplies the skin as it is drawn.
    Color hairColor = kBrotherHair;    ///< Without alpha, hair stays as it is drawn.

    // Item ids, 0 for none. Only characters of maps have them: players wear their equipment.
    int32_t hat = 0;
    int32_t torso = 0;
    int32_t legs = 0;
    int32_t boots = 0;

    // Variants of the face's features.
    int32_t eyes = 0;
    int32_t brows = 0;
    int32_t nose = 0;
    int32_t mouth = 0;

    bool operator==(const CharacterLook&) const = default;

    static void Fields(auto& field, auto& self) {
        field("female", self.female);
        field("head", self.head);
        field("face", self.face);
        field("hair", self.hair);
        field("beard", self.beard);
        field("skinColor", self.skinColor);
        field("hairColor", self.hairColor);
        field("hat", self.hat);
        field("torso", self.torso);
        field("legs", self.legs);
        field("boots", self.boots);
        field("eyes", self.eyes);
        field("brows", self.brows);
        field("nose", self.nose);
        field("mouth", self.mouth);
    }
};

}  // namespace cinder
