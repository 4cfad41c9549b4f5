#pragma once

#include <vector>

#include "engine/ui/layout/layout_group.h"

namespace cinder {

/// Lines its children up. Along the line each gets the length it asks for, or a share of the rest if it grows.
/// Across the line it fills the group, unless it has a size of its own.
class LinearLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LinearLayout>& type);

    float Gap() const { return _gap; }
    void SetGap(float gap) { Change(_gap, gap); }
    /// False gives children only the size that they prefer across the line.
    bool Stretches() const { return _stretch; }
    void SetStretch(bool stretch) { Change(_stretch, stretch); }
    /// True lets every child grow equally, as tabs do.
    bool IsEven() const { return _even; }
    void SetEven(bool even) { Change(_even, even); }

    SizeWish Measure(Axis axis) override;
    void Arrange(Axis axis) override;

protected:
    LinearLayout(Axis direction, Alignment alignment) : LayoutGroup(alignment), _direction(direction) {}

private:
    void ArrangeAlong();
    void ArrangeAcross(Axis axis);
    void CollectItems(std::span<UiRect* const> members);
    float TotalGap() const;

    Axis _direction;
    float _gap = 0;
    bool _stretch = true;
    bool _even = false;
    std::vector<LineItem> _items;
};

/// From left to right.
class RowLayout final : public LinearLayout {
public:
    RowLayout() : LinearLayout(kAxisX, Alignment::Left) {}
};

/// From top to bottom.
class ColumnLayout final : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(kAxisY, Alignment::TopLeft) {}
};

}  // namespace cinder
