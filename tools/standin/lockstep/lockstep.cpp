#include "tools/standin/lockstep/lockstep.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "client/net/tcp_game_client.h"
#include "client/net/transport/link.h"
#include "engine/platform/web/http.h"
#include "engine/platform/web/url.h"
#include "engine/scene/application.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// Of real time. Loopback traffic that takes longer is taken to be lost. A machine busy with builds beside the tests
/// can leave the client's network thread unscheduled for half a minute, so the wait is generous: a lost message still
/// fails the test, only later.
constexpr auto kLongestWait = 120s;

/// The link that the lockstep met last, and how many datagrams its game server had from its port before it.
struct LinkStart {
    uint16_t localPort = 0;
    uint16_t datagramPort = 0;
    uint16_t serverPort = 0;
    uint64_t datagramsBefore = 0;
};

/// How many datagrams of this link its game server has had. The server counts them by the sender's port, and the
/// system may give a new link the port of one that ended, which had sent some: a link's datagrams are counted from
/// the frame that the lockstep meets it, before which it has sent none, as it sends its first after a reply.
uint64_t DatagramsArrived(const LinkTraffic& link, const GameServer& game) {
    static std::optional<LinkStart> start;
    const uint64_t counted = game.DatagramsFrom(link.datagramPort);
    if (!start || start->localPort != link.localPort || start->datagramPort != link.datagramPort ||
        start->serverPort != link.serverPort) {
        start = LinkStart{link.localPort, link.datagramPort, link.serverPort,
                          counted - std::min(counted, link.datagramsSent)};
    }
    return counted - std::min(counted, start->datagramsBefore);
}

bool HasArrived(const LinkTraffic& link, const GameServer& game, const PeerTraffic& peer) {
    return link.localPort == peer.clientPort && link.bytesSent == peer.bytesReceived &&
           link.bytesReceived == peer.bytesSent && link.datagramsSent == DatagramsArrived(link, game) &&
           link.datagramsReceived == peer.datagramsSent;
}

std::optional<LinkTraffic> ClientTraffic() {
    return TcpGameClient::Instatnce ? TcpGameClient::Instatnce->Traffic() : std::nullopt;
}

/// Whether everything that the client has sent has reached the game server that it is linked to.
bool HasReachedServer(StandIn& server) {
    const auto link = ClientTraffic();
    if (link && link->status == LinkStatus::Connecting) return false;
    if (!link || link->status != LinkStatus::Open) return true;

    const auto game = std::ranges::find(server.GameServers(), link->serverPort, &GameServer::Port);
    if (game == server.GameServers().end()) return true;  // Not one of the stand-in's.
    if (DatagramsArrived(*link, *game) != link->datagramsSent) return false;

    static std::vector<PeerTraffic> peers;  // Kept, so that a frame in step allocates nothing.
    game->Traffic(peers);
    return std::ranges::any_of(peers, [&](const PeerTraffic& peer) {
        return peer.clientPort == link->localPort && peer.bytesReceived == link->bytesSent;
    });
}

bool IsInStep(StandIn& server) {
    const auto link = ClientTraffic();
    if (link && link->status == LinkStatus::Connecting) return false;

    // A game server has the client's open link and no other: of a closed one it has yet to see the end.
    static std::vector<PeerTraffic> peers;
    return std::ranges::all_of(server.GameServers(), [&](const GameServer& game) {
        game.Traffic(peers);
        const bool isLinked = link && link->status == LinkStatus::Open && link->serverPort == game.Port();
        return isLinked ? peers.size() == 1 && HasArrived(*link, game, peers.front()) : peers.empty();
    });
}

/// The client's link and each game server's peers, as the failure of a lockstep reports them.
std::string DescribeTraffic(StandIn& server) {
    const auto link = ClientTraffic();
    std::string text = link ? fmt::format(
                                  "the client's link is {} from ports {} and {} to {}, {} bytes and {} datagrams "
                                  "sent, {} bytes and {} datagrams received",
                                  static_cast<int>(link->status), link->localPort, link->datagramPort, link->serverPort,
                                  link->bytesSent, link->datagramsSent, link->bytesReceived, link->datagramsReceived)
                            : "the client has no link";
    std::vector<PeerTraffic> peers;
    for (const GameServer& game : server.GameServers()) {
        game.Traffic(peers);
        text += fmt::format("; the game server on {} has {} datagrams from the link's port and {} peers", game.Port(),
                            link ? game.DatagramsFrom(link->datagramPort) : 0, peers.size());
        for (const PeerTraffic& peer : peers) {
            text += fmt::format(" (port {}: {} bytes received, {} sent, {} datagrams sent)", peer.clientPort,
                                peer.bytesReceived, peer.bytesSent, peer.datagramsSent);
        }
    }
    return text;
}

void Settle(StandIn& server) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    const auto until = [&](bool (*isDone)(StandIn&), void (StandIn::*step)()) {
        for ((server.*step)(); !isDone(server); (server.*step)()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("Traffic between the client and the stand-in never arrived: " +
                                         DescribeTraffic(server));
            }
            std::this_thread::sleep_for(20us);
        }
    };
    // All that the client sent is in before any of it is handled and before the stand-in's timers run, so that how
    // fast the bytes crossed never changes the order in which the server meets a frame's messages and its own turns.
    until(HasReachedServer, &StandIn::Take);
    until(IsInStep, &StandIn::Poll);
}

/// A web request holds the clock still by itself. This lets it go for one that the stand-in is delaying.
void ReleaseClockForHeldRequests(WebServer& web) {
    const auto nameOf = [&web](const HttpRequest& request) {
        const auto url = Url::Parse(request.url);
        return url && url->Origin() == web.Origin() ? WebServer::NameOf(url->path) : "";
    };
    // Until a request has arrived, the newest one of its name that the stand-in knows is an earlier one.
    const auto arrivedBefore = std::make_shared<std::map<const HttpRequest*, size_t>>();

    auto& client = Service<HttpClient>();
    client.prepare = [=, &web, previous = client.prepare](HttpRequest& request) {
        if (previous) previous(request);
        (*arrivedBefore)[&request] = web.Received(nameOf(request)).size();
    };
    client.isLeftWaiting = [=, &web](const HttpRequest& request) {
        const std::string name = nameOf(request);
        return web.IsHolding(name) && web.Received(name).size() > (*arrivedBefore)[&request];
    };
}

}  // namespace

void RunBetweenFrames(StandIn& server) {
    Settle(server);
}

void RunInLockstep(StandIn& server, Application& app) {
    app.AddSystem(FramePhase::Events, [&server] { Settle(server); });
    ReleaseClockForHeldRequests(server.web);
}

}  // namespace cinder::standin
