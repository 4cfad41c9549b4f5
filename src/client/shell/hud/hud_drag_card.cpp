/*
 * Turns drags on a card into moves of its HUD element. `OnBeginDrag` notes the starting places,
 * `OnDrag` works from them and has the editor snap and clamp the result, and `OnEndDrag` restores
 * the last clear place when the element ends over something new. `_dragging` is set only when a
 * start succeeds, and without it the element is not moved.
 */
#include "client/shell/hud/hud_drag_card.h"

#include <algorithm>
#include <utility>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

void HudDragCard::Init(HudLayoutEditor& editor, HudCustomizable& element) {
    _editor = &editor;
    _element = &element;
}

void HudDragCard::OnBeginDrag(const PointerEvent& event) {
    _dragging = false;
    if (!_editor || !_element) return;
    UiRect* rect = _element->Rect();
    UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    _element->BeginEdit();
    _editor->SelectElement(_element.Get());
    // The drag starts some way from the press; the card stays under the finger from where it went down.
    _startLocal = parent->ScreenToLocal(event.pressPosition);
    // The start counts as clear, so a drag that never finds another clear place ends where it
    // began.
    _startAnchored = _clearAnchored = rect->AnchoredPosition();
    // What the element already lay over is allowed for the whole drag.
    _overAtStart = _editor->LiesOver(*_element);
    _dragging = true;
    _editor->SetDragging(true);
}

void HudDragCard::OnDrag(const PointerEvent& event) {
    if (!_dragging || !_editor || !_element) return;
    UiRect* rect = _element->Rect();
    UiRect* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent) return;
    // Measured from the start, not from the last event, so that snapping and clamping do not build
    // up: pressed at 40 and now at 55, an element from 100 goes to 115.
    const Vec2 moved = parent->ScreenToLocal(event.position) - _startLocal;
    rect->SetAnchoredPosition(
        {_startAnchored.x + (_element->lockX ? 0 : moved.x), _startAnchored.y + (_element->lockY ? 0 : moved.y)});
    _editor->TrySnap(*_element);
    _editor->ClampToScreen(*_element);
    // Tested after the snap and the clamp, since both may move the element.
    if (LiesClear()) _clearAnchored = rect->AnchoredPosition();
}

void HudDragCard::OnEndDrag(const PointerEvent&) {
    const bool wasDragging = std::exchange(_dragging, false);
    if (!_editor) return;
    // Told even when no drag had started on the element.
    _editor->SetDragging(false);
    _editor->HideGuides();
    UiRect* rect = _element ? _element->Rect() : nullptr;
    if (wasDragging && rect && !LiesClear()) rect->SetAnchoredPosition(_clearAnchored);
}

// Needs `_editor` and `_element` to be set; both callers check them first.
bool HudDragCard::LiesClear() const {
    return std::ranges::all_of(_editor->LiesOver(*_element), [this](const Object* other) {
        return std::ranges::find(_overAtStart, other) != _overAtStart.end();
    });
}

void HudDragCard::OnPointerClick(const PointerEvent&) {
    if (_editor && _element) _editor->SelectElement(_element.Get());
}

}  // namespace cinder
