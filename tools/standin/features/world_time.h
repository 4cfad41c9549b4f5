#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "tools/standin/stand_in.h"

namespace cinder::standin {

/// A round of the world that goes on while the stand-in is down, as a server's world does: the moment of Unix time, in
/// milliseconds, at which it first began, and how far an administrator has moved it on since, in the unit of the round
/// that keeps it. A round names where it is saved (`kSavedAs`) and what its shift is saved as (`kShiftSavedAs`).
struct WorldTime {
    bool started = false;
    int64_t startedAt = 0;
    double shift = 0;

    /// Starts the round at this moment on the first start of a world; a later start finds it where it has got to. True
    /// when it began now.
    bool Begin(StandIn& server) {
        if (std::exchange(started, true)) return false;
        startedAt = server.UnixMilliseconds();
        return true;
    }
    /// The seconds since the round began, without the shift.
    double SecondsSinceStart(StandIn& server) const {
        return static_cast<double>(server.UnixMilliseconds() - startedAt) / 1000;
    }

    static void Fields(auto& field, auto& self) {
        field("started", self.started);
        field("startedAt", self.startedAt);
        field(std::remove_cvref_t<decltype(self)>::kShiftSavedAs, self.shift);
    }
};

}  // namespace cinder::standin
