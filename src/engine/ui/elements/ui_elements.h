#pragma once

#include <string_view>

#include "engine/ui/elements/rect_attributes.h"

// The parts from which the interface elements are made, for those that other folders add. See docs/templates.md.

namespace cinder {

class Image;
class Label;
class LayoutGroup;
class Object;

void RegisterUiElements();

/// Adds an image to the element's object and takes `sprite` and `zoom`. A sprite with a border is sliced.
Image& BuildImage(Element& element);
/// The same, but only if the markup gives a sprite, a colour or a role.
Image* BuildBackground(Element& element);

/// Adds a label to the element's object and takes `text` and `align`.
Label& BuildLabel(Element& element);

/// Adds the group that `layout` names ("row", "column" or "grid"), else that of `defaultLayout`, if any, to `holder`,
/// and takes its attributes.
LayoutGroup* BuildLayout(Element& element, Object& holder, std::string_view defaultLayout = {});

}  // namespace cinder
