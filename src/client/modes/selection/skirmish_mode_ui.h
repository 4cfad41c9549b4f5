#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

/// The older window of ranked PvP, the skirmish, with its game-mode, rules and rating pages. The mode picker stands in
/// for it wherever the HUD holds one.
class SkirmishModeUi final : public Component {
public:
    static void Describe(TypeBuilder<SkirmishModeUi>& type);
    static inline Ref<SkirmishModeUi> Instance;

    void PanelSxvatkaEn();
    void PanelSxvatkaEx();
    void PanelSxvatkaGameaEn();
    void PanelSxvatkaPravilaEn();
    void PanelSxvatkaReitingEn();
    void PanelAllEx();

    Ref<Object> panelSxvatka;
    Ref<Object> panelSxvatkaPravila;
    Ref<Object> panelSxvatkaReiting;
    Ref<Object> panelOboronaGameRegim;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
