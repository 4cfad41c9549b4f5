#pragma once

#include <array>
#include <map>
#include <vector>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class CanvasGroup;
class UiRect;

/// Hides the HUD buttons, and the fixed controls of the HUD (`HudKeepClear`), that the inventory window covers, so that
/// a touch on the window never reaches them and none of them hangs out at its edge. It sits beside the window and works
/// while that is shown.
class InventoryHudOcclusion final : public Component {
public:
    static void Describe(TypeBuilder<InventoryHudOcclusion>& type);

    /// Hides what the window overlaps now, and gives back what it no longer does.
    void Check();
    bool IsHidden(const Object& element) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void CollectButtons();
    void Restore(Object& element, CanvasGroup& fader);

    Ref<UiRect> window;
    Ref<Object> hud;  ///< Without one, the whole canvas of the window.
    std::array<Vec3, 4> corners{};
    std::map<Object*, Ref<CanvasGroup>> hidden;
    std::vector<Ref<UiRect>> buttons;
    bool _collected = false;
};

}  // namespace cinder
