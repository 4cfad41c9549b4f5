#include "client/shell/kit/widgets/press_on_escape.h"

#include <algorithm>
#include <vector>

#include "client/shell/kit/widgets/button_reach.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/core/canvas_list.h"

namespace cinder {
namespace {

/// Runs after the windows that close on Escape in their own code, so that they are asked first.
constexpr int kAfterWindowCode = 20000;

/// The application's, so that it ends with the windows that it lists and a new game begins afresh.
struct EscapeState {
    /// In the order in which they were enabled, so that of two windows side by side the one opened last is in front.
    std::vector<PressOnEscape*> enabled;
    int64_t takenInFrame = 0;
};

std::vector<PressOnEscape*>& Enabled() {
    return Service<EscapeState>().enabled;
}

int64_t& TakenInFrame() {
    return Service<EscapeState>().takenInFrame;
}

/// A press of Escape that nothing has spent yet: neither a window nor a list that it folded.
bool EscapeIsFree() {
    return Input::WentDown(KeyCode::Escape) && TakenInFrame() != Time::FrameCount() && !Dropdown::FoldedOnEscape();
}

}  // namespace

bool TakeEscape() {
    if (!EscapeIsFree()) return false;
    TakenInFrame() = Time::FrameCount();
    return true;
}

bool TakeEscape(const Object& window) {
    if (!EscapeIsFree()) return false;
    UpdateCanvases();
    const int rank = DrawingRank(window);
    for (const PressOnEscape* candidate : Enabled()) {
        const Button* button = candidate->Target();
        if (button && !button->Owner().IsWithin(window) && DrawingRank(button->Owner()) > rank) return false;
    }
    return TakeEscape();
}

void PressOnEscape::Describe(TypeBuilder<PressOnEscape>& type) {
    type.Order(kAfterWindowCode);
}

void PressOnEscape::OnEnable() {
    Enabled().push_back(this);
}

void PressOnEscape::OnDisable() {
    std::erase(Enabled(), this);
}

Button* PressOnEscape::Target() const {
    return ReachableButton(Owner());
}

void PressOnEscape::OnFrame() {
    if (!EscapeIsFree()) return;
    // A window opened in this frame has its place only once it is laid out.
    UpdateCanvases();
    Button* front = FrontTarget(Enabled());
    if (front && TakeEscape()) front->Submit();
}

}  // namespace cinder
