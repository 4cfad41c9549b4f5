/*
 * Shifts the content's anchored position in answer to drags, the wheel, scroll bars and leftover
 * speed. Every such shift goes through `MoveContent`, which keeps it within the content's edges
 * and returns what was applied. Drags add up their movement over a frame. `OnLateFrame` blends
 * that sum into a speed while a pointer is held, coasts on the speed when none is, and then tells
 * the bars and listeners if either area has changed.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.135f;
constexpr float kSlowestSpeed = 5;
constexpr float kSpeedFollowRate = 15;
/// Lengths below this are rounding, which must not keep the content moving.
constexpr float kNegligible = 0.01f;

Axis MainAxis(Vec2 movement) {
    return std::abs(movement.x) > std::abs(movement.y) ? kAxisX : kAxisY;
}

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<UiComponent>();
    type.Field("content", &ScrollView::_content);
    type.Field("viewport", &ScrollView::_viewport);
    type.Field("horizontalBar", &ScrollView::_horizontalBar);
    type.Field("verticalBar", &ScrollView::_verticalBar);
    type.Field("horizontal", &ScrollView::_horizontal);
    type.Field("vertical", &ScrollView::_vertical);
    type.Field("inertia", &ScrollView::_inertia);
    type.Field("wheelStep", &ScrollView::_wheelStep);
    DescribeEvent(type, "change", &ScrollView::OnValueChanged);
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!_content) return {};
    const Rect content = ContentArea();
    const Rect& view = Viewport().Area();
    Vec2 position;
    for (const Axis axis : {kAxisX, kAxisY}) {
        const float room = (content.Size() - view.Size())[axis];
        // With content from -300 to 100 in a view from 0 to 100, the room is 300 and the view
        // starts 300 above the content's start, which gives 1, the top. Without room the position
        // stays 0, which also avoids dividing by zero.
        if (room > kNegligible) position[axis] = Clamp01((view.Min() - content.Min())[axis] / room);
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    if (!_content) return;
    Layout::Flush();
    StopMovement();
    const Rect content = ContentArea();
    const Rect& view = Viewport().Area();
    Vec2 shift;
    // The reverse of `NormalizedPosition`: with the content's start at -300, the view's at 0 and a
    // room of 300, position 0.5 gives a shift of 150.
    shift[axis] = (view.Min() - content.Min() - position * (content.Size() - view.Size()))[axis];
    MoveContent(shift);
}

void ScrollView::Reveal(const UiRect& part) {
    if (!_content) return;
    Layout::Flush();
    StopMovement();
    const Rect area = InViewport(part);
    const Rect& view = Viewport().Area();
    // A part from -20 to 30 in a view from 0 to 100 gives 20 + 0, just enough to bring its lower
    // edge in. A part wholly in view gives 0.
    MoveContent(glm::max(view.Min() - area.Min(), Vec2()) + glm::min(view.Max() - area.Max(), Vec2()));
}

void ScrollView::OnDragPossible(const PointerEvent& event) {
    if (!event.IsPrimary()) return;
    StopMovement();
    // Passed on as well, so that a scroll view around this one also stops coasting under the
    // finger.
    Send(ReceiverOf<DragHandler>(Owner().Parent()), &DragHandler::OnDragPossible, event);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsActiveAndEnabled()) return;
    // The newest finger takes over, so a drag that was handed over and never ended cannot block the view.
    _pointer = event.pointerId;
    // Starts from where the pointer was before this event, so that the next `OnDrag` counts this
    // event's movement too.
    _pointerAt = Viewport().ScreenToLocal(event.position - event.delta);
    // Decided once for the whole drag, by the main direction since the press: 10 sideways and 4 up
    // asks for room along x, and a tie goes to y.
    const bool isMine = HasRoom(MainAxis(event.position - event.pressPosition));
    _outer = isMine ? nullptr : ReceiverOf<DragHandler>(Owner().Parent());
    Send(_outer.Get(), &DragHandler::OnBeginDrag, event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (_pointer != event.pointerId) return;
    if (_outer) return Send(_outer.Get(), &DragHandler::OnDrag, event);
    const Vec2 pointerAt = Viewport().ScreenToLocal(event.position);
    // The stored point follows the pointer even when the content is held at an edge, so turning
    // back moves it at once. Only the applied part counts towards the speed.
    _draggedThisFrame += MoveContent(pointerAt - std::exchange(_pointerAt, pointerAt));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_pointer != event.pointerId) return;
    _pointer.reset();
    Send(std::exchange(_outer, nullptr).Get(), &DragHandler::OnEndDrag, event);
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (_wheelStep == 0) return Send(ReceiverOf<ScrollHandler>(Owner().Parent()), &ScrollHandler::OnScroll, event);
    Vec2 shift = -event.scroll * _wheelStep;
    // Where only sideways scrolling is on, an upright wheel turn scrolls sideways: a shift of -60
    // along y becomes 60 along x.
    if (!_vertical && MainAxis(shift) == kAxisY) shift = {-shift.y, 0};
    StopMovement();
    // At its edge the view did not move, so the wheel goes on to the handler outside it.
    if (MoveContent(shift) == Vec2())
        Send(ReceiverOf<ScrollHandler>(Owner().Parent()), &ScrollHandler::OnScroll, event);
}

void ScrollView::OnEnable() {
    if (_horizontalBar) Listen(_horizontalBar->OnMoved, [this](float to) { SetNormalizedPosition(kAxisX, to); });
    if (_verticalBar) Listen(_verticalBar->OnMoved, &ScrollView::SetVerticalPosition);
}

void ScrollView::OnDisable() {
    // Ends the drag through the usual path, so that an outer handler that took it over is told of
    // its end.
    if (_pointer) OnEndDrag({.pointerId = *_pointer});
    StopMovement();
}

void ScrollView::OnLateFrame() {
    if (!_content) return;
    Layout::Flush();
    const float seconds = Time::UnscaledDelta();
    // Emptied in every case, so that movement from this frame cannot count towards a later one.
    const Vec2 dragged = std::exchange(_draggedThisFrame, {});
    if (!_pointer) {
        Coast(seconds);
    } else if (_inertia && seconds > 0) {
        // A pointer held still feeds in 0 and so wears the speed down before release. At 60 frames
        // a second the weight is 0.25.
        _velocity = Lerp(_velocity, dragged / seconds, seconds * kSpeedFollowRate);
    }
    Report();
}

Rect ScrollView::InViewport(const UiRect& rect) const {
    const auto corners = rect.WorldCorners();
    const Object& viewport = Viewport().Owner();
    const Vec2 first(viewport.WorldToLocal(corners[0]));
    return Rect::FromMinMax(first, first).Including(Vec2(viewport.WorldToLocal(corners[2])));
}

Rect ScrollView::ContentArea() const {
    const Rect area = InViewport(*_content);
    const Vec2 lack = glm::max(Viewport().Size() - area.Size(), Vec2());
    const Vec2 pivot = _content->Pivot();
    // Short content grows away from its pivot: 60 high in a view of 100 with the pivot at the top,
    // it gains all 40 below. Its limits in `MoveContent` then coincide and hold it at the top.
    return Rect::FromMinMax(area.Min() - lack * pivot, area.Max() + lack * (1.0f - pivot));
}

bool ScrollView::HasRoom(Axis axis) const {
    return _content && Scrolls(axis) && (ContentArea().Size() - Viewport().Size())[axis] > kNegligible;
}

Vec2 ScrollView::MoveContent(Vec2 shift) {
    if (!_content || Viewport().ScreenArea().IsEmpty()) return {};  // Scaled to nothing, it cannot be measured.
    const Rect content = ContentArea();
    const Rect& view = Viewport().Area();
    for (const Axis axis : {kAxisX, kAxisY}) {
        // The area is at least as large as the view, so the lower limit cannot exceed the upper.
        // Content from -300 to 100 in a view from 0 to 100 may shift by 0 to 300. If it has shrunk
        // out of view, 0 lies outside the limits and even a zero shift pulls it back.
        shift[axis] = Clamp(shift[axis], (view.Max() - content.Max())[axis], (view.Min() - content.Min())[axis]);
        // Written as a negation so that a NaN also counts as no movement.
        if (!Scrolls(axis) || !(std::abs(shift[axis]) > kNegligible)) shift[axis] = 0;
    }
    if (shift != Vec2()) _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
    return shift;
}

/// At rest this still moves the content back into view after it has shrunk.
void ScrollView::Coast(float seconds) {
    // The power makes the slowing independent of the frame rate: 1000 falls to about 367 after
    // half a second.
    _velocity *= std::pow(kSpeedLeftAfterASecond, seconds);
    const Vec2 moved = MoveContent(_velocity * seconds);
    for (const Axis axis : {kAxisX, kAxisY}) {
        // An axis stopped by an edge loses its speed. With no time passed nothing could move, so
        // that says nothing about an edge.
        if (std::abs(_velocity[axis]) < kSlowestSpeed || (seconds > 0 && moved[axis] == 0)) _velocity[axis] = 0;
    }
}

void ScrollView::Report() {
    const std::array areas{ContentArea(), Viewport().Area()};
    // Stored before anyone is told, so a move made by a listener differs from it and is reported
    // next frame.
    if (std::exchange(_reported, areas) == areas) return;
    const Vec2 position = NormalizedPosition();
    for (const Axis axis : {kAxisX, kAxisY}) {
        Scrollbar* bar = (axis == kAxisX ? _horizontalBar : _verticalBar).Get();
        if (!bar) continue;
        bar->Owner().SetActive(HasRoom(axis));
        if (HasRoom(axis)) bar->Show(position[axis], areas[1].Size()[axis] / areas[0].Size()[axis]);
    }
    OnValueChanged.Raise(Owner(), position);
}

}  // namespace cinder
