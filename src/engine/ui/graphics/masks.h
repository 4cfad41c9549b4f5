#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// Hides whatever of its descendants lies outside its rectangle, from the eye and from pointers.
class RectMask final : public UiComponent {
public:
    static void Describe(TypeBuilder<RectMask>& type);

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    Rect ClipArea() const { return _padding.Inside(GetRect().Area()); }

private:
    void OnEnable() override;
    void OnDisable() override;

    Padding _padding;
};

/// Shows its descendants only where the graphic beside it is not transparent. For pointers it is a rectangle.
class Mask final : public UiComponent {
public:
    static void Describe(TypeBuilder<Mask>& type);

    bool ShowsGraphic() const { return _showGraphic; }

private:
    void OnEnable() override { Enter(&UiRect::Parts::mask, this); }
    void OnDisable() override { Leave(&UiRect::Parts::mask, this); }

    bool _showGraphic = true;
};

}  // namespace cinder
