#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/game.h"
#include "base/clock.h"
#include "base/random.h"
#include "engine/platform/storage/folders.h"
#include "tools/standin/stand_in.h"

namespace cinder::drive {

/// The real client without a window, with a data folder of its own and the servers that it talks to.
///
/// The game is installed at once but starts with its first frame, so preferences can be set before that.
class Session {
public:
    /// The simulated frame, unless `SetFrameLength` changes it.
    static constexpr Seconds kFrame{1.0 / 50};
    /// The system's language as the client finds it, unless `Service<Platform>()` is changed before the start.
    static constexpr const char* kFirstLanguage = "ru";

    /// The project's "build" folder, where pictures go.
    static std::filesystem::path BuildFolder();

    /// Against the stand-in, on a simulated clock.
    Session();
    /// Against other servers, on the real clock.
    explicit Session(Deployment deployment);
    ~Session();

    Game& Client() { return *_game; }
    /// Only in a session against the stand-in.
    standin::StandIn& Server() { return _server.value(); }
    const std::filesystem::path& DataFolder() const { return _folders.Data(); }

    /// Runs the start-up steps, unless they have run.
    void Start();
    /// Ends the client. Nothing but `Restart` may follow.
    void Quit() { _game.reset(); }
    /// Quits the client and installs it again over the same data folder and servers, not yet started.
    void Restart();

    /// Simulated time passes only while no work is pending on other threads. With `CINDER_STALLS=PERCENT[:SEED]` in
    /// the environment, that share of the frames is followed by 1 to 4 more in which no time passes, as on a loaded
    /// machine whose other threads are slow to finish: a test that counts frames instead of waiting for states fails.
    void RunFrames(int count = 1);
    void RunFor(Seconds span);
    /// How much simulated time each later frame lasts, as on a slower or faster machine. Through a frame longer than
    /// `kFrame` the stand-in runs its turns and sends as the time passes, and the client takes it all in its next
    /// frame.
    void SetFrameLength(Seconds length) { _frame = length; }
    Seconds FrameLength() const { return _frame; }
    /// Runs frames in which no time passes, as an answer to something the player did that needs no time, so that what
    /// is timed stands where it was.
    void RunStillFrames(int count = 1);
    /// Runs frames until `condition` holds, and returns whether it did within `limit`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds limit);
    /// Stalls no later frame, for a test of the frame rate itself: every frame from now on lasts the frame length.
    void StopStalls() { _stallChance = 0; }

private:
    void FinishPendingWork();
    /// Moves the simulated clock on by a frame, letting the stand-in run on the way.
    void AdvanceFrame();
    void Stall();

    Folders _folders;
    std::shared_ptr<SimulatedClock> _simulatedClock;  ///< None on the real clock.
    Seconds _frame = kFrame;
    double _stallChance = 0;
    Random _stalls;
    std::optional<standin::StandIn> _server;
    Deployment _deployment;
    std::unique_ptr<Game> _game;  ///< Last, so that it ends before its servers.
    bool _started = false;
};

}  // namespace cinder::drive
