#pragma once

#include <vector>

#include "engine/ui/controls/button.h"

namespace cinder {

/// The sorting order of the canvas that places `object` among the others: what is drawn in front ranks higher.
int DrawingRank(const Object& object);

/// Whether a click on the middle of the button would reach it, which it does not behind a dialog or another window.
bool IsUncovered(const Button& button);

/// The button of `object`, while it takes input and nothing covers it; otherwise null.
Button* ReachableButton(const Object& object);

/// Of the buttons of these components' `Target()`, the one drawn in front; of two alike, the one listed later. Null
/// when there is none.
template <class Presser>
Button* FrontTarget(const std::vector<Presser*>& pressers) {
    Button* front = nullptr;
    int frontRank = 0;
    for (const Presser* presser : pressers) {
        Button* button = presser->Target();
        if (!button) continue;
        const int rank = DrawingRank(button->Owner());
        if (!front || rank >= frontRank) {
            front = button;
            frontRank = rank;
        }
    }
    return front;
}

}  // namespace cinder
