/*
 * Holds a JSON value in a variant and converts it on request. Conversions visit the held
 * alternative and give an empty optional where it has no suitable reading; lookups fall back to
 * shared empty constants, so they can be chained without checks. `Set` and `Append` instead change
 * the held type when they must, dropping the old value. References and pointers from lookups lead
 * into the value itself, so changing it can invalidate them.
 */
#include "base/json_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/parse.h"

namespace cinder {
namespace {

template <std::integral T>
std::optional<T> ToInteger(const auto& variant) {
    const auto convert = []<class Held>(const Held& held) -> std::optional<T> {
        if constexpr (std::same_as<Held, bool>) {
            return held ? 1 : 0;
        } else if constexpr (std::integral<Held>) {
            return std::in_range<T>(held) ? std::optional(static_cast<T>(held)) : std::nullopt;
        } else if constexpr (std::same_as<Held, double>) {
            // The limit itself is left out: an integer just beyond it rounds to the same double.
            const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
            // The range is tested before the cast, because casting a double that does not fit is
            // undefined; NaN and the infinities fail here too. For `int32_t` the limit is 2^31, so
            // 12.0 gives 12, while 12.5 passes this test and fails the `trunc` one.
            const bool fits = std::abs(held) < limit && (std::is_signed_v<T> || held >= 0);
            return fits && held == std::trunc(held) ? std::optional(static_cast<T>(held)) : std::nullopt;
        } else if constexpr (std::same_as<Held, std::string>) {
            return ParseInteger<T>(held);
        } else {
            return std::nullopt;
        }
    };
    return std::visit(convert, variant);
}

template <class T>
const T& GetOrEmpty(const auto& variant) {
    static const T empty;
    const T* held = std::get_if<T>(&variant);
    return held != nullptr ? *held : empty;
}

template <class T>
T& GetOrBecome(auto& variant) {
    T* held = std::get_if<T>(&variant);
    // `emplace` destroys the held value, so references into it end here.
    return held != nullptr ? *held : variant.template emplace<T>();
}

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(std::string text) : _value(std::move(text)) {}
Json::Json(std::string_view text) : _value(std::string(text)) {}
// Without this overload a literal would be ambiguous between `std::string` and `std::string_view`.
// `text` must not be null.
Json::Json(const char* text) : _value(std::string(text)) {}
Json::Json(double number) : _value(number) {}
// Goes through decimal text, since widening 0.1f directly gives about 0.1000000015. The widened
// value serves when the text does not parse.
Json::Json(float number) : _value(ParseDouble(FormatNumberInvariant(number)).value_or(number)) {}
Json::Json(Array items) : _value(std::move(items)) {}
Json::Json(Object members) : _value(std::move(members)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// `other` is complete before the old value goes, so a value can be replaced by its own child, as
// in `json = json["a"]`.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

void Json::SetBool(bool flag) {
    _value = flag;
}

void Json::SetSigned(int64_t number) {
    _value = number;
}

void Json::SetUnsigned(uint64_t number) {
    // Equality compares the held types first, so without this step an unsigned 5 would differ from
    // a signed one. Numbers from 2^63 up stay unsigned.
    if (std::in_range<int64_t>(number)) {
        _value = static_cast<int64_t>(number);
    } else {
        _value = number;
    }
}

bool Json::IsNull() const {
    return std::holds_alternative<std::monostate>(_value);
}

bool Json::IsBool() const {
    return std::holds_alternative<bool>(_value);
}

bool Json::IsNumber() const {
    return std::holds_alternative<int64_t>(_value) || std::holds_alternative<uint64_t>(_value) ||
           std::holds_alternative<double>(_value);
}

bool Json::IsString() const {
    return std::holds_alternative<std::string>(_value);
}

bool Json::IsArray() const {
    return std::holds_alternative<Array>(_value);
}

bool Json::IsObject() const {
    return std::holds_alternative<Object>(_value);
}

std::optional<bool> Json::AsBool() const {
    // The integer reading comes first, so 2 and 2.0 are true and 0 is false. Text that is not an
    // integer is left to `ParseBool`.
    if (const auto number = AsInt64()) {
        return *number != 0;
    }
    return ParseBool(GetOrEmpty<std::string>(_value));
}

std::optional<int32_t> Json::AsInt() const {
    return ToInteger<int32_t>(_value);
}

std::optional<int64_t> Json::AsInt64() const {
    return ToInteger<int64_t>(_value);
}

std::optional<uint64_t> Json::AsUInt64() const {
    return ToInteger<uint64_t>(_value);
}

std::optional<double> Json::AsDouble() const {
    const auto convert = []<class Held>(const Held& held) -> std::optional<double> {
        // A bool gives nothing here, though the integer conversions read it as 0 or 1.
        if constexpr (std::is_arithmetic_v<Held> && !std::same_as<Held, bool>) {
            return static_cast<double>(held);
        } else if constexpr (std::same_as<Held, std::string>) {
            return ParseDouble(held);
        } else {
            return std::nullopt;
        }
    };
    return std::visit(convert, _value);
}

std::optional<std::string> Json::AsString() const {
    // Text is returned as held, because `ToString` would add quotes and escapes.
    if (IsString()) {
        return std::get<std::string>(_value);
    }
    return IsNumber() || IsBool() ? std::optional(ToString()) : std::nullopt;
}

const Json::Array& Json::Items() const {
    return GetOrEmpty<Array>(_value);
}

const Json::Object& Json::Members() const {
    return GetOrEmpty<Object>(_value);
}

const Json* Json::Find(std::string_view name) const {
    const Object& members = Members();
    const auto member = std::ranges::find(members, name, &Member::name);
    return member != members.end() ? &member->value : nullptr;
}

const Json& Json::operator[](std::string_view name) const {
    static const Json null;
    const Json* member = Find(name);
    return member != nullptr ? *member : null;
}

// `value` is an object of its own, so `json.Set("a", json["b"])` has its copy before `members` can
// grow and move its elements. A replaced member keeps its position.
Json& Json::Set(std::string_view name, Json value) {
    auto& members = GetOrBecome<Object>(_value);
    if (const auto member = std::ranges::find(members, name, &Member::name); member != members.end()) {
        member->value = std::move(value);
    } else {
        members.push_back({std::string(name), std::move(value)});
    }
    return *this;
}

Json& Json::Append(Json item) {
    GetOrBecome<Array>(_value).push_back(std::move(item));
    return *this;
}

// The held types must match, so 12 and 12.0 differ. Objects with the same members in another order
// differ too.
bool Json::operator==(const Json& other) const = default;

}  // namespace cinder
