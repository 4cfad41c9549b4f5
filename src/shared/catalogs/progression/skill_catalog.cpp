/*
 * Loads the skill nodes once and derives each node's place, gate and parent from its id. A
 * player's levels come in as text, are parsed into a map by node id, and that map is passed to
 * everything else: the upgrade check, the point totals and the weapon bonuses. Nothing here stores
 * a player's state.
 */
#include "shared/catalogs/progression/skill_catalog.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "embedded/skill_effects.table.h"
#include "embedded/skills.table.h"
#include "embedded/weapon_classes.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::SkillCatalog {
namespace {

constexpr int32_t kIdsPerTree = 100;
constexpr int32_t kMaxLevel = 25;

// All trees have the same shape.
constexpr int32_t GateByIndex[] = {0, 0, 0, 20, 20, 40, 40, 20, 20};
// Indexes within the tree, with -1 for the root. Must stay as long as `GateByIndex`, since one
// index reads both.
constexpr int32_t ParentByIndex[] = {-1, 0, 0, 1, 2, 3, 4, 0, 0};
constexpr int32_t kArmorPiercingIndex = 7;
constexpr int32_t kIncendiaryIndex = 8;

struct WeaponClass {
    std::string word;
    std::vector<int32_t> itemIds;
};

struct StatEffect {
    SkillStat stat;
    std::string text;
};

// The last two digits of an id, less one, are the index, so they must lie between 01 and 09 or the
// shape tables are read out of bounds. Id 104 has index 3, gate 20 and parent index 1, which gives
// the parent id 104 - 3 + 1 = 102.
SkillNode ReadNode(const CatalogRow& row) {
    const int32_t id = row.Int("id");
    const int32_t index = id % kIdsPerTree - 1;
    const int32_t parent = ParentByIndex[index];
    return {
        .Id = id,
        .Tree = row.Text("tree"),
        .Name = row.Text("name"),
        .Max = kMaxLevel,
        .Gate = GateByIndex[index],
        .ParentId = parent < 0 ? -1 : id - index + parent,
        .Stat = row.Enum<SkillStat>("stat"),
        .PerLevel = row.Float("perLevel"),
        .WeaponCat = row.Text("weapon"),
        .Desc = row.Text("effect"),
        .AtMax = row.Text("atMax"),
        .Index = index,
    };
}

// The effect text is a template that receives the amount per level and then the weapon class. A
// statistic without a text falls back to the node's name.
std::string DescribeByStat(const SkillNode& node) {
    static const auto effects = ReadCatalog(embedded::skill_effects_table, [](const CatalogRow& row) {
        return StatEffect{row.Enum<SkillStat>("stat"), row.Text("text")};
    });
    const auto* effect = FindRecord(effects, &StatEffect::stat, node.Stat);
    return effect ? Format(effect->text, FormatNumber(node.PerLevel, "0.##"), node.WeaponCat) : node.Name;
}

int32_t LevelOf(const SkillLevels& levels, int32_t id) {
    const auto* level = levels.Find(id);
    return level ? *level : 0;
}

/// The two special-ammunition skills of a tree exclude each other.
bool HasRivalAmmoSkill(const SkillLevels& levels, const SkillNode& node) {
    // The two skills have neighbouring ids, such as 108 and 109, so the rival is one step up or
    // down.
    if (node.Index == kArmorPiercingIndex) return LevelOf(levels, node.Id + 1) > 0;
    return node.Index == kIncendiaryIndex && LevelOf(levels, node.Id - 1) > 0;
}

/// Empty when nothing stands in the way.
std::string UpgradeRefusal(const SkillLevels& levels, int32_t id, int32_t freePoints) {
    const auto* node = GetNode(id);
    if (!node) return "Неизвестный навык";
    if (LevelOf(levels, id) >= node->Max) return "Навык уже на максимуме";
    if (freePoints < 1) return "Недостаточно очков навыков";
    // One level in the parent is enough; it needn't be at its maximum.
    if (node->ParentId >= 0 && LevelOf(levels, node->ParentId) < 1) {
        const auto* parent = GetNode(node->ParentId);
        return fmt::format("Сначала нужен навык «{}»", parent ? parent->Name : "?");
    }
    // The gate counts points in the node's own tree only, whichever of its skills they went to.
    if (node->Gate > 0 && TreeInvested(levels, node->Tree) < node->Gate) {
        return fmt::format("Нужно вложить {} очков в ветку", node->Gate);
    }
    if (HasRivalAmmoSkill(levels, *node)) return "Сначала сбросьте альтернативный навык боеприпасов";
    return {};
}

}  // namespace

std::span<const SkillNode> Nodes() {
    static const auto nodes = ReadCatalog(embedded::skills_table, ReadNode);
    return nodes;
}

const SkillNode* GetNode(int32_t id) {
    return FindRecord(Nodes(), &SkillNode::Id, id);
}

std::string Describe(const SkillNode* node) {
    if (!node) return {};
    // A description from the table wins; the text by statistic is only a substitute, and then the
    // maximum-level line is not added.
    if (node->Desc.empty()) return DescribeByStat(*node);
    return node->AtMax.empty() ? node->Desc : fmt::format("{}\nНа {} ур.: {}", node->Desc, node->Max, node->AtMax);
}

SkillLevels ParseLevels(std::string_view text) {
    SkillLevels levels;
    for (const auto& pair : Split(text, ';')) {
        const auto halves = Split(pair, ':');
        if (halves.size() != 2) continue;
        const auto* node = GetNode(ParseInt(halves[0]).value_or(0));
        const int32_t level = ParseInt(halves[1]).value_or(0);
        // Numbers that don't parse count as 0, and a level below 1 is dropped. Too high a level is
        // cut to the maximum, so "101:30" is stored as 25. If an id repeats, its last valid pair
        // stands.
        if (node && level > 0) levels[node->Id] = std::min(level, node->Max);
    }
    return levels;
}

int32_t TreeInvested(const SkillLevels& levels, std::string_view tree) {
    int32_t points = 0;
    for (const auto& [id, level] : levels) {
        if (const auto* node = GetNode(id); node && node->Tree == tree) points += level;
    }
    return points;
}

// Unlike `TreeInvested`, this adds up levels without looking up their nodes, so unknown ids count
// too.
int32_t TotalSpent(const SkillLevels& levels) {
    int32_t points = 0;
    for (const auto& [id, level] : levels) points += level;
    return points;
}

bool CanUpgrade(const SkillLevels& levels, int32_t id, int32_t freePoints, std::string& reason) {
    reason = UpgradeRefusal(levels, id, freePoints);
    return reason.empty();
}

float WeaponBonus(const SkillLevels& levels, SkillStat stat, std::string_view weaponClass) {
    float bonus = 0;
    for (const auto& [id, level] : levels) {
        const auto* node = GetNode(id);
        // The universal check is needed for an empty `weaponClass`, which would otherwise equal
        // the empty class of universal skills and count them in.
        if (node && !node->IsUniversal() && node->Stat == stat && node->WeaponCat == weaponClass) {
            // Grows linearly and sums over nodes: 2 per level at level 5 adds 10.
            bonus += node->PerLevel * static_cast<float>(level);
        }
    }
    return bonus;
}

// The view points into the static table, so it stays valid after the call. An item listed under
// several classes gets the first.
std::string_view WeaponClassForId(int32_t itemId) {
    static const auto classes = ReadCatalog(embedded::weapon_classes_table, [](const CatalogRow& row) {
        return WeaponClass{row.Text("class"), row.Ints("items")};
    });
    const auto* found =
        FindRecordIf(classes, [&](const auto& each) { return std::ranges::count(each.itemIds, itemId) > 0; });
    return found ? found->word : std::string_view();
}

}  // namespace cinder::SkillCatalog
