/*
 * Draws the sprites of each source on labelled PNG sheets for people to look through.
 * `WriteGallery` turns a source into exhibits, picks one zoom for them all, and calls `DrawSheet`
 * until it has taken each exhibit off the front of the span. `ViewOf` decides how a sprite is
 * shown: as ground, sliced, or plain with its shadow. Pictures and letters are painted through
 * `Cover` and `Blend`, which clip at the edges, so callers may pass corners outside the bitmap.
 */
#include "tools/bake/gallery.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

#include <fmt/format.h>
#include <freetype/freetype.h>

#include "base/color.h"
#include "base/text.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/pack/sprite_record.h"
#include "tools/bake/source.h"

namespace cinder::bake {
namespace {

constexpr Vec2i kSheetSize(1500, 1200);
constexpr int kGap = 8;
constexpr int kLabelHeight = 16;
constexpr std::string_view kLabelFont = "Fonts/PTSans";
constexpr Color32 kBackground{88, 98, 70, 255};
constexpr Color32 kLabelColour{239, 234, 214, 255};
/// How much of a tiling ground is shown.
constexpr Vec2i kGroundView(360, 200);

// Unlike `Blend` this does not check the bounds, so callers must keep `at` inside the bitmap.
Color32 ColorAt(const Bitmap& bitmap, Vec2i at) {
    const uint8_t* pixel = bitmap.At(at.x, at.y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Blend(Bitmap& bitmap, Vec2i at, Color32 color) {
    if (at.x < 0 || at.y < 0 || at.x >= bitmap.width || at.y >= bitmap.height) return;
    uint8_t* pixel = bitmap.At(at.x, at.y);
    // The alpha byte is left alone, so a bitmap from `Blank` stays opaque. As an example, 200 with
    // alpha 128 over 100 gives (25600 + 12700) / 255 = 150.
    for (const int channel : {color.r, color.g, color.b}) {
        *pixel = static_cast<uint8_t>((channel * color.a + *pixel * (255 - color.a)) / 255);
        ++pixel;
    }
}

/// Blends `colour(offset)` over each pixel of a rectangle.
void Cover(Bitmap& bitmap, Vec2i corner, Vec2i size, auto&& colour) {
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) Blend(bitmap, corner + Vec2i(x, y), colour(Vec2i(x, y)));
    }
}

Bitmap Blank(Vec2i size) {
    Bitmap bitmap(size.x, size.y);
    for (size_t at = 0; at < bitmap.rgba.size(); at += sizeof kBackground) {
        // Copies the colour's raw bytes, so `Color32` must have the channel layout of the bitmap.
        std::memcpy(&bitmap.rgba[at], &kBackground, sizeof kBackground);
    }
    return bitmap;
}

// Draws text with one FreeType face. FreeType reads the font from the caller's string without
// copying it, so that string must outlive the labeller.
class Labeller {
public:
    explicit Labeller(const std::string& fontFile) {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        // Handed over before the face is opened, so that the library is freed if the constructor
        // throws.
        _library.reset(library);
        const auto* bytes = reinterpret_cast<const FT_Byte*>(fontFile.data());
        if (FT_New_Memory_Face(library, bytes, std::ssize(fontFile), 0, &_face) != 0) {
            throw std::runtime_error(fmt::format("cannot read the font {}", kLabelFont));
        }
        // Letters of 12 pixels leave room in the label's 16 for the parts below the baseline.
        FT_Set_Pixel_Sizes(_face, 0, kLabelHeight - 4);
    }

    int Width(std::string_view text) const {
        // Measures by drawing on an empty bitmap, where `Blend` drops each pixel, so the width
        // cannot differ from what `Draw` uses.
        Bitmap nowhere;
        return Draw(nowhere, {}, text);
    }

    /// Gives the width drawn.
    int Draw(Bitmap& sheet, Vec2i baseline, std::string_view text) const {
        int width = 0;
        for (const char32_t character : ToUtf32(text)) {
            if (FT_Load_Char(_face, character, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlotRec& glyph = *_face->glyph;
            // `bitmap_top` counts upwards from the baseline while rows count downwards, hence the
            // minus.
            Cover(sheet, baseline + Vec2i(width + glyph.bitmap_left, -glyph.bitmap_top),
                  Vec2i(glyph.bitmap.width, glyph.bitmap.rows), [&](Vec2i at) {
                      Color32 colour = kLabelColour;
                      // The glyph's bitmap holds coverage from 0 to 255, which serves as alpha.
                      // Its rows are `pitch` bytes apart, which need not equal the width.
                      colour.a = glyph.bitmap.buffer[at.y * glyph.bitmap.pitch + at.x];
                      return colour;
                  });
            // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
            width += static_cast<int>(glyph.advance.x / 64);
        }
        return width;
    }

private:
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
    // Belongs to `_library`, which frees its faces along with itself.
    FT_Face _face = nullptr;
};

/// One sprite as a sheet shows it.
struct Exhibit {
    std::string label;
    Bitmap view;
    // The top left of the cell, label included; `DrawSheet` sets it.
    Vec2i corner;
};

// A sprite with the page of the same key, which holds its pixels alone. The views read that page
// from its corner and ignore the record's position, so this suits sprites that are not yet in an
// atlas.
struct LoadedSprite {
    LoadedSprite(const Pack& pack, const std::string& key)
        : record(SpriteRecord::Decode(pack.Read(EntryKind::Sprite, key).value().bytes)),
          page(PageRecord::Decode(pack.Read(EntryKind::Page, key).value().bytes)) {}

    Vec2i Size() const { return {record.width, record.height}; }
    // The pivot is stored from the bottom, but bitmaps count from the top: in a sprite 40 high, a
    // pivot at 10 becomes 30.
    Vec2i PivotFromTop() const { return {record.pivot.x, record.height - record.pivot.y}; }

    SpriteRecord record;
    PageRecord page;
};

/// A ground's plan view, turned and flattened as the world draws it.
Bitmap GroundView(const LoadedSprite& ground) {
    Bitmap view = Blank(kGroundView);
    Cover(view, {}, kGroundView, [&](Vec2i at) {
        const int side = ground.record.width;
        // One step down the view moves two pixels along each axis of the plan, and one step across
        // moves one, which gives the turn and the halved height. The first coordinate is often
        // negative, and `FloorModulo` wraps it: -1 in a side of 512 reads 511.
        return ColorAt(ground.page.bitmap,
                       {FloorModulo(at.x - 2 * at.y - 1, side), FloorModulo(at.x + 2 * at.y + 1, side)});
    });
    return view;
}

/// A sprite with borders, stretched to show how it slices.
Bitmap SlicedView(const LoadedSprite& sprite) {
    const Vec2i size = sprite.Size() + Vec2i(40, 8);
    const SpriteRecord::Border& border = sprite.record.border;
    // Maps a drawn pixel to the sprite's own along one axis: borders keep their size and the
    // middle stretches. With 20 own pixels drawn as 60 and borders of 5, pixel 3 reads 3, 57 reads
    // 17 and 30 reads 5 + 25 * 10 / 50 = 10.
    const auto slice = [](int at, int drawn, int own, int near, int far) {
        if (at < near) return at;
        if (at >= drawn - far) return own - (drawn - at);
        // Reached only when there is a middle to draw, so the divisor is above 0. The `min`
        // matters when the near border takes up the whole sprite, as the result would otherwise be
        // one past its end.
        return std::min(near + (at - near) * (own - near - far) / (drawn - near - far), own - 1);
    };
    Bitmap view = Blank(size);
    Cover(view, {}, size, [&](Vec2i at) {
        return ColorAt(sprite.page.bitmap, {slice(at.x, size.x, sprite.record.width, border.left, border.right),
                                            slice(at.y, size.y, sprite.record.height, border.top, border.bottom)});
    });
    return view;
}

Bitmap ViewOf(const LoadedSprite& sprite, const Pack& pack) {
    const bool planView = sprite.page.repeats && sprite.record.width == sprite.record.height;
    if (planView && sprite.record.width > kGroundView.x) return GroundView(sprite);
    if (sprite.record.border != SpriteRecord::Border()) return SlicedView(sprite);

    const bool castsShadow = !sprite.record.shadow.empty();
    Bitmap view = Blank(sprite.Size() + (castsShadow ? Vec2i(10, 4) : Vec2i()));
    if (castsShadow) {
        // The shadow is looked up in the same pack, so the source that bakes a sprite must bake
        // its shadow too.
        const LoadedSprite shadow(pack, sprite.record.shadow);
        // Lays the two pivots on each other, before the sprite is drawn over the shadow. Pivots at
        // (20, 38) and (25, 10) put the shadow's corner at (-5, 28), and the part outside is
        // clipped.
        Cover(view, sprite.PivotFromTop() - shadow.PivotFromTop(), shadow.Size(),
              [&](Vec2i at) { return ColorAt(shadow.page.bitmap, at); });
    }
    Cover(view, {}, sprite.Size(), [&](Vec2i at) { return ColorAt(sprite.page.bitmap, at); });
    return view;
}

std::vector<Exhibit> ExhibitsOf(const BakedSource& source, std::string_view filter) {
    std::vector<Exhibit> exhibits;
    // Spares sources without sprites, such as sounds, the building of a pack.
    if (std::ranges::count(source.entries, EntryKind::Sprite, &Entry::kind) == 0) return exhibits;

    const Pack pack = Pack::FromBytes(Pack::Build(source.entries));
    for (const std::string& key : pack.List(EntryKind::Sprite)) {
        // Shadows get no exhibit of their own, since they appear under the sprites that cast them.
        if (key.starts_with("Shadows/") || !ContainsIgnoreCase(source.path + " " + key, filter)) continue;
        exhibits.push_back({std::string(KeyName(key)), ViewOf(LoadedSprite(pack, key), pack)});
    }
    return exhibits;
}

/// The largest zoom at which the exhibits would still fill no more than about one sheet.
int ZoomFor(std::span<const Exhibit> exhibits) {
    int area = 0;
    int widest = 0;
    for (const Exhibit& exhibit : exhibits) {
        area += exhibit.view.width * exhibit.view.height;
        widest = std::max(widest, exhibit.view.width);
    }
    // An area of 150000 is too much at zoom 4 (2.4 million against the sheet's 1.8) but fits at 3
    // (1.35 million), if the widest is at most 500. Labels and gaps are not counted, so a second
    // sheet may still be needed.
    int zoom = 4;
    while (zoom > 1 && (area * zoom * zoom > kSheetSize.x * kSheetSize.y || widest * zoom > kSheetSize.x)) --zoom;
    return zoom;
}

/// Fills one sheet in rows, and takes what it shows off the front of `exhibits`.
Bitmap DrawSheet(std::span<Exhibit>& exhibits, int zoom, const Labeller& labeller) {
    Vec2i next(kGap);
    Vec2i used;
    size_t count = 0;
    for (Exhibit& exhibit : exhibits) {
        const Vec2i cell(std::max(exhibit.view.width * zoom, labeller.Width(exhibit.label)) + kGap,
                         exhibit.view.height * zoom + kLabelHeight + kGap);
        // The first exhibit is placed whatever its size, so each call takes at least one and the
        // loop in `WriteGallery` ends.
        if (count > 0 && next.x + cell.x > kSheetSize.x) {
            next = {kGap, used.y};
            // The height is tested only when a row begins. A taller cell later in the row makes
            // the sheet higher, as its size follows `used`.
            if (next.y + cell.y > kSheetSize.y) break;
        }
        exhibit.corner = next;
        used = glm::max(used, next + cell);
        next.x += cell.x;
        ++count;
    }

    Bitmap sheet = Blank(used);
    for (const Exhibit& exhibit : exhibits.first(count)) {
        labeller.Draw(sheet, exhibit.corner + Vec2i(0, kLabelHeight - 5), exhibit.label);
        Cover(sheet, exhibit.corner + Vec2i(0, kLabelHeight), Vec2i(exhibit.view.width, exhibit.view.height) * zoom,
              [&](Vec2i at) { return ColorAt(exhibit.view, at / zoom); });
    }
    exhibits = exhibits.subspan(count);
    return sheet;
}

// The reference points into `sources`, which must therefore outlive the `Labeller` made from it.
const std::string& FindLabelFont(const std::vector<BakedSource>& sources) {
    for (const BakedSource& source : sources) {
        for (const Entry& entry : source.entries) {
            if (entry.kind == EntryKind::Font && entry.key == kLabelFont) return entry.bytes;
        }
    }
    throw std::runtime_error(fmt::format("the gallery needs the font {}", kLabelFont));
}

}  // namespace

std::vector<std::filesystem::path> WriteGallery(const std::vector<BakedSource>& sources,
                                                const std::filesystem::path& folder, const GalleryOptions& options) {
    const Labeller labeller(FindLabelFont(sources));
    std::vector<std::filesystem::path> files;
    for (const BakedSource& source : sources) {
        std::vector<Exhibit> exhibits = ExhibitsOf(source, options.filter);
        const int zoom = options.zoom > 0 ? options.zoom : ZoomFor(exhibits);
        // "assets/art/trees.art" becomes "art-trees", and its sheets "art-trees.png",
        // "art-trees-2.png" and so on.
        const auto stem = std::filesystem::path(source.path).lexically_relative("assets").replace_extension();
        const std::string name = Replace(stem.generic_string(), "/", "-");

        std::span<Exhibit> rest = exhibits;
        for (int number = 1; !rest.empty(); ++number) {
            files.push_back(folder / (number == 1 ? name + ".png" : fmt::format("{}-{}.png", name, number)));
            ReplaceFile(files.back(), EncodePng(DrawSheet(rest, zoom, labeller)));
        }
    }
    return files;
}

}  // namespace cinder::bake
