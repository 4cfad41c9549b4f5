/*
 * Checks, repairs and converts player-drawn pictures that are kept as Base64 PNG text inside a
 * record. Normalize brings a record into range and asks ValidCells whether its cell mask may stay;
 * SetCells builds such a mask from painted cells. Decode and GetSprite both go through
 * ReadPicture, which refuses a picture by its header before any pixel is decoded. Finished sprites
 * sit in one cache for the whole run, under a key made from the id, the picture text and the
 * width.
 */
#include "editor/core/document/custom_item.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

#include "base/text.h"
#include "editor/core/document/random_id.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

constexpr int kLongestName = 30;
constexpr int kLongestDescription = 120;
constexpr int kLongestBaseKey = 48;
constexpr float kNarrowest = 0.5f;
constexpr float kWidest = 8;
constexpr int kWidestFootprint = 4;
constexpr int kWidestMask = 12;
constexpr int kFarthestAnchor = 24;
// The digit of `Cell::NoBuild`, the highest kind: SetCells lowers greater kinds to it, and
// ValidCells refuses greater digits.
constexpr char kLastKind = '5';
constexpr int kIdDigits = 12;

// Upper case is left out, so no two ids differ by case alone, which some file systems would treat
// as one name.
bool IsIdCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

/// Shared by every record, for the whole run.
std::unordered_map<std::string, Asset<Sprite>>& SpriteCache() {
    static std::unordered_map<std::string, Asset<Sprite>> cache;
    return cache;
}

/// The PNG file in the Base64 text, when its header gives a side of 1 to 64 pixels.
std::optional<std::pair<Bytes, BitmapSize>> ReadPicture(std::string_view base64) {
    std::optional<Bytes> file = FromBase64(base64);
    if (!file || file->empty()) return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(file->data()), file->size());
    const std::optional<BitmapSize> size = ReadBitmapSize(bytes, CustomItem::kLargestPicture);
    if (!size || size->width < 1 || size->height < 1) return std::nullopt;
    return std::pair{*std::move(file), *size};
}

/// FNV-1a.
uint64_t HashOf(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a signed char above 0x7F would extend its sign and flip the upper bits
        // of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::optional<std::string> CustomItem::IdOfKey(std::string_view key) {
    // Nothing but the prefix is checked: `ci:ab12` gives `ab12`, and a bare `ci:` gives an empty
    // id, which IsValidId refuses.
    if (!IsKey(key)) return std::nullopt;
    return std::string(key.substr(kKeyPrefix.size()));
}

std::string CustomItem::NewId() {
    return NewHexId(kIdDigits);
}

std::string CustomItem::Clean(std::string_view text, int longest) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 letters stay whole; `<b>Дом` becomes `bДом`.
        if (c == '<' || c == '>' || byte < 0x20 || byte == 0x7F) continue;
        kept += c;
    }
    // Trimmed again after the cut, so that a cut at a space leaves none at the end and a cleaned text reads back
    // the same when it is cleaned once more.
    return TrimEnd(Utf16Left(Trim(kept), longest));
}

bool CustomItem::IsValidId(std::string_view id) {
    return !id.empty() && id.size() <= static_cast<size_t>(kLongestId) && std::ranges::all_of(id, IsIdCharacter);
}

bool CustomItem::Normalize() {
    // Both refusals come before the first change, which is what leaves a refused record as it was.
    // The picture is tested just for being there; Decode and GetSprite find out whether it can be
    // read.
    if (!IsValidId(id)) return false;
    if (png.empty()) return false;

    name = Clean(name, kLongestName);
    if (name.empty()) name = "Без названия";
    desc = Clean(desc, kLongestDescription);
    const bool wasItem = kind == 1;
    kind = wasItem ? 1 : 0;
    w = std::clamp(w, 1, kLargestPicture);
    h = std::clamp(h, 1, kLargestPicture);
    units = std::clamp(units, kNarrowest, kWidest);
    // A footprint needs both sides: 6 by 3 becomes 4 by 3, while 0 by 3 becomes 0 by 0. Items have
    // none.
    if (wasItem || fw < 1 || fh < 1) {
        fw = fh = 0;
    } else {
        fw = std::min(fw, kWidestFootprint);
        fh = std::min(fh, kWidestFootprint);
    }
    if (!ValidCells()) ClearCells();
    // A key that is too long is dropped, not cut, because a shortened key would name something
    // else.
    baseKey = Utf16Length(baseKey) <= kLongestBaseKey ? Clean(baseKey, kLongestBaseKey) : std::string();
    baseName = Clean(baseName, kLongestName);
    return true;
}

bool CustomItem::ValidCells() const {
    const auto inRange = [](int value, int least, int most) { return value >= least && value <= most; };
    // The ranges are tested before the product, so the casts never see a negative side. A 3 by 2
    // mask needs six digits: `010020` passes, and `000000` fails because no cell is marked.
    return !cells.empty() && kind != 1 && inRange(cw, 1, kWidestMask) && inRange(ch, 1, kWidestMask) &&
           static_cast<size_t>(cw) * static_cast<size_t>(ch) == cells.size() &&
           inRange(cax, -kWidestMask, kFarthestAnchor) && inRange(cay, -kWidestMask, kFarthestAnchor) &&
           std::ranges::all_of(cells, [](char c) { return c >= '0' && c <= kLastKind; }) &&
           std::ranges::any_of(cells, [](char c) { return c != '0'; });
}

void CustomItem::ClearCells() {
    cells.clear();
    cw = ch = cax = cay = 0;
}

void CustomItem::SetCells(const CellWork& work) {
    ClearCells();
    int32_t minX = std::numeric_limits<int32_t>::max();
    int32_t minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min();
    int32_t maxY = maxX;
    for (const auto& [at, cellKind] : work) {
        if (cellKind == 0) continue;
        minX = std::min(minX, at.first);
        minY = std::min(minY, at.second);
        maxX = std::max(maxX, at.first);
        maxY = std::max(maxY, at.second);
    }
    if (minX > maxX) return;
    // Counted in 64 bits, as the span between two 32-bit offsets can exceed 32 bits.
    const int64_t wide = int64_t{maxX} - minX + 1;
    const int64_t tall = int64_t{maxY} - minY + 1;
    if (wide > kWidestMask || tall > kWidestMask) return;
    cw = static_cast<int32_t>(wide);
    ch = static_cast<int32_t>(tall);
    cells.assign(static_cast<size_t>(cw) * ch, '0');
    for (const auto& [at, cellKind] : work) {
        if (cellKind == 0) continue;
        const auto index = static_cast<size_t>(at.first - minX) + static_cast<size_t>(at.second - minY) * cw;
        cells[index] = static_cast<char>('0' + std::min<int>(cellKind, kLastKind - '0'));
    }
    // Kind 2 at (-1, 0) and (1, 0) gives the 3 by 1 mask `202` with cax 1 and cay 0, so the object
    // stands on the unpainted middle cell.
    cax = -minX;
    cay = -minY;
    fw = fh = 0;
}

std::string CustomItem::Encode(std::span<const uint8_t> rgba, int32_t width, int32_t height) {
    Bitmap bitmap(width, height);
    const auto row = static_cast<size_t>(width) * Bitmap::kChannels;
    if (rgba.size() < row * height) throw std::invalid_argument("too few pixels for the picture");
    for (int32_t y = 0; y < height; ++y) {
        // The bitmap's rows run from the top, so with a height of 3, row 0 goes to row 2.
        std::copy_n(rgba.begin() + static_cast<ptrdiff_t>(row * y), row, bitmap.At(0, height - 1 - y));
    }
    const std::string file = EncodePng(bitmap);
    return ToBase64({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

std::optional<CustomItem::Pixels> CustomItem::Decode() const {
    try {
        const auto picture = ReadPicture(png);
        if (!picture) return std::nullopt;
        const auto& [file, size] = *picture;
        // Sized by the file's header, not by `w` and `h`.
        Pixels pixels{.width = size.width,
                      .height = size.height,
                      .rgba = std::vector<uint8_t>(static_cast<size_t>(size.width) * size.height * Bitmap::kChannels)};
        const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
        if (!DecodeBitmapBottomUp(bytes, pixels.rgba)) return std::nullopt;
        return pixels;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CustomItem::CacheKey() const {
    // The width goes in with two decimals, so 2 reads `2.00`. The name is left out: renaming keeps
    // the sprite.
    return fmt::format("{}|{}|{:016x}|{:.2f}", id, png.size(), HashOf(png), units);
}

Asset<Sprite> CustomItem::GetSprite() const {
    const std::string key = CacheKey();
    auto& cache = SpriteCache();
    if (const auto found = cache.find(key); found != cache.end() && found->second) return found->second;
    try {
        const auto picture = ReadPicture(png);
        if (!picture) return nullptr;
        const auto& [file, size] = *picture;
        const std::string title = "Предмет " + name;
        const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
        std::optional<Bitmap> bitmap = DecodeBitmap(bytes, kLargestPicture);
        if (!bitmap) return nullptr;
        Asset<Texture> texture =
            Texture::Create(title, *bitmap, {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
        const Rect area{0, 0, static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
        // A picture 32 pixels wide at 2 units has 16 pixels to the unit; if it is 48 pixels tall,
        // it stands 3 units high.
        auto sprite = std::make_shared<Sprite>(
            title, std::move(texture), area,
            SpriteLayout{.pivot = {0.5f, 0}, .pixelsPerUnit = static_cast<float>(bitmap->width) / units});
        // The dropped sprites live on wherever they are shown.
        if (cache.size() > kMostCachedSprites) cache.clear();
        cache[key] = sprite;
        return sprite;
    } catch (const std::exception&) {
        return nullptr;
    }
}

size_t CustomItem::CachedSprites() {
    return SpriteCache().size();
}

}  // namespace cinder
