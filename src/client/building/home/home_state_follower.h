#pragma once

#include <functional>

#include "base/ref.h"
#include "base/signal.h"

namespace cinder {

class Component;
class TcpGameClient;
struct HomeUpgradeStateMsg;

/// What the territory's border and fence share: they hear the home upgrade state of the connection, and ask for it
/// once a second in the shelter until the first one has come.
class HomeStateFollower {
public:
    using Handler = std::function<void(const HomeUpgradeStateMsg&)>;

    /// Subscribes `owner` to the state, unless it already hears that connection's.
    void Bind(Component& owner, Handler handler);
    /// Asks for the state, at most once a second of unscaled time, until one has come.
    void AskUntilReceived(Component& owner, Handler handler);
    void MarkReceived() { _received = true; }
    void Unbind();

private:
    Ref<TcpGameClient> _subscribedTo;
    Subscription _subscription;
    bool _received = false;
    double _nextRequestTime = 0;
};

}  // namespace cinder
