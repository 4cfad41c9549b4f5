#include "shared/protocol/wire/reader.h"

#include <utility>

namespace cinder::PacketBinary {

std::optional<std::string> Reader::TryReadTailString() {
    if (!HasTail(sizeof(int32_t))) return std::nullopt;
    Reader ahead = *this;
    const int32_t size = ahead.ReadInt();
    if (size < 0 || !ahead.HasTail(size)) return std::nullopt;
    *this = ahead;
    return ReadText(size);
}

int32_t Reader::ReadCount() {
    const int32_t count = ReadInt();
    if (std::cmp_greater(count, BytesLeft())) {
        CodecError::ThrowInvalidData("Bad element count {0}: only {1} bytes left", count, BytesLeft());
    }
    return count;
}

int32_t Reader::ReadNonNegativeCount() {
    const int32_t count = ReadCount();
    if (count < 0) throw CodecError(CodecError::Kind::OutOfRange, "A list has a negative count");
    return count;
}

void Reader::Read(std::vector<uint8_t>& bytes) {
    const int32_t size = ReadCount();
    if (size < 0) CodecError::ThrowInvalidData("Bad byte array length {0}", size);
    const PayloadView raw = ReadRaw(size);
    bytes.assign(raw.begin(), raw.end());
}

void Reader::ThrowShortRead(Dialect dialect) {
    const auto kind = dialect == Dialect::Stream ? CodecError::Kind::EndOfData : CodecError::Kind::OutOfRange;
    throw CodecError(kind, "A field runs past the end of the payload");
}

size_t Reader::StreamTextSize(int32_t count, size_t bytesLeft) {
    constexpr int32_t kMaxSize = 1'048'576;
    if (count < 0 || count > kMaxSize) CodecError::ThrowInvalidData("Bad string length: {}", count);
    return std::min<size_t>(count, bytesLeft);
}

}  // namespace cinder::PacketBinary
