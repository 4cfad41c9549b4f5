#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// The warehouse panel beside the inventory and its take and put buttons, one item or all of them.
class CompositionUI final : public Component {
public:
    static inline Ref<CompositionUI> instance;

    static void Describe(TypeBuilder<CompositionUI>& type);

    /// Opens the warehouse ("sklad") beside the window; `sclad_ex` closes it.
    void sclad_en();
    void sclad_ex();
    /// Take ("vzyat") and put ("polozhit"), one or all ("vse").
    void vzat_item();
    void pologit_item();
    void vzat_vse();
    void pologit_vse();

    Ref<Object> panel_sclad;
    Ref<Object> button_vzat;
    Ref<Object> button_pologit;
    Ref<Object> button_vzat_vse;
    Ref<Object> button_pologit_vse;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void PrepareButtons();
    void ShowAllButtons(bool shown);
    /// The item card follows the warehouse: a stack selected on the shelf is let go as it hides, and one in the bag
    /// gains or loses the button that stores it.
    static void RefreshSelectedCard();
};

}  // namespace cinder
