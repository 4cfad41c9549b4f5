#pragma once

#include <cstdint>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Object;

/// The confirmation of a move to the location behind the transition zone that the player stands in, and the respawn
/// request. Player input keeps `idScene` and `position` at the zone's, and at 0 and (0, 0) outside every zone.
class GoToLocationUI final : public Component {
public:
    static void Describe(TypeBuilder<GoToLocationUI>& type);
    static inline Ref<GoToLocationUI> Instance;

    /// The scene behind the current zone, 0 when none.
    int32_t idScene = 0;
    /// Where the zone's way arrives.
    Vec2 position{};
    Ref<Label> text_panel_perexod;
    /// A travel button of the zone, which player input keeps hidden: a player travels by walking into the zone.
    Ref<Object> button_perehod;
    Ref<Object> panel_perehod;
    Ref<Label> info_perehod;
    /// The HUD's button that asks for the confirmation, shown while the player stands in a zone and has not travelled:
    /// when he rides as a passenger, or when he arrived in the zone.
    Ref<Object> openButton;

    /// Opens the confirmation for the current zone.
    void PanelPerehodEn();
    void PanelPerehodEx();
    /// Travels to the zone's location.
    void PerehodScens();
    void Respawn();

    /// What player input writes from each interaction scan.
    void SetTarget(int32_t sceneId, Vec2 arrival);
    bool IsConfirmationOpen() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
