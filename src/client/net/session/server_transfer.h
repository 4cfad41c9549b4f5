#pragma once

#include <optional>
#include <string>

#include "client/net/net_task.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/session/scene_change.h"

namespace cinder {

struct ClientParts;

/// Follows the server's order to go on at another game server. The confirmation of the login there completes it.
class ServerTransfer {
public:
    explicit ServerTransfer(ClientParts& parts) : _parts(parts) {}

    /// An order that comes during a transfer waits for its turn, in place of any earlier one.
    void OnOrder(InterServerTransferMsg order);
    void OnLoginConfirmed();
    /// Starts the order that waited for the confirmation, if there is one.
    void StartChained();

    /// The next login is not a transfer's.
    void Forget();
    /// The same, and a transfer that is running goes no further.
    void Abandon();

    bool IsInProgress() const { return interServerTransferInProgress; }
    bool CausedLastLogin() const { return _causedLastLogin; }

private:
    void Start(InterServerTransferMsg order);
    Routine InterServerTransferRoutine(InterServerTransferMsg order);
    Routine LogIn();
    void ReportConnectFailure(const NetTask& connect);
    void ReportMissingSession();
    void ReportRefusal(const std::string& info);
    void Cancel();
    void GiveUp();

    ClientParts& _parts;
    bool interServerTransferInProgress = false;
    bool _causedLastLogin = false;
    std::optional<InterServerTransferMsg> _chainedInterServerTransfer;
    RoutineHandle _routine;
};

}  // namespace cinder
