#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/net/demo/demo_file_reader.h"
#include "engine/platform/storage/gzip.h"
#include "tests/fuzz/support/seed_corpus.h"
#include "tools/standin/demo_writer.h"

// Raw bytes rarely get past a part's gzip checksum, so the first byte of an input says how its body becomes a file:
// as it is, packed, packed after a header that the demo writer wrote, repeated after that header into a long recording,
// or split into such parts of a bundle.

namespace cinder {
namespace {

enum class Shape : uint8_t { Raw, Packed, AfterHeader, Bundle, Long, Count };

constexpr size_t kMostParts = 4;
/// Longer than the reader's first guess at what a part unpacks to, so that it has to grow its storage.
constexpr size_t kLongBody = 256 * 1024;

/// Whatever the bytes, the recording it yields holds together.
void Check(ByteView bytes) {
    const auto recording = DemoFileReader::Parse(bytes);
    if (!recording) return;
    int32_t previous = -1;
    for (const int32_t keyframe : recording->keyframes) {
        if (keyframe <= previous || static_cast<size_t>(keyframe) >= recording->records.size()) std::abort();
        if (recording->records[static_cast<size_t>(keyframe)].kind != DemoRecording::Kind::KeyframeStart) std::abort();
        previous = keyframe;
    }
    for (const auto& record : recording->records)
        if (record.timeMs > recording->durationMs) std::abort();
    for (const int32_t start : recording->partStarts)
        if (!std::ranges::binary_search(recording->keyframes, start)) std::abort();
    (void)recording->WallUtcAt(recording->durationMs);
}

Bytes Concatenated(const Bytes& head, ByteView tail) {
    Bytes bytes = head;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

/// A part whose records are `body`, after the header of the part numbered `index`.
Bytes PartAround(ByteView body, size_t index) {
    const DemoWriter header({.sessionId = static_cast<int32_t>(index) + 1});
    return Gzip(Concatenated(header.Unpacked(), body));
}

/// The body's first byte says into how many parts the rest is cut.
Bytes BundleOf(ByteView body) {
    if (body.empty()) return DemoWriter::Bundle({});
    const size_t count = body[0] % kMostParts + 1;
    body = body.subspan(1);
    std::vector<Bytes> parts;
    for (size_t index = 0; index < count; ++index) {
        const size_t begin = body.size() * index / count;
        const size_t end = body.size() * (index + 1) / count;
        parts.push_back(PartAround(body.subspan(begin, end - begin), index));
    }
    return DemoWriter::Bundle(parts);
}

/// The body over and over, as a session that recorded much the same frames for a long while.
Bytes Repeated(ByteView body) {
    Bytes bytes;
    if (body.empty()) return bytes;
    bytes.reserve(kLongBody + body.size());
    while (bytes.size() < kLongBody) bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

void Run(ByteView input) {
    if (input.empty()) return;
    const ByteView body = input.subspan(1);
    switch (static_cast<Shape>(input[0] % static_cast<uint8_t>(Shape::Count))) {
        case Shape::Raw: Check(body); break;
        case Shape::Packed: Check(Gzip(body)); break;
        case Shape::AfterHeader: Check(PartAround(body, 0)); break;
        case Shape::Bundle: Check(BundleOf(body)); break;
        case Shape::Long: Check(PartAround(Repeated(body), 0)); break;
        case Shape::Count: break;
    }
}

Bytes Input(Shape shape, ByteView body) {
    return Concatenated({static_cast<uint8_t>(shape)}, body);
}

/// Records of every kind, as a recording session writes them: two keyframes, packets, notes and a gap.
DemoWriter Session(int32_t startMs) {
    const Bytes payload = {0x10, 0x20, 0x30, 0x40};
    DemoWriter writer;
    writer.KeyframeStart(startMs, 3).Packet(startMs, MessageId::LoginOk, payload).KeyframeEnd(startMs);
    writer.Packet(startMs + 40, MessageId::LoginOk, {}).Note(startMs + 60, "заметка");
    writer.KeyframeStart(startMs + 1000, 4).Packet(startMs + 1000, MessageId::LoginOk, payload);
    writer.KeyframeEnd(startMs + 1000).Note(startMs + 1200, "\xff\xfe broken");
    return writer;
}

/// What follows the header in a part.
ByteView Records(const DemoWriter& writer) {
    return ByteView(writer.Unpacked()).subspan(DemoWriter().Unpacked().size());
}

/// Inputs of every shape made by the demo writer, so the fuzzer begins inside the reader instead of at its checks.
std::vector<Bytes> Seeds() {
    const DemoWriter first = Session(0);
    const DemoWriter second = Session(250);
    const Bytes cut(first.Unpacked().begin(), first.Unpacked().end() - 3);
    std::vector<Bytes> seeds = {
        Input(Shape::Raw, first.Part()),
        Input(Shape::Raw, DemoWriter::Bundle({first.Part(), second.Part()})),
        Input(Shape::Packed, first.Unpacked()),
        Input(Shape::Packed, cut),
        Input(Shape::AfterHeader, Records(first)),
        Input(Shape::AfterHeader, Records(DemoWriter().KeyframeStart(5, 1).Packet(6, MessageId::LoginOk, {}))),
        Input(Shape::Long, Records(first)),
    };
    Bytes twoParts = {1};
    const ByteView firstRecords = Records(first);
    const ByteView secondRecords = Records(second);
    twoParts.insert(twoParts.end(), firstRecords.begin(), firstRecords.end());
    twoParts.insert(twoParts.end(), secondRecords.begin(), secondRecords.end());
    seeds.push_back(Input(Shape::Bundle, twoParts));
    return seeds;
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::Run({data, size});
    return 0;
}
