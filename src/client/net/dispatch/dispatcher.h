#pragma once

#include <string>

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

struct ClientParts;

/// Gives each received message its effect: on the session, on the player registry, or through routes and events.
class Dispatcher {
public:
    /// The time that each frame gives received messages.
    static constexpr double InboxFrameBudgetMs = 10.0;

    explicit Dispatcher(ClientParts& parts) : _parts(parts) {}

    /// Handles waiting messages for about as long as a frame can spare. An exception loses its message, and leaves
    /// the rest for the next call.
    void Pump();
    void Handle(MessageId id, PayloadView payload);

private:
    void OnPong(PayloadView payload);
    void OnNotice(const std::string& info);
    void OnLoginOk(PayloadView payload);
    void Publish(MessageId id, PayloadView payload);

    ClientParts& _parts;
};

}  // namespace cinder
