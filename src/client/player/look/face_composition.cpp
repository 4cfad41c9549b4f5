// Faces drawn over head sprites: each chosen variant of eyes, brows, nose and mouth first returns its pixels to a plain
// drawing and then stamps its own, in colours sampled from the head.

#include <algorithm>
#include <charconv>

#include "base/text.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/derived_sprites.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"

namespace cinder::CharacterParts {
namespace {

// The order fixes each part's digit in the cache code: eyes count ones, brows sixteens, nose 256s
// and mouth 4096s.
constexpr FacePart kFaceParts[] = {FacePart::Eyes, FacePart::Brows, FacePart::Nose, FacePart::Mouth};
constexpr Color32 kTransparent{0, 0, 0, 0};

/// Kept with the running game, whose heads the faces are drawn over; by head and the code of the variants.
struct FaceCacheService {
    DerivedSprites<int> faces;
};

DerivedSprites<int>& FaceCache() {
    return Service<FaceCacheService>().faces;
}

// An index outside the known variants falls back to the nearest one, so a negative index means
// variant 0. Each part must have at least one variant, or the bounds of the clamp would cross.
int Clamped(FacePart part, int index) {
    return std::clamp(index, 0, FaceVariantCount(part) - 1);
}

int VariantOf(const CharacterLook& look, FacePart part) {
    switch (part) {
        case FacePart::Eyes: return Clamped(part, look.eyes);
        case FacePart::Brows: return Clamped(part, look.brows);
        case FacePart::Nose: return Clamped(part, look.nose);
        case FacePart::Mouth: return Clamped(part, look.mouth);
    }
    return 0;
}

// Takes the whole text or nothing: "12" gives 12, while "12a" and an empty text give no value.
// "-1" does parse, and the bounds check in Stamp drops it.
std::optional<int> ParseCoordinate(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// A point outside the picture reads as transparent, so fixed sample points may be asked of a head
// of whatever size.
Color32 TopDown(const Bitmap& pixels, int x, int y) {
    if (x < 0 || x >= pixels.width || y < 0 || y >= pixels.height) return kTransparent;
    const uint8_t* pixel = pixels.At(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Color32 OutlineColor(const Bitmap& pixels) {
    constexpr int kColumn = 8;
    constexpr int kRow = 5;
    return TopDown(pixels, kColumn, kRow);
}

// A stamp is a list of entries parted by spaces, each "column,row,letter": "3,4,a" paints column 3
// of row 4 in the palette's colour for "a". A malformed entry, an unknown letter or a point
// outside the picture is skipped and the rest is still drawn. All four channels are overwritten
// without blending, so a transparent palette colour erases.
void Stamp(Bitmap& pixels, std::optional<std::string_view> stamp, const FacePalette& palette) {
    if (!stamp || stamp->empty()) return;
    for (const std::string& entry : Split(*stamp, ' ')) {
        const auto items = Split(entry, ',');
        if (items.size() != 3 || items[2].size() != 1) continue;
        const auto x = ParseCoordinate(items[0]);
        const auto y = ParseCoordinate(items[1]);
        const auto colour = palette.find(items[2][0]);
        if (!x || !y || colour == palette.end()) continue;
        if (*x < 0 || *x >= pixels.width || *y < 0 || *y >= pixels.height) continue;
        uint8_t* pixel = pixels.At(*x, *y);
        pixel[0] = colour->second.r;
        pixel[1] = colour->second.g;
        pixel[2] = colour->second.b;
        pixel[3] = colour->second.a;
    }
}

Asset<Sprite> ComposeFace(const Asset<Sprite>& head, const CharacterLook* look) {
    if (!head || !look || !head->GetTexture()) return head;
    int code = 0;
    int weight = 1;
    bool plain = true;
    for (const FacePart part : kFaceParts) {
        const int variant = VariantOf(*look, part);
        plain = plain && variant == 0;
        // Eyes 2, brows 0, nose 1 and mouth 3 give 2 + 0 + 256 + 12288 = 12546. Codes stay
        // distinct only while no part has more than 16 variants.
        code += variant * weight;
        weight *= 16;
    }
    // With variant 0 everywhere the head itself is returned, without a copy or a cache entry.
    if (plain) return head;
    if (auto face = FaceCache().Find(head, code)) return face;

    const Bitmap untouched = head->ToBitmap();
    Bitmap pixels = untouched;
    FacePalette palette{{'.', kTransparent}};
    for (const FaceSample& sample : FaceSamples())
        palette[sample.letter] = TopDown(untouched, sample.column, sample.row);
    for (const FacePart part : kFaceParts) {
        const FaceVariant& variant = FaceVariantsByPart(part)[static_cast<size_t>(VariantOf(*look, part))];
        // A variant without a stamp keeps the head's own drawing of that part, so the reset is
        // skipped as well.
        if (!variant.stamp) continue;
        Stamp(pixels, FaceReset(part), palette);
        Stamp(pixels, variant.stamp, palette);
    }
    return FaceCache().Add(head, code, pixels, " (лицо)");
}

}  // namespace cinder::CharacterParts
