/*
 * Builds and reads packs: a header, an index sorted by kind and key, then the entries' bytes in
 * the same order. Open and FromBytes wrap their source in a read function for the constructor,
 * which checks the whole index at once. Later lookups can therefore use binary search and read
 * without range checks. An entry's bytes are checked when first read. Copies of a pack share the
 * source, the index and the record of what was checked.
 */
#include "engine/assets/pack/pack.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include <fmt/format.h>
#include <zlib.h>

#include "engine/assets/pack/record_io.h"

namespace cinder {
namespace {

struct Header {
    // The four 32-bit fields of Layout. The constructor reads this many bytes before it knows
    // anything else.
    static constexpr size_t kSize = 16;
    static constexpr uint32_t kMagic = 0x4B504243;  // "CBPK"
    static constexpr uint32_t kVersion = 2;

    uint32_t magic = kMagic;
    uint32_t version = kVersion;
    uint32_t indexSize = 0;
    uint32_t indexChecksum = 0;

    static void Layout(auto& io, auto& self) { io(self.magic, self.version, self.indexSize, self.indexChecksum); }
};

uint32_t Checksum(std::string_view bytes) {
    // The _z variant takes a size_t length, where plain crc32 takes a narrower one.
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

/// The order of the index.
constexpr auto kRank = [](const auto& entry) { return std::pair(entry.kind, std::string_view(entry.key)); };

/// Stays open, so a pack that is replaced on disk goes on giving the entries that its index describes.
class PackFile {
public:
    // Opening at the end makes tellg give the size.
    explicit PackFile(const std::filesystem::path& path) : _stream(path, std::ios::binary | std::ios::ate) {
        // A directory can open as a stream on Linux, hence the second test.
        if (!_stream || !std::filesystem::is_regular_file(path)) {
            throw PackError(fmt::format("cannot open {}", path.string()));
        }
        _size = static_cast<uint64_t>(_stream.tellg());
    }

    uint64_t Size() const { return _size; }

    std::string Read(uint64_t offset, size_t size) {
        std::string bytes(size, '\0');
        // Seek and read share one file position, so they must not mix with those of another
        // thread, such as a worker that prefetches.
        const std::scoped_lock lock(_mutex);
        // A failed read leaves error bits set, which would make every later one fail.
        _stream.clear();
        _stream.seekg(static_cast<std::streamoff>(offset));
        if (!_stream.read(bytes.data(), static_cast<std::streamsize>(size))) throw PackError("cannot read the pack");
        return bytes;
    }

private:
    std::mutex _mutex;
    std::ifstream _stream;
    uint64_t _size = 0;
};

}  // namespace

Pack Pack::Open(const std::filesystem::path& file) {
    const auto stream = std::make_shared<PackFile>(file);
    // The function owns the file, which closes when the last copy of the pack goes.
    return {[stream](uint64_t offset, size_t size) { return stream->Read(offset, size); }, stream->Size()};
}

Pack Pack::FromBytes(std::string bytes) {
    const auto shared = std::make_shared<const std::string>(std::move(bytes));
    return {[shared](uint64_t offset, size_t size) { return shared->substr(offset, size); }, shared->size()};
}

std::string Pack::Build(std::vector<Entry> entries) {
    // The origin is in the order so that the message about twins does not depend on the order of
    // the input.
    std::ranges::sort(entries, {}, [](const Entry& entry) { return std::tie(entry.kind, entry.key, entry.origin); });
    // Sorting has made twins neighbours, and kRank leaves out the origin, so this finds the same
    // kind and key from two sources.
    if (const auto twin = std::ranges::adjacent_find(entries, {}, kRank); twin != entries.end()) {
        throw PackError(fmt::format("{}: the {} \"{}\" is already made by {}", twin[1].origin, KindName(twin->kind),
                                    twin->key, twin->origin));
    }

    std::vector<Row> rows;
    // Counted from the end of the index, so offsets do not depend on its length. Entries of 10 and
    // 5 bytes start at 0 and 10.
    uint64_t offset = 0;
    for (const Entry& entry : entries) {
        const auto size = static_cast<uint32_t>(entry.bytes.size());
        rows.push_back({entry.kind, entry.key, entry.origin, offset, size, Checksum(entry.bytes)});
        offset += size;
    }

    // Encoded before the header, which holds its size and checksum.
    const std::string index = EncodeRecord(rows);
    std::string bytes =
        EncodeRecord(Header{.indexSize = static_cast<uint32_t>(index.size()), .indexChecksum = Checksum(index)});
    bytes.reserve(bytes.size() + index.size() + offset);
    bytes += index;
    for (const Entry& entry : entries) bytes += entry.bytes;
    return bytes;
}

Pack::Pack(ByteSource source, uint64_t size) : _source(std::move(source)) {
    if (size < Header::kSize) throw PackError("the pack is cut short");
    const auto header = DecodeRecord<Header>(_source(0, Header::kSize));
    if (header.magic != Header::kMagic) throw PackError("this is not a pack");
    if (header.version != Header::kVersion) throw PackError("the pack is of another version");

    _dataOffset = Header::kSize + uint64_t{header.indexSize};
    // Checked before the index is read, so that a wrong size in the header cannot ask for bytes
    // past the end.
    if (_dataOffset > size) throw PackError("the pack is cut short");
    const std::string index = _source(Header::kSize, header.indexSize);
    if (Checksum(index) != header.indexChecksum) throw PackError("the pack's index is damaged");
    const auto rows = std::make_shared<const std::vector<Row>>(DecodeRecord<std::vector<Row>>(index));
    _rows = rows;
    // One flag for each row, in the same order, false until the entry's checksum has matched.
    _checked = std::make_shared<std::vector<std::atomic<bool>>>(rows->size());

    const uint64_t dataSize = size - _dataOffset;
    for (const Row& row : *rows) {
        if (static_cast<int>(row.kind) >= kEntryKindCount) throw PackError("the pack holds an unknown kind of entry");
        // Subtracting avoids an overflow of offset plus size. With 100 bytes of data, an entry of
        // 20 at 90 fails because only 10 are left.
        if (row.offset > dataSize || row.size > dataSize - row.offset) throw PackError("the pack is cut short");
    }
    // Finds a row that is not below its successor, which refuses twins as well as disorder. Binary
    // search depends on this.
    if (std::ranges::adjacent_find(*rows, std::ranges::greater_equal(), kRank) != rows->end()) {
        throw PackError("the pack's index is out of order");
    }
}

bool Pack::Contains(EntryKind kind, std::string_view key) const {
    return Find(kind, key) != nullptr;
}

std::optional<Entry> Pack::Read(EntryKind kind, std::string_view key) const {
    const Row* row = Find(kind, key);
    if (!row) return std::nullopt;

    std::string bytes = _source(_dataOffset + row->offset, row->size);
    std::atomic<bool>& checked = (*_checked)[static_cast<size_t>(row - _rows->data())];
    // Relaxed order is enough: the flag guards no other data, and two threads that both check do
    // no harm. A damaged entry is never marked, so it throws on each read.
    if (!checked.load(std::memory_order_relaxed)) {
        if (Checksum(bytes) != row->checksum) throw PackError("the entry is damaged");
        checked.store(true, std::memory_order_relaxed);
    }
    return Entry{kind, row->key, row->origin, std::move(bytes)};
}

std::vector<std::string> Pack::List(EntryKind kind, std::string_view folder) const {
    std::string prefix(folder);
    // With the slash, "ui" matches "ui/button" but not "uikit/button". An empty folder lists every
    // key of the kind.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';

    std::vector<std::string> keys;
    // Keys with a common prefix are neighbours in the index, so the first mismatch ends the list.
    // Subfolders are included.
    for (auto row = LowerBound(kind, prefix); row != _rows->end() && row->kind == kind && row->key.starts_with(prefix);
         ++row) {
        keys.push_back(row->key);
    }
    return keys;
}

std::vector<Pack::Row>::const_iterator Pack::LowerBound(EntryKind kind, std::string_view key) const {
    return std::ranges::lower_bound(*_rows, std::pair(kind, key), {}, kRank);
}

const Pack::Row* Pack::Find(EntryKind kind, std::string_view key) const {
    const auto row = LowerBound(kind, key);
    // The lower bound may be the next larger row or the end, so the match is checked. The pointer
    // leads into the shared index, and Read derives the row's number from it.
    return row != _rows->end() && row->kind == kind && row->key == key ? &*row : nullptr;
}

}  // namespace cinder
