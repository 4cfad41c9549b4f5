#pragma once

#include "base/signal.h"
#include "engine/scene/service.h"

namespace cinder {

class Control;

/// Lets the game answer every press of a button, toggle or dropdown in one place: with a click, say.
struct ControlFeedback {
    /// Raised before the control's own handlers, and not for changes that code makes.
    Signal<Control> OnPressed;

    static void Report(const Control& control) { Service<ControlFeedback>().OnPressed.Raise(control); }
};

}  // namespace cinder
