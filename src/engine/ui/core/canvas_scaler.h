#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// How the reference size meets a screen of another shape.
enum class ScreenMatch {
    Expand,         ///< All of the reference fits; the canvas grows along the axis that has room.
    WidthOrHeight,  ///< One side, or a blend of the two, keeps its reference length.
};

/// Scales the root canvas beside it with the screen, so that windows are authored for one size.
class CanvasScaler final : public UiComponent {
public:
    static void Describe(TypeBuilder<CanvasScaler>& type);

    Vec2 ReferenceSize() const { return _referenceSize; }
    void SetReferenceSize(Vec2 size) { _referenceSize = size; }
    ScreenMatch Match() const { return _match; }
    void SetMatch(ScreenMatch match) { _match = match; }

    float ScaleFor(Vec2 screenSize) const;

private:
    Vec2 _referenceSize{1280, 720};
    ScreenMatch _match = ScreenMatch::Expand;
    float _heightWeight = 0;
};

}  // namespace cinder
