#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cinder {

class CloneMap;
class Component;
class Json;
class Object;
struct FieldContext;

template <class T>
class TypeBuilder;

/// What the engine knows about a class of components: what its `Describe` said.
struct ComponentType {
    struct Field {
        std::string name;
        std::function<void(Component&, const Json&, const FieldContext&)> read;
        std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
        /// The object that a reference field points to. Empty for other fields.
        std::function<Object*(const Component&)> target;
    };
    struct Method {
        std::string name;
        /// The argument is null when the caller has none.
        std::function<void(Component&, const Json& argument)> call;
    };

    const Field* FindField(std::string_view fieldName) const;
    const Method* FindMethod(std::string_view methodName) const;

    std::string_view name;
    /// Lower orders wake and step first.
    int order = 0;
    /// Null for a class that is abstract or needs arguments.
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Each adds a component that this one needs beside it, unless it is there.
    std::vector<void (*)(Object&)> requirements;
    std::vector<Field> fields;
    std::vector<Method> methods;
};

namespace detail {

/// The class's name without namespaces, from the compiler's text, which ends in "[T = cinder::Camera]".
template <class T>
constexpr std::string_view ClassName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_suffix(1);
    return text.substr(text.find_last_of(": ", text.find('<')) + 1);
}

/// `Describer` is the class itself, or the nearest base that has a `Describe`. Defined in type_builder.h, and made
/// wherever a `TypeBuilder<Describer>` is used. A `Describe` that never uses its builder makes none, so the call is
/// weak: where nothing made it, it is null, and such a class has the empty description that its `Describe` gives.
template <class Describer>
[[gnu::weak]] void CallDescribe(void (*describe)(TypeBuilder<Describer>&), ComponentType& type);

template <class Describer>
void CallDescribeIfMade(void (*describe)(TypeBuilder<Describer>&), ComponentType& type) {
    if (&CallDescribe<Describer> != nullptr) CallDescribe(describe, type);
}

template <class T>
ComponentType Describe() {
    ComponentType type{.name = ClassName<T>()};
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (requires { &T::Describe; }) CallDescribeIfMade(&T::Describe, type);
    return type;
}

}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = detail::Describe<T>();
    return type;
}

}  // namespace cinder
