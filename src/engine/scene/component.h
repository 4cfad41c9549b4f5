#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/types/component_type.h"

namespace cinder {

class Object;

enum class Step { Fixed, Frame, Late };

/// One behaviour of an object. A subclass overrides the hooks that it needs; the others cost nothing.
/// An exception ends only the hook that threw it, and is logged.
///
/// Its constructor cannot reach the object yet. Authored fields and methods are listed in a public
/// `static void Describe(TypeBuilder<Self>&)`.
class Component : public Tracked {
public:
    virtual ~Component();

    /// How many components exist, on any object, those waiting for the end of the frame included.
    static size_t LiveCount();

    Object& Owner() const { return *_owner; }
    const ComponentType& Type() const { return *_type; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from just before `OnEnable` until just before `OnDisable`. When a subtree is switched off or destroyed,
    /// it turns false for all of the subtree's components before the first of their `OnDisable` hooks runs.
    bool IsActiveAndEnabled() const { return _running; }

    /// Takes effect at the end of the frame.
    void Destroy();
    void DestroyNow();

    /// Runs `routine` at once, up to its first wait. It is stopped when the object becomes inactive or this component
    /// is destroyed, but not when it is merely disabled. On an inactive object it is not started.
    RoutineHandle StartRoutine(Routine routine);
    template <std::invocable Lambda>
    RoutineHandle StartRoutine(Lambda lambda) {
        return StartRoutine(RoutineFrom(std::move(lambda)));
    }
    void StopAllRoutines();

    /// Timers run in game time, also while the object is inactive, and end with this component.
    RoutineHandle After(Seconds delay, std::function<void()> action);
    RoutineHandle Every(Seconds firstDelay, Seconds period, std::function<void()> action);
    void StopAllTimers();

protected:
    Component();

    /// Subscribes a method or callable until this component is next disabled; call it in `OnEnable`. When its object
    /// or an ancestor is switched off or destroyed, the subscription ends before any hook of that subtree runs, so a
    /// neighbour's `OnDisable` cannot reach it. To subscribe until it is destroyed, use `signal.Subscribe(*this, ...)`.
    template <class... Args, class Method, class Class>
    void Listen(Signal<Args...>& signal, Method Class::* method) {
        EndOnDisable(signal.Subscribe(static_cast<Class&>(*this), method));
    }
    template <class... Args, class Handler>
    void Listen(Signal<Args...>& signal, Handler handler) {
        EndOnDisable(signal.Subscribe(*this, std::move(handler)));
    }

    /// Once, when the object is first active, even if this component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first step.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`. References to everything that is destroyed with it still hold.
    virtual void OnDestroy() {}

    // These three, and `OnTransformChanged`, also reach components that are disabled or have not been created.
    /// The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    /// A child of the object was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    /// The object was put on another layer.
    virtual void OnLayerChanged() {}

private:
    friend class Lifecycle;
    friend class Object;
    friend class StepList;
    struct Attachments;

    // Each default notes that it was not overridden and is then never called again, which is why they are private.
    virtual void OnFixedStep() { DropStep(Step::Fixed); }
    virtual void OnFrame() { DropStep(Step::Frame); }
    virtual void OnLateFrame() { DropStep(Step::Late); }
    /// The object's place in the world changed since it was last read. Only take note: the tree is being walked.
    virtual void OnTransformChanged() { _watchesTransform = false; }

    void DropStep(Step step);
    void EndOnDisable(Subscription subscription);
    Attachments& Attached();

    /// When the state of the object no longer lets this component run, stops its steps and its subscriptions that
    /// end on disable, and leaves its `OnDisable` to the next `Reconcile`. A subtree that is switched off withdraws all
    /// of its components first, so that none hears what the hooks of the others raise.
    void Withdraw();
    /// Runs whichever of `OnCreate`, `OnEnable` and `OnDisable` the state of the object now calls for.
    void Reconcile();
    void Finish();
    void RunHook(void (Component::*hook)());

    static constexpr int32_t kNotListed = -1;
    static constexpr int32_t kNeverListed = -2;

    Object* _owner = nullptr;
    const ComponentType* _type = nullptr;
    std::unique_ptr<Attachments> _attachments;
    std::array<int32_t, 3> _stepPlaces{kNotListed, kNotListed, kNotListed};
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    /// Withdrawn, with its `OnDisable` still to run.
    bool _withdrawn = false;
    bool _started = false;
    bool _dying = false;
    bool _watchesTransform = true;
};

/// `dynamic_cast<T*>(component)`, for a component of an object. A final class has no others below it, so for one only
/// the description is compared: an object gives each of its components the description of its own class before anything
/// can find it there. That spares the search through the bases that every look for a component would otherwise pay, and
/// the comparison of the classes' names that comparing their `typeid` makes whenever they differ.
template <class T>
T* CastTo(Component* component) {
    if constexpr (std::is_final_v<T> && std::derived_from<T, Component>) {
        return component && &component->Type() == &TypeOf<T>() ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace cinder
