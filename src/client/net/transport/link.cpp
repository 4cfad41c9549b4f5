#include "client/net/transport/link.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "client/net/transport/datagram_filter.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

/// Holds the largest datagram there can be.
using ReadBuffer = std::array<uint8_t, 65'536>;

/// A peer that has been silent this long is probed, and one that answers none of the probes is lost.
constexpr int kKeepAliveIdleSeconds = 10;
constexpr int kKeepAliveIntervalSeconds = 5;
constexpr int kKeepAliveProbes = 3;

/// A message waiting in the inbox: its payload, and what holding it costs besides, the heap's share included.
size_t InboxCost(const Packet& packet) {
    return sizeof(Packet) + 32 + packet.payload.size();
}

std::string InboxOverflow() {
    return fmt::format("Inbox overflow: more than {} bytes of messages wait", kMaxInboxBytes);
}

/// Turns on the transport's keep-alive probes, with times short enough to end a dead connection within a minute.
bool KeepAlive(tcp::socket& stream) {
    stream.set_option(asio::socket_base::keep_alive(true));
    const int handle = stream.native_handle();
    for (const auto [name, value] :
         {std::pair{TCP_KEEPIDLE, kKeepAliveIdleSeconds}, std::pair{TCP_KEEPINTVL, kKeepAliveIntervalSeconds},
          std::pair{TCP_KEEPCNT, kKeepAliveProbes}}) {
        if (setsockopt(handle, IPPROTO_TCP, name, &value, sizeof(value)) != 0) return false;
    }
    asio::socket_base::keep_alive enabled;
    stream.get_option(enabled);
    return enabled.value();
}

/// Serves every link of the application. It outlives them, so closing one never waits for a name look-up.
struct NetworkThread {
    ~NetworkThread() { io.stop(); }

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::jthread thread{[this] { io.run(); }};
};

}  // namespace

/// Everything but `Post` and `Share` runs on the network thread. Each pending operation keeps the object alive.
class Link::Sockets : public std::enable_shared_from_this<Sockets> {
public:
    struct Shared {
        LinkTraffic traffic;
        std::string error;
        /// The first `received` have arrived; the rest are spares, whose payloads keep their memory.
        std::vector<Packet> inbox;
        size_t received = 0;
        /// What the first `received` cost, as `kMaxInboxBytes` counts.
        size_t receivedBytes = 0;

        /// Takes `packet` and leaves a spare in its place; false, taking nothing, when the inbox has no room for it.
        bool Deliver(Packet& packet) {
            const size_t cost = InboxCost(packet);
            if (receivedBytes + cost > kMaxInboxBytes) return false;
            receivedBytes += cost;
            if (received < inbox.size()) {
                std::swap(inbox[received], packet);
            } else {
                inbox.push_back(std::move(packet));
            }
            ++received;
            return true;
        }
    };

private:
    /// A completion handler that does nothing after `Close`. Small enough for asio to keep its memory between reads.
    template <class Result>
    auto Then(void (Sockets::*method)(asio::error_code, Result)) {
        return [self = shared_from_this(), method](asio::error_code error, Result result) {
            if (!self->_closed) std::invoke(method, self, error, result);
        };
    }

public:
    Sockets(asio::io_context& io, std::shared_ptr<Clock> clock)
        : _clock(std::move(clock)), _resolver(io), _stream(io), udpClient(io) {}

    /// Calls `method` on the network thread.
    template <class Method, class... Args>
    void Post(Method method, Args... args) {
        asio::post(_stream.get_executor(), std::bind_front(method, shared_from_this(), std::move(args)...));
    }

    /// Calls `access` with what the two threads share, under its lock.
    auto Share(auto access) {
        const std::scoped_lock lock(_mutex);
        return access(_shared);
    }

    void Open(const std::string& host, int32_t port) {
        if (port < 1 || !std::in_range<uint16_t>(port)) return End("Invalid port");
        _resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service, Then(&Sockets::OnResolved));
    }

    void Close() {
        _closed = true;
        asio::error_code ignored;
        _resolver.cancel();
        _stream.close(ignored);
        udpClient.close(ignored);
    }

    void Write(const Bytes& frame) {
        _outbox.insert(_outbox.end(), frame.begin(), frame.end());
        if (_writing.empty()) SendLoop();
    }

    void SendUdpPacket(const Bytes& datagram) {
        asio::error_code ignored;  // Any datagram may be lost.
        udpClient.send_to(asio::buffer(datagram), udpServerEndPoint, 0, ignored);
    }

private:
    void OnResolved(asio::error_code error, const tcp::resolver::results_type& addresses) {
        if (error) return End(error.message());
        asio::async_connect(_stream, addresses, Then(&Sockets::OnConnected));
    }

    void OnConnected(asio::error_code error, const tcp::endpoint& server) {
        if (error) return End(error.message());
        try {
            _stream.set_option(tcp::no_delay(true));
            const bool keepAlive = KeepAlive(_stream);
            StartUdpTransport(server);
            const uint16_t localPort = _stream.local_endpoint().port();
            const uint16_t datagramPort = udpClient.local_endpoint().port();
            Share([&](Shared& shared) {
                shared.traffic = {.status = LinkStatus::Open,
                                  .localPort = localPort,
                                  .serverPort = server.port(),
                                  .datagramPort = datagramPort,
                                  .keepAlive = keepAlive};
            });
        } catch (const asio::system_error& failure) {
            return End(failure.code().message());
        }
        ReceiveLoop();
        UdpReceiveLoop();
    }

    /// Datagrams go to, and are taken only from, the address that the stream reached.
    void StartUdpTransport(const tcp::endpoint& server) {
        udpServerEndPoint = {server.address(), server.port()};
        udpClient.open(udpServerEndPoint.protocol());
        udpClient.bind({udpServerEndPoint.protocol(), 0});
        udpClient.non_blocking(true);
    }

    int64_t NowMs() const { return std::chrono::round<std::chrono::milliseconds>(_clock->Elapsed()).count(); }

    void ReceiveLoop() { _stream.async_read_some(asio::buffer(_streamBuffer), Then(&Sockets::OnStreamRead)); }

    void OnStreamRead(asio::error_code error, size_t size) {
        if (error) return End(error == asio::error::eof ? "Disconnected" : error.message());

        std::optional<std::string> fault;
        _frames.Append({_streamBuffer.data(), size});
        size_t count = 0;
        try {
            for (; _frames.Next(count < _batch.size() ? _batch[count] : _batch.emplace_back()); ++count) {
            }
        } catch (const FrameError& badFrame) {
            fault = badFrame.what();
        }
        Share([&](Shared& shared) {
            for (Packet& packet : std::span(_batch).first(count)) {
                if (!shared.Deliver(packet)) {
                    fault = InboxOverflow();
                    break;
                }
            }
            if (!fault) shared.traffic.bytesReceived += size;
        });
        fault ? End(*fault) : ReceiveLoop();
    }

    void UdpReceiveLoop() {
        udpClient.async_receive_from(asio::buffer(_datagramBuffer), _sender, Then(&Sockets::OnDatagramRead));
    }

    void OnDatagramRead(asio::error_code error, size_t size) {
        if (error) return;  // The stream goes on, and only it reports a loss.
        if (_sender == udpServerEndPoint) {
            auto packet = _filter.Accept({_datagramBuffer.data(), size}, NowMs());
            const bool delivered = Share([&](Shared& shared) {
                ++shared.traffic.datagramsReceived;
                return !packet || shared.Deliver(*packet);
            });
            if (!delivered) return End(InboxOverflow());
        }
        UdpReceiveLoop();
    }

    void SendLoop() {
        _writing = std::exchange(_outbox, {});
        if (!_writing.empty()) asio::async_write(_stream, asio::buffer(_writing), Then(&Sockets::OnWritten));
    }

    void OnWritten(asio::error_code error, size_t) {
        if (!error) SendLoop();  // Otherwise the reader reports the loss, after what is still to be read.
    }

    void End(std::string reason) {
        Close();
        Share([&](Shared& shared) {
            LinkStatus& status = shared.traffic.status;
            status = status == LinkStatus::Connecting ? LinkStatus::Failed : LinkStatus::Lost;
            shared.error = std::move(reason);
        });
    }

    std::mutex _mutex;
    Shared _shared;

    std::shared_ptr<Clock> _clock;
    tcp::resolver _resolver;
    bool _closed = false;

    tcp::socket _stream;
    ReadBuffer _streamBuffer;
    FrameReader _frames;
    std::vector<Packet> _batch;  ///< What one read brought, on its way to the inbox; spares between reads.
    Bytes _writing;
    Bytes _outbox;

    udp::socket udpClient;
    udp::endpoint udpServerEndPoint;
    udp::endpoint _sender;
    ReadBuffer _datagramBuffer;
    DatagramFilter _filter;
};

Link::Link(std::string host, int32_t port)
    : _sockets(std::make_shared<Sockets>(Service<NetworkThread>().io, App().GetClock())) {
    _sockets->Post(&Sockets::Open, std::move(host), port);
}

Link::~Link() {
    _sockets->Post(&Sockets::Close);
}

std::string Link::Error() const {
    return _sockets->Share([](auto& shared) { return shared.error; });
}

LinkTraffic Link::Traffic() const {
    return _sockets->Share([](auto& shared) {
        LinkTraffic traffic = shared.traffic;
        traffic.waitingBytes = shared.receivedBytes;
        return traffic;
    });
}

void Link::SendFrame(Bytes frame) {
    _sockets->Share([&](auto& shared) { shared.traffic.bytesSent += frame.size(); });
    _sockets->Post(&Sockets::Write, std::move(frame));
}

void Link::SendDatagram(Bytes datagram) {
    _sockets->Share([](auto& shared) { ++shared.traffic.datagramsSent; });
    _sockets->Post(&Sockets::SendUdpPacket, std::move(datagram));
}

size_t Link::TakeReceived(std::vector<Packet>& into) {
    return _sockets->Share([&](auto& shared) {
        std::swap(into, shared.inbox);
        shared.receivedBytes = 0;
        return std::exchange(shared.received, 0);
    });
}

}  // namespace cinder
