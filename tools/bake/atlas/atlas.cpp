/*
 * Gathers separately baked pictures into shared pages. `BuildAtlas` first parts the sprites into
 * those that pass through unchanged and those that wait for this atlas. It then makes one page a
 * round: `Arrange` places the waiting boxes, `FillPage` draws those that fitted and points their
 * records at the page, and the rest wait for the next round. A box's `id` is the index of its
 * sprite, which ties the two together through all rounds.
 */
#include "tools/bake/atlas/atlas.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include <fmt/format.h>
#include <stb_rect_pack.h>

#include "engine/assets/pack/sprite_record.h"

namespace cinder::bake {
namespace {

constexpr int kMaxPageSide = 2048;
/// Each sprite's edge pixels are repeated this far outwards, so that sampling at its rim never reads a neighbour.
constexpr int kExtrusion = 1;

struct LooseSprite {
    Entry entry;
    Bitmap bitmap;
};

/// Places as many of the boxes as fit on one page, about as wide as high.
void Arrange(std::span<stbrp_rect> boxes) {
    double area = 0;
    int widest = 0;
    for (const stbrp_rect& box : boxes) {
        area += box.w * box.h;
        widest = std::max(widest, box.w);
    }
    // The factor leaves slack for gaps between boxes: four boxes of 100 by 100 have an area of
    // 40000, so the page is 230 wide. The lower bound keeps room for the widest box.
    const int width = std::clamp(static_cast<int>(std::sqrt(area) * 1.15), widest, kMaxPageSide);

    // With a node for each column, stb_rect_pack need not round widths to save nodes.
    std::vector<stbrp_node> nodes(width);
    stbrp_context packer;
    stbrp_init_target(&packer, width, kMaxPageSide, nodes.data(), width);
    stbrp_pack_rects(&packer, boxes.data(), static_cast<int>(boxes.size()));
}

// The box is larger than the sprite by the rim on each side, and clamping makes the rim read the
// nearest edge pixel: for a sprite 10 wide, box columns 0 and 11 read sprite columns 0 and 9.
void CopyExtruded(const Bitmap& sprite, const stbrp_rect& box, Bitmap& page) {
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            const uint8_t* pixel = sprite.At(std::clamp(x - kExtrusion, 0, sprite.width - 1),
                                             std::clamp(y - kExtrusion, 0, sprite.height - 1));
            std::copy_n(pixel, Bitmap::kChannels, page.At(box.x + x, box.y + y));
        }
    }
}

/// Draws the placed boxes on a page, and adds their sprites to `entries`.
PageRecord FillPage(const std::string& key, std::span<const stbrp_rect> boxes, std::span<LooseSprite> sprites,
                    std::vector<Entry>& entries) {
    // The page is cropped to the furthest box, as packing allows for the full height.
    int width = 0;
    int height = 0;
    for (const stbrp_rect& box : boxes) {
        width = std::max(width, box.x + box.w);
        height = std::max(height, box.y + box.h);
    }

    PageRecord page{Bitmap(width, height)};
    for (const stbrp_rect& box : boxes) {
        LooseSprite& sprite = sprites[box.id];
        CopyExtruded(sprite.bitmap, box, page.bitmap);

        SpriteRecord record = SpriteRecord::Decode(sprite.entry.bytes);
        record.page = key;
        // The record leaves out the rim: a box at (12, 0) gives a sprite at (13, 1).
        record.x = box.x + kExtrusion;
        record.y = box.y + kExtrusion;
        sprite.entry.bytes = record.Encode();
        entries.push_back(std::move(sprite.entry));
    }
    return page;
}

}  // namespace

std::string AtlasPrefix(std::string_view name) {
    return fmt::format("Atlases/{}/", name);
}

// A closing slash marks an atlas still to be made: "Atlases/ui/" gives "ui", while the finished
// page "Atlases/ui/1" gives `folder`.
std::string AtlasOf(const SpriteRecord& sprite, std::string_view folder) {
    const std::string_view prefix = "Atlases/";
    if (sprite.page.starts_with(prefix) && sprite.page.ends_with('/')) {
        return sprite.page.substr(prefix.size(), sprite.page.size() - prefix.size() - 1);
    }
    return std::string(folder);
}

std::vector<Entry> BuildAtlas(std::string_view name, const Pack& pictures) {
    const std::string prefix = AtlasPrefix(name);
    std::vector<Entry> entries;
    std::vector<LooseSprite> sprites;
    std::vector<stbrp_rect> waiting;
    for (const std::string& key : pictures.List(EntryKind::Sprite)) {
        Entry sprite = pictures.Read(EntryKind::Sprite, key).value();
        Entry page = pictures.Read(EntryKind::Page, key).value();
        if (const std::string named = SpriteRecord::Decode(sprite.bytes).page; !named.empty() && named != prefix) {
            entries.push_back(std::move(sprite));
            entries.push_back(std::move(page));
            continue;
        }
        Bitmap bitmap = PageRecord::Decode(page.bytes).bitmap;
        // The id is the index that the `push_back` below gives the sprite, so `sprites` must keep
        // its order until the last page is filled.
        waiting.push_back({.id = static_cast<int>(sprites.size()),
                           .w = bitmap.width + 2 * kExtrusion,
                           .h = bitmap.height + 2 * kExtrusion});
        sprites.push_back({std::move(sprite), std::move(bitmap)});
    }

    for (int number = 1; !waiting.empty(); ++number) {
        Arrange(waiting);
        std::vector<stbrp_rect> placed;
        std::ranges::copy_if(waiting, std::back_inserter(placed), &stbrp_rect::was_packed);
        std::erase_if(waiting, [](const stbrp_rect& box) { return box.was_packed; });

        const std::string key = prefix + std::to_string(number);
        const PageRecord page = FillPage(key, placed, sprites, entries);
        entries.push_back({EntryKind::Page, key, std::string(name), page.Encode()});
    }
    return entries;
}

}  // namespace cinder::bake
