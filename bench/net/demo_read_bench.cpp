/*
 * Times DemoFileReader::Parse on a recording made in memory, next to unpacking the same gzip bytes
 * and nothing more. Both benchmarks read one recording, built on first use and kept until the
 * process ends.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "client/net/demo/demo_file_reader.h"
#include "engine/platform/storage/gzip.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

constexpr int kRecords = 1'000'000;

/// A million records, mostly small packets as a busy location sends them.
const Bytes& Recording() {
    static const Bytes part = [] {
        DemoWriter writer;
        const Bytes payload(24, 7);
        for (int index = 0; index < kRecords; ++index) {
            // A keyframe opens before one packet and closes after the next, so it holds two: at
            // index 10,000 both its calls get 1000, around packets 10,000 and 10,001.
            if (index % 10'000 == 0) writer.KeyframeStart(index / 10, 5);
            writer.Packet(index / 10, MessageId::LoginOk, payload);
            if (index % 10'000 == 1) writer.KeyframeEnd(index / 10);
        }
        return writer.Part();
    }();
    return part;
}

void ReadTheRecording(benchmark::State& state) {
    // Builds the recording before the loop, so that this is not timed.
    Recording();
    for (auto _ : state) benchmark::DoNotOptimize(DemoFileReader::Parse(Recording()));
}

/// Unpacking the whole file into memory, as any reader that keeps a recording must.
void OnlyUnpack(benchmark::State& state) {
    const size_t size = [] {
        GzipReader reader(Recording());
        Bytes buffer(64 * 1024);
        size_t total = 0;
        for (size_t read = 0; (read = reader.Read(buffer)) > 0;) total += read;
        return total;
    }();
    for (auto _ : state) {
        // Left uninitialised, as zeroing bytes that the read overwrites would add to the limit.
        auto unpacked = std::make_unique_for_overwrite<uint8_t[]>(size);
        GzipReader reader(Recording());
        benchmark::DoNotOptimize(reader.Read({unpacked.get(), size}));
    }
}

BENCHMARK(ReadTheRecording)->Name("DemoRead/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OnlyUnpack)->Name("DemoRead/limit")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
