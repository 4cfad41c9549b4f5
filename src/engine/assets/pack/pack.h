#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/pack/entry.h"

namespace cinder {

inline constexpr std::string_view kPackExtension = ".pack";

/// A read-only archive of entries, found by kind and key. Opening reads the index alone. Any thread may read, and a
/// copy shares the file and the index. An entry's bytes are held against its checksum until they once match it:
/// a pack is replaced on disk, never written over, so what it holds does not change while it is open.
///
/// The file is a header ("CBPK", version, index size, index CRC-32), the index, sorted by kind and key, and then the
/// entries' bytes.
class Pack {
public:
    /// Both throw `PackError`.
    static Pack Open(const std::filesystem::path& file);
    static Pack FromBytes(std::string bytes);

    /// The bytes of a pack of these entries, whatever their order. Throws `PackError` if two share kind and key.
    static std::string Build(std::vector<Entry> entries);

    bool Contains(EntryKind kind, std::string_view key) const;

    /// Nothing for a key that the pack lacks. Throws `PackError` if the entry is damaged, each time it is read.
    std::optional<Entry> Read(EntryKind kind, std::string_view key) const;

    /// The keys below a folder ("" for all), at any depth, in the order of their bytes.
    std::vector<std::string> List(EntryKind kind, std::string_view folder = {}) const;

private:
    struct Row {
        EntryKind kind = EntryKind::Binary;
        std::string key;
        std::string origin;
        uint64_t offset = 0;  ///< From the end of the index.
        uint32_t size = 0;
        uint32_t checksum = 0;

        static void Layout(auto& io, auto& self) {
            io(self.kind, self.key, self.origin, self.offset, self.size, self.checksum);
        }
    };
    /// Gives `size` bytes from `offset`; the range is known to lie inside the pack.
    using ByteSource = std::function<std::string(uint64_t offset, size_t size)>;

    Pack(ByteSource source, uint64_t size);

    std::vector<Row>::const_iterator LowerBound(EntryKind kind, std::string_view key) const;
    const Row* Find(EntryKind kind, std::string_view key) const;

    ByteSource _source;
    uint64_t _dataOffset = 0;
    std::shared_ptr<const std::vector<Row>> _rows;
    /// For each row, whether its bytes once matched its checksum.
    std::shared_ptr<std::vector<std::atomic<bool>>> _checked;
};

}  // namespace cinder
