/*
 * Lays children out in a row or a column. Along the line, children become `LineItem`s whose
 * lengths come from the line sharing; across it, each child is sized and aligned by itself.
 * Measuring and arranging each collect the items anew, because wishes may have changed in between.
 */
#include "engine/ui/layout/linear_layout.h"

#include <algorithm>

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {

void LinearLayout::Describe(TypeBuilder<LinearLayout>& type) {
    type.Base<LayoutGroup>();
    type.Field("gap", &LinearLayout::Gap, &LinearLayout::SetGap);
    type.Field("stretch", &LinearLayout::Stretches, &LinearLayout::SetStretch);
    type.Field("even", &LinearLayout::IsEven, &LinearLayout::SetEven);
}

SizeWish LinearLayout::Measure(Axis axis) {
    SizeWish wish;
    float extra = GetPadding().Total()[axis];
    if (axis == _direction) {
        CollectItems(Members());
        wish = WishOfLine(_items);
        // `TotalGap` counts `_items`, so it must come after `CollectItems`.
        extra += TotalGap();
    } else {
        for (UiRect* member : Members()) {
            const SizeWish own = Layout::WishOf(*member, axis);
            // Across the line the children lie side by side, so the largest wish decides and not
            // the sum.
            wish = {std::max(wish.min, own.min), std::max(wish.preferred, own.preferred)};
        }
    }
    return {wish.min + extra, wish.preferred + extra};
}

void LinearLayout::Arrange(Axis axis) {
    if (axis == _direction) {
        ArrangeAlong();
    } else {
        ArrangeAcross(axis);
    }
}

void LinearLayout::ArrangeAlong() {
    // Fetched once and kept, because `_items[i]` belongs to `members[i]` and the two must stay in
    // step.
    const auto members = Members();
    CollectItems(members);
    // Gaps are taken out before sharing and added back after, so that alignment moves the line as
    // a whole.
    const float used = ShareLine(_items, Room(_direction) - TotalGap()) + TotalGap();
    float offset = AlignedOffset(_direction, used);
    for (size_t i = 0; i < members.size(); ++i) {
        Layout::Place(*members[i], _direction, offset, _items[i].length);
        offset += _items[i].length + _gap;
    }
}

void LinearLayout::ArrangeAcross(Axis axis) {
    const float room = Room(axis);
    for (UiRect* member : Members()) {
        // A finger's room holds even where the group stretches its members to its own length.
        float length = std::max(room, Layout::FingerRoom(*member));
        if (!_stretch || Layout::KeepsSize(*member, axis)) {
            const SizeWish wish = Layout::WishOf(*member, axis);
            // Wishing for 40 to 80, a child gets 80 in a room of 100, and 40 in a room of 30,
            // where it sticks out.
            length = Clamp(room, wish.min, wish.preferred);
        }
        Layout::Place(*member, axis, AlignedOffset(axis, length), length);
    }
}

void LinearLayout::CollectItems(std::span<UiRect* const> members) {
    _items.clear();
    for (UiRect* member : members) {
        const LayoutElement* element = member->GetParts().element;
        const float grow = element ? element->Grow() : 0;
        // Even mode only fills in for children without a share: one with grow 2 still gets twice
        // as much as its neighbours.
        _items.push_back({Layout::WishOf(*member, _direction), _even && grow == 0 ? 1 : grow});
    }
}

float LinearLayout::TotalGap() const {
    // Three items have two gaps. Without the test for empty, the unsigned size would wrap around
    // to a huge count.
    return _items.empty() ? 0 : _gap * static_cast<float>(_items.size() - 1);
}

}  // namespace cinder
