/*
 * Writes and reads the text form of a character's appearance. `Format` writes version 2 only,
 * while `TryParse` takes both versions and refuses the whole text if one field is bad. Writing is
 * more lenient than reading: it limits face features and fills in empty colours, where reading
 * rejects them. The `Read...` helpers trim a field, store it and report whether it is valid.
 */
#include "shared/catalogs/characters/player_look_format.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder::PlayerLookFormat {
namespace {

// Lengths are in UTF-16 units, as the server counts them.
constexpr int kLongestText = 240;
constexpr int kLongestPartName = 40;
// The separator of the format must stay out of this set, as a name containing it would be split
// into two fields.
constexpr std::u32string_view kPartNamePunctuation = U" ()-._";
constexpr char32_t kLastSingleUnitCharacter = 0xFFFF;

constexpr size_t kColorDigits = 6;
constexpr int32_t kLastFeature = 15;
constexpr size_t kVersion1Fields = 8;
constexpr size_t kVersion2Fields = 12;

bool IsPartNameCharacter(char32_t character) {
    // The server tests each UTF-16 unit, and half of a surrogate pair is no letter.
    if (character > kLastSingleUnitCharacter) return false;
    return IsLetterOrDigit(character) || kPartNamePunctuation.find(character) != std::u32string_view::npos;
}

// An empty name passes and means no part. `name` is filled even on failure, which does no harm as
// `TryParse` then drops all parts.
bool ReadPartName(std::string_view field, std::string& name) {
    name = Trim(field);
    return Utf16Length(name) <= kLongestPartName && std::ranges::all_of(ToUtf32(name), IsPartNameCharacter);
}

bool ReadColor(std::string_view field, std::string& color) {
    // Raised to upper case before the test, so "ff00aa" is accepted and kept as "FF00AA".
    color = ToUpper(Trim(field));
    return color.size() == kColorDigits && color.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

bool ReadFeature(std::string_view field, int32_t& feature) {
    const auto digits = Trim(field);
    const auto value = ParseInt(digits, IntegerSyntax::DigitsOnly);
    feature = value.value_or(0);
    // The length is tested as well as the value: "07" is read as 7, but "007" is refused, and so
    // is "16".
    return value && digits.size() <= 2 && feature <= kLastFeature;
}

std::string WrittenColor(std::string_view color) {
    // `ReadColor` insists on six digits, so an empty field would make the whole text unreadable.
    return color.empty() ? "FFFFFF" : ToUpper(color);
}

}  // namespace

std::string Format(const Parts& parts) {
    return fmt::format("2|{:d}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", parts.female, parts.head, parts.face, parts.hair,
                       parts.beard, WrittenColor(parts.skinColor), WrittenColor(parts.hairColor), Clamp(parts.eyes),
                       Clamp(parts.brows), Clamp(parts.nose), Clamp(parts.mouth));
}

std::optional<Parts> TryParse(std::string_view text) {
    if (Utf16Length(text) > kLongestText) return std::nullopt;
    const auto fields = Split(text, '|');
    // The field count must match the version, which also makes the fixed indexes below valid.
    const bool isVersion1 = fields.size() == kVersion1Fields && fields[0] == "1";
    const bool isVersion2 = fields.size() == kVersion2Fields && fields[0] == "2";
    if (!isVersion1 && !isVersion2) return std::nullopt;
    if (fields[1] != "0" && fields[1] != "1") return std::nullopt;

    Parts parts{.female = fields[1] == "1"};
    const bool hasNames = ReadPartName(fields[2], parts.head) && ReadPartName(fields[3], parts.face) &&
                          ReadPartName(fields[4], parts.hair) && ReadPartName(fields[5], parts.beard);
    const bool hasColors = ReadColor(fields[6], parts.skinColor) && ReadColor(fields[7], parts.hairColor);
    const bool hasFeatures =
        isVersion1 || (ReadFeature(fields[8], parts.eyes) && ReadFeature(fields[9], parts.brows) &&
                       ReadFeature(fields[10], parts.nose) && ReadFeature(fields[11], parts.mouth));
    if (!hasNames || !hasColors || !hasFeatures) return std::nullopt;
    return parts;
}

int32_t Clamp(int32_t feature) {
    // 20 becomes 15 and -3 becomes 0.
    return std::clamp(feature, 0, kLastFeature);
}

}  // namespace cinder::PlayerLookFormat
