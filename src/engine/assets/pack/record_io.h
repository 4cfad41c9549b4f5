#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/math.h"
#include "engine/assets/pack/entry.h"

namespace cinder {

static_assert(std::endian::native == std::endian::little, "Packs store numbers as this machine does.");

/// Writes the fields that a record lists in `static void Layout(auto& io, auto& self)`. Numbers are little-endian;
/// strings and lists start with a 32-bit count.
class RecordWriter {
public:
    void operator()(const auto&... fields) { (Write(fields), ...); }
    std::string Take() { return std::move(_bytes); }

private:
    template <class T>
    void Write(const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            _bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        } else {
            T::Layout(*this, value);
        }
    }
    void Write(const Vec2& value) { (*this)(value.x, value.y); }
    void Write(const std::string& text) {
        Write(static_cast<uint32_t>(text.size()));
        _bytes += text;
    }
    template <class T>
    void Write(const std::vector<T>& list) {
        Write(static_cast<uint32_t>(list.size()));
        for (const T& item : list) Write(item);
    }

    std::string _bytes;
};

/// Reads what `RecordWriter` wrote. Throws `PackError` on bytes that are cut or hold a number that is not finite.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : _rest(bytes) {}

    void operator()(auto&... fields) { (Read(fields), ...); }

private:
    std::string_view Take(size_t size) {
        if (size > _rest.size()) throw PackError("a record is cut short");
        const std::string_view taken = _rest.substr(0, size);
        _rest.remove_prefix(size);
        return taken;
    }
    uint32_t ReadCount() {
        uint32_t count = 0;
        Read(count);
        return count;
    }

    template <class T>
    void Read(T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            const std::string_view bytes = Take(sizeof value);
            std::memcpy(&value, bytes.data(), bytes.size());
        } else {
            T::Layout(*this, value);
        }
        if constexpr (std::floating_point<T>) {
            if (!std::isfinite(value)) throw PackError("a record holds a number that is not finite");
        }
    }
    void Read(bool& value) { value = Take(1)[0] != 0; }
    void Read(Vec2& value) { (*this)(value.x, value.y); }
    void Read(std::string& text) { text = Take(ReadCount()); }
    /// A view into the bytes read.
    void Read(std::string_view& text) { text = Take(ReadCount()); }
    template <class T>
    void Read(std::vector<T>& list) {
        // The list grows item by item, so a false count runs out of bytes and not of memory.
        list.clear();
        for (uint32_t left = ReadCount(); left > 0; --left) Read(list.emplace_back());
    }

    std::string_view _rest;
};

template <class T>
std::string EncodeRecord(const T& record) {
    RecordWriter writer;
    writer(record);
    return writer.Take();
}

template <class T>
T DecodeRecord(std::string_view bytes) {
    T record;
    RecordReader reader(bytes);
    reader(record);
    return record;
}

}  // namespace cinder
