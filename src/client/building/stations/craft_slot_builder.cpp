/*
 * Fills the crafting window with one slot per craftable item, sorted into containers by station
 * level or by category. Build takes the catalogue through Listed, which applies the common
 * filters, then narrows and sorts it for each container and lets Fill create the slots. The
 * created slots are remembered in _generated, so the next build can remove exactly those and leave
 * other children of the containers alone. Enabling the component builds the lists when none are
 * standing; Rebuild does so regardless.
 */
#include "client/building/stations/craft_slot_builder.h"

#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "client/economy/barter/barter_slot.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/catalogs/items/craft_rules.h"

namespace cinder {
namespace {

// Orders by category number first, then by id: food with id 40 comes before a building with id 3,
// since (1, 40) is less than (5, 3).
auto CategoryKey(const ItemScriptblObjectsOnline& item) {
    return std::tuple(static_cast<int32_t>(CraftSlotBuilder::CategoryOf(item.itemInfo.itemType)), item.id);
}

}  // namespace

void CraftSlotBuilder::Describe(TypeBuilder<CraftSlotBuilder>& type) {
    type.Field("slotPrefab", &CraftSlotBuilder::slotPrefab);
    type.Field("levels", &CraftSlotBuilder::levels);
    type.Field("categories", &CraftSlotBuilder::categories);
    type.Field("sortByRarity", &CraftSlotBuilder::sortByRarity);
    type.Field("rarityDescending", &CraftSlotBuilder::rarityDescending);
    type.Field("excludeBarterItems", &CraftSlotBuilder::excludeBarterItems);
    type.Field("excludeIds", &CraftSlotBuilder::excludeIds);
    type.Field("buildOnEnable", &CraftSlotBuilder::buildOnEnable);
}

// Types without a case, weapons and ammunition among them, fall to All, which Listed drops. A new
// item type therefore stays out of every list until it gets a case here.
CraftCategory CraftSlotBuilder::CategoryOf(ItemTypeOnline type) {
    using enum ItemTypeOnline;
    switch (type) {
        case Food: return CraftCategory::Food;
        case Resources: return CraftCategory::Materials;
        case Boezopas:
        case Grenade:
        case C4Charge:
        case Mine: return CraftCategory::Ammo;
        case Medicine:
        case MedicalСenter:
        case RepairKit: return CraftCategory::Medicine;
        case Turret:
        case Bonfire:
        case Fence:
        case StoragePrivate:
        case StoragePublic:
        case Workbench:
        case Recycler:
        case Decor: return CraftCategory::Building;
        case Instrument:
        case Other:
        case RenameToken:
        case SkillReset: return CraftCategory::Other;
        default: return CraftCategory::All;
    }
}

bool CraftSlotBuilder::IsBarterItem(ItemTypeOnline type) {
    return type == ItemTypeOnline::Wepon || type == ItemTypeOnline::Ammunition;
}

bool CraftSlotBuilder::IsCraftable(const ItemScriptblObjectsOnline& item) const {
    const ItemDef& def = item.itemInfo;
    // An item without requirements has no recipe to show, so it is left out whatever CraftRules
    // says.
    return !def.requirements.empty() && CraftRules::CanCraft(def) &&
           !(excludeBarterItems && IsBarterItem(def.itemType));
}

bool CraftSlotBuilder::IsExcluded(int32_t id) const {
    return std::ranges::find(excludeIds, id) != excludeIds.end();
}

bool CraftSlotBuilder::Compare(const ItemScriptblObjectsOnline& a, const ItemScriptblObjectsOnline& b) const {
    if (sortByRarity) {
        const int32_t levelA = a.itemInfo.requiredWorkbenchLevel;
        const int32_t levelB = b.itemInfo.requiredWorkbenchLevel;
        // Only the level order is reversed by rarityDescending: levels 1 and 3 then come as 3, 1,
        // while items of one level still run upward by category and id.
        if (levelA != levelB) return rarityDescending ? levelA > levelB : levelA < levelB;
    }
    return CategoryKey(a) < CategoryKey(b);
}

// The common filter for both kinds of list. It promises no order; each caller sorts the result.
std::vector<ItemAsset> CraftSlotBuilder::Listed() const {
    std::vector<ItemAsset> listed;
    for (const auto& [id, item] : ClientItemsBootstrap::ById()) {
        if (!item || !IsCraftable(*item) || IsExcluded(item->id)) continue;
        if (CategoryOf(item->itemInfo.itemType) == CraftCategory::All) continue;
        listed.push_back(item);
    }
    return listed;
}

std::vector<ItemAsset> CraftSlotBuilder::ListedForLevel(int32_t level) const {
    std::vector<ItemAsset> listed = Listed();
    // The level must match exactly: a list for level 3 does not repeat the recipes of levels 1 and
    // 2.
    std::erase_if(listed, [level](const ItemAsset& item) { return item->itemInfo.requiredWorkbenchLevel != level; });
    // The two rarity settings have no effect here, as all items left share one level.
    std::ranges::stable_sort(listed,
                             [](const ItemAsset& a, const ItemAsset& b) { return CategoryKey(*a) < CategoryKey(*b); });
    return listed;
}

std::vector<ItemAsset> CraftSlotBuilder::ListedForCategory(CraftCategory category) const {
    std::vector<ItemAsset> listed = Listed();
    // For a container, All means no filter, so it gets everything Listed returns.
    if (category != CraftCategory::All) {
        std::erase_if(listed,
                      [category](const ItemAsset& item) { return CategoryOf(item->itemInfo.itemType) != category; });
    }
    std::ranges::stable_sort(listed, [this](const ItemAsset& a, const ItemAsset& b) { return Compare(*a, *b); });
    return listed;
}

void CraftSlotBuilder::OnEnable() {
    if (!buildOnEnable) return;
    // Surviving slots are reused. If all were destroyed, or the last build made none, the lists
    // are built again.
    if (_built && std::ranges::any_of(_generated, [](const Ref<Object>& slot) { return static_cast<bool>(slot); }))
        return;
    Build();
}

void CraftSlotBuilder::Rebuild() {
    // Cleared first because Build may return early; the next enable then tries again instead of
    // trusting the old lists.
    _built = false;
    Build();
}

void CraftSlotBuilder::Build() {
    if (!slotPrefab) {
        Log::Warning("[CraftSlotBuilder] slotPrefab не задан.");
        return;
    }
    if (levels.empty() && categories.empty()) {
        Log::Warning("[CraftSlotBuilder] не задано ни одного контейнера (levels или categories).");
        return;
    }
    // The catalogue comes with the first location; the next enable tries again.
    if (ClientItemsBootstrap::ById().empty()) return;
    // The old slots go only after all the checks have passed, so a build that cannot run leaves
    // the current lists standing.
    for (const Ref<Object>& slot : _generated) {
        if (slot) slot->Destroy();
    }
    _generated.clear();
    // Levels and categories are filled independently, so an item that fits both kinds of container
    // gets a slot in each.
    for (const LevelContainer& each : levels) {
        if (each.container) Fill(*each.container, ListedForLevel(each.level));
    }
    for (const CategoryContainer& each : categories) {
        if (each.container) Fill(*each.container, ListedForCategory(each.category));
    }
    // Set even when no item qualified; OnEnable looks at the slots themselves as well.
    _built = true;
}

void CraftSlotBuilder::Fill(Object& container, const std::vector<ItemAsset>& items) {
    for (const ItemAsset& item : items) {
        Object& slot = slotPrefab->Instantiate(&container);
        slot.SetName("CraftSlot_" + std::to_string(item->id));
        // The slot shows even if its template was saved inactive.
        slot.SetActive(true);
        if (Barter_slot* offer = slot.Get<Barter_slot>()) offer->Init(item);
        // Recorded with or without a Barter_slot, so the next build removes it either way.
        _generated.emplace_back(slot);
    }
}

}  // namespace cinder
