#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "base/signal.h"

namespace cinder {

class TcpGameClient;

/// News of the connection for services that are there before a `TcpGameClient` and after it. Subscribe while
/// installing: `Service<SessionNews>().OnCharacterLoggedOut.Subscribe(AccountSettingsCloudSync::CharacterLoggedOut)`.
struct SessionNews {
    /// A login was confirmed, also in a demo: the character's name and the session token.
    Signal<std::string, std::string> OnCharacterLoggedIn;
    /// The same a moment later, and never in a demo: the character's name.
    Signal<std::string> OnLiveLogin;
    Signal<std::string> OnCharacterRenamed;
    /// The player is leaving for the start menu.
    Signal<> OnCharacterLoggedOut;
    /// Every close of the connection, even of one that is not open.
    Signal<> OnClosing;

    Signal<Ref<TcpGameClient>> OnTransferBegun;
    Signal<Ref<TcpGameClient>> OnTransferConfirmed;
    /// A transfer was given up; also raised by any other login, and on leaving the game.
    Signal<Ref<TcpGameClient>> OnTransferCancelled;

    /// A round trip was measured, in milliseconds.
    Signal<int64_t> OnPingMeasured;
};

}  // namespace cinder
