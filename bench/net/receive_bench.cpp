/*
 * Times how long a burst of 20,000 small frames takes to arrive over a loopback connection,
 * through the game client and its application's frames or through a bare socket, frame reader and
 * unpacker. In both, Sender listens from its construction, the receiver starts to connect to its
 * port, and only then is Accept called, since it blocks until a connection is there.
 */
#include <array>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <benchmark/benchmark.h>

#include "base/bytes.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/world/npc.h"
#include "shared/protocol/transport/frame.h"

namespace cinder {
namespace {

using asio::ip::tcp;

constexpr int kFrames = 20'000;

/// The server's end of a loopback connection.
struct Sender {
    Sender() {
        const auto frame = BuildFrame(NpcDespawnMsg::kId, MessageCodec::Pack(NpcDespawnMsg{std::vector{1, 2, 3}}));
        for (int count = 0; count < kFrames; ++count) burst.insert(burst.end(), frame.begin(), frame.end());
    }

    void Accept() {
        listener.accept(socket);
        socket.set_option(tcp::no_delay(true));
    }
    void SendBurst() { asio::write(socket, asio::buffer(burst)); }

    Bytes burst;
    // Declared before the acceptor and the socket, which are built on it and must be destroyed
    // before it.
    asio::io_context io;
    // Port 0 lets the system pick a free one, which the receivers ask of local_endpoint.
    tcp::acceptor listener{io, {asio::ip::address_v4::loopback(), 0}};
    tcp::socket socket{io};
};

void ThroughTheClient(benchmark::State& state) {
    Sender sender;
    Application app;
    Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    auto& client = Object::Create("Client").Add<TcpGameClient>();
    client.Connect(client.networkAddress, sender.listener.local_endpoint().port(), 60s);
    sender.Accept();
    while (!client.IsConnected()) app.RunFrame();

    int received = 0;
    client.OnNpcDespawn.Subscribe([&](const NpcDespawnMsg& message) { received += message.ids.has_value(); });
    for (auto _ : state) {
        sender.SendBurst();
        for (received = 0; received < kFrames;) app.RunFrame();
    }
}

/// What receiving can cost no less than: reading, framing and unpacking, all on this thread, while the burst is sent
/// from another so that neither waits for the other's buffer.
void ReadFrameAndUnpack(benchmark::State& state) {
    Sender sender;
    tcp::socket socket(sender.io);
    // Returns before Accept is called on this same thread, because the system completes the
    // handshake for a listening socket.
    socket.connect(sender.listener.local_endpoint());
    sender.Accept();

    std::array<uint8_t, 65'536> buffer;
    FrameReader frames;
    for (auto _ : state) {
        // Joined at the end of each iteration, so one burst is wholly sent before the next thread
        // writes to the socket.
        const std::jthread send([&] { sender.SendBurst(); });
        for (int received = 0; received < kFrames;) {
            frames.Append({buffer.data(), socket.read_some(asio::buffer(buffer))});
            // One read may bring many frames or end inside one, whose rest comes with a later
            // Append.
            while (auto packet = frames.Next()) {
                received += MessageCodec::Unpack<NpcDespawnMsg>(packet->payload).ids.has_value();
            }
        }
    }
}

BENCHMARK(ThroughTheClient)->Name("Receive/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFrameAndUnpack)->Name("Receive/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
