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
            if (index % 10'000 == 0) writer.KeyframeStart(index / 10, 5);
            writer.Packet(index / 10, MessageId::LoginOk, payload);
            if (index % 10'000 == 1) writer.KeyframeEnd(index / 10);
        }
        return writer.Part();
    }();
    return part;
}

void ReadTheRecording(benchmark::State& state) {
    Recording();
    for (auto _ : state) benchmark::DoNotOptimize(DemoFileReader::Parse(Recording()));
}

void OnlyUnpack(benchmark::State& state) {
    Bytes buffer(64 * 1024);
    Recording();
    for (auto _ : state) {
        GzipReader reader(Recording());
        while (reader.Read(buffer) == buffer.size()) benchmark::DoNotOptimize(buffer.data());
    }
}

BENCHMARK(ReadTheRecording)->Name("DemoRead/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(OnlyUnpack)->Name("DemoRead/limit")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder
