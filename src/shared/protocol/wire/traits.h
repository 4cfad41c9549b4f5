#pragma once

#include <bit>
#include <concepts>
#include <type_traits>

#include "base/math.h"

namespace cinder::PacketBinary {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from the wire as they are.");

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// 0 for every other type.
template <class T>
inline constexpr size_t kScalarSize = Scalar<T> ? sizeof(T) : 0;

/// A record or form that lists the fields of `Field` for both directions.
template <class Form, class Wire, class Field>
concept LaysOut = requires(Wire& wire, Field& field) { Form::Layout(wire, field); };

/// Converts between a field's type and its type on the wire. Integers keep their low bits; a floating-point number
/// that no integer can hold gives the nearest limit, and NaN gives 0.
template <Scalar To, Scalar From>
constexpr To Convert(From value) {
    if constexpr (std::integral<To> && std::floating_point<From>) {
        return TruncateToInt<To>(value);
    } else {
        return static_cast<To>(value);
    }
}

}  // namespace cinder::PacketBinary
