#pragma once

#include "client/net/net_task.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

struct ClientParts;

/// Connects and logs in again: with growing waits after a loss, and once on each return from the background.
class Reconnector {
public:
    explicit Reconnector(ClientParts& parts) : _parts(parts) {}

    void OnConnectionLost();
    /// Starts the attempts that a loss called for, unless a return from the background will see to it.
    void StartIfDue();
    void ReturnFromDemo();

    /// The next return to the foreground is to reconnect.
    void AwaitForeground() { _mobileBackgroundReconnectPending = true; }
    void TryResumeFromMobileBackgroundReconnectMode();
    bool IsLeftToForeground() const { return _mobileBackgroundReconnectPending || _background.IsRunning(); }

    bool IsRunning() const { return _general.IsRunning() || _background.IsRunning(); }
    void Cancel();

private:
    enum class Answer { None, Refused, Accepted };

    Routine GeneralReconnectRoutine();
    Routine MobileBackgroundReconnectRoutine();
    Routine ReturnFromDemoRoutine();
    NetTask ConnectAgain();
    RoutineOf<Answer> LogInAgain();

    ClientParts& _parts;
    bool _generalReconnectPending = false;
    bool _mobileBackgroundReconnectPending = false;
    RoutineHandle _general;
    RoutineHandle _background;
};

}  // namespace cinder
