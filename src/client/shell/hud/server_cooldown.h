#pragma once

namespace cinder {

class Image;

/// A cooldown that the server times, as a vehicle's or a companion's: its gauge on the HUD empties as the cooldown
/// runs out on the server's clock, which runs on from the last word at the pace of the real one.
class ServerCooldown {
public:
    /// Takes the server's word of it, a message with the fields of a cooldown's state.
    template <class State>
    void Take(const State& state) {
        Start(state.active && state.remainingSeconds > 0, state.serverTime, state.cooldownEndTime, state.totalDuration);
    }
    /// Runs to `endTime` of the server's clock, over `duration`, when `running`; `serverTime` is the server's now.
    void Start(bool running, double serverTime, double endTime, double duration);
    /// Shows on `gauge`, when there is one, what is left of the cooldown; at none the cooldown ends and the gauge
    /// goes.
    void Show(Image* gauge);
    /// Ends the cooldown, and takes its gauge away when there is one.
    void End(Image* gauge);

private:
    double _serverTimeBase = 0;
    double _realTimeBase = 0;
    double _endTime = 0;
    double _duration = 0;
    bool _running = false;
};

}  // namespace cinder
