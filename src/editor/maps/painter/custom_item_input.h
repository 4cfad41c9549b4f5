#pragma once

#include <functional>

#include "base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// Turns presses and drags on a picture of the pixel editor into points of it, each axis from 0 to 1 from its lower
/// left corner; a point outside lands on its edge. A drag with another button than the first pans instead.
class CustomItemPointerSurface final : public Component, public PressHandler, public DragHandler {
public:
    std::function<void(Vec2)> onDown;
    std::function<void(Vec2)> onDrag;
    /// In units of the window's canvas.
    std::function<void(Vec2)> onPan;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    /// The screen point in the picture, from 0 to 1 on each axis.
    Vec2 Normalised(Vec2 screenPoint) const;
};

/// The wheel and two fingers over the pixel editor's canvas frame: zooming about a point and panning, in the
/// frame's units from its middle.
class CustomItemZoomInput final : public Component, public ScrollHandler {
public:
    static constexpr float kWheelIn = 1.25f;
    static constexpr float kWheelOut = 0.8f;

    std::function<void(float factor, Vec2 pivot)> onZoom;
    std::function<void(Vec2)> onPan;

    void OnScroll(const PointerEvent& event) override;

private:
    void OnFrame() override;
    Vec2 FromCentre(Vec2 screenPoint) const;

    /// 0 while no pinch runs.
    float _pinchDist = 0;
    Vec2 _pinchMid{0};
};

}  // namespace cinder
