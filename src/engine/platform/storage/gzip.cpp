/*
 * Unpacks gzip data piece by piece and packs it in a single call, both through zlib. The reader
 * keeps its place between calls in the zlib stream and in the view of the input not yet consumed.
 */
#include "engine/platform/storage/gzip.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/platform/c_handle.h"

namespace cinder {
namespace {

constexpr int kGzipWindow = MAX_WBITS + 16;  // The 16 selects the gzip wrapper.
constexpr int kDefaultMemoryLevel = 8;

// zlib counts in `uInt`, usually 32 bits: of 5 GiB it is offered 4294967295 bytes, and the loop in
// `Read` offers the rest later.
uInt OneHelping(size_t size) {
    return static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
}

}  // namespace

GzipReader::GzipReader(ByteView packed) : _stream(std::make_unique<z_stream>()), _unread(packed) {
    if (inflateInit2(_stream.get(), kGzipWindow) != Z_OK) throw std::bad_alloc();
}

GzipReader::~GzipReader() {
    inflateEnd(_stream.get());
}

size_t GzipReader::Read(std::span<uint8_t> buffer) {
    size_t filled = 0;
    while (_state == State::Reading && filled < buffer.size()) {
        _stream->next_in = _unread.data();
        _stream->avail_in = OneHelping(_unread.size());
        _stream->next_out = buffer.data() + filled;
        _stream->avail_out = OneHelping(buffer.size() - filled);

        const int status = inflate(_stream.get(), Z_NO_FLUSH);
        // With a cut stream, zlib first hands out what it can; the next call has no input, makes
        // no progress and returns Z_BUF_ERROR, which counts as damage.
        if (status != Z_OK) _state = status == Z_STREAM_END ? State::Ended : State::Damaged;
        _unread = _unread.subspan(static_cast<size_t>(_stream->next_in - _unread.data()));
        filled = static_cast<size_t>(_stream->next_out - buffer.data());
    }
    return filled;
}

Bytes Gzip(ByteView data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, kDefaultMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const CHandle<z_stream, deflateEnd> ending(&stream);

    Bytes packed(deflateBound(&stream, data.size()));
    stream.next_in = data.data();
    stream.avail_in = OneHelping(data.size());
    stream.next_out = packed.data();
    stream.avail_out = OneHelping(packed.size());
    // `deflateBound` leaves room to finish in one call. Input beyond the `uInt` limit would be
    // packed only in part, which the comparison with `total_in` catches.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END || stream.total_in != data.size()) {
        throw std::length_error("Too much data for one gzip stream");
    }
    packed.resize(stream.total_out);
    return packed;
}

}  // namespace cinder
