#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "shared/protocol/message_id.h"

namespace cinder {

/// What a recording says of itself.
struct DemoHeader {
    std::string nick = "Путник";
    std::string instanceId = "standin-1";
    /// In round-trip form.
    std::string startedUtc = "2026-01-05T12:00:00.0000000Z";
    int32_t serverVersion = 1;
    int32_t sessionId = 1;
    uint8_t formatVersion = 1;
};

/// Writes recorded sessions the way the game servers do: a part is one gzip stream, and a bundle joins parts.
class DemoWriter {
public:
    explicit DemoWriter(DemoHeader header = {});

    DemoWriter& Packet(int32_t timeMs, MessageId id, ByteView payload);
    DemoWriter& KeyframeStart(int32_t timeMs, int32_t sceneId);
    DemoWriter& KeyframeEnd(int32_t timeMs);
    DemoWriter& Note(int32_t timeMs, std::string_view text);

    /// What has been written so far, before packing; cutting it models a recording that stopped mid-record.
    const Bytes& Unpacked() const { return _bytes; }
    Bytes Part() const;

    /// "CBDPARTS", the count and each part with its length.
    static Bytes Bundle(const std::vector<Bytes>& parts);

private:
    void Int32(int32_t value);
    void Text(std::string_view text);

    Bytes _bytes;
};

}  // namespace cinder
