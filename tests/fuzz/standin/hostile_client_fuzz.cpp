// A hostile client: the stand-in, with every feature, serves a player who has logged in over a real connection and
// then sends anything. Each message is "<2 bytes kind><2 bytes length><payload>". The kind's lowest bit says whether a
// record is picked, and a payload that decodes as it goes out written again, so that handlers see well-formed messages
// with wild values, or a message id, with the payload as it stands; the next bit sends it by datagram instead of in a
// frame. The whole input also arrives as one datagram of its own.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include "engine/assets/asset_library.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/protocol/messages/all.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/transport/frame.h"
#include "shared/protocol/transport/udp_protocol.h"
#include "tests/fuzz/support/any_message.h"
#include "tools/standin/features/barrels.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using asio::ip::udp;

constexpr const char* kName = "Путник";
constexpr Seconds kFrame = 50ms;
/// How long, on the machine's clock, the stand-in may take to answer before it counts as stuck.
constexpr auto kPatience = std::chrono::seconds(5);

std::optional<EncodedMessage> MessageOf(size_t kind, PayloadView payload) {
    if (kind % 2 == 0) return AnyMessage(kind / 4, payload);
    const auto ids = AllMessageIds();
    return EncodedMessage{ids[kind / 4 % ids.size()], {payload.begin(), payload.end()}};
}

bool ByDatagram(size_t kind) {
    return (kind & 2) != 0;
}

/// The stand-in on a simulated clock, and one connection to it that has logged in.
class Hostile {
public:
    Hostile() : _server(standin::Options{.clock = _clock}) { LayOutLocations(); }

    void Run(PayloadView input) {
        if (!_stream || !_server.FindPlayer(kName)) LogIn();
        for (PayloadView bytes = input; bytes.size() >= 4;) {
            const size_t kind = bytes[0] | bytes[1] << 8;
            const size_t length = std::min<size_t>(bytes[2] | bytes[3] << 8, bytes.size() - 4);
            const PayloadView payload = bytes.subspan(4, length);
            bytes = bytes.subspan(4 + length);
            if (const auto message = MessageOf(kind, payload)) {
                ByDatagram(kind) ? SendDatagram(message->id, message->payload) : Send(message->id, message->payload);
            }
            Step();
        }
        SendDatagram(input);
        for (int frame = 0; frame < 3; ++frame) Step();
        // It still answers, unless it has ended the connection.
        if (_stream) {
            const Bytes stamp = {1, 2, 3, 4};
            Send(MessageId::Ping, stamp);
            if (!Await(MessageId::Pong) && _stream) std::abort();
        }
        _server.ForgetReceived();
    }

private:
    /// The stand-in reads each location's ground and places its herd and barrels once, when a player first needs them,
    /// which in this build takes a second or two for each: done before the first input, it is not timed as the work of
    /// whichever input first leads there.
    void LayOutLocations() {
        for (const LocationScenes::Scene& scene : LocationScenes::All()) {
            static_cast<void>(standin::EntryOf(_server, scene.index));
            static_cast<void>(standin::HerdIn(_server, scene.index));
            static_cast<void>(standin::BarrelsIn(_server, scene.index));
        }
    }

    void LogIn() {
        _stream.reset();
        _replies = {};
        const std::string token = _server.TokenFor(kName);
        _port = _server.MainServer().Port();
        _stream.emplace(_io);
        _stream->connect({asio::ip::address_v4::loopback(), _port});
        _stream->set_option(tcp::no_delay(true));
        _stream->non_blocking(true);
        Send(AuthChallengeRequest{.NameUser = kName, .ClientVersion = standin::StandIn::kVersion});
        const auto challenge = Await(MessageId::AuthChallengeResponse);
        if (!challenge) std::abort();
        const auto nonce = MessageCodec::Unpack<AuthChallengeResponse>(challenge->payload).Nonce;
        const auto proof = _server.Key().Encrypt(
            AsBytes(fmt::format("{}\n{}\n{}\n{}", kName, standin::StandIn::kVersion, nonce, token)));
        if (!proof) std::abort();
        Send(LoginUserRequest{
            .NameUser = kName, .Token = ToBase64(*proof), .ClientVersion = standin::StandIn::kVersion});
        const auto accepted = Await(MessageId::LoginOk);
        if (!accepted) std::abort();
        _login = MessageCodec::Unpack<LoginOk>(accepted->payload);
    }

    template <Message Record>
    void Send(const Record& record) {
        Send(Record::kId, MessageCodec::Pack(record));
    }

    void Send(MessageId id, PayloadView payload) {
        if (!_stream) return;
        asio::error_code error;
        _stream->non_blocking(false);
        asio::write(*_stream, asio::buffer(BuildFrame(id, payload)), error);
        _stream->non_blocking(true);
        if (error) _stream.reset();
    }

    void SendDatagram(MessageId id, PayloadView payload) {
        const UdpProtocol::ClientDatagram datagram{.connectionId = _login.MyConnectionId,
                                                   .id = id,
                                                   .sequence = ++_sequence,
                                                   .token = _login.UdpToken,
                                                   .payload = payload};
        SendDatagram(UdpProtocol::Build(datagram, standin::StandIn::kVersion));
    }

    void SendDatagram(PayloadView bytes) {
        asio::error_code error;
        _datagrams.send_to(asio::buffer(bytes.data(), bytes.size()), {asio::ip::address_v4::loopback(), _port}, 0,
                           error);
    }

    /// Lets a frame's time pass, and reads what has arrived.
    void Step() {
        _clock->Advance(kFrame);
        _server.Poll();
        if (!_stream) return;
        asio::error_code error;
        std::array<uint8_t, 65'536> buffer;
        while (const size_t size = _stream->read_some(asio::buffer(buffer), error)) {
            _replies.Append({buffer.data(), size});
        }
        if (error != asio::error::would_block) {
            _stream.reset();
            _replies = {};
        }
    }

    std::optional<Packet> Await(MessageId id) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (_stream && std::chrono::steady_clock::now() < deadline) {
            Step();
            try {
                while (auto packet = _replies.Next()) {
                    if (packet->id == id) return packet;
                }
            } catch (const FrameError&) {
                std::abort();  // The stand-in wrote a frame that no client can read.
            }
        }
        return std::nullopt;
    }

    std::shared_ptr<SimulatedClock> _clock = std::make_shared<SimulatedClock>();
    standin::StandIn _server;
    asio::io_context _io;
    std::optional<tcp::socket> _stream;
    udp::socket _datagrams{_io, udp::v4()};
    uint16_t _port = 0;
    FrameReader _replies;
    LoginOk _login;
    uint16_t _sequence = 0;
};

Hostile& TheStandIn() {
    static const Application resourceHolder;
    static const bool mounted = Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    if (!mounted) std::abort();
    static Hostile hostile;
    return hostile;
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    cinder::TheStandIn();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::TheStandIn().Run({data, size});
    return 0;
}
