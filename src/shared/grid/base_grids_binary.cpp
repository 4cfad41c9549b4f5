/*
 * Turns the bytes of a walk grid file into a `File` and back. Both directions run through the same
 * layout functions, which hand the fields to a `Reader` or a `Writer` in stored order, so a field
 * added there is read and written alike. Lists are handled outside them, each as a count followed
 * by its items. Parsing errors travel as exceptions inside and leave `Read` as a failed result.
 */
#include "shared/grid/base_grids_binary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

#include "base/text.h"

namespace cinder::BaseGridsBinary {
namespace {

// Numbers are copied byte for byte with no swapping, so a big-endian build would exchange files
// with their bytes reversed.
static_assert(std::endian::native == std::endian::little, "Grid files store numbers as this machine does.");

constexpr uint32_t kMagic = 0x42475244;
constexpr int32_t kFirstVersion = 1;
constexpr int32_t kLayeredVersion = 2;

// A text's length is written seven bits to a byte, the lowest first.
constexpr int kLengthBits = 7;
constexpr uint8_t kMoreFollows = 0x80;

// Holds only a view, so the bytes must outlive the reader. The comma fold reads the fields
// strictly from left to right.
class Reader {
public:
    explicit Reader(ByteView bytes) : _rest(bytes) {}

    void operator()(auto&... fields) { (Read(fields), ...); }

    template <class T>
    T Next() {
        T value{};
        Read(value);
        return value;
    }

private:
    ByteView Take(size_t size) {
        if (size > _rest.size()) throw std::runtime_error("The file ends too early");
        const ByteView taken = _rest.first(size);
        _rest = _rest.subspan(size);
        return taken;
    }

    template <class T>
        requires std::is_scalar_v<T>
    void Read(T& value) {
        // Copied rather than cast, since a number after a text may start at any address.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    }

    void Read(std::string& text) {
        uint64_t size = 0;
        for (int shift = 0;; shift += kLengthBits) {
            // Shifts of 0, 7, 14, 21 and 28 pass, so a length takes at most five bytes. The bytes
            // 0xAC 0x02 give 44 + (2 << 7) = 300.
            if (shift > 32) throw std::runtime_error("The length of a text is malformed");
            const auto group = Next<uint8_t>();
            size |= static_cast<uint64_t>(group & ~kMoreFollows) << shift;
            if ((group & kMoreFollows) == 0) break;
        }
        text = RepairUtf8(AsText(Take(size)));
    }

    void Read(Bytes& bytes) {
        const auto size = Next<int32_t>();
        if (size < 0) throw std::runtime_error("A byte count is negative");
        // A count of 100 with 40 bytes left takes those 40. The reader is then empty, so any
        // further field throws: only a bitset at the very end of the file can come out short.
        const ByteView taken = Take(std::min(static_cast<size_t>(size), _rest.size()));
        bytes.assign(taken.begin(), taken.end());
    }

    ByteView _rest;
};

class Writer {
public:
    void operator()(const auto&... fields) { (Write(fields), ...); }
    void Count(const auto& list) { Write(static_cast<int32_t>(list.size())); }
    Bytes Take() { return std::move(_bytes); }

private:
    void Append(ByteView bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

    template <class T>
        requires std::is_scalar_v<T>
    void Write(T value) {
        Append(std::bit_cast<std::array<uint8_t, sizeof value>>(value));
    }

    void Write(const std::string& text) {
        size_t size = text.size();
        // The cast keeps the low seven bits and the flag. A size of 300 writes 0xAC, then 2 is
        // left and goes out without the flag.
        for (; size >= kMoreFollows; size >>= kLengthBits) Write(static_cast<uint8_t>(size | kMoreFollows));
        Write(static_cast<uint8_t>(size));
        Append(AsBytes(text));
    }

    void Write(const Bytes& bytes) {
        Count(bytes);
        Append(bytes);
    }

    Bytes _bytes;
};

// Works on a const header when writing and a mutable one when reading. Reordering the fields
// changes the file format.
void HeaderLayout(auto& io, auto& header) {
    io(header.cellSizeX, header.cellSizeY, header.gridOffset.x, header.gridOffset.y, header.rotateZDegrees);
    io(header.sampleMaxDistance, header.navmeshAreaMask, header.boundsPadding, header.worldZ);
}

/// Up to the layers.
void RecordLayout(auto& io, auto& record) {
    io(record.locationKey, record.worldMin.x, record.worldMin.y, record.worldMax.x, record.worldMax.y);
    io(record.minG.x, record.minG.y, record.maxG.x, record.maxG.y, record.blockedBitset);
}

File ReadFile(Reader& reader) {
    if (const auto magic = reader.Next<uint32_t>(); magic != kMagic) {
        throw std::runtime_error(fmt::format("Bad magic: 0x{:08X}", magic));
    }
    const auto version = reader.Next<int32_t>();
    if (version != kFirstVersion && version != kLayeredVersion) {
        throw std::runtime_error(fmt::format("Unsupported version: {}, expected 1 or 2", version));
    }

    // The lists grow item by item, so a false count runs out of bytes and not of memory.
    File file;
    HeaderLayout(reader, file.header);
    for (auto records = reader.Next<int32_t>(); records > 0; --records) {
        Record& record = file.records.emplace_back();
        RecordLayout(reader, record);
        // Version 1 has no layer count at all, so reading one here would swallow the start of the
        // next record.
        if (version < kLayeredVersion) continue;
        for (auto layers = reader.Next<int32_t>(); layers > 0; --layers) {
            Layer& layer = record.layers.emplace_back();
            reader(layer.kind, layer.bitset);
        }
    }
    return file;
}

}  // namespace

Result<File> Read(ByteView bytes) {
    try {
        Reader reader(bytes);
        // Only `std::runtime_error` becomes a failed result, so new checks in the reader must
        // throw that type or one derived from it.
        return ReadFile(reader);
    } catch (const std::runtime_error& error) {
        return Fail(std::string(error.what()));
    }
}

Bytes Write(const File& file) {
    Writer writer;
    // `File` does not keep its version: one read from version 1 goes out as version 2, with a
    // layer count of 0 in each record.
    writer(kMagic, kLayeredVersion);
    HeaderLayout(writer, file.header);
    writer.Count(file.records);
    for (const Record& record : file.records) {
        RecordLayout(writer, record);
        writer.Count(record.layers);
        for (const Layer& layer : record.layers) writer(layer.kind, layer.bitset);
    }
    return writer.Take();
}

const Bytes* GetLayer(const Record& record, LayerKind kind) {
    // The result points into the record and dangles once its layers are changed or destroyed.
    const auto found = std::ranges::find(record.layers, kind, &Layer::kind);
    return found != record.layers.end() ? &found->bitset : nullptr;
}

}  // namespace cinder::BaseGridsBinary
