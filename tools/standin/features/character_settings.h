#pragma once

#include <string_view>

namespace cinder::standin {

struct Character;

/// Whether the character's client reads English, as it last sent the character's settings.
bool ReadsEnglish(Character& character);
/// A text that the client shows as it arrives, in the character's language.
inline std::string_view InLanguageOf(Character& character, std::string_view russian, std::string_view english) {
    return ReadsEnglish(character) ? english : russian;
}

}  // namespace cinder::standin
