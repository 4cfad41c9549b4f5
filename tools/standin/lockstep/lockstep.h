#pragma once

namespace cinder {
class Application;
}

namespace cinder::standin {

class StandIn;

/// Runs the stand-in inside the frames of `app`, which it must outlive. Each frame begins by waiting until everything
/// that either side has sent has reached the other, so an answer always comes in the frame after its request, however
/// slow the machine, and what the client sent is handled before the stand-in's timers of that frame run. Call it after
/// the client's modules are installed.
void RunInLockstep(StandIn& server, Application& app);

}  // namespace cinder::standin
