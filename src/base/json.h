#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/json_value.h"
#include "base/result.h"

// Records to and from JSON. A record lists its members once, in the order in which they are written:
//
//     struct Reply {
//         bool success = false;
//         std::optional<std::string> message;
//
//         static void Fields(auto& field, auto& self) {
//             field("success", self.success);
//             field("message", self.message);
//         }
//     };
//
// A member may be a number, bool, enumeration (as its number), string, `Json`, vector or colour (as an object with
// x, y, z, w or r, g, b, a), another record, or an optional, list, array, or map with text or integer keys, of these.
// Reading ignores unknown members and keeps the default of absent ones. Null empties an optional and leaves anything
// else as it was.

namespace cinder {

namespace json_detail {

struct AnyField {
    void operator()(std::string_view, auto&) const {}
};

template <class T>
concept Record = requires(AnyField& field, T& self) { T::Fields(field, self); };
template <class T>
concept Vector = requires(T value) { T::length(), value.x, value.y; };
template <class T>
concept Rgba = requires(T value) { value.r, value.g, value.b, value.a; };
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Growable = requires(T list, T::value_type item) { list.insert(list.end(), std::move(item)); };

template <class T>
void VisitFields(auto& field, T& self) {
    using Plain = std::remove_const_t<T>;
    if constexpr (Record<Plain>) {
        Plain::Fields(field, self);
    } else if constexpr (Vector<Plain>) {
        for (int axis = 0; axis < Plain::length(); ++axis) {
            field(std::string_view("xyzw").substr(static_cast<size_t>(axis), 1), self[axis]);
        }
    } else {
        field("r", self.r);
        field("g", self.g);
        field("b", self.b);
        field("a", self.a);
    }
}

template <class T>
concept HasFields = Record<T> || Vector<T> || Rgba<T>;

/// Fills values from JSON, and remembers the first thing that did not fit.
class Reader {
public:
    template <class T>
    bool Read(const Json& json, T& value) {
        if constexpr (std::same_as<T, Json>) {
            value = json;
            return true;
        } else if constexpr (Optional<T>) {
            if (json.IsNull()) {
                value.reset();
                return true;
            }
            return Read(json, value ? *value : value.emplace());
        } else {
            return json.IsNull() || ReadPresent(json, value);
        }
    }

    /// For example "items[2].count: expected an integer in range".
    std::string Error() const;

private:
    template <class T>
    bool ReadPresent(const Json& json, T& value) {
        if constexpr (HasFields<T>) {
            return ExpectObject(json) && ReadFields(json, value);
        } else if constexpr (std::same_as<T, bool>) {
            return Assign(json.AsBool(), value, "true or false");
        } else if constexpr (std::is_enum_v<T>) {
            auto number = static_cast<std::underlying_type_t<T>>(value);
            const bool isRead = ReadPresent(json, number);
            value = static_cast<T>(number);
            return isRead;
        } else if constexpr (std::unsigned_integral<T>) {
            return AssignInteger(json.AsUInt64(), value);
        } else if constexpr (std::integral<T>) {
            return AssignInteger(json.AsInt64(), value);
        } else if constexpr (std::floating_point<T>) {
            return AssignFloating(json.AsDouble(), value);
        } else if constexpr (std::same_as<T, std::string>) {
            return Assign(json.AsString(), value, "a text");
        } else if constexpr (Map<T>) {
            return ExpectObject(json) && ReadMap(json, value);
        } else {
            return (json.IsArray() || Expected("an array")) && ReadList(json.Items(), value);
        }
    }

    bool ReadFields(const Json& json, auto& record) {
        bool isRead = true;
        auto field = [&](std::string_view name, auto& value) {
            if (const Json* member = isRead ? json.Find(name) : nullptr) {
                isRead = Read(*member, value) || FailedIn(name);
            }
        };
        VisitFields(field, record);
        return isRead;
    }

    template <class T>
    bool ReadMap(const Json& json, T& map) {
        map.clear();
        for (const auto& [name, member] : json.Members()) {
            typename T::key_type key{};
            if (!Read(Json(name), key) || !Read(member, map[key])) {
                return FailedIn(name);
            }
        }
        return true;
    }

    template <class T>
    bool ReadList(const Json::Array& items, T& list) {
        if constexpr (Growable<T>) {
            list.clear();
        }
        for (size_t index = 0; index < items.size(); ++index) {
            typename T::value_type item{};
            if (!Read(items[index], item)) {
                return FailedAt(index);
            }
            if constexpr (Growable<T>) {
                list.insert(list.end(), std::move(item));
            } else if (index < list.size()) {
                list[index] = std::move(item);
            }
        }
        return true;
    }

    template <class T>
    bool Assign(auto source, T& value, std::string_view expectation) {
        if (!source) {
            return Expected(expectation);
        }
        value = static_cast<T>(*std::move(source));
        return true;
    }

    template <class T>
    bool AssignInteger(auto source, T& value) {
        return Assign(source && std::in_range<T>(*source) ? source : std::nullopt, value, "an integer in range");
    }

    /// A number beyond the largest that a float holds is read as that largest, which writes back as it reads, where
    /// it became infinite, which is written as null.
    template <std::floating_point T>
    bool AssignFloating(std::optional<double> source, T& value) {
        if constexpr (std::numeric_limits<T>::max() < std::numeric_limits<double>::max()) {
            constexpr double kLargest = std::numeric_limits<T>::max();
            if (source) source = std::clamp(*source, -kLargest, kLargest);
        }
        return Assign(source, value, "a number");
    }

    bool ExpectObject(const Json& json);

    // These note a failure on the way out, and return false.
    bool Expected(std::string_view expectation);
    bool FailedIn(std::string_view member);
    bool FailedAt(size_t index);

    std::string _path;
    std::string_view _expectation;
};

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (json_detail::HasFields<T>) {
        Json::Object members;
        auto field = [&](std::string_view name, const auto& member) {
            members.push_back({std::string(name), ToJsonValue(member)});
        };
        json_detail::VisitFields(field, value);
        return members;
    } else if constexpr (json_detail::Optional<T>) {
        return value ? ToJsonValue(*value) : Json();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::convertible_to<const T&, Json>) {
        return value;
    } else if constexpr (json_detail::Map<T>) {
        Json::Object members;
        for (const auto& [key, member] : value) {
            members.push_back({ToJsonValue(key).AsString().value(), ToJsonValue(member)});
        }
        if constexpr (requires { typename T::hasher; }) {
            std::ranges::sort(members, {}, &Json::Member::name);  // The same content must give the same text.
        }
        return members;
    } else {
        Json::Array items;
        for (const typename T::value_type& item : value) {
            items.push_back(ToJsonValue(item));
        }
        return items;
    }
}

template <class T>
std::string ToJson(const T& value, JsonLayout layout = JsonLayout::Compact) {
    return ToJsonValue(value).ToString(layout);
}

/// Reads over what `value` holds already. After a failure it may be partly changed.
template <class T>
Result<void> ReadJsonValue(const Json& json, T& value) {
    json_detail::Reader reader;
    if (!reader.Read(json, value)) {
        return Fail(reader.Error());
    }
    return {};
}

/// A bare null is a failure, unless `T` is an optional or `Json`.
template <class T>
Result<T> FromJsonValue(const Json& json) {
    if (json.IsNull() && !json_detail::Optional<T> && !std::same_as<T, Json>) {
        return Fail("expected a value, found null");
    }
    T value{};
    if (const auto read = ReadJsonValue(json, value); !read) {
        return Fail(read.error());
    }
    return value;
}

template <class T>
Result<T> FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    if (!json) {
        return Fail(json.error());
    }
    return FromJsonValue<T>(*json);
}

}  // namespace cinder
