#include "client/net/demo/demo_file_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/format.h"
#include "base/text.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/gzip.h"

namespace cinder {
namespace {

constexpr uint8_t kKnownVersion = 1;
constexpr uint32_t kMaxHeaderText = 4096;
constexpr uint32_t kMaxPayload = 16'777'216;
/// The format sets no bound on a note; one larger than the largest payload cannot be genuine.
constexpr uint32_t kMaxNote = kMaxPayload;
constexpr uint32_t kMaxParts = 100'000;
/// The pause put between joined parts.
constexpr int64_t kPartGapMs = 500;
constexpr size_t kChunk = 64 * 1024;
/// A guess that spares most of the growing of the record list.
constexpr size_t kTypicalRecordSize = 24;

constexpr std::string_view kDamagedData = "сжатые данные повреждены.";

/// Why a file cannot be read, for the player.
struct Unreadable {
    NoticeText reason;
};
/// The file ended where more was due.
struct EndOfData : Unreadable {
    EndOfData() : Unreadable{NoticeText::Of("demo.reader.cut_short")} {}
};
/// A length or kind that cannot be, or damaged compressed data.
struct BrokenData : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/// A header this reader cannot take: the part is unusable.
struct BadHeader : Unreadable {};
/// The file unpacks to more than `DemoFileReader::kMaxUnpackedBytes`: nothing of it is read.
struct TooLarge : Unreadable {
    TooLarge() : Unreadable{NoticeText::Of("demo.reader.too_large", DemoFileReader::kMaxUnpackedBytes >> 20)} {}
};

BadHeader NotADemo() {
    return {NoticeText::Of("demo.reader.not_a_demo")};
}

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// What a gzip stream's trailer says it unpacks to, trusted only as far as a stream of its size could go.
size_t UnpackedSizeHint(ByteView packed) {
    constexpr size_t kTrailer = 4;
    constexpr size_t kMostExpansion = 64;
    if (packed.size() < kTrailer) return kChunk;
    const ByteView size = packed.last(kTrailer);
    const size_t stated = size_t{size[0]} | size_t{size[1]} << 8 | size_t{size[2]} << 16 | size_t{size[3]} << 24;
    return std::clamp(stated, kChunk, packed.size() * kMostExpansion + kChunk);
}

/// Unpacks a whole part: everything before a cut or damaged place, and whether there was one. The bytes are not
/// cleared first, since unpacking writes them all. Only a stream that begins as a part is unpacked past its first
/// chunk, and no further than `budget`, which it takes its size from.
DemoRecording::Storage Unpack(ByteView packed, bool& damaged, size_t& budget) {
    const std::string_view magic = DemoFileReader::kPartMagic;
    // One more than the hint, so that a stream which fills it is seen to have ended.
    size_t capacity = std::max(std::min(UnpackedSizeHint(packed), budget) + 1, magic.size());
    auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    GzipReader gzip(packed);
    size_t filled = gzip.Read({bytes.get(), magic.size()});
    if (filled < magic.size() || AsText(ByteView(bytes.get(), magic.size())) != magic) throw NotADemo();
    filled += gzip.Read({bytes.get() + filled, capacity - filled});
    while (filled == capacity) {
        if (capacity > budget) throw TooLarge();
        const size_t larger = std::min(capacity * 2, budget + 1);
        auto grown = std::make_unique_for_overwrite<uint8_t[]>(larger);
        std::memcpy(grown.get(), bytes.get(), filled);
        bytes = std::move(grown);
        capacity = larger;
        filled += gzip.Read({bytes.get() + filled, capacity - filled});
    }
    budget -= filled;
    damaged = gzip.IsDamaged();
    return {.bytes = std::move(bytes), .size = filled};
}

/// Little-endian fields of an unpacked part.
class PartStream {
public:
    PartStream(ByteView data, bool damaged) : _data(data), _damaged(damaged) {}

    bool AtEnd() const { return _position == _data.size(); }

    ByteView ReadExact(size_t count) {
        if (_data.size() - _position < count) {
            if (_damaged) throw BrokenData(std::string(kDamagedData));
            throw EndOfData();
        }
        const ByteView taken = _data.subspan(_position, count);
        _position += count;
        return taken;
    }

    uint8_t Byte() { return ReadExact(1)[0]; }

    template <class T>
    T Number() {
        const ByteView bytes = ReadExact(sizeof(T));
        std::make_unsigned_t<T> value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i);
        return static_cast<T>(value);
    }

private:
    ByteView _data;
    bool _damaged;
    size_t _position = 0;
};

/// A bundle's own fields, which are not compressed.
class BundleCursor {
public:
    explicit BundleCursor(ByteView bytes) : _bytes(bytes) {}

    int32_t Int32() {
        const ByteView bytes = ReadExact(4);
        return static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                                    uint32_t{bytes[3]} << 24);
    }

    ByteView ReadExact(size_t count) {
        if (_bytes.size() - _position < count) throw EndOfData();
        const ByteView taken = _bytes.subspan(_position, count);
        _position += count;
        return taken;
    }

private:
    ByteView _bytes;
    size_t _position = 0;
};

std::string ReadString(PartStream& in) {
    const auto count = in.Number<uint32_t>();
    if (count > kMaxHeaderText) throw BadHeader{NoticeText::Of("demo.reader.broken_header")};
    return RepairUtf8(AsText(in.ReadExact(count)));
}

/// Valid text stays where it is; damaged text is repaired into storage of its own.
std::string_view NoteText(ByteView bytes, DemoRecording& recording) {
    if (IsValidUtf8(AsText(bytes))) return AsText(bytes);
    const std::string repaired = RepairUtf8(AsText(bytes));
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(repaired.size());
    std::memcpy(copy.get(), repaired.data(), repaired.size());
    return AsText(recording.storage.emplace_back(std::move(copy), repaired.size()).View());
}

DemoRecording::Record ReadRecord(PartStream& in, DemoRecording& recording) {
    DemoRecording::Record record;
    const uint8_t kind = in.Byte();
    record.kind = static_cast<DemoRecording::Kind>(kind);
    record.timeMs = in.Number<int32_t>();
    switch (record.kind) {
        case DemoRecording::Kind::Packet: {
            record.id = static_cast<MessageId>(in.Number<uint16_t>());
            const auto length = in.Number<uint32_t>();
            if (length > kMaxPayload) throw BrokenData("Битая запись пакета.");
            record.payload = in.ReadExact(length);
            break;
        }
        case DemoRecording::Kind::KeyframeStart:
            record.sceneId = in.Number<int32_t>();
            recording.keyframes.push_back(static_cast<int32_t>(recording.records.size()));
            break;
        case DemoRecording::Kind::KeyframeEnd: break;
        case DemoRecording::Kind::Note: {
            const auto length = in.Number<uint32_t>();
            if (length > kMaxNote) throw BrokenData("Битая запись заметки.");
            record.payload = AsBytes(NoteText(in.ReadExact(length), recording));
            break;
        }
        default: throw BrokenData(Format("Неизвестный вид записи {0}.", int{kind}));
    }
    return record;
}

/// The last keyframe counts only once it has ended; earlier ones are taken on trust.
void DropUnfinishedKeyframe(DemoRecording& recording) {
    if (recording.keyframes.empty()) return;
    const auto after = recording.records.begin() + recording.keyframes.back() + 1;
    const bool ended = std::any_of(after, recording.records.end(), [](const DemoRecording::Record& record) {
        return record.kind == DemoRecording::Kind::KeyframeEnd;
    });
    if (!ended) recording.keyframes.pop_back();
}

/// Throws `BadHeader`, `BrokenData` or `EndOfData` for a header it cannot read, and `TooLarge` past the budget; a cut
/// among the records only marks the recording truncated.
DemoRecording ReadPart(ByteView packed, size_t& budget) {
    DemoRecording recording;
    bool damaged = false;
    const ByteView data = recording.storage.emplace_back(Unpack(packed, damaged, budget)).View();
    PartStream in(data, damaged);

    in.ReadExact(DemoFileReader::kPartMagic.size());
    recording.formatVersion = in.Byte();
    if (recording.formatVersion != kKnownVersion)
        throw BadHeader{NoticeText::Of("demo.reader.unknown_version", int{recording.formatVersion})};
    recording.nick = ReadString(in);
    recording.instanceId = ReadString(in);
    recording.startedUtc = DateTime::Parse(ReadString(in)).value_or(DateTime());
    recording.serverVersion = in.Number<int32_t>();
    recording.sessionId = in.Number<int32_t>();

    recording.records.reserve(data.size() / kTypicalRecordSize);
    try {
        while (!in.AtEnd()) {
            DemoRecording::Record record = ReadRecord(in, recording);
            recording.durationMs = std::max(recording.durationMs, record.timeMs);
            recording.records.push_back(record);
        }
        recording.truncated = damaged;
    } catch (const EndOfData&) {
        recording.truncated = true;
    } catch (const BrokenData&) {
        recording.truncated = true;
    }
    DropUnfinishedKeyframe(recording);
    return recording;
}

/// Appends a later part, shifted to start half a second after the recording so far.
void Join(DemoRecording& recording, DemoRecording part) {
    const int64_t offset = int64_t{recording.durationMs} + kPartGapMs;
    const auto base = static_cast<int32_t>(recording.records.size());
    const DemoRecording::Record& first = part.records[static_cast<size_t>(part.keyframes.front())];
    recording.parts.push_back({.startMs = Saturated(first.timeMs + offset),
                               .wallUtc = part.startedUtc + std::chrono::milliseconds(first.timeMs)});
    recording.partStarts.insert(part.keyframes.front() + base);
    for (const int32_t keyframe : part.keyframes) recording.keyframes.push_back(keyframe + base);
    for (DemoRecording::Record& record : part.records) {
        record.timeMs = Saturated(record.timeMs + offset);
        recording.records.push_back(record);
    }
    recording.durationMs = Saturated(part.durationMs + offset);
    std::ranges::move(part.storage, std::back_inserter(recording.storage));
}

DemoFileReader::Outcome ReadBundle(ByteView file) {
    BundleCursor in(file);
    uint32_t count = 0;
    try {
        in.ReadExact(DemoFileReader::BundleMagic.size());
        count = static_cast<uint32_t>(in.Int32());
    } catch (const EndOfData& error) {
        return Fail(error.reason);
    }
    if (count > kMaxParts) return Fail(NoticeText::Of("demo.reader.broken_bundle"));
    size_t budget = DemoFileReader::kMaxUnpackedBytes;

    std::optional<DemoRecording> result;
    bool truncated = false;
    for (uint32_t index = 0; index < count; ++index) {
        try {
            const int32_t length = in.Int32();
            if (length < 0 || static_cast<size_t>(length) > file.size()) throw BrokenData("Битая часть демки.");
            DemoRecording part = ReadPart(in.ReadExact(static_cast<size_t>(length)), budget);
            truncated |= part.truncated;
            if (part.keyframes.empty()) continue;
            if (!result) {
                result = std::move(part);
                result->parts.push_back({.startMs = 0, .wallUtc = result->startedUtc});
            } else {
                Join(*result, std::move(part));
            }
        } catch (const BrokenData&) {
            truncated = true;
        } catch (const BadHeader&) {
            truncated = true;
        } catch (const EndOfData&) {
            truncated = true;
            break;
        }
    }
    if (!result) return Fail(NoticeText::Of("demo.reader.no_whole_part"));
    result->truncated = truncated;
    return std::move(*result);
}

}  // namespace

DateTime DemoRecording::WallUtcAt(double ms) const {
    if (parts.empty()) return startedUtc.AddSeconds(ms / 1000);
    auto part = parts.begin();
    for (auto next = parts.begin() + 1; next != parts.end() && next->startMs <= ms; ++next) part = next;
    return part->wallUtc.AddSeconds(std::max(0.0, ms - part->startMs) / 1000);
}

DemoFileReader::Outcome DemoFileReader::Parse(ByteView file) {
    Outcome recording = [&]() -> Outcome {
        try {
            if (file.size() >= BundleMagic.size() && AsText(file.first(BundleMagic.size())) == BundleMagic)
                return ReadBundle(file);
            size_t budget = kMaxUnpackedBytes;
            return ReadPart(file, budget);
        } catch (const Unreadable& error) {
            return Fail(error.reason);
        } catch (const BrokenData&) {
            return Fail(NoticeText::Of("demo.reader.damaged"));
        }
    }();
    if (recording && recording->parts.empty())
        recording->parts.push_back({.startMs = 0, .wallUtc = recording->startedUtc});
    return recording;
}

DemoFileReader::Outcome DemoFileReader::Read(const std::filesystem::path& path) {
    const Result<Bytes> file = ReadFileBytes(path);
    if (!file) return Fail(NoticeText(file.error()));
    Outcome recording = Parse(*file);
    if (recording) recording->filePath = path;
    return recording;
}

}  // namespace cinder
