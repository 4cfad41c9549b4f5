#pragma once

#include <string_view>

#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Component;

/// The loading panel between a mode's request and the server's first answer to it. It closes itself after
/// `kTimeoutSeconds` of real time when no answer comes, and on any answer, but never under a running scene
/// transition, which owns the panel then.
class PendingModeLoading {
public:
    static constexpr double kTimeoutSeconds = 8;
    static constexpr float kProgress = 0.08f;

    /// Shows the panel with the text of `key` and starts the time-out as a routine of `owner`. Nothing happens
    /// without a loading screen.
    void Begin(Component& owner, std::string_view key);
    /// An answer came: the time-out stops and the panel closes, if it is still the one that `Begin` showed.
    void Cancel();
    bool IsRunning() const { return _timeout.IsRunning(); }

private:
    static void HideUnlessTransition();

    RoutineHandle _timeout;
};

}  // namespace cinder
