#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/date_time.h"
#include "shared/protocol/message_id.h"

namespace cinder {

/// One recorded session as the game server saw it, held wholly in memory and never changed once read.
struct DemoRecording {
    DemoRecording() = default;
    DemoRecording(DemoRecording&&) = default;
    DemoRecording& operator=(DemoRecording&&) = default;
    /// Records point into the storage, which a copy would not share.
    DemoRecording(const DemoRecording&) = delete;
    DemoRecording& operator=(const DemoRecording&) = delete;

    enum class Kind : uint8_t { Packet = 1, KeyframeStart = 2, KeyframeEnd = 3, Note = 4 };

    /// Only the fields of its kind are filled.
    struct Record {
        Kind kind = Kind::Packet;
        MessageId id{};
        /// Since the start of the recording; after joining a bundle, since the start of its first part.
        int32_t timeMs = 0;
        /// Where a keyframe was taken; carried, not used.
        int32_t sceneId = 0;
        /// A packet's payload as on the live connection, without the frame header, or a note's text. It lies in the
        /// recording's own storage.
        ByteView payload;

        std::string_view Text() const { return AsText(payload); }
    };

    /// From `startMs` of playback on, the wall clock runs from `wallUtc`.
    struct PartClock {
        int32_t startMs = 0;
        DateTime wallUtc;
    };

    std::filesystem::path filePath;
    int32_t formatVersion = 0;
    std::string nick;
    std::string instanceId;
    /// The earliest moment when the header's text does not parse.
    DateTime startedUtc;
    int32_t serverVersion = 0;
    int32_t sessionId = 0;
    /// Some data was cut off or broken; what could be read is kept.
    bool truncated = false;
    std::vector<Record> records;
    /// Ascending indexes into `records` of the usable keyframe starts.
    std::vector<int32_t> keyframes;
    /// For every joined part after the first, the index of its first keyframe start.
    std::set<int32_t> partStarts;
    std::vector<PartClock> parts;
    /// The largest `timeMs` of all records.
    int32_t durationMs = 0;

    /// Bytes that records point into: the unpacked parts, and repaired note texts.
    struct Storage {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;

        ByteView View() const { return {bytes.get(), size}; }
    };
    std::vector<Storage> storage;

    /// The wall clock at a playback position, never before the start of the part that holds it.
    DateTime WallUtcAt(double ms) const;
};

}  // namespace cinder
