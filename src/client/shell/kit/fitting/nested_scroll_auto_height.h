#pragma once

#include "engine/scene/component.h"

namespace cinder {

class LayoutElement;
class UiRect;

/// Makes a scroll view inside another as tall as its list.
class NestedScrollAutoHeight final : public Component {
public:
    static void Describe(TypeBuilder<NestedScrollAutoHeight>& type);

    /// Call it after the list has changed.
    void Refresh();

private:
    void OnEnable() override { Refresh(); }

    Ref<UiRect> _innerContent;
    Ref<LayoutElement> _scrollViewLayoutElement;
};

}  // namespace cinder
