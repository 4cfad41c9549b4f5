#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace cinder {

/// Marks a value as the error of a `Result`.
template <class E>
struct Failure {
    E error;
};

/// `return Fail("The file is empty");`
template <class E>
Failure<std::decay_t<E>> Fail(E&& error) {
    return {std::forward<E>(error)};
}

/// A value, or the reason why there is none. Asking for the side that is not there throws.
template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    template <class U = T>
        requires(!std::same_as<std::remove_cvref_t<U>, Result> && std::convertible_to<U, T>)
    Result(U&& value) : _state(std::in_place_index<0>, std::forward<U>(value)) {}

    template <class F>
    Result(Failure<F> failure) : _state(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return _state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(_state); }
    const T& value() const& { return std::get<0>(_state); }
    T value() && { return std::get<0>(std::move(_state)); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    T value_or(T fallback) const& { return has_value() ? value() : std::move(fallback); }
    T value_or(T fallback) && { return has_value() ? std::move(value()) : std::move(fallback); }

    const E& error() const { return std::get<1>(_state); }

private:
    std::variant<T, E> _state;
};

/// Success, written `return {};`, or the reason for a failure.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;

    template <class F>
    Result(Failure<F> failure) : _error(std::in_place, std::move(failure.error)) {}

    bool has_value() const { return !_error; }
    explicit operator bool() const { return has_value(); }

    const E& error() const { return _error.value(); }

private:
    std::optional<E> _error;
};

}  // namespace cinder
