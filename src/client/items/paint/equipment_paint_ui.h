#pragma once

#include <map>

#include "base/color.h"
#include "engine/scene/component.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Button;
class Image;
class Label;
class SlotCanvas;

/// The paint window, opened by using a paint can: the items that the can may paint, a before and after picture of
/// the chosen one, and the request to paint it. A can of colour -1 removes the paint.
class EquipmentPaintUI final : public Component {
public:
    static inline Ref<EquipmentPaintUI> Instance;
    static constexpr float AnswerTimeoutSeconds = 12;

    static void Describe(TypeBuilder<EquipmentPaintUI>& type);

    static void OpenPanel(SlotType type, int slotId, const ItemDef& can);
    static Color RowNormal();
    static Color RowSelected();

    void OnResult(const EquipmentPaintResponse& response);
    void Choose(SlotCanvas* slot);
    void Apply();
    bool SelectionStillValid() const;
    void Build();

private:
    void OnDestroy() override;
    void OnFrame() override;

    bool IsRemover() const { return _can.paintColor == -1; }
    int CanPaintId() const { return IsRemover() ? 0 : _can.paintColor; }
    void AddRow(Object& content, SlotCanvas& slot);
    /// A text the server wrote, as it stands.
    void SetStatus(std::string_view text);
    /// A text of ours, kept in the language of the moment.
    void SayStatus(std::string_view key);
    void Close();

    EquipmentPaintRequest _request;
    ItemDef _can;
    Ref<Button> _apply;
    Ref<Label> _status;
    Ref<Image> _before;
    Ref<Image> _after;
    Ref<Label> _selectedName;
    bool _selected = false;
    bool _waiting = false;
    float _sentAt = 0;
    std::map<SlotCanvas*, Ref<Image>> _rows;
};

}  // namespace cinder
