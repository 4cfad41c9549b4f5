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

/// Lets the stand-in take what has come and run its turns that are due, between two frames of the client, and waits
/// until what it sent has reached the client: during a long frame it keeps its own pace, as a server does while a slow
/// machine draws.
void RunBetweenFrames(StandIn& server);

}  // namespace cinder::standin
