#pragma once

#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class HudCustomizable;
class HudLayoutEditor;

/// The card over one element in the layout editor, which the player drags. An element let go over another one, where
/// the one would hide the other's face or caption, goes back to the last place of the drag where it lay clear.
class HudDragCard final : public Component, public DragHandler, public ClickHandler {
public:
    void Init(HudLayoutEditor& editor, HudCustomizable& element);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool LiesClear() const;

    Ref<HudLayoutEditor> _editor;
    Ref<HudCustomizable> _element;
    Vec2 _startLocal;
    Vec2 _startAnchored;
    /// The last place of this drag where the element lay over no other one that it did not lie over at its start.
    Vec2 _clearAnchored;
    std::vector<const Object*> _overAtStart;
    bool _dragging = false;
};

}  // namespace cinder
