#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

/// The datagram channel beside the TCP stream. Its payloads are the same as those in frames.
namespace cinder::UdpProtocol {

/// A parsed one views the bytes that it came from.
struct ClientDatagram {
    int32_t connectionId = 0;
    MessageId id{};
    uint16_t sequence = 0;
    int64_t token = 0;  ///< From the last `LoginOk`; 0 when it gave none.
    PayloadView payload;
};

/// A parsed one views the bytes that it came from.
struct ServerDatagram {
    MessageId id{};
    uint16_t sequence = 0;
    PayloadView payload;
};

constexpr bool ClientSendsToken(int32_t clientVersion) {
    constexpr int32_t kLastVersionWithoutToken = 56;
    return clientVersion > kLastVersionWithoutToken;
}

/// The ids that the client sends by datagram while that channel is up, and in frames otherwise.
constexpr bool ShouldSendViaUdp(MessageId id) {
    return id == MessageId::PlayerInput || id == MessageId::BikeInputMessage || id == MessageId::VoicePacketUp;
}

/// Sequence numbers wrap, so only the half of the circle ahead of `last` is newer.
constexpr bool IsNewerUdpSequence(uint16_t incoming, uint16_t last) {
    return static_cast<int16_t>(incoming - last) > 0;
}

std::vector<uint8_t> Build(const ClientDatagram& datagram, int32_t clientVersion);
std::vector<uint8_t> Build(const ServerDatagram& datagram);

/// Nothing in the bytes says whether a token is there, so the server states the client's version and the token that
/// it gave out. Nothing is returned when the header is cut short; comparing the tokens is left to the caller.
std::optional<ClientDatagram> ParseClientDatagram(PayloadView bytes, int32_t clientVersion, int64_t issuedToken);
/// Nothing when the header is cut short.
std::optional<ServerDatagram> ParseServerDatagram(PayloadView bytes);

/// Numbers the datagrams of one connection, each id by itself. Safe on any thread.
class SequenceCounters {
public:
    /// 1 for an id's first datagram, and 0 after 65,535.
    uint16_t Next(MessageId id);
    void Reset();

private:
    std::mutex _mutex;
    std::unordered_map<MessageId, uint16_t> _last;
};

}  // namespace cinder::UdpProtocol
