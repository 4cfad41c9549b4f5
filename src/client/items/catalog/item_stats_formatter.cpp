/*
 * Turns an item's definition into the text of its card. Build sends the figures through one line
 * callback, which AppendGearCategoryLines also takes, so the category's lines land among the
 * item's own. An upgrade bonus of 0 stands for the item without upgrades, and growth is measured
 * against it.
 */
#include "client/items/catalog/item_stats_formatter.h"

#include "base/format.h"
#include "base/text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "shared/catalogs/items/gear_category_bonus.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/items/item_rules.h"

namespace cinder::ItemStatsFormatter {
namespace {

constexpr int32_t kFoodRegenSeconds = 60;
// Growth up to this size is not shown, which also hides the rounding noise of a float subtraction.
constexpr float kSmallestGrowth = 0.001f;
constexpr std::string_view kTwoDecimals = "0.##";

}  // namespace

std::string Build(const ItemDef& info) {
    std::string text;
    const LineSink line = [&](const std::string& label, const std::string& value) {
        text += label + ": " + value + '\n';
    };
    // Leaves out a figure that is exactly zero; a negative one is still shown.
    const auto figure = [&](std::string_view key, auto value, std::string_view format = {}) {
        if (value != 0) line(L::T(key), FormatNumber(value, format));
    };

    figure("stat.damage", info.damage);
    figure("stat.armor", ArmorWithCategory(info));
    // With a bonus of 0 both values are equal, so these lines show no growth. Health and speed can
    // appear twice on a card, once for the item and once with a plus for its category.
    AppendGearCategoryLines(info, line, 0);
    figure("stat.health", info.hel);
    // The value is a text made of two numbers, so it bypasses figure and needs its own test for
    // zero.
    if (info.satiety != 0) line(L::T("stat.regen"), FoodRegenValue(info.satiety));
    figure("stat.rate", info.rateOfFire);
    figure("stat.radius", info.radius_damag);
    figure("stat.accuracy", info.Tochnost);
    figure("stat.capacity", info.cartridges);
    if (ShotgunRules::IsShotgun(info)) figure("stat.targets", ShotgunRules::GetSpreadTargets(info));
    figure("stat.speed", info.moveSpeed, kTwoDecimals);
    figure("stat.speed", info.bikeSpeed, kTwoDecimals);

    // The newline in front leaves an empty line between the figures and the description.
    if (!IsBlank(info.description)) text += '\n' + ItemNaming::GetDescription(info);
    return TrimEnd(text, "\n");
}

std::string FoodRegenValue(int32_t satiety) {
    return L::T("stat.regen_value", satiety, kFoodRegenSeconds);
}

int32_t ArmorWithCategory(const ItemDef& info) {
    return info.armore + GearCategoryBonus::For(info, 0).armor;
}

int32_t CategoryArmorUpgradeGrowth(const ItemDef& info, int32_t upgradeStatBonus) {
    return GearCategoryBonus::For(info, upgradeStatBonus).armor - GearCategoryBonus::For(info, 0).armor;
}

void AppendGearCategoryLines(const ItemDef& info, const LineSink& line, int32_t upgradeStatBonus) {
    const auto base = GearCategoryBonus::For(info, 0);
    const auto upgraded = GearCategoryBonus::For(info, upgradeStatBonus);
    const auto figure = [&](std::string_view key, float baseValue, float upgradedValue, std::string_view format) {
        // The base value decides: a bonus that is zero without upgrades gets no line, whatever the
        // upgraded value is.
        if (baseValue != 0) line(L::T(key), WithGrowth(baseValue, upgradedValue, format));
    };

    figure("stat.health", static_cast<float>(base.maxHealth), static_cast<float>(upgraded.maxHealth), "0");
    figure("stat.regen", base.regen, upgraded.regen, kTwoDecimals);
    figure("stat.speed", base.moveSpeed, upgraded.moveSpeed, kTwoDecimals);
}

std::string WithGrowth(float baseValue, float upgradedValue, std::string_view format) {
    const std::string base = "+" + FormatNumber(baseValue, format);
    const float growth = upgradedValue - baseValue;
    // With "0.##", 0.5 and 0.75 give "+0.5 + 0.25". An upgraded value below the base shows the
    // base alone.
    return growth > kSmallestGrowth ? base + " + " + FormatNumber(growth, format) : base;
}

}  // namespace cinder::ItemStatsFormatter
