#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/types/component_type.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

/// What a component's public `Describe` fills in. Templates set the fields that it lists, and cloning copies those and
/// nothing else. Include this header in the source file only.
///
///     void ItemInfoPopup::Describe(TypeBuilder<ItemInfoPopup>& type) {
///         type.Field("title", &ItemInfoPopup::_title);
///         type.Method("Close", &ItemInfoPopup::Close);
///     }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : _type(type) {}

    /// Takes over what a base class describes. A class without a `Describe` of its own does so by itself.
    template <class BaseClass>
    TypeBuilder& Base() {
        detail::CallDescribe(&BaseClass::Describe, _type);
        return *this;
    }

    /// The place among all components in each step; 0 by default, lower first.
    TypeBuilder& Order(int order) {
        _type.order = order;
        return *this;
    }

    /// Adding this component first adds an `Other` to the object, unless it has one.
    template <class Other>
    TypeBuilder& Requires() {
        _type.requirements.push_back([](Object& object) { object.GetOrAdd<Other>(); });
        return *this;
    }

    template <class Value, class Owner>
        requires std::is_object_v<Value>
    TypeBuilder& Field(std::string name, Value Owner::* member) {
        return Field(std::move(name), member, [member](T& self, Value value) { self.*member = std::move(value); });
    }

    /// A field behind accessors: methods, or callables that take the component first.
    template <class Getter, class Setter>
    TypeBuilder& Field(std::string name, Getter get, Setter set) {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        ComponentType::Field& field = _type.fields.emplace_back(ComponentType::Field{std::move(name)});
        field.read = [get, set](Component& self, const Json& data, const FieldContext& context) {
            Value value = std::invoke(get, static_cast<const T&>(self));
            ReadField(data, value, context);
            std::invoke(set, static_cast<T&>(self), std::move(value));
        };
        field.copy = [get, set](const Component& from, Component& to, const CloneMap& map) {
            Value value = std::invoke(get, static_cast<const T&>(from));
            RemapField(value, map);
            std::invoke(set, static_cast<T&>(to), std::move(value));
        };
        if constexpr (requires(Value value) { ObjectOf(value.Get()); }) {
            field.target = [get](const Component& self) {
                return ObjectOf(std::invoke(get, static_cast<const T&>(self)).Get());
            };
        }
        return *this;
    }

    /// A method that authored handlers can call by name. One that returns a `Routine` is started.
    template <class Result, class Owner>
    TypeBuilder& Method(std::string name, Result (Owner::*method)()) {
        _type.methods.push_back({std::move(name), [method](Component& self, const Json&) { Call(self, method); }});
        return *this;
    }

    template <class Result, class Owner, class Argument>
    TypeBuilder& Method(std::string name, Result (Owner::*method)(Argument)) {
        using Value =
            std::conditional_t<std::is_same_v<Argument, std::string_view>, std::string, std::remove_cvref_t<Argument>>;
        _type.methods.push_back({std::move(name), [method](Component& self, const Json& data) {
                                     Value argument{};
                                     if (!data.IsNull()) ReadField(data, argument);
                                     Call(self, method, argument);
                                 }});
        return *this;
    }

private:
    /// Makes the source file of `T` compile this for all that add a `T` without having included this header.
    [[gnu::used]] static auto EmitCallDescribe() { return &detail::CallDescribe<T>; }

    static Object* ObjectOf(Object* object) { return object; }
    static Object* ObjectOf(Component* component) { return component ? &component->Owner() : nullptr; }

    template <class Function, class... Arguments>
    static void Call(Component& self, Function method, Arguments&... arguments) {
        if constexpr (std::is_same_v<std::invoke_result_t<Function, T&, Arguments&...>, Routine>) {
            self.StartRoutine(std::invoke(method, static_cast<T&>(self), arguments...));
        } else {
            static_cast<void>(std::invoke(method, static_cast<T&>(self), arguments...));
        }
    }

    ComponentType& _type;
};

template <class Describer>
void detail::CallDescribe(void (*describe)(TypeBuilder<Describer>&), ComponentType& type) {
    TypeBuilder<Describer> builder(type);
    describe(builder);
}

}  // namespace cinder
