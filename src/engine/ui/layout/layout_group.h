#pragma once

#include <span>
#include <vector>

#include "engine/text/text_style.h"
#include "engine/ui/core/ui_component.h"

namespace cinder {

/// Places and sizes the active children of its object. Once it is disabled they stay where they are.
class LayoutGroup : public UiComponent {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { Change(_padding, padding); }
    /// Where the children go when they do not fill the group.
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { Change(_alignment, alignment); }

    /// The room that the children and the padding need. `Layout` calls both, for x before y.
    virtual SizeWish Measure(Axis axis) = 0;
    virtual void Arrange(Axis axis) = 0;
    /// False if what the children ask for does not matter, so that a change within one need not reach the group.
    virtual bool HeedsWishes() const { return true; }

protected:
    explicit LayoutGroup(Alignment alignment) : _alignment(alignment) {}

    void OnEnable() override;
    void OnDisable() override;

    /// The children that take part. Good until the next call.
    std::span<UiRect* const> Members();
    /// The length inside the padding.
    float Room(Axis axis) const;
    /// The distance from the left or top side at which something of this length is aligned.
    float AlignedOffset(Axis axis, float length) const;

    template <class Value>
    void Change(Value& member, std::type_identity_t<Value> value) {
        if (std::exchange(member, value) != value) Invalidate();
    }

private:
    void Invalidate();

    Padding _padding;
    Alignment _alignment;
    std::vector<UiRect*> _members;
};

}  // namespace cinder
