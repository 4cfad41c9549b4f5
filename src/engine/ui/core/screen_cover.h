#pragma once

#include <optional>

#include "base/ref.h"
#include "engine/render/draw_list.h"
#include "engine/ui/core/ui_component.h"

namespace cinder {

class Painter;

/// Tells the cameras that draw to the screen, and the overlays drawn before the element, that an opaque element of an
/// overlay, such as a window's frame, hides what lies behind it, so that they leave it out: while the element is shown
/// unfaded and unclipped and its colour is opaque. Its picture must be opaque within `inset` of its edges, where a
/// notched corner or a border may let the world show.
class ScreenCover final : public UiComponent {
public:
    static void Describe(TypeBuilder<ScreenCover>& type);

    /// The element that covers; this object's own without one.
    Ref<UiRect> area;
    /// In units of its canvas.
    float inset = 0;

    /// The element whose graphic covers.
    UiRect& Covering() const { return area ? *area : GetRect(); }
    /// The whole pixels of the screen that the element hides in this frame, if it hides any.
    std::optional<PixelBox> Hidden() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Tell(Painter& overlays);
};

}  // namespace cinder
