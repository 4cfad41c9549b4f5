#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/text.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/payload.h"
#include "shared/protocol/wire/traits.h"

namespace cinder::PacketBinary {

/// Reads fields from a payload as layout.h describes. It never reads past the end, but throws `CodecError`.
/// The fields that it is given are expected to be fresh: an absent part leaves them as they are, except that an absent
/// text or record is reset. Texts are read into the memory that the field already holds.
class Reader {
public:
    explicit Reader(PayloadView payload, Dialect dialect = Dialect::Packet)
        : _next(payload.data()), _end(payload.data() + payload.size()), _dialect(dialect) {}

    size_t BytesLeft() const { return static_cast<size_t>(_end - _next); }
    /// Whether a floating-point number that is infinite or not a number has been read outside the records of lists,
    /// which leave out an element that holds one.
    bool SawNonFinite() const { return _nonFinite; }
    /// How many elements of lists were left out for that.
    size_t DroppedRecords() const { return _droppedRecords; }

    // The operations of a layout.

    /// Neighbouring numbers share one check of the bytes left.
    template <class... Fields>
    [[gnu::always_inline]] void operator()(Fields&&... fields) {
        static constexpr auto kRunSizes = RunSizes(std::array{kScalarSize<std::remove_cvref_t<Fields>>...});
        size_t index = 0;
        (ReadInRun(fields, kRunSizes[index++]), ...);
    }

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
        Require(sizeof(T));
        return Load<T>();
    }

    uint8_t ReadByte() { return ReadScalar<uint8_t>(); }
    bool ReadBool() { return ReadScalar<bool>(); }
    int32_t ReadInt() { return ReadScalar<int32_t>(); }
    int64_t ReadLong() { return ReadScalar<int64_t>(); }

    /// The next `size` bytes, as a view into the payload.
    PayloadView ReadRaw(size_t size) {
        Require(size);
        return {std::exchange(_next, _next + size), size};
    }

    /// The next `size` bytes as text; damaged UTF-8 becomes replacement characters.
    std::string ReadText(size_t size) {
        const std::string_view chars = ReadChars(size);
        return IsAscii(chars) ? std::string(chars) : RepairUtf8(chars);
    }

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
        // No element can alias a local copy, so its position stays in a register. That holds only while the whole way
        // down to the fields is inlined, which is what the attributes in this class are for.
        Reader local = *this;
        for (; count > 0; --count) {
            const bool before = std::exchange(local._nonFinite, false);
            T& element = list.emplace_back();
            [[clang::always_inline]] local.Read(SentAs<ElementForm>(element));
            if (local._nonFinite && !Scalar<T>) {
                list.pop_back();
                ++local._droppedRecords;
                local._nonFinite = false;
            }
            local._nonFinite |= before;
        }
        *this = local;
    }

    /// A list that a negative count leaves missing. One that is there already keeps its memory, and the elements
    /// that it keeps are read over, texts and all, so that a record read again and again needs none. That is why each
    /// field of an element must be read whatever the payload holds.
    template <class T>
    void ReadMaybeElements(std::optional<std::vector<T>>& list, int32_t count) {
        if (count < 0) return list.reset();
        std::vector<T>& elements = list ? *list : list.emplace();
        const size_t kept = std::min(elements.size(), static_cast<size_t>(std::max(count, 0)));
        Reader local = *this;
        std::vector<size_t> dropped;
        for (size_t index = 0; index < kept; ++index) {
            const bool before = std::exchange(local._nonFinite, false);
            [[clang::always_inline]] local.Read(elements[index]);
            if (local._nonFinite && !Scalar<T>) {
                dropped.push_back(index);
                local._nonFinite = false;
            }
            local._nonFinite |= before;
        }
        *this = local;
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(kept), elements.end());
        ReadElements(elements, count - static_cast<int32_t>(kept));
        for (auto index = dropped.rbegin(); index != dropped.rend(); ++index) {
            elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(*index));
            ++_droppedRecords;
        }
    }

private:
    static constexpr int32_t kMaxReserved = 1024;

    /// Most texts are ASCII and need no repair, which this sees eight bytes at a time.
    static bool IsAscii(std::string_view text) {
        constexpr uint64_t kHighBits = 0x8080'8080'8080'8080;
        const auto wordAt = [text](size_t offset) {
            uint64_t word = 0;
            std::memcpy(&word, text.data() + offset, sizeof word);
            return word;
        };
        uint64_t bits = 0;
        if (text.size() < sizeof bits) {
            for (const char byte : text) bits |= static_cast<uint8_t>(byte);
        } else {
            const size_t lastWord = text.size() - sizeof bits;  // It may overlap the one before it.
            bits = wordAt(0) | wordAt(lastWord);
            for (size_t offset = sizeof bits; offset < lastWord; offset += sizeof bits) bits |= wordAt(offset);
        }
        return (bits & kHighBits) == 0;
    }

    [[noreturn]] static void ThrowShortRead(Dialect dialect);
    static size_t StreamTextSize(int32_t count, size_t bytesLeft);

    /// Turns each field's size into that of the run of numbers that it starts, and into 0 when it starts none.
    template <size_t Count>
    static constexpr std::array<size_t, Count> RunSizes(std::array<size_t, Count> sizes) {
        for (size_t index = Count - 1; index > 0; --index) {
            if (sizes[index - 1] != 0) sizes[index - 1] += std::exchange(sizes[index], 0);
        }
        return sizes;
    }

    void Require(size_t size) const {
        if (size > BytesLeft()) ThrowShortRead(_dialect);
    }

    /// Takes a number for which `Require` has made sure of the bytes.
    template <Scalar T>
    T Load() {
        if constexpr (std::is_same_v<T, bool>) {
            return Load<uint8_t>() != 0;
        } else {
            T value;
            std::memcpy(&value, std::exchange(_next, _next + sizeof value), sizeof value);
            return value;
        }
    }

    /// A floating-point field that is not finite marks what holds it; one converted to an integer has a safe value.
    template <class T>
    [[gnu::always_inline]] void Check(T& field) {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(field)) [[unlikely]] {
                _nonFinite = true;
                field = 0;
            }
        }
    }

    template <class T>
    [[gnu::always_inline]] void ReadInRun(T& field, size_t runSize) {
        if constexpr (Scalar<T>) {
            Require(runSize);
            field = Load<T>();
            Check(field);
        } else {
            Read(field);
        }
    }

    std::string_view ReadChars(size_t size) { return {reinterpret_cast<const char*>(ReadRaw(size).data()), size}; }

    /// A negative count becomes a size that no payload holds.
    size_t TextSize(int32_t count) const {
        return _dialect == Dialect::Stream ? StreamTextSize(count, BytesLeft()) : static_cast<uint32_t>(count);
    }

    template <Scalar T>
    void Read(T& value) {
        value = ReadScalar<T>();
        Check(value);
    }

    void Read(Vec2& value) { (*this)(value.x, value.y); }
    void Read(std::string& text) { AssignText(text, ReadChars(TextSize(ReadInt()))); }
    void Read(std::vector<uint8_t>& bytes);

    [[gnu::always_inline]] void Read(std::optional<std::string>& text) {
        const int32_t count = ReadInt();
        if (count < 0) return text.reset();
        AssignText(text ? *text : text.emplace(), ReadChars(TextSize(count)));
    }

    static void AssignText(std::string& text, std::string_view chars) {
        if (IsAscii(chars) || IsValidUtf8(chars)) {
            text.assign(chars);
        } else {
            text = RepairUtf8(chars);
        }
    }

    template <class T>
    void Read(std::vector<T>& list) {
        list.clear();
        ReadElements(list, ReadCount());
    }

    template <class T>
    void Read(std::optional<std::vector<T>>& list) {
        ReadMaybeElements(list, ReadCount());
    }

    template <class Record>
        requires LaysOut<Record, Reader, Record>
    void Read(Record& record) {
        [[clang::always_inline]] Record::Layout(*this, record);
    }

    template <class Record>
        requires LaysOut<Record, Reader, Record>
    void Read(std::optional<Record>& record) {
        if (!ReadBool()) return record.reset();
        Read(record.emplace());
    }

    template <class Form, class Field>
    void Read(Sent<Form, Field> sent) {
        if constexpr (std::is_void_v<Form>) {
            [[clang::always_inline]] Read(sent.field);
        } else if constexpr (Scalar<Form>) {
            sent.field = Convert<Field>(ReadScalar<Form>());
            Check(sent.field);
        } else if constexpr (LaysOut<Form, Reader, Field>) {
            Form::Layout(*this, sent.field);
        } else {
            Form::Read(*this, sent.field);
        }
    }

    const uint8_t* _next;
    const uint8_t* _end;
    Dialect _dialect;
    bool _nonFinite = false;
    size_t _droppedRecords = 0;
};

}  // namespace cinder::PacketBinary
