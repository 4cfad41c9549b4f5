// Skin and hair colours of a look, put on copies of the art.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/math.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/derived_sprites.h"
#include "client/player/look/seasonal_character_style.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// Colours that agree in the eight bits of their wire form share one copy.
struct ColourCacheService {
    DerivedSprites<std::string> copies;
};

DerivedSprites<std::string>& ColourCache() {
    return Service<ColourCacheService>().copies;
}

/// Keeps a finished picture as a sprite of the source's size and pivot, under the source and `key`.
Asset<Sprite> CacheSprite(const std::string& key, const Asset<Sprite>& source, const Bitmap& pixels) {
    return ColourCache().Add(source, key, pixels, " (цвет)");
}

Color ColourAt(const Bitmap& pixels, int x, int y) {
    const uint8_t* pixel = pixels.At(x, y);
    return Color::FromBytes({pixel[0], pixel[1], pixel[2], pixel[3]});
}

// The alpha byte is left alone, so recolouring never changes the outline or transparency of a
// picture, whatever alpha the colour carries.
void Put(Bitmap& pixels, int x, int y, Color colour) {
    const Color32 bytes = colour.ToBytes();
    uint8_t* pixel = pixels.At(x, y);
    pixel[0] = bytes.r;
    pixel[1] = bytes.g;
    pixel[2] = bytes.b;
}

/// The hair's hue and saturation, at a value that follows the pixel's.
Color TowardsHair(Hsv pixel, Hsv hair, float alpha) {
    // The offset keeps dark strands from turning black: for hair of value 0.8, a pixel of value
    // 0.3 becomes 0.8 * (0.33 + 0.55) = 0.704, and a black one still gets 0.44. Bright pixels are
    // capped at 1.
    const float value = Clamp01(hair.v * (pixel.v * 1.1f + 0.55f));
    return Color::FromHsv({hair.h, hair.s, value}, alpha);
}

// Alpha is ignored: only the three colour channels decide whether multiplying by this colour would
// change anything.
bool IsWhite(Color colour) {
    constexpr float kTolerance = 1e-6f;
    const auto near = [&](float channel) {
        return std::abs(channel - 1) < kTolerance * std::max(1.0f, std::abs(channel));
    };
    return near(colour.r) && near(colour.g) && near(colour.b);
}

}  // namespace

// Hue runs from 0 to 1 here, so the range is roughly 7 to 40 degrees of orange. The colour (0.9,
// 0.7, 0.55) has value 0.9, saturation 0.39 and hue 0.07, and counts as skin.
bool CharacterRig::IsSkin(Hsv colour) {
    return colour.v >= 0.45f && colour.s >= 0.15f && colour.s <= 0.75f && colour.h >= 0.02f && colour.h <= 0.11f;
}

// Red lies at both ends of the hue circle, hence the two hue ranges. Some colours pass IsSkin too,
// such as value 0.5, saturation 0.5 and hue 0.03; Recolor tests skin first.
bool CharacterRig::IsHair(Hsv colour) {
    return colour.v < 0.6f && colour.s > 0.35f && (colour.h < 0.05f || colour.h > 0.9f);
}

// The border of the picture is answered first, which also keeps the four neighbour reads below
// inside the pixels.
bool CharacterRig::IsEdge(const Bitmap& pixels, int x, int y) {
    if (x == 0 || y == 0 || x == pixels.width - 1 || y == pixels.height - 1) return true;
    const auto clear = [&](int column, int row) { return pixels.At(column, row)[3] == 0; };
    return clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
}

// Gives null without a source or its texture, and the source itself when the skin is white and the
// hair has no alpha, since nothing would change.
Asset<Sprite> CharacterRig::Recolor(const Asset<Sprite>& source, Color skin, Color hair) {
    if (!source || !source->GetTexture()) return nullptr;
    const bool tintsHair = hair.a > 0;
    if (IsWhite(skin) && !tintsHair) return source;
    // The dash keeps a copy with untouched hair apart from one whose hair was tinted.
    const std::string key = skin.ToHexRgb() + "|" + (tintsHair ? hair.ToHexRgb() : "-");
    if (auto cached = ColourCache().Find(source, key)) return cached;

    Bitmap pixels = source->ToBitmap();
    const Hsv hairHsv = hair.ToHsv();
    // Read before the loop, which may repaint that very pixel. Pixels of this colour would
    // otherwise pass for dark hair and lose the outline.
    const Color outline = Color::FromBytes(CharacterParts::OutlineColor(pixels));
    const bool seasonal = CharacterSeasonalStyles::IsFace(source->Name());
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Color colour = ColourAt(pixels, x, y);
            if (colour.a <= 0) continue;
            const Hsv hsv = colour.ToHsv();
            if (IsSkin(hsv)) {
                // Multiplying keeps the shading: a darker skin pixel stays darker than its
                // neighbours under the new colour.
                Put(pixels, x, y, colour * skin.WithAlpha(1));
                continue;
            }
            if (tintsHair && !seasonal && IsHair(hsv) && !SameColor(colour, outline)) {
                Put(pixels, x, y, TowardsHair(hsv, hairHsv, colour.a));
            }
        }
    }
    return CacheSprite(key, source, pixels);
}

// Tints every visible pixel of a hair layer without asking whether it looks like hair, sparing
// only the dark outline. The key's prefix separates these copies from those Recolor makes of the
// same source.
Asset<Sprite> CharacterRig::RecolorLayer(const Asset<Sprite>& source, Color hair) {
    if (!source || !source->GetTexture()) return nullptr;
    const std::string key = "layer|" + hair.ToHexRgb();
    if (auto cached = ColourCache().Find(source, key)) return cached;
    Bitmap pixels = source->ToBitmap();
    const Bitmap untouched = pixels;
    const Hsv hairHsv = hair.ToHsv();
    constexpr float kDarkOutline = 0.25f;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Color colour = ColourAt(untouched, x, y);
            if (colour.a <= 0) continue;
            const Hsv hsv = colour.ToHsv();
            // Darkness alone does not spare a pixel: a dark strand inside the layer is tinted, and
            // only one on the edge is kept as outline.
            if (hsv.v < kDarkOutline && IsEdge(untouched, x, y)) continue;
            Put(pixels, x, y, TowardsHair(hsv, hairHsv, colour.a));
        }
    }
    return CacheSprite(key, source, pixels);
}

// A recoloured copy comes with a white tint, so the hair colour is not applied twice. If no copy
// could be made, the source is returned with the hair colour as an opaque tint instead.
Asset<Sprite> CharacterRig::HairLayerSprite(const Asset<Sprite>& source, Color hair, Color& tint) {
    Asset<Sprite> copy = source && hair.a > 0 ? RecolorLayer(source, hair) : nullptr;
    tint = copy || hair.a <= 0 ? colors::kWhite : hair.WithAlpha(1);
    return copy ? copy : source;
}

}  // namespace cinder
