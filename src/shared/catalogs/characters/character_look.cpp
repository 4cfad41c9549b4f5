/*
 * Converts a character's look to and from its network text, leaving the syntax to
 * `PlayerLookFormat` and translating only the colours.
 */
#include "shared/catalogs/characters/character_look.h"

#include <utility>

#include "shared/catalogs/characters/player_look_format.h"

namespace cinder {

std::optional<CharacterLook> CharacterLook::FromNetString(std::string_view text) {
    std::optional<PlayerLookFormat::Parts> parts = PlayerLookFormat::TryParse(text);
    if (!parts) return std::nullopt;
    // The format carries bare hex digits, so the hash is put in front for `Color::Parse`. Hat,
    // torso, legs and boots are not in the text and stay 0.
    return CharacterLook{
        .female = parts->female,
        .head = std::move(parts->head),
        .face = std::move(parts->face),
        .hair = std::move(parts->hair),
        .beard = std::move(parts->beard),
        .skinColor = Color::Parse("#" + parts->skinColor).value_or(colors::kWhite),
        .hairColor = Color::Parse("#" + parts->hairColor).value_or(kBrotherHair),
        .eyes = parts->eyes,
        .brows = parts->brows,
        .nose = parts->nose,
        .mouth = parts->mouth,
    };
}

std::string CharacterLook::ToNetString() const {
    // Reading this text back therefore does not restore a look that wears clothes, and comparing
    // the two finds them unequal.
    return PlayerLookFormat::Format({
        .female = female,
        .head = head,
        .face = face,
        .hair = hair,
        .beard = beard,
        .skinColor = skinColor.ToHexRgb(),
        .hairColor = hairColor.ToHexRgb(),
        .eyes = eyes,
        .brows = brows,
        .nose = nose,
        .mouth = mouth,
    });
}

}  // namespace cinder
