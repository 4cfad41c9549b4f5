#pragma once

#include <cstdint>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Button;
class Label;

/// Asks before every skill tree is reset, from the skills tab or from a reset item in the inventory.
class SkillResetConfirmPanel final : public Component {
public:
    static inline Ref<SkillResetConfirmPanel> Instance;

    static void Describe(TypeBuilder<SkillResetConfirmPanel>& type);

    /// Says so when there is no panel.
    static void TryOpen();
    /// The item used is not sent: the server finds it.
    void Show(SlotType slotType, int32_t slotId, int32_t amount);
    void Hide();
    void OnConfirm();
    bool IsShown() const;

    Ref<Object> panel;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Label> descriptionText;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Open();
};

}  // namespace cinder
