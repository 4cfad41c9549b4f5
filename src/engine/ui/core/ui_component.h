#pragma once

#include "engine/scene/component.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

/// A component that works on its object's rectangle, which it brings along.
class UiComponent : public Component {
public:
    static void Describe(TypeBuilder<UiComponent>& type);

    UiRect& GetRect() const {
        UiRect* rect = _rect.Get();
        if (!rect) _rect = rect = &Owner().GetOrAdd<UiRect>();
        return *rect;
    }

protected:
    /// Enters `part` among the rectangle's parts, or takes it out again if it is still the one there.
    template <class Part>
    void Enter(Part* UiRect::Parts::* place, Part* part) {
        UiRect& rect = GetRect();
        rect.GetParts().*place = part;
        rect.NoteChanged();
    }
    template <class Part>
    void Leave(Part* UiRect::Parts::* place, Part* part) {
        if (!_rect || _rect->GetParts().*place != part) return;
        _rect->GetParts().*place = nullptr;
        _rect->NoteChanged();
    }
    /// Notes a change to the component that its rectangle cannot see, once it has one.
    void NoteChangedOnRect() const {
        if (_rect) _rect->NoteChanged();
    }

private:
    mutable Ref<UiRect> _rect;
};

}  // namespace cinder
