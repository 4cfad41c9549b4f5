#include <array>
#include <mutex>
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
    asio::io_context io;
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

void ThroughAThreadAndAQueue(benchmark::State& state) {
    Sender sender;
    tcp::socket socket(sender.io);
    socket.connect(sender.listener.local_endpoint());
    sender.Accept();

    std::mutex mutex;
    std::vector<Packet> queue;
    const std::jthread reader([&] {
        std::array<uint8_t, 65'536> buffer;
        FrameReader frames;
        asio::error_code error;
        while (const size_t size = socket.read_some(asio::buffer(buffer), error)) {
            frames.Append({buffer.data(), size});
            const std::scoped_lock lock(mutex);
            while (auto packet = frames.Next()) queue.push_back(*std::move(packet));
        }
    });
    const auto take = [&] {
        const std::scoped_lock lock(mutex);
        return std::exchange(queue, {});
    };

    for (auto _ : state) {
        sender.SendBurst();
        for (int received = 0; received < kFrames;) {
            for (const Packet& packet : take()) {
                received += MessageCodec::Unpack<NpcDespawnMsg>(packet.payload).ids.has_value();
            }
        }
    }
    sender.socket.close();
}

BENCHMARK(ThroughTheClient)->Name("Receive/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughAThreadAndAQueue)->Name("Receive/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
