#pragma once

#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/result.h"

namespace cinder {
class Object;
}

// How scripts and tests name what is on the screen:
//
//     InventoryWindow/RenameSave  names from the top down; levels between them may be left out
//     Сохранить                   a label's whole text, also as the last step of a path
//     CompanionLootFilter/Row[2]  the third of the objects that match
//     StoragePanelUI.closeButton  what a component's reference field points to
//     640,360                     a pixel of the picture, from its top left corner
//     world:12.5,-3               a point of the world, through the main camera

namespace cinder::drive {

/// The active objects that match, in hierarchy order; those that match by name come before those that match by text.
std::vector<Object*> FindObjects(std::string_view address);

/// Where on the screen a pointer would reach the first match that it can reach, or why there is none.
Result<Vec2> FindPoint(std::string_view address);

}  // namespace cinder::drive
