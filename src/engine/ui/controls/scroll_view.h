#pragma once

#include <array>
#include <optional>

#include "engine/ui/controls/control_event.h"
#include "engine/ui/core/ui_component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Scrollbar;

/// Moves its content within a viewport by drag, inertia, wheel and scroll bars, and never past the content's edges.
/// A gesture that it has no room for goes to the scroll view around it.
class ScrollView : public UiComponent, public DragHandler, public ScrollHandler {
public:
    static void Describe(TypeBuilder<ScrollView>& type);

    /// The normalised position, after a frame in which the content moved or either size changed.
    ControlEvent<Vec2> OnValueChanged;

    UiRect* Content() const { return _content.Get(); }
    void SetContent(UiRect* content) { _content = content; }
    /// Unless one is set, the view's own rectangle.
    UiRect& Viewport() const { return _viewport ? *_viewport : GetRect(); }
    Scrollbar* HorizontalBar() const { return _horizontalBar.Get(); }
    /// While a pointer drags the content.
    bool IsDragged() const { return _pointer.has_value(); }
    /// At 0 the wheel does not scroll and goes to the views around it.
    void SetWheelStep(float step) { _wheelStep = step; }

    bool Scrolls(Axis axis) const { return axis == kAxisX ? _horizontal : _vertical; }
    void SetScrolls(Axis axis, bool scrolls) { (axis == kAxisX ? _horizontal : _vertical) = scrolls; }

    /// From 0 at the left and the bottom to 1 at the right and the top; 0 where the content fits.
    /// It is that of the last layout, so rows that were just added do not count yet.
    Vec2 NormalizedPosition() const;
    float VerticalPosition() const { return NormalizedPosition().y; }
    /// These do pending layout first, and stop the movement.
    void SetNormalizedPosition(Axis axis, float position);
    void SetVerticalPosition(float position) { SetNormalizedPosition(kAxisY, position); }
    /// Scrolls as little as it takes to show a part of the content.
    void Reveal(const UiRect& part);

    void StopMovement() { _velocity = {}; }

    // A part of the content that takes drags itself calls these to hand one over.
    void OnDragPossible(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLateFrame() final;

    Rect InViewport(const UiRect& rect) const;
    /// The content's area in the viewport, grown to the viewport's size where it is smaller.
    Rect ContentArea() const;
    bool HasRoom(Axis axis) const;
    /// Moves the content as far as its edges allow, and returns how far that was.
    Vec2 MoveContent(Vec2 shift);
    void Coast(float seconds);
    void Report();

    Ref<UiRect> _content;
    Ref<UiRect> _viewport;
    Ref<Scrollbar> _horizontalBar;
    Ref<Scrollbar> _verticalBar;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _wheelStep = 60;

    std::optional<int> _pointer;  ///< The one that drags.
    Ref<Object> _outer;           ///< Takes this drag instead.
    Vec2 _pointerAt;              ///< In the viewport.
    Vec2 _draggedThisFrame;
    Vec2 _velocity;
    std::array<Rect, 2> _reported;  ///< The content's area and the viewport's.
};

}  // namespace cinder
