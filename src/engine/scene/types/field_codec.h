#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/enum_names.h"
#include "base/json_value.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/object.h"

namespace cinder {

/// Data does not fit the field or method that it is meant for.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What reading a field needs besides its data.
struct FieldContext {
    /// Finds the object that a reference names. It may give null to leave the reference empty, or throw.
    std::function<Object*(std::string_view path)> findObject;
};

/// Maps the objects and components of a subtree to their copies.
class CloneMap {
public:
    void Add(const Tracked& original, Tracked& copy) { _copies.emplace(&original, &copy); }

    /// Points `reference` to the copy of its target. One that points out of the subtree stays as it is.
    template <class T>
    void Remap(Ref<T>& reference) const {
        if (const auto found = _copies.find(reference.Get()); found != _copies.end()) {
            reference = static_cast<T*>(found->second);
        }
    }

private:
    std::unordered_map<const Tracked*, Tracked*> _copies;
};

/// How a type can be a described field. A specialisation has
///
///     static void Read(const Json& data, T& value, const FieldContext&);  // Throws FieldError.
///     static void Remap(T& value, const CloneMap&);                       // Only if it can hold references.
///
/// Data from a template is text, so each codec accepts its value written as text too.
template <class T>
struct FieldCodec;

template <class T>
void ReadField(const Json& data, T& value, const FieldContext& context = {}) {
    FieldCodec<T>::Read(data, value, context);
}

template <class T>
void RemapField(T& value, const CloneMap& map) {
    if constexpr (requires { FieldCodec<T>::Remap(value, map); }) FieldCodec<T>::Remap(value, map);
}

namespace detail {

[[noreturn]] void ThrowExpected(std::string_view expected, const Json& data);
void ReadPlain(const Json& data, bool& value);
void ReadPlain(const Json& data, int64_t& value);
void ReadPlain(const Json& data, double& value);
void ReadPlain(const Json& data, float& value);
void ReadPlain(const Json& data, std::string& value);
void ReadPlain(const Json& data, Vec2& value);
void ReadPlain(const Json& data, Vec3& value);
void ReadPlain(const Json& data, Vec4& value);
void ReadPlain(const Json& data, Vec2i& value);
void ReadPlain(const Json& data, Rect& value);
void ReadPlain(const Json& data, Color& value);
Object* ReadTarget(const Json& data, const FieldContext& context);

/// Calls `resize` with the length that a list of `size` items must get, then `read` for each item given.
void ReadItems(const Json& data, size_t size, const std::function<void(size_t)>& resize,
               const std::function<void(size_t, const Json&)>& read);

}  // namespace detail

/// Numbers, text, vectors ("1 2"; one number serves for all axes), rectangles ("x y width height") and colours
/// ("#RRGGBB", "#RRGGBBAA" or "r g b a").
template <class T>
    requires requires(const Json& data, T& value) { detail::ReadPlain(data, value); }
struct FieldCodec<T> {
    static void Read(const Json& data, T& value, const FieldContext&) { detail::ReadPlain(data, value); }
};

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, int64_t>)
struct FieldCodec<T> {
    static void Read(const Json& data, T& value, const FieldContext&) {
        int64_t wide = 0;
        detail::ReadPlain(data, wide);
        if (!std::in_range<T>(wide)) detail::ThrowExpected("a number in range", data);
        value = static_cast<T>(wide);
    }
};

namespace detail {

/// Whether two names differ only in case and hyphens, as "top-left" and "TopLeft" do.
bool IsSameName(std::string_view a, std::string_view b);

}  // namespace detail

/// A member's name, or its number.
template <class T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(const Json& data, T& value, const FieldContext&) {
        const std::string text = data.AsString().value_or("");
        std::string names;
        for (const auto& member : EnumNames<T>()) {
            if (detail::IsSameName(member.name, text)) return void(value = member.value);
            names.append(names.empty() ? "one of " : ", ").append(member.name);
        }
        if (!data.AsInt()) detail::ThrowExpected(names, data);
        value = static_cast<T>(*data.AsInt());
    }
};

/// The path of an object; for a component, of the object that has it.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& data, Ref<T>& value, const FieldContext& context) {
        Object* target = detail::ReadTarget(data, context);
        if constexpr (std::same_as<T, Object>) {
            value = target;
        } else {
            value = target ? &target->Require<T>() : nullptr;
        }
    }
    static void Remap(Ref<T>& value, const CloneMap& map) { map.Remap(value); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const Json& data, std::optional<T>& value, const FieldContext& context) {
        if (data.IsNull()) return value.reset();
        ReadField(data, value ? *value : value.emplace(), context);
    }
    static void Remap(std::optional<T>& value, const CloneMap& map) {
        if (value) RemapField(*value, map);
    }
};

/// A list, or text with commas between the items. An object whose names are indices changes only those items.
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& data, std::vector<T>& items, const FieldContext& context) {
        detail::ReadItems(
            data, items.size(), [&](size_t size) { items.resize(size); },
            [&](size_t index, const Json& item) { ReadField(item, items[index], context); });
    }
    static void Remap(std::vector<T>& items, const CloneMap& map) {
        for (T& item : items) RemapField(item, map);
    }
};

template <class T, size_t Size>
struct FieldCodec<std::array<T, Size>> {
    static void Read(const Json& data, std::array<T, Size>& items, const FieldContext& context) {
        const auto check = [&](size_t size) {
            if (size != Size) detail::ThrowExpected(std::to_string(Size) + " items", data);
        };
        detail::ReadItems(data, Size, check,
                          [&](size_t index, const Json& item) { ReadField(item, items[index], context); });
    }
    static void Remap(std::array<T, Size>& items, const CloneMap& map) {
        for (T& item : items) RemapField(item, map);
    }
};

namespace detail {

struct IgnoreFields {
    void operator()(std::string_view, auto&, auto&&...) const {}
};

}  // namespace detail

/// A record with a `Fields` list. Members that the data does not name keep their values.
template <class T>
    requires requires(detail::IgnoreFields& ignore, T& record) { T::Fields(ignore, record); }
struct FieldCodec<T> {
    static void Read(const Json& data, T& record, const FieldContext& context) {
        if (!data.IsObject()) detail::ThrowExpected("a record", data);
        for (const Json::Member& member : data.Members()) {
            bool known = false;
            auto read = [&](std::string_view name, auto& field, auto&&...) {
                if (name != member.name) return;
                known = true;
                ReadField(member.value, field, context);
            };
            T::Fields(read, record);
            if (!known) throw FieldError("there is no member '" + member.name + "'");
        }
    }
    static void Remap(T& record, const CloneMap& map) {
        auto remap = [&](std::string_view, auto& field, auto&&...) { RemapField(field, map); };
        T::Fields(remap, record);
    }
};

}  // namespace cinder
