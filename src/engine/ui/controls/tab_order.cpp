/*
 * Moves the selection from one control to another under the same root canvas. The controls found
 * there form a ring starting at `from`, and the first other one that is navigable, accepts input
 * and passes the reach test is revealed and selected; if none does, the selection stays.
 */
#include "engine/ui/controls/tab_order.h"

#include <algorithm>

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

ScrollView* ScrollViewAround(const UiComponent& component) {
    const Object* parent = component.Owner().Parent();
    return parent ? parent->FindInParents<ScrollView>() : nullptr;
}

bool IsReachable(const UiComponent& component) {
    // A control scrolled out of view would fail the hit test, so the outermost scroll view around
    // it is tested instead.
    if (const ScrollView* scroll = ScrollViewAround(component)) return IsReachable(*scroll);
    const Object* hit = Pointers::ElementAt(component.GetRect().ScreenArea().Center());
    return hit && hit->IsWithin(component.Owner());
}

}  // namespace

void SelectNextControl(const Control& from, bool backwards) {
    const Canvas* canvas = from.GetRect().GetCanvas();
    if (!canvas) return;
    auto controls = canvas->Root().Owner().FindAllInChildren<Control>();
    if (backwards) std::ranges::reverse(controls);
    std::ranges::rotate(controls, std::ranges::find(controls, &from));

    for (Control* control : controls) {
        if (control == &from || !control->IsNavigable() || !control->AcceptsInput() || !IsReachable(*control)) continue;
        for (ScrollView* scroll = ScrollViewAround(*control); scroll; scroll = ScrollViewAround(*scroll)) {
            scroll->Reveal(control->GetRect());
        }
        control->Select();
        return;
    }
}

}  // namespace cinder
