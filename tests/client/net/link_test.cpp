#include "client/net/transport/link.h"

#include <chrono>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/write.hpp>
#include <gmock/gmock.h>

#include "shared/protocol/transport/udp_protocol.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

/// A link to bare sockets, which do only what the test does with them.
class BareLink : public EngineTest {
protected:
    BareLink() {
        // A port that is free for TCP may be taken for UDP.
        asio::error_code taken;
        do {
            listener = tcp::acceptor(io, {asio::ip::address_v4::loopback(), 0});
            datagrams.bind({asio::ip::address_v4::loopback(), listener.local_endpoint().port()}, taken);
        } while (taken);
        link.emplace("127.0.0.1", listener.local_endpoint().port());
        while (link->Status() == LinkStatus::Connecting) std::this_thread::yield();
    }

    asio::io_context io;
    tcp::acceptor listener{io};
    udp::socket datagrams{io, udp::v4()};
    std::optional<Link> link;
};

TEST_F(BareLink, IgnoresDatagramsFromAnyoneButTheServer) {
    link->SendDatagram({1});
    udp::endpoint client;
    uint8_t greeting = 0;
    datagrams.receive_from(asio::buffer(&greeting, 1), client);

    const auto datagram = [](MessageId id) { return UdpProtocol::Build(UdpProtocol::ServerDatagram{id, 1}); };
    udp::socket(io, udp::v4()).send_to(asio::buffer(datagram(MessageId::NpcDelta)), client);
    datagrams.send_to(asio::buffer(datagram(MessageId::PlayerDelta)), client);
    while (link->Traffic().datagramsReceived == 0) std::this_thread::yield();

    std::vector<Packet> received;
    ASSERT_EQ(link->TakeReceived(received), 1);
    EXPECT_EQ(received.front().id, MessageId::PlayerDelta);
}

TEST_F(BareLink, NeitherSendingNorClosingWaitsForAPeerThatNeverReads) {
    const Bytes frame = BuildFrame(MessageId::ChatSend, Payload(kMaxFramePayloadSize));
    for (int count = 0; count < 32; ++count) link->SendFrame(frame);
    EXPECT_EQ(link->Status(), LinkStatus::Open);
    link.reset();
}

// A peer that is gone, not just quiet, is noticed by the transport even while the client sends nothing.
TEST_F(BareLink, AsksTheTransportToProbeAQuietPeer) {
    EXPECT_TRUE(link->Traffic().keepAlive);
}

// A server that sends faster than the game handles fills no more than the inbox's bound: then the link is lost, as on
// a bad frame length, and the reconnect takes over. This departs from an inbox that takes whatever arrives, which a
// hostile server could grow until the client runs out of memory.
TEST_F(BareLink, IsLostWhenMoreWaitsThanTheInboxHolds) {
    tcp::socket server = listener.accept();
    Bytes flood;
    for (int count = 0; count < 4096; ++count) AppendFrame(flood, MessageId::NpcFullSnapshotMsg, Payload(10));
    size_t sent = 0;
    asio::error_code closed;
    while (link->Status() == LinkStatus::Open && sent < 4 * kMaxInboxBytes && !closed) {
        sent += asio::write(server, asio::buffer(flood), closed);
    }
    // The link's own thread notices, which a loaded machine can leave unscheduled for a while.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (link->Status() == LinkStatus::Open && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(link->Status(), LinkStatus::Lost);
    EXPECT_THAT(link->Error(), testing::HasSubstr("Inbox overflow"));

    std::vector<Packet> received;
    const size_t count = link->TakeReceived(received);
    EXPECT_LT(count * (sizeof(Packet) + 10), kMaxInboxBytes);
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace cinder
