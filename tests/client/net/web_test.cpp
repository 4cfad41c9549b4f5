#include <filesystem>
#include <future>

#include <httplib.h>

#include "client/net/connection_settings.h"
#include "client/net/web/game_service_endpoint_policy.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/net/web/web_host_fallback.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/web/http.h"
#include "tests/support/net/net_test.h"
#include "tests/support/web/web_server.h"

namespace cinder {
namespace {

// Lets one table column hold either the expected result or the expected error text. Only
// std::invalid_argument is turned into text; another exception escapes and fails the test.
std::string ResultOrError(auto action) {
    try {
        return action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
}

TEST(ConnectionSettings, ClientRepairsAMissingPortToTheOldOneAndTheMenuMovesItOn) {
    const struct {
        int32_t port;
        std::string route;
        int32_t clientPort;
        int32_t menuPort;
    } cases[] = {{0, "", 8081, 8082}, {8081, "/api/status/world", 8081, 8082}, {8082, "/x", 8082, 8082}};
    // A missing port becomes 8081 for the client, and the menu then moves 8081 on to 8082; a port
    // of 8082 passes through both steps unchanged. The two steps run on the same settings, so the
    // menu's step sees what the client's step left.
    for (const auto& [port, route, clientPort, menuPort] : cases) {
        ConnectionSettings settings;
        // A blank address counts as missing, not only an empty one.
        settings.statusServerAddress = " ";
        settings.statusServerPort = port;
        settings.statusServerRoute = route;
        settings.ApplyStatusServerDefaults();
        EXPECT_EQ(settings.statusServerPort, clientPort) << port;
        EXPECT_EQ(settings.statusServerAddress, "127.0.0.1");
        // The empty route and the old status route are both replaced; a route of one's own, such
        // as "/x", is kept.
        EXPECT_EQ(settings.statusServerRoute, route == "/x" ? "/x" : "/api/route/mode/world");
        settings.ApplyMenuStatusServerDefaults();
        EXPECT_EQ(settings.statusServerPort, menuPort) << port;
    }
}

TEST(GameServiceEndpointPolicy, AdmitsOnlyBareSecureOrigins) {
    const char* notAnOrigin = "Game service must be an absolute origin without credentials, path, query or fragment.";
    const char* notSecure = "Game services require HTTPS. HTTP is allowed only for local development.";
    // An accepted origin comes back normalised: host in lower case, default port and trailing
    // slash gone, another port kept. Plain HTTP needs both the local flag and a loopback host, so
    // either one without the other is refused. User info, a path or a missing scheme means it is
    // no bare origin.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"https://API.example:443/", false, "https://api.example"},
        {"http://[::1]:8080", true, "http://[::1]:8080"},
        {"http://127.0.0.1", false, notSecure},
        {"http://api.example", true, notSecure},
        {"https://me@api.example", false, notAnOrigin},
        {"https://api.example/v1", false, notAnOrigin},
        {"api.example", false, notAnOrigin},
    };
    for (const auto& [origin, isLocal, expected] : cases) {
        EXPECT_EQ(ResultOrError([&] { return GameServiceEndpointPolicy::ValidateOrigin(origin, isLocal); }), expected);
    }
}

TEST(GameServiceEndpointPolicy, KeepsAPathOnItsOrigin) {
    // An accepted path is appended as written, with its inner double slash and percent escape
    // intact. The refused ones could leave the origin or the folder: dot segments, plain or
    // encoded, a leading double slash, which URL rules read as another host, and a backslash,
    // which some parsers treat as a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"/php//x.php?a=%3A:", "https://api.example/php//x.php?a=%3A:"},
        {"php/../x", "Path traversal is forbidden."},
        {"php/%2e%2e/x", "Encoded or absolute service paths are forbidden."},
        {"//other.example/x", "Invalid service path."},
        {"php\\x", "Invalid service path."},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ResultOrError([&] { return GameServiceEndpointPolicy::Url("https://api.example", path); }), expected);
    }
}

class Web : public Net {
protected:
    // Moves the client off the local backend, which is what the fixture starts with. The address
    // must not be loopback and localConnectionsOnly must be off for the production URLs to be
    // chosen.
    void UseProductionSite() {
        Service<ConnectionSettings>().siteDomain = "game.example";
        client->prodWebRoot = "https://www.game.example";
        client->networkAddress = "192.0.2.7";
        client->localConnectionsOnly = false;
    }

    // The reset follows the mount so that the next lookup reads the new text, and it also undoes
    // an earlier switch to the backup.
    static void Configure(std::string json) {
        Mount({{EntryKind::Text, "game-service-endpoints", "", std::move(json)}});
        GameServiceEndpoints::Reset();
    }

    // Runs frames until the fetch completes, since the coroutine advances only with them. The
    // response is declared before the routines, so it outlives a fetch that is still pending when
    // the wait ends. After 60 s the test is marked as failed and an empty response is returned,
    // which keeps the caller's comparisons valid.
    HttpResponse Send(HttpRequest request) {
        std::optional<HttpResponse> response;
        RoutineSet routines;
        routines.Start([&]() -> Routine { response = co_await Fetch(request); });
        EXPECT_TRUE(RunUntil([&] { return response.has_value(); }, 60s));
        return response.value_or(HttpResponse());
    }
};

TEST_F(Web, SitePagesStayOnTheSiteWhileScriptsFollowALocalBackend) {
    client->prodWebRoot = "https://www.game.example";
    client->localWebRoot = "http://127.0.0.1:8080";
    // The rest of the test rests on this: only with a local backend do scripts and site pages part
    // ways.
    ASSERT_TRUE(client->IsLocalBackend());
    EXPECT_EQ(client->PhpUrl("x.php"), "http://127.0.0.1:8080/scripts/phpHttps/x.php");
    EXPECT_EQ(client->SiteUrl("terms"), "https://www.game.example/terms");
    EXPECT_EQ(client->SiteUrl(), "https://www.game.example/");
}

TEST_F(Web, OnlyTheLoopbackAsWrittenChoosesTheLocalScripts) {
    UseProductionSite();
    client->localWebRoot = "http://127.0.0.1:8080";
    // The local root is set in all four cases, so the address alone decides. The comparison is by
    // exact spelling: "LocalHost" is not taken for loopback and gets the production scripts.
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1", "http://127.0.0.1:8080/scripts/phpHttps/x.php"},
        {"localhost", "http://127.0.0.1:8080/scripts/phpHttps/x.php"},
        {"LocalHost", "https://www.game.example/php/x.php"},
        {"game.example", "https://www.game.example/php/x.php"},
    };
    for (const auto& [host, expected] : cases) {
        client->networkAddress = host;
        EXPECT_EQ(client->PhpUrl("x.php"), expected) << host;
        EXPECT_EQ(client->CanonicalPhpUrl("x.php"), expected) << host;
    }
}

TEST_F(Web, ConfiguredOriginsSwitchToTheBackupOnce) {
    UseProductionSite();
    // The backup differs from the main origin only in spelling: without its default port and slash
    // it is the same, and a backup equal to the origin is refused when the first URL is built.
    Configure(R"({"enabled": true, "apiOrigin": "https://a.example", "backupApiOrigin": "https://a.example:443/"})");
    EXPECT_THROW(client->PhpUrl("x.php"), std::invalid_argument);

    Configure(R"({"enabled": true, "apiOrigin": "https://a.example", "backupApiOrigin": "https://b.example",
                  "contentOrigin": "https://c.example"})");
    EXPECT_EQ(client->PhpUrl("x.php"), "https://a.example/php/x.php");
    EXPECT_TRUE(GameServiceEndpoints::TryUseBackup());
    // There is a single backup, so a second attempt reports false and the caller can stop
    // retrying.
    EXPECT_FALSE(GameServiceEndpoints::TryUseBackup());
    EXPECT_EQ(client->PhpUrl("x.php"), "https://b.example/php/x.php");
    // The canonical URL stays on the main origin even after the switch.
    EXPECT_EQ(client->CanonicalPhpUrl("x.php"), "https://a.example/php/x.php");

    GameServiceEndpoints::InstallContentRouting();
    // Content routing moves the seasonal path to the content origin, query included, while an
    // ordinary page keeps its site address.
    EXPECT_EQ(Service<ContentAddresses>().Of(client->SiteUrl("seasonal/a?v=1")), "https://c.example/seasonal/a?v=1");
    EXPECT_EQ(Service<ContentAddresses>().Of(client->SiteUrl("terms")), "https://www.game.example/terms");
}

TEST_F(Web, FallbackMovesOnlyTheSiteToTheGameServersAddress) {
    UseProductionSite();
    EXPECT_EQ(client->PhpUrl("x.php"), "https://www.game.example/php/x.php");
    // From here on the site's host is replaced by the game server's address, still over HTTPS.
    WebHostFallback::Activate();
    EXPECT_EQ(client->PhpUrl("x.php"), "https://192.0.2.7/php/x.php");
    // No fallback URL exists for a foreign host, for plain HTTP or, below, when the game server's
    // address is a loopback one.
    EXPECT_FALSE(WebHostFallback::TryBuildIpUrl("https://other.example/"));
    EXPECT_FALSE(WebHostFallback::TryBuildIpUrl("http://game.example/"));
    client->networkAddress = "127.0.0.2";
    EXPECT_FALSE(WebHostFallback::TryBuildIpUrl("https://game.example/"));
}

TEST_F(Web, GameServersAddressMustShowThePinnedKey) {
    const WebServer site(WebServer::Security::SelfSigned);
    const HttpRequest request{.url = site.Address("/echo")};
    auto& pins = Service<ConnectionSettings>().PinnedPublicKeyHashes;

    // A well-formed pin, base64 of a SHA-256 hash, but of other bytes. It shows that a pin must
    // match and not merely be present.
    pins = {ToBase64(Sha256(AsBytes("another key")))};
    EXPECT_EQ(Send(request).outcome, HttpOutcome::CertificateRefused);
    pins = {ToBase64(Sha256(site.PublicKey()))};
    EXPECT_EQ(Send(request).outcome, HttpOutcome::Success);

    // The request still goes to the same site with the right pin, but the pin counts only for the
    // game server's own address, so the self-signed certificate is refused.
    client->networkAddress = "192.0.2.7";
    EXPECT_EQ(Send(request).outcome, HttpOutcome::CertificateRefused) << "for another server";
    // The address is put back first, leaving the certificate's expiry as the only reason for the
    // refusal.
    client->networkAddress = "127.0.0.1";
    clock->SetUtcNow(std::chrono::sys_days(2027y / 2 / 1));
    EXPECT_EQ(Send(request).outcome, HttpOutcome::CertificateRefused) << "once it has expired";
}

TEST_F(Web, StandInServesRoutesAndScriptsAndCanKeepARequestWaiting) {
    const uint16_t remote = server.AddGameServer({5}).Port();
    const auto route = Send({.url = server.web.Origin() + "/api/route/scene/5?version=57"});
    EXPECT_EQ(Json::Parse(route.body).value()["gamePort"].AsInt(), remote);

    // Holds characters that mean something in a form body, and letters outside ASCII. At 15 bytes
    // in UTF-8 the 5000 repeats make 75,000 bytes before encoding, so escaping and a long body are
    // tested together.
    const std::string map = Repeat("карта + &=", 5000);
    server.web.On("echo.php", [](const auto& request) { return standin::WebReply{request["map"]}; });
    // Applies to the next request alone: the first Send runs into its 10 s timeout, well inside
    // the 60 s that Send waits, and the second reaches the echo handler.
    server.web.ReplyNext("echo.php", {.delay = standin::WebReply::kNever});
    const HttpRequest request{.url = client->PhpUrl("echo.php"), .form = Form{{"map", map}}, .timeout = 10s};
    EXPECT_EQ(Send(request).outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(Send(request).body, map);
}

TEST_F(Web, StandInHandsOutThePacksAsTheyLieToAClientThatTakesPackedBodies) {
    // The largest, a seasonal scene pack: packing it again took the stand-in longer than the client waits for a byte.
    std::filesystem::path largest;
    for (const auto& file :
         std::filesystem::directory_iterator(AssetLibrary::ShippedFolder() / ContentCatalog::kHostedFolder)) {
        // The check for empty comes first because file_size throws for an empty path.
        if (largest.empty() || file.file_size() > std::filesystem::file_size(largest)) largest = file.path();
    }
    ASSERT_FALSE(largest.empty());
    const auto bytes = ReadFileBytes(largest).value();

    // The library's client blocks, so it gets a thread of its own while this one polls the server.
    // It captures copies of the origin and path and never touches the server object.
    auto reply = std::async(
        std::launch::async,
        [origin = server.web.Origin(), path = std::string(standin::StandIn::kPacksPath) + largest.filename().string()] {
            httplib::Client web(origin);
            return web.Get(path, {{"Accept-Encoding", "br, gzip, deflate"}});
        });
    // In real time, as the test's clock runs ahead under the sanitizers; the library's client gives up after five
    // seconds without a byte.
    while (reply.wait_for(1ms) != std::future_status::ready) server.web.Poll();
    const auto pack = reply.get();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->status, 200);
    // The header must be absent although the client offered three encodings; a missing header
    // reads as an empty string.
    EXPECT_EQ(pack->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(pack->body.size(), bytes.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole pack.
    EXPECT_TRUE(pack->body == AsText(bytes));
}

}  // namespace
}  // namespace cinder
