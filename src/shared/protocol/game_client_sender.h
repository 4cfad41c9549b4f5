#pragma once

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

/// The sending side of a game connection, as code that does not know the connection sees it.
class IGameClientSender {
public:
    virtual ~IGameClientSender() = default;

    virtual bool IsConnected() const = 0;
    virtual void Send(MessageId id, PayloadView payload) = 0;
};

}  // namespace cinder
