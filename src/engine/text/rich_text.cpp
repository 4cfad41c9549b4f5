/*
 * Splits marked-up text into characters that carry their own style. FindPairedTags first collects
 * the tags that have a partner, then ReadStyledText walks the text once, feeding those tags to
 * OpenTags and copying its state into the characters between them. StripRichText reuses that walk
 * and keeps only the codes. EscapeRichText works against the exact spelling that ReadTag demands,
 * by putting an invisible character behind each opening bracket.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace cinder {
namespace {

constexpr char32_t kWordJoiner = U'\u2060';  // Has no width and allows no line break.
constexpr std::string_view kEscapedBracket = "<\u2060";
constexpr std::string_view kColorTagStart = "<color=#";

// `start` and `length` count bytes of the source, and `paired` is settled only when the closing
// tag turns up.
struct Tag {
    enum class Kind { Bold, Italic, Color };

    Kind kind = Kind::Bold;
    bool closes = false;
    size_t length = 0;
    Color32 color{};
    size_t start = 0;
    bool paired = false;
};

std::optional<Tag> ReadColorTag(std::string_view text) {
    // The caller has checked that `text` begins with `kColorTagStart`.
    const std::string_view rest = text.substr(kColorTagStart.size());
    uint32_t value = 0;
    const auto digits =
        static_cast<size_t>(std::from_chars(rest.data(), rest.data() + rest.size(), value, 16).ptr - rest.data());
    // Parsing stops at the first character that is not a hexadecimal digit, so the distance
    // covered is the number of digits. A longer run is consumed whole and fails here by its count.
    if ((digits != 6 && digits != 8) || !rest.substr(digits).starts_with('>')) return std::nullopt;

    // Six digits get an opaque alpha: FF8000 becomes FF8000FF.
    const uint32_t rgba = digits == 6 ? value << 8 | 0xFF : value;
    const auto channel = [rgba](int shift) { return static_cast<uint8_t>(rgba >> shift); };
    return Tag{.kind = Tag::Kind::Color,
               .length = kColorTagStart.size() + digits + 1,
               .color = {channel(24), channel(16), channel(8), channel(0)}};
}

/// The tag that `text` starts with, if any.
std::optional<Tag> ReadTag(std::string_view text) {
    struct Spelling {
        std::string_view text;
        Tag::Kind kind;
        bool closes;
    };
    static constexpr Spelling kPlainTags[] = {
        {"<b>", Tag::Kind::Bold, false},   {"</b>", Tag::Kind::Bold, true},      {"<i>", Tag::Kind::Italic, false},
        {"</i>", Tag::Kind::Italic, true}, {"</color>", Tag::Kind::Color, true},
    };
    for (const auto& [spelling, kind, closes] : kPlainTags) {
        if (text.starts_with(spelling)) return Tag{.kind = kind, .closes = closes, .length = spelling.size()};
    }
    return text.starts_with(kColorTagStart) ? ReadColorTag(text) : std::nullopt;
}

/// The tags of `text` that have a partner, in reading order.
std::vector<Tag> FindPairedTags(std::string_view text) {
    std::vector<Tag> tags;
    // One stack of indices into `tags` per kind, so kinds may overlap: in `<b>x<i>y</b>z</i>` both
    // pairs are found.
    std::vector<size_t> open[3];
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        auto tag = ReadTag(text.substr(at));
        if (!tag) continue;
        tag->start = at;
        auto& openOfKind = open[static_cast<size_t>(tag->kind)];
        if (!tag->closes) {
            openOfKind.push_back(tags.size());
        } else if (!openOfKind.empty()) {
            // A closing tag takes the nearest open one, so in `<b><b>x</b>` the first tag stays as
            // text.
            tag->paired = tags[openOfKind.back()].paired = true;
            openOfKind.pop_back();
        }
        tags.push_back(*tag);
    }
    // Unpaired tags are removed only at the end, because the stacks refer to positions in `tags`.
    std::erase_if(tags, [](const Tag& tag) { return !tag.paired; });
    return tags;
}

/// The tags that are open at a point of the text.
struct OpenTags {
    int bold = 0;
    int italic = 0;
    std::vector<Color32> colors;

    void Pass(const Tag& tag) {
        const int step = tag.closes ? -1 : 1;
        if (tag.kind == Tag::Kind::Bold) {
            bold += step;
        } else if (tag.kind == Tag::Kind::Italic) {
            italic += step;
        } else if (tag.closes) {
            // Not empty here, since only paired tags are passed and an opening tag comes before
            // its partner.
            colors.pop_back();
        } else {
            colors.push_back(tag.color);
        }
    }
};

}  // namespace

void ReadStyledText(std::string_view text, bool readTags, std::vector<StyledCharacter>& characters) {
    characters.clear();
    const std::vector<Tag> tags = readTags ? FindPairedTags(text) : std::vector<Tag>{};
    auto nextTag = tags.begin();
    OpenTags open;
    for (size_t at = 0; at < text.size();) {
        // The tags are in reading order, so looking at the next one is enough.
        if (nextTag != tags.end() && nextTag->start == at) {
            open.Pass(*nextTag);
            at += nextTag++->length;
            continue;
        }
        StyledCharacter& character = characters.emplace_back();
        character.byteOffset = static_cast<uint32_t>(at);
        // NextCodePoint moves `at` forward, which is why the offset is stored before it.
        character.code = NextCodePoint(text, at);
        character.bold = open.bold > 0;
        character.italic = open.italic > 0;
        // The innermost colour wins; outside all colour tags the field stays unset.
        if (!open.colors.empty()) character.color = open.colors.back();
    }
}

std::string StripRichText(std::string_view text) {
    std::vector<StyledCharacter> characters;
    ReadStyledText(text, true, characters);
    std::string plain;
    for (const StyledCharacter& character : characters) {
        // Drops word joiners that were typed by hand as well.
        if (character.code != kWordJoiner) AppendCodePoint(plain, character.code);
    }
    return plain;
}

std::string EscapeRichText(std::string_view text) {
    return Replace(text, "<", kEscapedBracket);
}

}  // namespace cinder
