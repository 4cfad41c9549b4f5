#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/math.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/payload.h"
#include "shared/protocol/wire/traits.h"

namespace cinder::PacketBinary {

/// Reads fields from a payload as layout.h describes. It never reads past the end, but throws `CodecError`.
/// The fields that it is given are expected to be fresh: an absent part leaves them as they are.
class Reader {
public:
    explicit Reader(PayloadView payload, Dialect dialect = Dialect::Packet)
        : _next(payload.data()), _end(payload.data() + payload.size()), _dialect(dialect) {}

    size_t BytesLeft() const { return static_cast<size_t>(_end - _next); }

    // The operations of a layout.

    void operator()(auto&&... fields) { (Read(fields), ...); }

    /// A field that older peers leave out: read when its width (for a text, its count) fits into the bytes left.
    /// Each is tested by itself, so bytes too few for one may still be taken by a narrower one after it.
    template <class T>
    void Trailing(T& field, std::type_identity_t<T> fallback = {}) {
        field = fallback;
        if (HasTail(Scalar<T> ? sizeof(T) : sizeof(int32_t))) Read(field);
    }

    /// A field that older peers leave out: read when any byte is left, so a part of it is an error.
    template <class Form, class T>
    void TrailingIfAny(Sent<Form, T> sent, std::type_identity_t<T> fallback = {}) {
        sent.field = fallback;
        if (HasTail(1)) Read(sent);
    }

    template <class T>
    void TrailingIfAny(T& field, std::type_identity_t<T> fallback = {}) {
        TrailingIfAny(SentAs<void>(field), fallback);
    }

    /// Fields that are read all together, or not at all when they do not fit.
    template <Scalar... T>
    void TrailingGroup(T&... fields) {
        if (HasTail((sizeof(T) + ...))) (Read(fields), ...);
    }

    /// Whether a tail travels: for the reader when `size` bytes are left, for the writer when `written`.
    bool HasTail(size_t size, bool /*written*/ = true) const { return BytesLeft() >= size; }

    /// A list whose count must lie between 0 and `cap`. The text of the `refusal` may show the count as "{}".
    template <class T>
    void CappedList(std::vector<T>& list, uint32_t cap, std::string_view refusal) {
        const int32_t count = ReadInt();
        if (static_cast<uint32_t>(count) > cap) CodecError::ThrowInvalidData(fmt::runtime(refusal), count);
        ReadElements(list, count);
    }

    /// Parallel lists, carried as a count and then row by row. Only the writer is told the count.
    void Rows(size_t /*count*/, auto&... columns) {
        for (int32_t left = ReadCount(); left > 0; --left) (Read(columns.emplace_back()), ...);
    }

    // Single values, for forms and for payloads without a record.

    template <Scalar T>
    T ReadScalar() {
        if constexpr (std::is_same_v<T, bool>) {
            return ReadByte() != 0;
        } else {
            T value;
            std::memcpy(&value, Take(sizeof value), sizeof value);
            return value;
        }
    }

    uint8_t ReadByte() { return *Take(1); }
    bool ReadBool() { return ReadScalar<bool>(); }
    int32_t ReadInt() { return ReadScalar<int32_t>(); }
    int64_t ReadLong() { return ReadScalar<int64_t>(); }

    /// The next `size` bytes, as a view into the payload.
    PayloadView ReadRaw(size_t size) { return {Take(size), size}; }

    /// The next `size` bytes as text; damaged UTF-8 becomes replacement characters.
    std::string ReadText(size_t size) { return DecodeText(ReadRaw(size)); }

    std::string ReadString() { return ReadText(TextSize(ReadInt())); }

    /// A text that may be absent or malformed; then nothing is consumed.
    std::optional<std::string> TryReadTailString();

    /// A count of elements of at least one byte each, so no more than the bytes left. A negative one passes.
    int32_t ReadCount();
    int32_t ReadNonNegativeCount();

    /// Appends `count` elements, none when it is negative. The count may be a lie, and so reserves only a little.
    template <class ElementForm = void, class T>
    void ReadElements(std::vector<T>& list, int32_t count) {
        list.reserve(std::clamp(count, 0, kMaxReserved));
        for (; count > 0; --count) Read(SentAs<ElementForm>(list.emplace_back()));
    }

private:
    static constexpr int32_t kMaxReserved = 1024;

    [[noreturn]] static void ThrowShortRead(Dialect dialect);
    static std::string DecodeText(PayloadView bytes);
    static size_t StreamTextSize(int32_t count, size_t bytesLeft);

    const uint8_t* Take(size_t size) {
        if (size > BytesLeft()) ThrowShortRead(_dialect);
        const uint8_t* const bytes = _next;
        _next += size;
        return bytes;
    }

    /// A negative count becomes a size that no payload holds.
    size_t TextSize(int32_t count) const {
        return _dialect == Dialect::Stream ? StreamTextSize(count, BytesLeft()) : static_cast<uint32_t>(count);
    }

    template <Scalar T>
    void Read(T& value) {
        value = ReadScalar<T>();
    }

    void Read(Vec2& value) { (*this)(value.x, value.y); }
    void Read(std::string& text) { text = ReadString(); }
    void Read(std::vector<uint8_t>& bytes);

    void Read(std::optional<std::string>& text) {
        if (const int32_t count = ReadInt(); count >= 0) text = ReadText(TextSize(count));
    }

    template <class T>
    void Read(std::vector<T>& list) {
        ReadElements(list, ReadCount());
    }

    template <class T>
    void Read(std::optional<std::vector<T>>& list) {
        if (const int32_t count = ReadCount(); count >= 0) ReadElements(list.emplace(), count);
    }

    template <class Record>
        requires LaysOut<Record, Reader, Record>
    void Read(Record& record) {
        Record::Layout(*this, record);
    }

    template <class Record>
        requires LaysOut<Record, Reader, Record>
    void Read(std::optional<Record>& record) {
        if (ReadBool()) Read(record.emplace());
    }

    template <class Form, class Field>
    void Read(Sent<Form, Field> sent) {
        if constexpr (std::is_void_v<Form>) {
            Read(sent.field);
        } else if constexpr (Scalar<Form>) {
            sent.field = Convert<Field>(ReadScalar<Form>());
        } else if constexpr (LaysOut<Form, Reader, Field>) {
            Form::Layout(*this, sent.field);
        } else {
            Form::Read(*this, sent.field);
        }
    }

    const uint8_t* _next;
    const uint8_t* _end;
    Dialect _dialect;
};

}  // namespace cinder::PacketBinary
