#include "editor/core/document/custom_item.h"

#include <algorithm>

#include "base/text.h"
#include "editor/core/document/random_id.h"

namespace cinder {
namespace {

constexpr int kLongestName = 30;
constexpr int kLongestDescription = 120;
constexpr int kLongestBaseKey = 48;
constexpr int kLargestPicture = 64;
constexpr float kNarrowest = 0.5f;
constexpr float kWidest = 8;
constexpr int kWidestFootprint = 4;
constexpr int kWidestMask = 12;
constexpr int kFarthestAnchor = 24;
constexpr char kLastKind = '5';
constexpr int kIdDigits = 12;

bool IsIdCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<std::string> CustomItem::IdOfKey(std::string_view key) {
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
        if (c == '<' || c == '>' || byte < 0x20 || byte == 0x7F) continue;
        kept += c;
    }
    return Utf16Left(Trim(kept), longest);
}

bool CustomItem::Normalize() {
    if (id.empty() || Utf16Length(id) > kLongestId || !std::ranges::all_of(id, IsIdCharacter)) return false;
    if (png.empty()) return false;

    name = Clean(name, kLongestName);
    if (name.empty()) name = "Без названия";
    desc = Clean(desc, kLongestDescription);
    const bool wasItem = kind == 1;
    kind = wasItem ? 1 : 0;
    w = std::clamp(w, 1, kLargestPicture);
    h = std::clamp(h, 1, kLargestPicture);
    units = std::clamp(units, kNarrowest, kWidest);
    if (wasItem || fw < 1 || fh < 1) {
        fw = fh = 0;
    } else {
        fw = std::min(fw, kWidestFootprint);
        fh = std::min(fh, kWidestFootprint);
    }
    if (!ValidCells()) ClearCells();
    baseKey = Utf16Length(baseKey) <= kLongestBaseKey ? Clean(baseKey, kLongestBaseKey) : std::string();
    baseName = Clean(baseName, kLongestName);
    return true;
}

bool CustomItem::ValidCells() const {
    const auto inRange = [](int value, int least, int most) { return value >= least && value <= most; };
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

}  // namespace cinder
