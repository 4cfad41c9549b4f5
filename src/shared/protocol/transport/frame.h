// On the TCP stream a message is a frame: an int32 length of what follows, the id, and the payload.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

/// A message that has not been decoded yet.
struct Packet {
    MessageId id{};
    Payload payload;
};

/// A frame cannot be written or read. After a failed read the stream is of no further use.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr size_t kMaxFrameLength = 1'048'576;
inline constexpr size_t kMaxFramePayloadSize = kMaxFrameLength - sizeof(MessageId);

/// Throws `FrameError` for a payload over `kMaxFramePayloadSize`, on which the peer would drop the connection.
std::vector<uint8_t> BuildFrame(MessageId id, PayloadView payload);
/// The same frame, at the end of `stream`; on an error `stream` is left as it was.
void AppendFrame(std::vector<uint8_t>& stream, MessageId id, PayloadView payload);

/// Cuts a stream into frames, however its bytes were split on the way.
class FrameReader {
public:
    void Append(PayloadView bytes);
    /// The stream has ended; the whole frames before its end can still be taken.
    void Close() { _closed = true; }

    /// The next whole frame, if it has arrived. Throws `FrameError` for a bad length, or when no more can arrive.
    std::optional<Packet> Next();
    /// The same into `packet`, whose payload keeps its memory; false, leaving it as it was, when none has arrived.
    bool Next(Packet& packet);

private:
    bool TakeFrame(Packet& packet);

    std::vector<uint8_t> _buffer;
    size_t _taken = 0;
    bool _closed = false;
};

}  // namespace cinder
