#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/result.h"

namespace cinder {

enum class JsonLayout { Compact, Indented };

/// A JSON value of any shape. Objects keep their members' order, and integers are exact over 64 bits.
/// Looking into it never fails: what is not there is null, so `reply["user"]["id"].AsInt()` is safe.
class Json {
public:
    struct Member;
    using Array = std::vector<Json>;
    using Object = std::vector<Member>;

    /// Text nested deeper than this is refused.
    static constexpr int kMaxDepth = 64;

    Json();
    Json(std::nullptr_t);
    Json(std::string text);
    Json(std::string_view text);
    Json(const char* text);
    Json(double number);
    /// Written with the digits that the float needs, so 0.1f stays "0.1".
    Json(float number);
    Json(Array items);
    Json(Object members);

    template <std::integral T>
    Json(T number) : Json() {
        if constexpr (std::same_as<T, bool>) {
            SetBool(number);
        } else if constexpr (std::is_signed_v<T>) {
            SetSigned(number);
        } else {
            SetUnsigned(number);
        }
    }

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    /// The error says what is wrong and where. Of members with one name, the last one counts.
    static Result<Json> Parse(std::string_view text);
    /// Numbers that are not finite are written as null.
    std::string ToString(JsonLayout layout = JsonLayout::Compact) const;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // The web API is loose about types, so these also convert: "12" and 12.0 are integers, 1 is true, 12 is "12".
    // They give nothing for a value that cannot be converted without loss.
    std::optional<bool> AsBool() const;
    std::optional<int32_t> AsInt() const;
    std::optional<int64_t> AsInt64() const;
    std::optional<uint64_t> AsUInt64() const;
    std::optional<double> AsDouble() const;
    std::optional<std::string> AsString() const;

    /// Empty for anything but an array.
    const Array& Items() const;
    /// Empty for anything but an object.
    const Object& Members() const;
    /// Tells an absent member from a null one.
    const Json* Find(std::string_view name) const;
    const Json& operator[](std::string_view name) const;

    /// Adds or replaces a member. Any other value becomes an object first.
    Json& Set(std::string_view name, Json value);
    /// Adds an item. Any other value becomes an array first.
    Json& Append(Json item);

    bool operator==(const Json& other) const;

private:
    class Writer;

    void SetBool(bool flag);
    void SetSigned(int64_t number);
    void SetUnsigned(uint64_t number);

    /// `uint64_t` holds only what `int64_t` cannot.
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> _value;
};

struct Json::Member {
    std::string name;
    Json value;

    bool operator==(const Member&) const = default;
};

}  // namespace cinder
