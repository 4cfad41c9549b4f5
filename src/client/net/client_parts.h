#pragma once

#include <optional>

#include "client/items/catalog/item_index.h"
#include "client/net/dispatch/dispatcher.h"
#include "client/net/session/background_mode.h"
#include "client/net/session/connection.h"
#include "client/net/session/departure.h"
#include "client/net/session/login.h"
#include "client/net/session/reconnector.h"
#include "client/net/session/scene_changer.h"
#include "client/net/session/server_transfer.h"
#include "client/net/tcp_game_client.h"
#include "client/net/transport/ping_meter.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

/// The inside of a `TcpGameClient`: one member for each duty, each with its own state. Private to this module.
struct ClientParts {
    explicit ClientParts(TcpGameClient& owner) : client(owner) {}

    TcpGameClient& client;
    Connection connection{*this};
    Dispatcher dispatcher{*this};
    Login login{*this};
    Reconnector reconnect{*this};
    BackgroundMode background{*this};
    SceneChanger travel{*this};
    ServerTransfer transfer{*this};
    Departure departure{*this};
    PingMeter ping;
    ItemIndex allItems;
    /// Of ammunition ("boezopas"); a copy of `allItems` when both come from one folder.
    ItemIndex ItemsBoezopas;
    std::optional<HomeUpgradeStateMsg> lastHomeUpgradeState;
};

}  // namespace cinder
