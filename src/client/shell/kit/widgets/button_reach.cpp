/*
 * Judges whether a key press may act on a button, by the drawing order of its canvas and by a hit
 * test at its centre.
 */
#include "client/shell/kit/widgets/button_reach.h"

#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/events/pointers.h"

namespace cinder {

int DrawingRank(const Object& object) {
    for (const Object* at = &object; at; at = at->Parent()) {
        // A nested canvas that does not sort itself is passed over for the next one up.
        if (const Canvas* canvas = at->Get<Canvas>(); canvas && canvas->SortsItself()) return canvas->SortingOrder();
    }
    return 0;
}

bool IsUncovered(const Button& button) {
    const Object* hit = Pointers::ElementAt(button.GetRect().ScreenArea().Center());
    // A hit on a child, such as the caption, counts as the button.
    return hit && hit->IsWithin(button.Owner());
}

Button* ReachableButton(const Object& object) {
    Button* button = object.Get<Button>();
    return button && button->AcceptsInput() && IsUncovered(*button) ? button : nullptr;
}

}  // namespace cinder
