#pragma once

#include <utility>

#include "client/net/tcp_game_client.h"
#include "shared/protocol/game_client_sender.h"

namespace cinder {

/// A `TcpGameClient` as shared code sees it. Once that is gone, it is a connection that is down.
class TcpClientSender final : public IGameClientSender {
public:
    explicit TcpClientSender(Ref<TcpGameClient> tcp) : _tcp(std::move(tcp)) {}

    bool IsConnected() const override { return _tcp && _tcp->IsConnected(); }
    void Send(MessageId id, PayloadView payload) override {
        if (_tcp) _tcp->SendPacket(id, payload);
    }

private:
    Ref<TcpGameClient> _tcp;
};

}  // namespace cinder
