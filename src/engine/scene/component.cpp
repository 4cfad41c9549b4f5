/*
 * Moves a component through its hooks by comparing a few flags with the state of its object.
 * `Reconcile` is the centre: enabling, activity and destruction change a flag first and then call
 * it, and it runs the hooks that have become due. `Withdraw` does the silent half of switching off
 * and leaves the `OnDisable` owed in `_withdrawn`. Destruction goes through `Reconcile`, `Finish`,
 * `Expire` and `Bury` in that order. Subscriptions, routines and timers sit in a block that is
 * made on first use.
 */
#include "engine/scene/component.h"

#include <atomic>

#include "base/log.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

std::atomic<size_t> gLiveComponents = 0;

Routine RunAfter(Seconds delay, std::function<void()> action) {
    co_await Delay(delay);
    action();
}

Routine RunEvery(Seconds firstDelay, Seconds period, std::function<void()> action) {
    // The guard is inside the loop, so that an action that throws does not end the timer.
    for (co_await Delay(firstDelay);; co_await Delay(period)) Log::Guard("timer", action);
}

}  // namespace

/// What most components never have.
struct Component::Attachments {
    std::vector<Subscription> subscriptions;
    RoutineSet routines;
    // Apart from `routines`, because `Reconcile` stops those when the object goes inactive, while
    // timers run on.
    RoutineSet timers;
};

Component::Component() {
    gLiveComponents.fetch_add(1, std::memory_order_relaxed);
}

Component::~Component() {
    gLiveComponents.fetch_sub(1, std::memory_order_relaxed);
}

size_t Component::LiveCount() {
    return gLiveComponents.load(std::memory_order_relaxed);
}

Component::Attachments& Component::Attached() {
    if (!_attachments) _attachments = std::make_unique<Attachments>();
    return *_attachments;
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled && _created) Reconcile();
}

void Component::Destroy() {
    Service<Lifecycle>().DestroyAtEndOfFrame(*this);
}

void Component::DestroyNow() {
    if (std::exchange(_dying, true)) return;
    Reconcile();
    Finish();
    Expire();
    // The call may come from a hook of this very component, so its memory is kept until the frame
    // is finished.
    Service<Lifecycle>().Bury(_owner->Release(*this));
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_dying || !_owner->IsActive()) {
        Log::Warning("{}: no routine can start on the inactive object '{}'", _type->name, _owner->Name());
        return {};
    }
    return Attached().routines.Start(std::move(routine));
}

void Component::StopAllRoutines() {
    if (_attachments) _attachments->routines.StopAll();
}

RoutineHandle Component::After(Seconds delay, std::function<void()> action) {
    return _dying ? RoutineHandle() : Attached().timers.Start(RunAfter(delay, std::move(action)));
}

RoutineHandle Component::Every(Seconds firstDelay, Seconds period, std::function<void()> action) {
    return _dying ? RoutineHandle() : Attached().timers.Start(RunEvery(firstDelay, period, std::move(action)));
}

void Component::StopAllTimers() {
    if (_attachments) _attachments->timers.StopAll();
}

void Component::EndOnDisable(Subscription subscription) {
    Attached().subscriptions.push_back(std::move(subscription));
}

void Component::DropStep(Step step) {
    Service<Lifecycle>().DropStep(*this, step);
}

void Component::RunHook(void (Component::*hook)()) {
    Log::Guard(_type->name, [&] { (this->*hook)(); });
}

void Component::Withdraw() {
    // Does nothing while the component may still run, so callers can pass whole lists without
    // sorting out who is affected.
    if (!_running || (!_dying && _enabled && _owner->IsActive())) return;
    _running = false;
    _withdrawn = true;
    Service<Lifecycle>().Delist(*this);
    if (_attachments) {
        for (Subscription& subscription : std::exchange(_attachments->subscriptions, {})) subscription.Cancel();
    }
}

void Component::Reconcile() {
    // Each hook may change the state again, so it is read anew after every one.
    const auto isAwake = [this] { return !_dying && _owner->IsActive(); };

    // What was withdrawn says goodbye before anything else, even if a hook has since woken it again.
    if (std::exchange(_withdrawn, false)) RunHook(&Component::OnDisable);

    // Set before the hook runs, so that a `SetEnabled` inside `OnCreate` can reconcile again
    // without a second `OnCreate`.
    if (isAwake() && !std::exchange(_created, true)) RunHook(&Component::OnCreate);

    if (isAwake() && _enabled && !_running) {
        // Running and listed before `OnEnable`, so that a hook that disables the component again
        // finds something to withdraw and gets its `OnDisable`.
        _running = true;
        Service<Lifecycle>().Enlist(*this);
        RunHook(&Component::OnEnable);
    } else {
        Withdraw();
        if (std::exchange(_withdrawn, false)) RunHook(&Component::OnDisable);
    }

    if (!isAwake()) StopAllRoutines();
}

void Component::Finish() {
    StopAllTimers();
    if (std::exchange(_created, false)) RunHook(&Component::OnDestroy);
}

}  // namespace cinder
