#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "base/ref.h"

namespace cinder {

namespace detail {
struct SignalSlots;
}

/// Identifies one handler of a signal. Letting go of it does not end the subscription.
class Subscription {
public:
    Subscription() = default;
    /// Harmless when repeated, or after the signal is gone.
    void Cancel();

private:
    friend class SignalBase;
    Subscription(std::weak_ptr<detail::SignalSlots> slots, uint64_t id) : _slots(std::move(slots)), _id(id) {}

    std::weak_ptr<detail::SignalSlots> _slots;
    uint64_t _id = 0;
};

/// The part of `Signal` that does not depend on its arguments.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    ~SignalBase() { Clear(); }

    /// Removes every handler of `owner`.
    void Unsubscribe(const Tracked& owner) { Remove(owner, nullptr); }
    /// Removes the handlers that call `method` on `owner`.
    template <class Method>
    void Unsubscribe(const Tracked& owner, Method method) {
        const std::string identity = IdentityOf(method);
        Remove(owner, &identity);
    }
    void Clear();
    bool HasSubscribers() const;

protected:
    using ErasedHandler = std::function<void(const void* arguments)>;

    template <class Method>
    static std::string IdentityOf(const Method& method) {
        return {reinterpret_cast<const char*>(&method), sizeof method};
    }
    Subscription Add(const Tracked* owner, ErasedHandler handler, std::string identity);
    enum class OnError { Stop, GoOn };
    void RaiseErased(const void* arguments, OnError onError) const;

private:
    void Remove(const Tracked& owner, const std::string* identity);

    std::shared_ptr<detail::SignalSlots> _slots;
};

/// News for any number of handlers, which run in the order of subscription. Main thread only.
///
/// A handler may subscribe, unsubscribe, raise again or destroy the signal. One added during a raise waits for the
/// next; one removed during a raise is not called. An exception from a handler ends the raise and reaches the raiser.
/// Arguments are passed by constant reference, so `Signal<Record>` copies nothing and `Record` may be incomplete.
template <class... Args>
class Signal : public SignalBase {
public:
    /// Subscribes until `owner` dies. `handler` is a method of `owner` or any callable; it may ignore the arguments.
    template <std::derived_from<Tracked> Owner, class Handler>
    Subscription Subscribe(Owner& owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return Add(&owner, Erase(std::bind_front(handler, &owner)), IdentityOf(handler));
        } else {
            return Add(&owner, Erase(std::move(handler)), {});
        }
    }

    /// Subscribes for as long as the signal exists, for a handler that is sure to outlive it.
    template <class Handler>
    Subscription Subscribe(Handler handler) {
        return Add(nullptr, Erase(std::move(handler)), {});
    }

    void Raise(const Args&... args) const {
        const Arguments arguments(args...);
        RaiseErased(&arguments, OnError::Stop);
    }

    /// For news that every handler must get: an exception ends only the handler that threw it, and is dropped.
    void RaiseToAll(const Args&... args) const {
        const Arguments arguments(args...);
        RaiseErased(&arguments, OnError::GoOn);
    }

private:
    using Arguments = std::tuple<const Args&...>;

    template <class Handler>
    static ErasedHandler Erase(Handler handler) {
        return [handler = std::move(handler)]([[maybe_unused]] const void* arguments) mutable {
            if constexpr (std::invocable<Handler&, const Args&...>) {
                std::apply(handler, *static_cast<const Arguments*>(arguments));
            } else {
                handler();
            }
        };
    }
};

}  // namespace cinder
