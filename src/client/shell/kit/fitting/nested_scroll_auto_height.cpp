/*
 * Measures the inner list and hands its preferred height to the layout element of the scroll view
 * around it, on enabling and on request.
 */
#include "client/shell/kit/fitting/nested_scroll_auto_height.h"

#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {

void NestedScrollAutoHeight::Describe(TypeBuilder<NestedScrollAutoHeight>& type) {
    type.Field("innerContent", &NestedScrollAutoHeight::_innerContent);
    type.Field("scrollViewLayoutElement", &NestedScrollAutoHeight::_scrollViewLayoutElement);
}

void NestedScrollAutoHeight::Refresh() {
    if (!_innerContent || !_scrollViewLayoutElement) return;
    // Canvases are updated before the list is measured, and layout is flushed once the new height
    // is set.
    UpdateCanvases();
    _scrollViewLayoutElement->SetPreferredHeight(Layout::PreferredSize(*_innerContent).y);
    Layout::Flush();
}

}  // namespace cinder
