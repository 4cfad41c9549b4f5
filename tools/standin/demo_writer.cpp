/*
 * Builds a recording in one growing byte buffer and hands it out gzipped, or joins finished parts
 * into a bundle. The constructor writes the header, so records follow it in call order. Each
 * record method writes its own tag byte and a time first, and returns the writer so that calls
 * chain. Strings go through Text, which puts their length in front with Int32.
 */
#include "tools/standin/demo_writer.h"

#include "engine/platform/storage/gzip.h"

namespace cinder {

DemoWriter::DemoWriter(DemoHeader header) {
    for (const char c : std::string_view("CBDEMO")) _bytes.push_back(static_cast<uint8_t>(c));
    _bytes.push_back(header.formatVersion);
    Text(header.nick);
    Text(header.instanceId);
    Text(header.startedUtc);
    Int32(header.serverVersion);
    Int32(header.sessionId);
}

DemoWriter& DemoWriter::Packet(int32_t timeMs, MessageId id, ByteView payload) {
    _bytes.push_back(1);
    Int32(timeMs);
    const auto value = static_cast<uint16_t>(id);
    // The id takes two bytes, low one first: 0x0123 is written as 23 01.
    _bytes.push_back(static_cast<uint8_t>(value));
    _bytes.push_back(static_cast<uint8_t>(value >> 8));
    Int32(static_cast<int32_t>(payload.size()));
    _bytes.insert(_bytes.end(), payload.begin(), payload.end());
    return *this;
}

DemoWriter& DemoWriter::KeyframeStart(int32_t timeMs, int32_t sceneId) {
    _bytes.push_back(2);
    Int32(timeMs);
    Int32(sceneId);
    return *this;
}

DemoWriter& DemoWriter::KeyframeEnd(int32_t timeMs) {
    _bytes.push_back(3);
    Int32(timeMs);
    return *this;
}

DemoWriter& DemoWriter::Note(int32_t timeMs, std::string_view text) {
    _bytes.push_back(4);
    Int32(timeMs);
    Text(text);
    return *this;
}

Bytes DemoWriter::Part() const {
    return Gzip(_bytes);
}

Bytes DemoWriter::Bundle(const std::vector<Bytes>& parts) {
    DemoWriter bundle;
    // The constructor has already written a recording's header, which must not stand before the
    // bundle's own mark.
    bundle._bytes.clear();
    for (const char c : std::string_view("CBDPARTS")) bundle._bytes.push_back(static_cast<uint8_t>(c));
    bundle.Int32(static_cast<int32_t>(parts.size()));
    for (const Bytes& part : parts) {
        bundle.Int32(static_cast<int32_t>(part.size()));
        bundle._bytes.insert(bundle._bytes.end(), part.begin(), part.end());
    }
    return bundle._bytes;
}

void DemoWriter::Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Low byte first, whatever the host's order: 258 becomes 02 01 00 00, and -1 becomes four FF
    // bytes.
    for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void DemoWriter::Text(std::string_view text) {
    // The length counts bytes, not letters: a Cyrillic letter in UTF-8 adds two.
    Int32(static_cast<int32_t>(text.size()));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

}  // namespace cinder
