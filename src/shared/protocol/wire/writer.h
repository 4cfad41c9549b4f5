#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/math.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/payload.h"
#include "shared/protocol/wire/traits.h"

namespace cinder::PacketBinary {

/// Bytes that are written as they are, without a count.
struct Raw {
    PayloadView bytes;

    static Raw Of(std::string_view text) { return {{reinterpret_cast<const uint8_t*>(text.data()), text.size()}}; }
};

/// Writes fields as layout.h describes, and never fails. It mirrors `Reader`, and always writes trailing fields.
template <class Sink>
class Writer {
public:
    explicit Writer(Sink sink) : _sink(sink) {}

    const Sink& Output() const { return _sink; }

    void operator()(const auto&... fields) { (Write(fields), ...); }

    void Trailing(const auto& field, const auto&... /*fallback*/) { Write(field); }
    void TrailingIfAny(const auto& field, const auto&... /*fallback*/) { Write(field); }
    void TrailingGroup(const auto&... fields) { (Write(fields), ...); }
    bool HasTail(size_t /*size*/, bool written = true) const { return written; }
    void CappedList(const auto& list, uint32_t /*cap*/, std::string_view /*refusal*/) { Write(list); }

    /// A column that is shorter than `count` is padded with zeros or empty texts.
    void Rows(size_t count, const auto&... columns) {
        Write(static_cast<int32_t>(count));
        for (size_t row = 0; row < count; ++row) (WriteCell(columns, row), ...);
    }

    void WriteCount(const auto& list) { Write(static_cast<int32_t>(list.size())); }

    template <class List>
    void WriteCount(const std::optional<List>& list) {
        Write(list ? static_cast<int32_t>(list->size()) : kMissing);
    }

    template <class ElementForm = void>
    void WriteElements(const auto& list) {
        for (const auto& element : list) Write(SentAs<ElementForm>(element));
    }

private:
    static constexpr int32_t kMissing = -1;

    template <Scalar T>
    void Write(T value) {
        _sink.Put(&value, sizeof value);
    }

    void Write(Vec2 value) { (*this)(value.x, value.y); }

    void Write(Raw raw) {
        if (!raw.bytes.empty()) _sink.Put(raw.bytes.data(), raw.bytes.size());
    }

    void Write(std::string_view text) {
        WriteCount(text);
        Write(Raw::Of(text));
    }

    void Write(const std::vector<uint8_t>& bytes) {
        WriteCount(bytes);
        Write(Raw{bytes});
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        WriteCount(list);
        WriteElements(list);
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        if constexpr (LaysOut<T, Writer, const T>) {
            Write(value.has_value());
        } else if (!value) {
            Write(kMissing);
        }
        if (value) Write(*value);
    }

    template <class Record>
        requires LaysOut<Record, Writer, const Record>
    void Write(const Record& record) {
        Record::Layout(*this, record);
    }

    template <class Form, class Field>
    void Write(Sent<Form, Field> sent) {
        if constexpr (std::is_void_v<Form>) {
            Write(sent.field);
        } else if constexpr (Scalar<Form>) {
            Write(Convert<Form>(sent.field));
        } else if constexpr (LaysOut<Form, Writer, Field>) {
            Form::Layout(*this, sent.field);
        } else {
            Form::Write(*this, sent.field);
        }
    }

    template <class T>
    void WriteCell(const std::vector<T>& column, size_t row) {
        row < column.size() ? Write(column[row]) : Write(T{});
    }

    Sink _sink;
};

/// The first pass of `Pack`.
struct MeasuringSink {
    size_t size = 0;

    void Put(const void* /*bytes*/, size_t count) { size += count; }
};

/// The second pass of `Pack`, into the room that the first one measured.
struct CopyingSink {
    uint8_t* next = nullptr;

    void Put(const void* bytes, size_t count) {
        std::memcpy(next, bytes, count);
        next += count;
    }
};

/// Writes the fields one after another at the end of `into`, which grows only beyond its capacity.
void AppendPacked(Payload& into, const auto&... fields) {
    Writer measuring(MeasuringSink{});
    measuring(fields...);
    const size_t start = into.size();
    into.resize(start + measuring.Output().size);
    Writer copying(CopyingSink{into.data() + start});
    copying(fields...);
}

/// Writes the fields one after another. Measuring first leaves one allocation and no shared working buffer.
Payload Pack(const auto&... fields) {
    Payload payload;
    AppendPacked(payload, fields...);
    return payload;
}

}  // namespace cinder::PacketBinary
