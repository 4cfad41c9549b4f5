/*
 * Moves bytes between one loopback port and the owner's peers. `Receive` drains the non-blocking
 * sockets and hands whole frames, then datagrams, to `StandIn::Handle`; what is sent to a peer
 * gathers in its unsent buffers until `Flush` writes it. A connection that ends is at first only
 * marked, and `Flush` alone dismisses its peer and erases its entry, so the passes before it can
 * walk the list freely.
 */
#include "tools/standin/game_server.h"

#include <algorithm>
#include <array>
#include <list>
#include <span>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>

#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

constexpr int kPortAttempts = 100;

}  // namespace

struct GameServer::Client {
    tcp::socket stream;
    // Comes from `Admit` and goes back through `Dismiss` just before this entry is erased.
    Peer& peer;
    PeerTraffic traffic;
    FrameReader frames;
    // Empty until a datagram has been matched to this connection; until then there is nowhere to
    // send one.
    std::optional<udp::endpoint> datagramAddress;
    bool isGone = false;
};

struct GameServer::Sockets {
    /// Port 0 picks a free one.
    void Listen(uint16_t port) {
        listener = tcp::acceptor(io, {asio::ip::address_v4::loopback(), port});
        listener.non_blocking(true);
    }

    // Declared first, since the sockets are built on it and must be destroyed before it.
    asio::io_context io;
    tcp::acceptor listener{io};
    udp::socket datagrams{io, udp::v4()};
    std::list<Client> clients;
    // Shared by TCP and UDP reads, so each read is copied out before the next. A UDP datagram is
    // shorter than 65,536 bytes, so none is cut.
    std::array<uint8_t, 65'536> buffer;
    /// The first `taken` datagrams have arrived and wait to be handed on; the rest keep their memory for later ones.
    std::vector<std::pair<udp::endpoint, Bytes>> datagramsTaken;
    size_t taken = 0;
};

GameServer::GameServer(StandIn& owner) : _owner(owner), _sockets(std::make_unique<Sockets>()) {
    // A port that is free for TCP may be taken for UDP.
    asio::error_code error;
    int attempts = 0;
    // The system picks the TCP port and UDP then tries the same number. A failure replaces the
    // listener and so draws another port, up to 100 tries in all.
    do {
        _sockets->Listen(0);
        _port = _sockets->listener.local_endpoint().port();
        _sockets->datagrams.bind({asio::ip::address_v4::loopback(), _port}, error);
    } while (error && ++attempts < kPortAttempts);
    if (error) throw asio::system_error(error);
    _sockets->datagrams.non_blocking(true);
}

// Defined here because `Sockets` is incomplete in the header, where `unique_ptr` could not delete
// it.
GameServer::~GameServer() = default;

void GameServer::Stop() {
    // Bound but not listening: that refuses connections, and keeps the port from being given to somebody else.
    tcp::acceptor& listener = _sockets->listener;
    listener.close();
    listener.open(tcp::v4());
    listener.set_option(tcp::acceptor::reuse_address(true));
    listener.bind({asio::ip::address_v4::loopback(), _port});
    listener.non_blocking(true);
    for (Client& client : _sockets->clients) client.peer.Close();
}

void GameServer::Resume() {
    // The port is still bound since `Stop`, so listening is all that is left to do.
    _sockets->listener.listen();
}

void GameServer::Take() {
    Accept();
    for (Client& client : _sockets->clients) TakeFrames(client);
    TakeDatagrams();
}

void GameServer::Receive() {
    Take();
    for (Client& client : _sockets->clients) HandFrames(client);
    HandDatagrams();
}

void GameServer::Accept() {
    while (true) {
        asio::error_code error;
        tcp::endpoint remote;
        tcp::socket stream = _sockets->listener.accept(remote, error);
        // Usually just means that nobody is waiting; a stopped listener ends here too.
        if (error) return;
        stream.non_blocking(true);
        stream.set_option(tcp::no_delay(true), error);
        _sockets->clients.push_back({std::move(stream), _owner.Admit(_port), {.clientPort = remote.port()}});
    }
}

void GameServer::TakeFrames(Client& client) {
    if (client.isGone) return;
    asio::error_code error;
    while (const size_t size = client.stream.read_some(asio::buffer(_sockets->buffer), error)) {
        client.frames.Append({_sockets->buffer.data(), size});
        client.traffic.bytesReceived += size;
    }
    // `would_block` means drained for now; anything else, an orderly end included, is the end.
    // Frames that came before it are still handed on.
    client.isGone = error != asio::error::would_block;
}

void GameServer::HandFrames(Client& client) {
    try {
        while (auto packet = client.frames.Next()) _owner.Handle(client.peer, {*std::move(packet)});
    } catch (const FrameError&) {
        // The stream cannot be followed past a malformed frame. Only this connection ends, at the
        // next `Flush`.
        client.isGone = true;
    }
}

void GameServer::TakeDatagrams() {
    auto& taken = _sockets->datagramsTaken;
    asio::error_code error;
    udp::endpoint sender;
    while (const size_t size = _sockets->datagrams.receive_from(asio::buffer(_sockets->buffer), sender, 0, error)) {
        ++_datagramsFrom[sender.port()];
        if (_sockets->taken == taken.size()) taken.emplace_back();
        auto& [from, bytes] = taken[_sockets->taken++];
        from = sender;
        bytes.assign(_sockets->buffer.begin(), _sockets->buffer.begin() + static_cast<ptrdiff_t>(size));
    }
}

void GameServer::HandDatagrams() {
    for (const auto& [sender, bytes] : std::span(_sockets->datagramsTaken).first(std::exchange(_sockets->taken, 0))) {
        for (Client& client : _sockets->clients) {
            Peer& peer = client.peer;
            // Parsed anew for each client, because the layout depends on the version and token of
            // the peer.
            const auto datagram = UdpProtocol::ParseClientDatagram(bytes, peer.clientVersion, peer.udpToken);
            if (!datagram || datagram->connectionId != peer.Id()) continue;
            if (UdpProtocol::ClientSendsToken(peer.clientVersion) && datagram->token != peer.udpToken) continue;

            // Set only after the checks, and each time, so replies follow a client whose port
            // changes.
            client.datagramAddress = sender;
            Packet packet{datagram->id, {datagram->payload.begin(), datagram->payload.end()}};
            _owner.Handle(peer, {std::move(packet), {}, _port, bytes.size(), datagram->sequence});
        }
    }
}

void GameServer::Flush() {
    for (auto client = _sockets->clients.begin(); client != _sockets->clients.end();) {
        if (Flush(*client)) {
            ++client;
        } else {
            _owner.Dismiss(client->peer);
            client = _sockets->clients.erase(client);
        }
    }
}

bool GameServer::Flush(Client& client) {
    Peer& peer = client.peer;
    asio::error_code error;
    for (const Bytes& datagram : std::exchange(peer._unsentDatagrams, {})) {
        // Without an address the whole batch is dropped, not kept for later.
        if (!client.datagramAddress) break;
        _sockets->datagrams.send_to(asio::buffer(datagram), *client.datagramAddress, 0, error);
        if (!error) ++client.traffic.datagramsSent;
    }
    if (!peer._unsent.empty()) {
        // May take only part: of 1000 bytes, 600 may go, leaving 400 for the next `Flush`.
        // `Traffic` reports 600 + 400 = 1000 throughout.
        const size_t written = client.stream.write_some(asio::buffer(peer._unsent), error);
        peer._unsent.erase(peer._unsent.begin(), peer._unsent.begin() + static_cast<ptrdiff_t>(written));
        client.traffic.bytesSent += written;
    }
    // A closing peer stays until its last byte is written, unless the connection is already gone.
    return !client.isGone && !(peer._closing && peer._unsent.empty());
}

void GameServer::Traffic(std::vector<PeerTraffic>& into) const {
    into.clear();
    for (const Client& client : _sockets->clients) {
        PeerTraffic& traffic = into.emplace_back(client.traffic);
        traffic.bytesSent += client.peer._unsent.size();
        traffic.datagramsSent += client.peer._unsentDatagrams.size();
    }
}

uint64_t GameServer::DatagramsFrom(uint16_t port) const {
    const auto found = _datagramsFrom.find(port);
    return found == _datagramsFrom.end() ? 0 : found->second;
}

}  // namespace cinder::standin
