#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/rect.h"
#include "base/result.h"

namespace cinder {
class Object;
}  // namespace cinder

// What is on the screen, as a player would judge it.

namespace cinder::drive {

/// The part of an interface object that is on the screen, inside its masks and not faded out. Empty when none is.
Rect VisibleArea(const Object& object);

/// Whether a label or a world text on the screen holds `part` in what it says, without tags.
bool IsTextVisible(std::string_view part);

/// What each label and world text on the screen says, without tags, beside the path of its object.
std::vector<std::pair<std::string, std::string>> ReadTexts();

/// A point at which a pointer would reach the object, or why there is none.
Result<Vec2> ReachablePoint(const Object& object);

/// The visible interface as an indented list, with texts, states and places.
std::string DescribeScreen();

/// Each visible interface object's path beside its state and place, as `DescribeScreen` shows them, and the colour of
/// its graphic. Of siblings that share a name, the second and later have their number after the path, as `Row#2`.
std::map<std::string, std::string> DescribeEach();

/// Whether an object is within reach and a press or a click does something to it: a control that accepts input, or
/// whatever else takes a click or a press. Text fields, which a press only puts the cursor in, and scrollbars do not
/// count.
bool IsPressable(const Object& object);
/// Every such object on the screen.
std::vector<Object*> PressableObjects();

/// One line for each visible label that does not fit, breaks a word across lines, shows a text key, or has a
/// character that no font draws.
std::vector<std::string> FindTextFaults();

/// One line for each two controls within reach that lie over each other, so that a press meant for one may hit the
/// other, for each label whose text runs into a control that it is not a part of, and for each two captions of the
/// interface, on no control, whose texts run into each other.
std::vector<std::string> FindOverlaps();

/// One line for each control within reach that a finger presses and that is less than `side` units of its canvas wide
/// or high.
std::vector<std::string> FindSmallControls(float side);

}  // namespace cinder::drive
