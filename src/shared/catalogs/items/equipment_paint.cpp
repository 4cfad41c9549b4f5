/*
 * Tells which items take paint and converts paint ids to colours, to metadata text and back. What
 * cannot be read as a paint becomes 0.
 */
#include "shared/catalogs/items/equipment_paint.h"

#include <array>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "shared/catalogs/items/item_def.h"

namespace cinder::EquipmentPaint {
namespace {

constexpr std::array<std::string_view, kColorCount> kColors = {"B94F48", "4C85BD", "6B8D55", "C7A16A",
                                                               "696C74", "D9DDD5", "AD79BA", "D49A43"};
constexpr std::string_view kPrefix = "\u0001EP1:";

int32_t PaintOrNone(std::optional<int32_t> id) {
    // A failed parse and an id outside 1 to 8 both end as 0.
    return id && IsColor(*id) ? *id : 0;
}

}  // namespace

bool CanPaint(const ItemDef& item) {
    if (item.maximumAmount != 1) return false;
    switch (item.clothType) {
        // The weapon slot is enough whatever the item type; the four clothing slots also need the
        // worn gear type.
        case ClothTypeOnline::Weapon: return true;
        case ClothTypeOnline::Head:
        case ClothTypeOnline::Body:
        case ClothTypeOnline::Legs:
        case ClothTypeOnline::Boots: return item.itemType == ItemTypeOnline::Ammunition;
        default: return false;
    }
}

std::string_view Hex(int32_t id) {
    // Ids start at 1 and the array at 0, so paint 1 is the first colour.
    return IsColor(id) ? kColors[static_cast<size_t>(id - 1)] : "FFFFFF";
}

std::string Metadata(int32_t id) {
    return IsColor(id) ? fmt::format("{}{}:", kPrefix, id) : "";
}

int32_t GetId(std::string_view metadata) {
    if (!metadata.starts_with(kPrefix)) return 0;
    metadata.remove_prefix(kPrefix.size());
    // The prefix holds a colon too, so it has to be removed before this search. After it, "3:"
    // gives 3, while "3" and "9:" give 0.
    const size_t end = metadata.find(':');
    return end == std::string_view::npos ? 0
                                         : PaintOrNone(ParseInt(metadata.substr(0, end), IntegerSyntax::DigitsOnly));
}

int32_t AppearanceColor(std::string_view colors, int32_t slot) {
    const auto pieces = Split(colors, ',');
    if (slot < 0 || std::cmp_greater_equal(slot, pieces.size())) return 0;
    return PaintOrNone(ParseInt(pieces[static_cast<size_t>(slot)]));
}

}  // namespace cinder::EquipmentPaint
