#include "client/shell/kit/widgets/press_on_enter.h"

#include <algorithm>
#include <vector>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/widgets/button_reach.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

/// Runs after the controls and windows that act on the key in their own code.
constexpr int kAfterWindowCode = 20000;

/// The application's, so that it ends with the buttons that it lists and a new game begins afresh.
struct EnterState {
    /// In the order in which they were enabled, so that of two dialogs side by side the one opened last is in front.
    std::vector<PressOnEnter*> enabled;
    int64_t takenInFrame = 0;
};

bool WentDown() {
    return Input::WentDown(KeyCode::Return) || Input::WentDown(KeyCode::KeypadEnter);
}

/// The window that the button answers for, or its topmost parent outside one.
const Object& DialogOf(const Object& button) {
    const Object* dialog = &button;
    for (const Object* at = &button; at; at = at->Parent()) {
        dialog = at;
        if (at != &button && at->Get<JournalWindowControls>()) break;
    }
    return *dialog;
}

}  // namespace

void PressOnEnter::Describe(TypeBuilder<PressOnEnter>& type) {
    type.Order(kAfterWindowCode);
}

void PressOnEnter::OnEnable() {
    Service<EnterState>().enabled.push_back(this);
    const Object* selected = Selection::Current();
    if (selected && !selected->IsWithin(DialogOf(Owner()))) Selection::Clear();
}

void PressOnEnter::OnDisable() {
    std::erase(Service<EnterState>().enabled, this);
}

Button* PressOnEnter::Target() const {
    return ReachableButton(Owner());
}

void PressOnEnter::OnFrame() {
    EnterState& state = Service<EnterState>();
    if (!WentDown() || state.takenInFrame == Time::FrameCount() || Selection::TookKeystrokes()) return;
    // A dialog opened in this frame has its place only once it is laid out.
    UpdateCanvases();
    Button* front = FrontTarget(state.enabled);
    if (!front) return;
    state.takenInFrame = Time::FrameCount();
    front->Submit();
}

}  // namespace cinder
