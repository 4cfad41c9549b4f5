#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class BuildItemSlotWidget;
class InventoryUI;
class Object;
class SlotCanvas;
class Template;
struct ItemScriptblObjectsOnline;
template <class T>
class TypeBuilder;

/// The strip of build mode's panel that lists the build items the player carries, one tile for each item, and
/// starts placing the one tapped.
class BuildInventoryPanel final : public Component {
public:
    static void Describe(TypeBuilder<BuildInventoryPanel>& type);

    Ref<Object> slotsContainer;
    Asset<Template> slotPrefab;

    /// Turrets, medical centres, bonfires, fences, storages, workbenches, recyclers and decor.
    static bool IsBuildItem(const Asset<ItemScriptblObjectsOnline>& item);
    /// The carried slots, then the quick slots, that hold build items; neither the warehouse nor backpacks count.
    static std::vector<SlotCanvas*> CollectBuildSlots(const InventoryUI* inventory);
    static bool HasBuildItems(const InventoryUI* inventory);

    void Refresh();
    /// Whether build mode accepted the item and shows its preview.
    bool BeginPlacement(SlotCanvas* slot);
    void OnWidgetClicked(BuildItemSlotWidget& widget);
    void SetSelectedSlot(int32_t slotId, SlotType slotType);
    void ClearSelection();
    void RefreshSelectedOutlines();
    void EnsureWidgetCount(size_t count);
    const std::vector<Ref<BuildItemSlotWidget>>& Widgets() const { return _widgets; }

private:
    int32_t _selectedSlotId = -1;
    SlotType _selectedSlotType = SlotType::Inventory;
    std::vector<Ref<BuildItemSlotWidget>> _widgets;
};

}  // namespace cinder
