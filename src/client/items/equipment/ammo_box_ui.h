#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "engine/scene/component.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class JournalWindowControls;
class Label;
struct AmmoBoxOpenResponseMsg;

/// The window of an opened ammunition box: the kinds of cartridges it may turn into, of which the player picks one.
/// The server answers with what was received.
class AmmoBoxUI final : public Component {
public:
    static inline Ref<AmmoBoxUI> Instance;

    static void Describe(TypeBuilder<AmmoBoxUI>& type);

    static void OpenPanel(SlotType slotType, int32_t slotId, const ItemDef& boxDef);
    static void ClosePanel();
    static bool IsOpen();
    /// The theme's colours of the window, its rows, their names and the amounts.
    static Color WindowColor();
    static Color RowColor();
    static Color TextColor();
    static Color AmountTextColor();

    void Open(SlotType slotType, int32_t slotId, const ItemDef& boxDef);
    void Close();
    void OnAmmoBoxOpened(const AmmoBoxOpenResponseMsg& reply);
    void ChooseAmmo(int32_t ammoItemId);

    std::vector<ItemDef> CollectAmmoDefs() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool BuildUiIfNeeded();
    void RebuildRows();
    void CreateRow(const ItemDef& ammo);

    Ref<Object> _root;
    Ref<Object> _content;
    Ref<Label> _title;
    Ref<Label> _emptyHint;
    Ref<JournalWindowControls> _view;
    SlotType _slotType = SlotType::Inventory;
    int32_t _slotId = 0;
    int32_t _boxTip = 0;
    int32_t _ammoAmount = 0;
    bool _waitingResponse = false;
};

}  // namespace cinder
