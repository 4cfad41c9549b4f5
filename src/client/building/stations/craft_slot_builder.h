#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Template;

/// The recipe lists of the crafting window. 0 is both every category and "never listed".
enum class CraftCategory : int32_t { All, Food, Materials, Ammo, Medicine, Building, Other };

/// Fills the crafting window's containers with one slot for each item that can be made: those of one station level,
/// or of one category.
class CraftSlotBuilder final : public Component {
public:
    static void Describe(TypeBuilder<CraftSlotBuilder>& type);

    struct LevelContainer {
        int32_t level = 0;
        Ref<Object> container;

        static void Fields(auto& field, auto& self) {
            field("level", self.level);
            field("container", self.container);
        }
    };
    struct CategoryContainer {
        CraftCategory category = CraftCategory::All;
        Ref<Object> container;

        static void Fields(auto& field, auto& self) {
            field("category", self.category);
            field("container", self.container);
        }
    };

    /// One recipe; carries a `Barter_slot`.
    Asset<Template> slotPrefab;
    std::vector<LevelContainer> levels;
    std::vector<CategoryContainer> categories;
    /// Lists of a category by the station level they need first.
    bool sortByRarity = true;
    bool rarityDescending = false;
    /// Weapons and worn gear are bartered, not crafted.
    bool excludeBarterItems = true;
    std::vector<int32_t> excludeIds;
    bool buildOnEnable = true;

    void Build();
    void Rebuild();
    bool IsBuilt() const { return _built; }

    bool IsCraftable(const ItemScriptblObjectsOnline& item) const;
    bool IsExcluded(int32_t id) const;
    static CraftCategory CategoryOf(ItemTypeOnline type);
    static bool IsBarterItem(ItemTypeOnline type);
    /// The order of a category's list.
    bool Compare(const ItemScriptblObjectsOnline& a, const ItemScriptblObjectsOnline& b) const;
    /// What a container lists, in its order.
    std::vector<ItemAsset> ListedForLevel(int32_t level) const;
    std::vector<ItemAsset> ListedForCategory(CraftCategory category) const;

private:
    void OnEnable() override;
    std::vector<ItemAsset> Listed() const;
    void Fill(Object& container, const std::vector<ItemAsset>& items);

    std::vector<Ref<Object>> _generated;
    bool _built = false;
};

}  // namespace cinder
