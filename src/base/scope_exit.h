#pragma once

#include <utility>

#include "base/log.h"

namespace cinder {

/// Runs a clean-up however its scope ends: by return, by exception, or by the stopping of a routine.
/// An exception from the clean-up is logged.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ScopeExit(ScopeExit&& other) noexcept
        : _action(std::move(other._action)), _armed(std::exchange(other._armed, false)) {}
    ~ScopeExit() {
        if (_armed) Log::Guard("clean-up", _action);
    }

    void Dismiss() { _armed = false; }

private:
    Action _action;
    bool _armed = true;
};

}  // namespace cinder
