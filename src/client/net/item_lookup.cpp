/*
 * Looks items up through the current client, once the name and client are checked.
 */
#include "client/net/item_lookup.h"

#include "client/net/tcp_game_client.h"

namespace cinder {

ItemAsset FindItem(std::string_view name) {
    if (name.empty() || !TcpGameClient::Instatnce) return nullptr;
    return TcpGameClient::Instatnce->GetItem(name);
}

}  // namespace cinder
