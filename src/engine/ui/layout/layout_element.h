#pragma once

#include <array>
#include <optional>

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// Tells a layout group or a content fitter how to size this object, over what its content and its rectangle say.
class LayoutElement final : public UiComponent {
public:
    using Length = std::optional<float>;

    static void Describe(TypeBuilder<LayoutElement>& type);

    Length Min(Axis axis) const { return _min[axis]; }
    Length MinWidth() const { return _min[kAxisX]; }
    void SetMinWidth(Length width) { Change(_min[kAxisX], width); }
    Length MinHeight() const { return _min[kAxisY]; }
    void SetMinHeight(Length height) { Change(_min[kAxisY], height); }

    /// Without a minimum, the preferred length is not shrunk either.
    Length Preferred(Axis axis) const { return _preferred[axis]; }
    Length PreferredHeight() const { return _preferred[kAxisY]; }
    void SetPreferredHeight(Length height) { Change(_preferred[kAxisY], height); }

    /// The object's share of the room left along its row or column.
    float Grow() const { return _grow; }
    void SetGrow(float grow) { Change(_grow, grow); }

    /// An ignored object stays where its anchors put it, and the group closes the gap.
    bool IgnoresLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }

private:
    void OnEnable() override;
    void OnDisable() override;

    template <class Value>
    void Change(Value& member, Value value) {
        if (std::exchange(member, value) != value) Invalidate();
    }
    void Invalidate();

    std::array<Length, 2> _min;
    std::array<Length, 2> _preferred;
    float _grow = 0;
    bool _ignoreLayout = false;
};

}  // namespace cinder
