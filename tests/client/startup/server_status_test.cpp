/*
 * Checks how the address of the route server is assembled and how texts sent back by a server are
 * sorted. The URL cases give a settings object to the builder and look at the returned text as
 * well as at the settings afterwards, because repairs are written back into them. The scene route
 * test changes the client under the menu's root instead, and the remaining tests pass plain
 * strings to static functions.
 */
#include "client/startup/connection/server_status.h"

#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/menu/menu.h"
#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using ServerStatusRules = Play;

struct UrlCase {
    std::string address;
    int32_t port;
    bool https;
    std::string route;
    int32_t version;
    std::string url;
};

TEST_F(ServerStatusRules, UrlRepairsItsSettingsAndLeavesOutDefaultPorts) {
    const UrlCase cases[] = {
        {"10.0.0.5", 8081, false, "/api/route/mode/world", 0, "http://10.0.0.5:8082/api/route/mode/world"},
        {"route.example", 443, true, "/api/route/mode/world", 0, "https://route.example/api/route/mode/world"},
        {"route.example", 80, false, "api/route/mode/world", 0, "http://route.example/api/route/mode/world"},
        {"route.example", 443, false, "/api/status/world", 7,
         "http://route.example:443/api/route/mode/world?version=7"},
        {" ", 0, false, "", 57, "http://127.0.0.1:8082/api/route/mode/world?version=57"},
    };
    for (const UrlCase& one : cases) {
        ConnectionSettings settings;
        // No row expects this address, so a builder that fell back to the game server's address
        // would fail the blank row.
        settings.networkAddress = "10.0.0.9";
        settings.statusServerAddress = one.address;
        settings.statusServerPort = one.port;
        settings.statusServerUseHttps = one.https;
        settings.statusServerRoute = one.route;
        settings.version = one.version;
        EXPECT_EQ(ServerStatus::BuildServerStatusUrl(&settings), one.url) << one.address << ":" << one.port;
        EXPECT_NE(settings.statusServerRoute, "/api/status/world");
        EXPECT_NE(settings.statusServerPort, 8081);
    }
    EXPECT_EQ(ServerStatus::BuildServerStatusUrl(nullptr), "http://127.0.0.1:8082/api/route/mode/world");
}

TEST_F(ServerStatusRules, SceneRoutesFollowTheConnectionsSettings) {
    EXPECT_EQ(WorldEntry::BuildSceneRouteUrl(12), "http://127.0.0.1:8082/api/route/scene/12");

    RunFrames(2);
    TcpGameClient& client = *Menu::EnsureClientRoot().Get<TcpGameClient>();
    client.localConnectionsOnly = false;
    client.version = 57;
    client.statusServerPort = 9000;
    // Port and version are read from the client at the time of the call, so changing its fields is
    // enough.
    EXPECT_EQ(WorldEntry::BuildSceneRouteUrl(12), "http://127.0.0.1:9000/api/route/scene/12?version=57");

    // A route server left on this machine while the game server is elsewhere is looked for beside the game server.
    client.networkAddress = "game.example";
    // Port 9000 and plain http go away together with the local address, while the version stays in
    // the query.
    EXPECT_EQ(WorldEntry::BuildSceneRouteUrl(4), "https://game.example/api/route/scene/4?version=57");
}

TEST_F(ServerStatusRules, GoingByIpJoinsTheQuery) {
    // The separator depends on whether the URL already has a query: "&" after "?version=57",
    // otherwise "?".
    EXPECT_EQ(ServerStatus::AppendViaIp("http://a/world?version=57"), "http://a/world?version=57&via=ip");
    EXPECT_EQ(ServerStatus::AppendViaIp("http://a/world"), "http://a/world?via=ip");
}

TEST_F(ServerStatusRules, ServerTextsAreSortedIgnoringLetterCase) {
    EXPECT_TRUE(ServerStatus::IsUnsupportedClientVersionMessage("Эта ВЕРСИЯ КЛИЕНТА больше не поддерживается"));
    EXPECT_TRUE(ServerStatus::IsUnsupportedClientVersionMessage("Версия устарела, обновитесь"));
    EXPECT_TRUE(ServerStatus::IsClientTooNewMessage("Ваша версия новее, чем у сервера"));
    // An outdated version must not pass for one that is too new, though both texts speak of the
    // version.
    EXPECT_FALSE(ServerStatus::IsClientTooNewMessage("Версия устарела"));
    EXPECT_FALSE(ServerStatus::IsUnsupportedClientVersionMessage("  "));
}

TEST_F(ServerStatusRules, ErrorBodiesGiveTheirMessageOrNothing) {
    EXPECT_EQ(ServerStatus::TryExtractStatusServerMessage(R"({"message":"Техработы"})"), "Техработы");
    // A body that is not JSON, has no message or is empty gives empty text instead of an
    // exception.
    EXPECT_EQ(ServerStatus::TryExtractStatusServerMessage("<html>502</html>"), "");
    EXPECT_EQ(ServerStatus::TryExtractStatusServerMessage(R"({"error":"x"})"), "");
    EXPECT_EQ(ServerStatus::TryExtractStatusServerMessage(""), "");
}

}  // namespace
}  // namespace cinder
