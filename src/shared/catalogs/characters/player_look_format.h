#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A character's appearance as one text: "2|female|head|face|hair|beard|skin|hair colour|eyes|brows|nose|mouth".
/// Version 1, which ends after the colours, is still read.
namespace cinder::PlayerLookFormat {

struct Parts {
    bool female = false;
    std::string head;
    std::string face;
    std::string hair;
    std::string beard;
    std::string skinColor;  ///< Six hex digits; an empty colour is written as white.
    std::string hairColor;
    int32_t eyes = 0;
    int32_t brows = 0;
    int32_t nose = 0;
    int32_t mouth = 0;

    bool operator==(const Parts&) const = default;
};

std::string Format(const Parts& parts);
/// Nothing when the text breaks any rule of the format.
std::optional<Parts> TryParse(std::string_view text);
/// Limits a face feature to the sixteen that exist.
int32_t Clamp(int32_t feature);

}  // namespace cinder::PlayerLookFormat
