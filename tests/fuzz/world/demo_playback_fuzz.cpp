// A hostile recording played into the live game: the whole client, standing in its location, plays a demo that the
// input makes, and goes back to the game after it, as a player who watches a server's demo does. The input is
// "<1 byte shape><body>". Shape 0 makes the records of one part from units "<2 bytes kind><2 bytes length><payload>",
// each a packet 40 ms after the one before and the first three in a keyframe: a kind below 0x8000 picks a record whose
// payload is read as it and packed again, and one with the high bit set sends the payload as it stands under that
// record's id. Any other shape reads the body as a whole file. What it plays is held to the world's bounds.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/demo/demo_playhead.h"
#include "client/net/demo/demo_file_reader.h"
#include "tests/fuzz/support/any_message.h"
#include "tests/fuzz/support/seed_corpus.h"
#include "tests/fuzz/world/fuzz_world.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

using namespace fuzz_world;

constexpr size_t kRaw = 0x8000;
constexpr int32_t kStepMs = 40;
constexpr int kKeyframeRecords = 3;
/// Frames of playback before it jumps to the end, and after the jump.
constexpr int kPlayFrames = 150;
constexpr int kFramesAfterSeek = 50;
constexpr size_t kSeedMessages = 40;

enum class Shape : uint8_t { Units, File };

DemoWriter PartOfUnits(PayloadView bytes) {
    DemoWriter writer;
    writer.KeyframeStart(0, kCamp);
    int32_t timeMs = 0;
    int count = 0;
    while (bytes.size() >= 4) {
        const size_t kind = bytes[0] | bytes[1] << 8;
        const size_t length = std::min<size_t>(bytes[2] | bytes[3] << 8, bytes.size() - 4);
        const PayloadView payload = bytes.subspan(4, length);
        bytes = bytes.subspan(4 + length);
        const auto message = kind & kRaw ? RawMessage(kind & ~kRaw, payload) : AnyMessage(kind, payload);
        if (!message) continue;
        writer.Packet(timeMs, message->id, message->payload);
        if (++count == kKeyframeRecords) writer.KeyframeEnd(timeMs);
        timeMs += kStepMs;
    }
    if (count < kKeyframeRecords) writer.KeyframeEnd(timeMs);
    return writer;
}

void Play(DemoRecording recording) {
    World& world = TheWorld();
    static const size_t residentAtStart = ResidentBytes();
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || recording.keyframes.empty()) return;

    client->BeginDemoPlayback();
    DemoPlayhead playhead;
    playhead.Begin(std::make_shared<const DemoRecording>(std::move(recording)));
    const auto dispatch = [](MessageId id, ByteView payload) {
        if (TcpGameClient* live = TcpGameClient::Instatnce.Get()) live->DemoDispatch(id, payload);
    };
    for (int frame = 0; frame < kPlayFrames + kFramesAfterSeek && !playhead.IsEnded(); ++frame) {
        if (frame == kPlayFrames) playhead.SeekTo(playhead.ClockMs() + DemoPlayhead::ShortSeekMs * 2);
        if (!playhead.WaitAFrame()) playhead.Advance(1.0f / 50, dispatch);
        world.Session().RunFrames(1);
        if (!TcpGameClient::Instatnce) break;
    }
    CheckBounds(residentAtStart);
    if (TcpGameClient* live = TcpGameClient::Instatnce.Get()) live->EndDemoPlaybackAndReturnToGame();
    world.Session().RunFrames(3);
    world.Ensure();
    world.Session().Server().ForgetReceived();
}

void Fuzz(PayloadView input) {
    if (input.empty()) return;
    const PayloadView body = input.subspan(1);
    const Bytes file =
        static_cast<Shape>(input[0]) == Shape::Units ? PartOfUnits(body).Part() : Bytes(body.begin(), body.end());
    if (auto recording = DemoFileReader::Parse(file)) Play(*std::move(recording));
}

/// Every kind's empty record, some dozens to a recording, and a whole file of a few of them.
std::vector<Bytes> Seeds() {
    const std::vector<Bytes> empty = EmptyRecords();
    std::vector<Bytes> seeds;
    for (size_t first = 0; first < empty.size(); first += kSeedMessages) {
        Bytes seed = {static_cast<uint8_t>(Shape::Units)};
        for (size_t kind = first; kind < std::min(empty.size(), first + kSeedMessages); ++kind) {
            const Bytes& payload = empty[kind];
            seed.insert(seed.end(), {static_cast<uint8_t>(kind), static_cast<uint8_t>(kind >> 8),
                                     static_cast<uint8_t>(payload.size()), static_cast<uint8_t>(payload.size() >> 8)});
            seed.insert(seed.end(), payload.begin(), payload.end());
        }
        seeds.push_back(std::move(seed));
    }
    Bytes whole = {static_cast<uint8_t>(Shape::File)};
    const Bytes part = PartOfUnits(PayloadView(seeds.front()).subspan(1)).Part();
    whole.insert(whole.end(), part.begin(), part.end());
    seeds.push_back(std::move(whole));
    return seeds;
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::DefaultFlag(argc, argv, "-max_len=8192");
    cinder::DefaultFlag(argc, argv, "-len_control=0");
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::Fuzz({data, size});
    return 0;
}
