#include <cstdlib>

#include "client/net/demo/demo_file_reader.h"

namespace cinder {
namespace {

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
    (void)recording->WallUtcAt(recording->durationMs);
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::Check({data, size});
    return 0;
}
