#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "base/bytes.h"

struct z_stream_s;

namespace cinder {

/// Unpacks one gzip stream as it is read, so a small file that unpacks to gigabytes costs only what is asked for.
/// Everything before a cut or a damaged place is delivered.
class GzipReader {
public:
    /// `packed` must outlive the reader.
    explicit GzipReader(ByteView packed);
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;
    ~GzipReader();

    /// Returns how much of `buffer` was filled: less than all of it only at the end or at damage.
    size_t Read(std::span<uint8_t> buffer);

    /// Whether reading has run into a cut, bad data or a wrong checksum.
    bool IsDamaged() const { return _state == State::Damaged; }

private:
    enum class State { Reading, Ended, Damaged };

    std::unique_ptr<z_stream_s> _stream;
    ByteView _unread;
    State _state = State::Reading;
};

/// Packs `data` as one gzip stream.
Bytes Gzip(ByteView data);

}  // namespace cinder
