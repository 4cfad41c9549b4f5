#pragma once

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class HudCustomizable;
class HudLayoutEditor;

/// The card over one element in the layout editor, which the player drags.
class HudDragCard final : public Component, public DragHandler, public ClickHandler {
public:
    void Init(HudLayoutEditor& editor, HudCustomizable& element);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<HudLayoutEditor> _editor;
    Ref<HudCustomizable> _element;
    Vec2 _startLocal;
    Vec2 _startAnchored;
    bool _dragging = false;
};

}  // namespace cinder
