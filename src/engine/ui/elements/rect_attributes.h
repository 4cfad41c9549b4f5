#pragma once

#include "base/math.h"

namespace cinder {

class Element;
class UiRect;

/// The part that all interface elements have in common: adds the rectangle and takes the attributes that say where it
/// is and how it takes part in layout. `defaultSize` serves on an axis for which the markup gives no size;
/// 0 means none.
UiRect& BuildRect(Element& element, Vec2 defaultSize = {0, 0});

/// The same for a rectangle that is built already, as `<at>` finds it. `anchor` and `margin` place it anew.
void AmendRect(Element& element, UiRect& rect);

}  // namespace cinder
