/*
 * Keeps one subscription to the home upgrade state of the current TcpGameClient and repeats a
 * HomeUpgradeKind::None request until the owner calls MarkReceived.
 */
#include "client/building/home/home_state_follower.h"

#include "client/net/tcp_game_client.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

constexpr double kRequestPeriod = 1;

}  // namespace

void HomeStateFollower::Bind(Component& owner, Handler handler) {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || _subscribedTo == client) return;
    _subscription.Cancel();
    _subscribedTo = *client;
    _subscription = client->OnHomeUpgradeState.Subscribe(owner, std::move(handler));
}

void HomeStateFollower::AskUntilReceived(Component& owner, Handler handler) {
    if (_received) return;
    const double now = Time::UnscaledNow();
    if (now < _nextRequestTime) return;
    // Moved on before the connection is checked, so an attempt without one also waits: after a try
    // at 10.0 the next comes at 11.0 or later.
    _nextRequestTime = now + kRequestPeriod;
    Bind(owner, std::move(handler));
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendHomeUpgradeRequest(HomeUpgradeKind::None);
}

void HomeStateFollower::Unbind() {
    _subscription.Cancel();
    // Forgotten so that a later Bind to the same client subscribes anew instead of returning
    // early.
    _subscribedTo = {};
}

}  // namespace cinder
