#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>

namespace cinder {

/// Thrown on following a `Ref` that is empty or whose target is gone.
class DeadReference : public std::logic_error {
public:
    DeadReference() : std::logic_error("Followed a reference to something that does not exist") {}
};

/// Tells whether one `Tracked` thing still lives. All copies share one flag; main thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : _state(other._state) {
        if (_state) ++_state->holders;
    }
    Lifeline(Lifeline&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(_state, other._state);
        return *this;
    }
    ~Lifeline() {
        if (_state && --_state->holders == 0) delete _state;
    }

    bool IsAlive() const { return _state && _state->alive; }
    /// Null for a lifeline of nothing. Never reused while a copy exists.
    const void* Identity() const { return _state; }

private:
    friend class Tracked;
    struct State {
        uint32_t holders = 1;
        bool alive = true;

        // Every tracked thing has one, so they are kept in blocks of their own rather than by the general allocator.
        static void* operator new(size_t size);
        static void operator delete(void* state) noexcept;
    };
    State* _state = nullptr;
};

/// Base of everything that a `Ref` can point to, and that can own a subscription.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    bool IsAlive() const { return _lifeline.IsAlive(); }
    const Lifeline& GetLifeline() const { return _lifeline; }

protected:
    Tracked() { _lifeline._state = new Lifeline::State; }
    ~Tracked() { Expire(); }

    /// Ends the life as references see it, ahead of the release of the memory.
    void Expire() { _lifeline._state->alive = false; }

private:
    Lifeline _lifeline;
};

/// A weak handle: tests false once its target is destroyed, and throws `DeadReference` if followed then.
/// It keeps its identity after that, so it can be a map key. `T` may be incomplete where a `Ref` is only held.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _lifeline(target ? target->GetLifeline() : Lifeline()) {}
    template <std::derived_from<T> U>
    Ref(U& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : _target(other.Get()), _lifeline(other.GetLifeline()) {}
    /// For a target that is not tracked itself, such as an interface of a component.
    Ref(T& target, const Tracked& owner) : _target(&target), _lifeline(owner.GetLifeline()) {}

    /// The target, or null when there is none any more.
    T* Get() const { return _lifeline.IsAlive() ? _target : nullptr; }
    explicit operator bool() const { return _lifeline.IsAlive(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_lifeline.IsAlive()) throw DeadReference();
        return _target;
    }

    const Lifeline& GetLifeline() const { return _lifeline; }

    bool operator==(const Ref& other) const { return _lifeline.Identity() == other._lifeline.Identity(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }
    std::strong_ordering operator<=>(const Ref& other) const {
        return std::compare_three_way()(_lifeline.Identity(), other._lifeline.Identity());
    }

private:
    T* _target = nullptr;
    Lifeline _lifeline;
};

}  // namespace cinder

template <class T>
struct std::hash<cinder::Ref<T>> {
    size_t operator()(const cinder::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.GetLifeline().Identity());
    }
};
