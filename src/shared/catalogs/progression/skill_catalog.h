#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace cinder {

enum class SkillStat : int32_t {
    None,
    WeaponDamage,
    FireRate,
    MagSize,
    Penetration,
    Incendiary,
    Accuracy,
    Range,
    CritChance,
    CritDamage,
    Reload,
    Pellet,
    Spread,
    MaxHealth,
    Regen,
    Armor,
    MoveSpeed,
    ItemDurability,
    SaleProfit,
    ClanPoints,
    AllyHeal,
    TurretPower,
    BuildMaster,
    Resourcefulness,
    Belt,
    SpinUp,
    Suppress,
    LongRange,
    BossDamage,
    Pierce,
    MovingFire,
    Adrenaline,
    Trophy,
    TacticalReload,
    PointBlank,
    Knockback,
    ThickSkin,
    Ricochet,
    CrowdDamage,
    Mark,
};

/// One skill of a tree. Each level costs a point and adds `PerLevel` to one statistic.
struct SkillNode {
    int32_t Id = 0;
    std::string Tree;
    std::string Name;
    int32_t Max = 0;        ///< The highest level.
    int32_t Gate = 0;       ///< Points that must already be spent in the tree.
    int32_t ParentId = -1;  ///< -1 for the root.
    SkillStat Stat = SkillStat::None;
    float PerLevel = 0;
    std::string WeaponCat;  ///< The weapon class it works with; empty for any.
    std::string Desc;
    std::string AtMax;
    int32_t Index = 0;  ///< Its place in the tree, from 0.

    bool IsUniversal() const { return WeaponCat.empty(); }
};

/// A player's levels by node id.
using SkillLevels = OrderedMap<int32_t, int32_t>;

/// The five skill trees, one for each class of firearm.
namespace SkillCatalog {

std::span<const SkillNode> Nodes();
/// Null for an unknown id.
const SkillNode* GetNode(int32_t id);
/// The node's effect, for the player; empty for null.
std::string Describe(const SkillNode* node);

/// Reads "101:5;102:3". Malformed pairs and unknown nodes are skipped.
SkillLevels ParseLevels(std::string_view text);
int32_t TreeInvested(const SkillLevels& levels, std::string_view tree);
int32_t TotalSpent(const SkillLevels& levels);

/// Whether one more level of a node may be bought. `reason` becomes the refusal to show, or empty.
bool CanUpgrade(const SkillLevels& levels, int32_t id, int32_t freePoints, std::string& reason);

/// What the skills bound to a weapon class add to one statistic.
float WeaponBonus(const SkillLevels& levels, SkillStat stat, std::string_view weaponClass);
/// The class of a weapon whose definition names none; empty when the item has no class.
std::string_view WeaponClassForId(int32_t itemId);

}  // namespace SkillCatalog
}  // namespace cinder
