#pragma once

#include <string>

#include "engine/scene/routines/routine.h"

namespace cinder {

/// What the start-up road asks of the guest registration. The default is a game without guest accounts.
struct GuestAccountOutlet {
    virtual ~GuestAccountOutlet() = default;

    /// Makes a guest account, with a character when asked, and gives its session token; empty when that failed.
    virtual RoutineOf<std::string> RegisterGuest(bool /*withCharacter*/) { co_return std::string(); }
};

}  // namespace cinder
