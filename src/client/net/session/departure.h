#pragma once

#include <string>
#include <string_view>

#include "engine/scene/routines/routine.h"

namespace cinder {

struct ClientParts;

/// Leaving the game for the start menu, by the player's choice or because the server said so.
class Departure {
public:
    explicit Departure(ClientParts& parts) : _parts(parts) {}

    /// Whether a server notice says that the player was banned or kicked, or that the server ends the session.
    static bool ShouldForceReturnToMenu(std::string_view info);
    /// Keeps such a notice for the menus; the client root will be gone by then.
    static void RememberDisconnectInfo(std::string_view info);
    static std::string ConsumePendingDisconnectInfo();

    /// Only the first call counts.
    void Begin();
    /// Leaves as `Begin` does, and the start menu shows the message.
    void LeaveWithMessage(std::string message);
    /// In the next frame: for a caller that is in the middle of a close.
    void BeginSoon();
    bool HasBegun() const { return _disconnectRoutineRunning; }
    bool IsDecided() const { return _disconnectRoutineRunning || _lastCloseForcedReturnToMenu; }

private:
    Routine DisconnectRoutine();

    ClientParts& _parts;
    bool _lastCloseForcedReturnToMenu = false;
    bool _disconnectRoutineRunning = false;
};

}  // namespace cinder
