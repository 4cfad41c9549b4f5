#include "tools/bake/art/sprite_entries.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/assets/pack/sprite_record.h"
#include "tools/bake/atlas/atlas.h"

namespace cinder::bake {
namespace {

/// Larger sprites get a page of their own.
constexpr int kMaxAtlasSprite = 512;
constexpr std::string_view kShadowFolder = "Shadows/";
constexpr std::string_view kShadowPaint = "blue1@42";
constexpr std::string_view kInkFolder = "Ink/";
constexpr std::string_view kInkPaint = "coal1";
/// The widest ring of ink that a recipe may ask for, in its pixels.
constexpr int kMostInk = 4;
/// The rows of pixels that one rectangle of a silhouette spans.
constexpr int kSilhouetteBand = 4;
/// What counts as drawn.
constexpr uint8_t kOpaque = 128;
/// What a band of the area that a sprite shows costs beside the pixels it holds, in pixels: the device's work on its
/// two triangles, and on the pixels along a seam between two bands, which it fills once for each.
constexpr int kBandCost = 256;
constexpr int kSeamRows = 2;

/// The lower half of the convex hull of points that are sorted from left to right; of reversed ones, the upper.
std::vector<Vec2> HullChain(std::span<const Vec2> points) {
    constexpr float kStraight = 1e-3f;
    std::vector<Vec2> chain;
    for (const Vec2& point : points) {
        while (chain.size() >= 2 && Cross(chain.back() - chain.end()[-2], point - chain.end()[-2]) < kStraight) {
            chain.pop_back();
        }
        chain.push_back(point);
    }
    return chain;
}

struct GroundOutline {
    std::vector<Vec2> polygon;
    std::vector<Vec2> nearEdge;
};

/// The convex hull, in world units with y up, of points in pixels with y down.
GroundOutline OutlineOf(std::vector<Vec2> points, float pixelsPerUnit) {
    for (Vec2& point : points) point = glm::round(point * Vec2(4, -4)) / 4.0f / pixelsPerUnit;
    std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
    const std::vector<Vec2> lower = HullChain(points);
    std::ranges::reverse(points);
    const std::vector<Vec2> upper = HullChain(points);
    if (lower.size() + upper.size() < 5) return {};

    GroundOutline outline{lower, lower};
    outline.polygon.insert(outline.polygon.end(), upper.begin() + 1, upper.end() - 1);
    if (lower.back().x == lower.end()[-2].x) outline.nearEdge.pop_back();
    return outline;
}

/// A rectangle around the opaque pixels of each band of rows, bottom to top, in world units from the pivot with y up;
/// `pivot` is in pixels from the bitmap's top-left corner. Neighbouring bands as wide as each other share one.
std::vector<std::vector<Vec2>> SilhouetteOf(const Bitmap& bitmap, Vec2 pivot, float pixelsPerUnit) {
    std::vector<std::vector<Vec2>> silhouette;
    int lastLeft = -1;
    int lastRight = -1;
    for (int bottom = bitmap.height; bottom > 0; bottom -= kSilhouetteBand) {
        const int top = std::max(bottom - kSilhouetteBand, 0);
        int left = bitmap.width;
        int right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                if (bitmap.At(x, y)[3] < kOpaque) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        const auto world = [&](int x, int y) { return Vec2(x - pivot.x, pivot.y - y) / pixelsPerUnit; };
        if (right < left) {
            lastLeft = lastRight = -1;
        } else if (left == lastLeft && right == lastRight) {
            std::vector<Vec2>& grown = silhouette.back();
            grown[2].y = grown[3].y = world(0, top).y;
        } else {
            silhouette.push_back(
                {world(left, bottom), world(right + 1, bottom), world(right + 1, top), world(left, top)});
            lastLeft = left;
            lastRight = right;
        }
    }
    return silhouette;
}

/// A range of columns of a row, which may be empty.
struct Columns {
    int left = 0;
    int right = 0;
    bool Empty() const { return left >= right; }
    /// The least range that holds both.
    Columns With(const Columns& other) const { return {std::min(left, other.left), std::max(right, other.right)}; }
};

/// The columns of each row of a bitmap, from the bottom, that are next to a pixel that shows, or an empty range.
std::vector<Columns> DrawnColumns(const Bitmap& bitmap) {
    const int width = bitmap.width;
    const int height = bitmap.height;
    std::vector<Columns> drawn(static_cast<size_t>(height), {width, 0});
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            if (bitmap.At(x, height - 1 - row)[3] == 0) continue;
            for (int near = std::max(row - 1, 0); near <= std::min(row + 1, height - 1); ++near) {
                Columns& columns = drawn[static_cast<size_t>(near)];
                columns.left = std::min(columns.left, std::max(x - 1, 0));
                columns.right = std::max(columns.right, std::min(x + 2, width));
            }
        }
    }
    return drawn;
}

/// Marks a row where no band ends.
constexpr int kNoBand = -1;

/// Where the band begins that ends below each row, for the least cost of all the rows below it; a row that needs no
/// band may be left out, and so has none that ends there.
std::vector<int> CheapestBandStarts(const std::vector<Columns>& drawn, int width) {
    const size_t height = drawn.size();
    std::vector<int64_t> cost(height + 1, 0);
    std::vector<int> begins(height + 1, kNoBand);
    for (int end = 1; end <= static_cast<int>(height); ++end) {
        cost[end] = std::numeric_limits<int64_t>::max();
        if (drawn[end - 1].Empty()) {
            cost[end] = cost[end - 1];
            continue;
        }
        Columns reach{width, 0};
        for (int begin = end - 1; begin >= 0; --begin) {
            const Columns& columns = drawn[static_cast<size_t>(begin)];
            if (columns.Empty()) continue;
            reach = reach.With(columns);
            const int64_t band = int64_t{reach.right - reach.left} * (end - begin + kSeamRows) + kBandCost;
            if (cost[begin] + band < cost[end]) {
                cost[end] = cost[begin] + band;
                begins[end] = begin;
            }
        }
    }
    return begins;
}

/// The bands that those starts mark, bottom to top, each as wide as its rows' columns reach.
std::vector<SpriteRecord::Area> BandsOf(const std::vector<Columns>& drawn, const std::vector<int>& begins, int width) {
    std::vector<SpriteRecord::Area> bands;
    for (int end = static_cast<int>(drawn.size()); end > 0;) {
        const int begin = begins[end];
        if (begin == kNoBand) {
            --end;
            continue;
        }
        Columns reach{width, 0};
        for (int row = begin; row < end; ++row) {
            if (!drawn[row].Empty()) reach = reach.With(drawn[row]);
        }
        bands.push_back({reach.left, begin, reach.right, end});
        end = begin;
    }
    std::ranges::reverse(bands);
    return bands;
}

/// Bands of rows, bottom to top, that hold every pixel of `bitmap` next to one that is not wholly transparent, which is
/// all that filtering can mix into the picture, in pixels from its bottom-left corner: those that cost least in all,
/// with `kBandCost`. None where the whole bitmap is the cheapest.
std::vector<SpriteRecord::Area> ShownAreaOf(const Bitmap& bitmap) {
    const std::vector<Columns> drawn = DrawnColumns(bitmap);
    std::vector<SpriteRecord::Area> bands = BandsOf(drawn, CheapestBandStarts(drawn, bitmap.width), bitmap.width);
    if (bands.size() == 1 && bands.front() == SpriteRecord::Area{0, 0, bitmap.width, bitmap.height}) return {};
    return bands;
}

/// Whether each pixel of `bitmap` is wholly opaque or wholly transparent.
bool IsOpaqueOrClear(const Bitmap& bitmap) {
    for (size_t alpha = 3; alpha < bitmap.rgba.size(); alpha += Bitmap::kChannels) {
        if (bitmap.rgba[alpha] != 0 && bitmap.rgba[alpha] != Pixel::kOpaque) return false;
    }
    return true;
}

/// The silhouette of what is drawn, grown by `width` pixels on every side and filled with ink: what a figure draws
/// behind all its parts, so that the whole of it is ringed by a dark line. The bitmap grows by `width` on each side.
Bitmap InkOf(const Bitmap& bitmap, int width) {
    const Color32 ink = FixedPaint(kInkPaint).Shifted().ToColor();
    Bitmap inked(bitmap.width + 2 * width, bitmap.height + 2 * width);
    // A round pen: the corners of its square are left out, so that diagonal edges stay one line wide.
    const int reach = width * width + width / 2;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)[3] < kOpaque) continue;
            for (int dy = -width; dy <= width; ++dy) {
                for (int dx = -width; dx <= width; ++dx) {
                    if (dx * dx + dy * dy > reach) continue;
                    uint8_t* pixel = inked.At(x + width + dx, y + width + dy);
                    pixel[0] = ink.r;
                    pixel[1] = ink.g;
                    pixel[2] = ink.b;
                    pixel[3] = Pixel::kOpaque;
                }
            }
        }
    }
    return inked;
}

SpriteRecord::Border BorderOf(const Statement& head, int zoom) {
    std::vector<float> sides = head.Numbers("border");
    if (sides.size() <= 1) sides.resize(4, sides.empty() ? 0 : sides.front());
    if (sides.size() != 4 || std::ranges::min(sides) < 0) head.Fail("border is one width, or left,bottom,right,top");
    const auto side = [&](size_t index) { return RoundToInt(sides[index] * zoom); };
    return {side(0), side(1), side(2), side(3)};
}

Bitmap Zoomed(const Bitmap& bitmap, int zoom) {
    Bitmap zoomed(bitmap.width * zoom, bitmap.height * zoom);
    for (int y = 0; y < zoomed.height; ++y) {
        for (int x = 0; x < zoomed.width; ++x) {
            std::copy_n(bitmap.At(x / zoom, y / zoom), Bitmap::kChannels, zoomed.At(x, y));
        }
    }
    return zoomed;
}

/// `pivot` is measured from the bitmap's top-left corner, before zooming.
void AddSprite(const std::string& key, const Bitmap& bitmap, Vec2 pivot, SpriteRecord sprite, const Statement& head,
               std::vector<Entry>& entries) {
    const int zoom = head.Integer("zoom", 1, 1, 8);
    const PageRecord page{Zoomed(bitmap, zoom), head.Flag("tiles"), head.Flag("smooth")};
    sprite.width = page.bitmap.width;
    sprite.height = page.bitmap.height;
    sprite.pivot = Vec2(pivot.x, bitmap.height - pivot.y) * static_cast<float>(zoom);
    sprite.border = BorderOf(head, zoom);
    for (SpriteRecord::Area area : ShownAreaOf(bitmap)) {
        sprite.shown.push_back({area.left * zoom, area.bottom * zoom, area.right * zoom, area.top * zoom});
    }
    sprite.opaqueOrClear = IsOpaqueOrClear(bitmap);

    const int side = std::max(sprite.width, sprite.height);
    const SpriteRecord::Border& border = sprite.border;
    if (side > kMaxBitmapSide) head.Fail("a sprite may be {} pixels wide and high", kMaxBitmapSide);
    if (border.left + border.right > sprite.width || border.bottom + border.top > sprite.height) {
        head.Fail("the borders are wider than the sprite");
    }
    if (side > kMaxAtlasSprite || page.repeats || page.smooth || head.Flag("alone")) {
        sprite.page = key;
    } else if (const std::string atlas = head.Text("atlas"); !atlas.empty()) {
        sprite.page = AtlasPrefix(atlas);
    }

    entries.push_back({EntryKind::Page, key, head.where.ToString(), page.Encode()});
    entries.push_back({EntryKind::Sprite, key, head.where.ToString(), sprite.Encode()});
}

}  // namespace

void AddSpriteEntries(const std::string& key, const Picture& picture, const Statement& head,
                      const std::optional<Bitmap>& standIn, std::vector<Entry>& entries) {
    SpriteRecord sprite;
    sprite.pixelsPerUnit = head.Number("ppu", sprite.pixelsPerUnit);
    if (sprite.pixelsPerUnit <= 0) head.Fail("ppu must be above 0");

    if (const Extent extent = ExtentOf(picture.shadow); !extent.IsEmpty() && head.Flag("shadow", true)) {
        const Pixel shade = FixedPaint(kShadowPaint).Shifted();
        Canvas shadow(picture.shadow.Width(), picture.shadow.Height());
        picture.shadow.ForEachSet([&](int x, int y) { shadow.Set(x, y, shade); });
        const std::string shadowKey = std::string(kShadowFolder) + key;
        AddSprite(shadowKey, ToBitmap(shadow, extent), picture.pivot - Vec2(extent.begin), sprite, head, entries);
        sprite.shadow = shadowKey;
    }

    const float drawnPixelsPerUnit = sprite.pixelsPerUnit / head.Number("zoom", 1);
    GroundOutline footprint = OutlineOf(picture.footprint, drawnPixelsPerUnit);
    sprite.footprint = std::move(footprint.polygon);
    sprite.footLine = std::move(footprint.nearEdge);
    for (const std::vector<Vec2>& points : picture.colliders) {
        GroundOutline collider = OutlineOf(points, drawnPixelsPerUnit);
        if (!collider.polygon.empty()) sprite.colliders.push_back(std::move(collider.polygon));
    }

    Extent part{{0, 0}, {picture.canvas.Width(), picture.canvas.Height()}};
    if (head.Flag("trim")) part = ExtentOf(picture.canvas);
    Vec2 pivot = picture.pivot - Vec2(part.begin);
    Bitmap bitmap;
    if (standIn) {
        // A repainted sprite keeps its pivot; any other picture is held by the middle unless it says otherwise.
        const Vec2i size(standIn->width, standIn->height);
        const bool repainted = !part.IsEmpty() && part.Size() == size;
        if (!repainted) pivot = head.Pair("pivot", Vec2(size) / 2.0f);
        bitmap = *standIn;
    } else {
        if (part.IsEmpty()) head.Fail("the picture is empty");
        bitmap = ToBitmap(picture.canvas, part);
    }
    // A world object also tells what of it hides whoever stands behind it.
    if (!sprite.footprint.empty()) sprite.silhouette = SilhouetteOf(bitmap, pivot, drawnPixelsPerUnit);
    if (const int ink = head.Integer("ink", 0, 0, kMostInk); ink > 0) {
        SpriteRecord inked;
        inked.pixelsPerUnit = sprite.pixelsPerUnit;
        AddSprite(std::string(kInkFolder) + key, InkOf(bitmap, ink), pivot + Vec2(ink), std::move(inked), head,
                  entries);
    }
    AddSprite(key, bitmap, pivot, std::move(sprite), head, entries);
}

}  // namespace cinder::bake
