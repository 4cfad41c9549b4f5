#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace cinder {

/// One character of a text with what the tags around it say.
struct StyledCharacter {
    char32_t code = 0;
    uint32_t byteOffset = 0;  ///< Where it starts in the source, tags included.
    bool bold = false;
    bool italic = false;
    std::optional<Color32> color;
};

/// Splits `text` into characters, replacing the content of `characters`. With `readTags`, `<b>`, `<i>` and
/// `<color=#RRGGBB[AA]>` style what they enclose; a tag that is malformed or has no partner stays as typed.
void ReadStyledText(std::string_view text, bool readTags, std::vector<StyledCharacter>& characters);

/// `text` as it reads on screen: without its tags and without the marks that `EscapeRichText` adds.
std::string StripRichText(std::string_view text);

/// Makes text that a player wrote safe inside rich text: it looks the same, but nothing in it is taken for a tag.
std::string EscapeRichText(std::string_view text);

}  // namespace cinder
