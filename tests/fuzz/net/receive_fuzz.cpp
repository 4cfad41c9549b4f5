/*
 * Plays one input to the client's receiving side, first as a stream of frames and then as a series
 * of datagrams, and aborts when either breaks its rules. The first byte sets the piece size and
 * the rest is the traffic. Packets that come out are raised as events, where a CodecError is
 * tolerated.
 */
#include <cstdlib>
#include <vector>

#include "client/net/dispatch/event_table.h"
#include "client/net/server_events.h"
#include "client/net/transport/datagram_filter.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/transport/frame.h"

namespace cinder {
namespace {

void Deliver(const Packet& packet) {
    try {
        RaiseMessageEvent(ServerEvents(), packet.id, packet.payload);
    } catch (const CodecError&) {
        return;  // Loses only this message.
    }
}

/// The frames before the first bad length, written out again.
std::vector<uint8_t> ReadStream(PayloadView stream, size_t pieceSize) {
    std::vector<uint8_t> rewritten;
    FrameReader reader;
    try {
        // A pieceSize of zero is allowed only for an empty stream; otherwise the offset would
        // never advance.
        for (size_t offset = 0; offset < stream.size(); offset += pieceSize) {
            reader.Append(stream.subspan(offset, std::min(pieceSize, stream.size() - offset)));
            while (const auto packet = reader.Next()) {
                Deliver(*packet);
                std::ranges::copy(BuildFrame(packet->id, packet->payload), std::back_inserter(rewritten));
            }
        }
    } catch (const FrameError&) {
        return rewritten;  // Ends the connection.
    }
    return rewritten;
}

void Fuzz(PayloadView bytes, size_t pieceSize) {
    const auto frames = ReadStream(bytes, pieceSize);
    // Where the stream is cut must not change its frames, and written out again they must equal
    // the start of the input. An unfinished frame at the end adds nothing to compare.
    if (frames != ReadStream(bytes, bytes.size()) || !std::ranges::equal(frames, bytes.first(frames.size()))) {
        std::abort();
    }

    DatagramFilter filter;
    for (size_t offset = 0; offset < bytes.size(); offset += pieceSize) {
        const PayloadView datagram = bytes.subspan(offset, std::min(pieceSize, bytes.size() - offset));
        if (const auto packet = filter.Accept(datagram, 0)) Deliver(*packet);
        if (filter.Accept(datagram, 0)) std::abort();  // A repeat must never get through.
    }
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A first byte of 0 gives pieces of one byte, and 255 gives 256.
    if (size > 0) cinder::Fuzz({data + 1, size - 1}, data[0] + size_t{1});
    return 0;
}
