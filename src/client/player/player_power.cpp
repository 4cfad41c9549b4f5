/*
 * Adds up the local player's power in three separate totals: skills, clan skills and equipment.
 * CalculatePlayerPowerBreakdown reads the skill levels from the registry's owner state, adds the
 * cost of the manual skill tree through the progression outlet, then walks the equipment slots of
 * the inventory UI, pricing each item with GetEquipmentPower. Nothing is cached, so every call
 * reflects the state at that moment, and the equipment total stays at its initial value while
 * there is no inventory UI.
 */
#include <array>

#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/skill_catalog.h"

namespace cinder {
namespace {

// Negative levels count as zero, so one of them can't pull a total down.
int32_t PositivePart(int32_t value) {
    return std::max(0, value);
}

}  // namespace

// An empty reference is worth 0, but an item whose rarity is not listed still earns 1.
int32_t PlayerClientRegistry::GetEquipmentPower(const ItemScriptblObjectsOnline* item) {
    if (!item) return 0;
    switch (item->itemInfo.itemRarity) {
        case ItemRarity::Standard: return 2;
        case ItemRarity::Rare: return 3;
        case ItemRarity::Valuable: return 4;
        case ItemRarity::Legendary: return 5;
        default: return 1;
    }
}

PlayerClientRegistry::PlayerPowerBreakdown PlayerClientRegistry::CalculatePlayerPowerBreakdown() const {
    PlayerPowerBreakdown power;
    const OwnerCoreState& s = skills;
    // Each level is worth one point. The element type of the array is deduced, so a field added
    // here must have the same type as the others.
    const std::array own{s.healthSkill,
                         s.damageSkill,
                         s.regenSkill,
                         s.agilitySkill,
                         s.merchantSkill,
                         s.tricksterSkill,
                         s.tankHealthTier1Skill,
                         s.tankRegenTier1Skill,
                         s.tankArmorTier1Skill,
                         s.tankReflectTier1Skill,
                         s.tankHealthTier2Skill,
                         s.tankRegenTier2Skill,
                         s.tankArmorTier2Skill,
                         s.tankReflectTier2Skill,
                         s.damagePowerTier1Skill,
                         s.damageAccuracyTier1Skill,
                         s.damageReloadTier1Skill,
                         s.damageMultiTargetTier1Skill,
                         s.damagePowerTier2Skill,
                         s.damageAccuracyTier2Skill,
                         s.damageReloadTier2Skill,
                         s.damageMultiTargetTier2Skill,
                         s.supportDodgeTier1Skill,
                         s.supportSpeedTier1Skill,
                         s.supportInteractionTier1Skill,
                         s.supportTradeTier1Skill,
                         s.supportDodgeTier2Skill,
                         s.supportSpeedTier2Skill,
                         s.supportInteractionTier2Skill,
                         s.supportTradeTier2Skill};
    // The levels are the server's figures: their sums wrap instead of overflowing.
    for (const int32_t level : own) power.Skills = WrappingAdd(power.Skills, PositivePart(level));
    const int32_t tree = SkillCatalog::TotalSpent(Service<ProgressionOutlet>().ManualSkillLevels());
    // A negative tree total is left out rather than subtracted.
    if (tree >= 0) power.Skills = WrappingAdd(power.Skills, tree);
    for (const int32_t level : {s.clanHealthSkill, s.clanDamageSkill, s.clanRegenSkill})
        power.ClanSkills = WrappingAdd(power.ClanSkills, PositivePart(level));

    if (const InventoryUI* inventory = InventoryUI::Instance.Get()) {
        for (const SlotCanvas* slot : inventory->EquipmentSlots()) {
            if (!slot || !slot->item()) continue;
            // A Legendary item at upgrade level 3 gives 5 + 3 = 8 points; at level -1 it gives 5.
            const int32_t points = WrappingAdd(GetEquipmentPower(slot->item().get()), PositivePart(slot->upgradeLevel));
            power.Equipment = WrappingAdd(power.Equipment, points);
            // Builds one string of "name=points;" entries in slot order, with a semicolon after
            // the last one too.
            power.EquipmentDetails += slot->item()->itemInfo.itemName + "=" + std::to_string(points) + ";";
        }
    }
    return power;
}

}  // namespace cinder
