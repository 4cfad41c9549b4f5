#include "base/signal.h"

#include <algorithm>
#include <iterator>
#include <list>

#include "base/scope_exit.h"

namespace cinder {

struct detail::SignalSlots {
    struct Slot {
        uint64_t id;
        Lifeline owner;
        std::string identity;
        std::function<void(const void*)> handler;
        bool removed = false;

        bool IsLive() const { return !removed && (owner.IsAlive() || !owner.Identity()); }
    };

    void RemoveIf(auto matches) {
        for (Slot& slot : slots) slot.removed |= matches(slot);
        Sweep();
    }

    /// Ids grow along the list, so it is searched from its end, where the subscriptions made last lie, as those of a
    /// window and its parts are when it closes: a signal that every text of the interface listens to has hundreds.
    void Cancel(uint64_t id) {
        for (auto slot = slots.rbegin(); slot != slots.rend() && slot->id >= id; ++slot) {
            if (slot->id != id) continue;
            // A handler that is running must stay in memory.
            if (raises == 0) {
                slots.erase(std::next(slot).base());
            } else {
                slot->removed = true;
            }
            return;
        }
    }

    /// A handler that is running must stay in memory, so dead slots wait for the outermost raise to end.
    void Sweep() {
        if (raises == 0) slots.remove_if([](const Slot& slot) { return !slot.IsLive(); });
    }

    std::list<Slot> slots;
    uint64_t lastId = 0;
    int raises = 0;
};

void Subscription::Cancel() {
    if (const auto slots = _slots.lock()) slots->Cancel(_id);
}

void SignalBase::Clear() {
    if (_slots) _slots->RemoveIf([](const auto&) { return true; });
}

bool SignalBase::HasSubscribers() const {
    return _slots && std::ranges::any_of(_slots->slots, &detail::SignalSlots::Slot::IsLive);
}

Subscription SignalBase::Add(const Tracked* owner, ErasedHandler handler, std::string identity) {
    constexpr uint64_t kAdditionsPerSweep = 64;

    if (!_slots) _slots = std::make_shared<detail::SignalSlots>();
    const uint64_t id = ++_slots->lastId;
    if (id % kAdditionsPerSweep == 0) _slots->Sweep();
    _slots->slots.push_back({id, owner ? owner->GetLifeline() : Lifeline(), std::move(identity), std::move(handler)});
    return {_slots, id};
}

void SignalBase::RaiseErased(const void* arguments, OnError onError) const {
    if (!_slots) return;
    const auto slots = _slots;  // A handler may destroy this signal.
    const uint64_t lastId = slots->lastId;
    ++slots->raises;
    const ScopeExit finish([&] {
        --slots->raises;
        slots->Sweep();
    });
    for (const auto& slot : slots->slots) {
        if (slot.id > lastId) break;
        try {
            if (slot.IsLive()) slot.handler(arguments);
        } catch (const std::exception&) {
            if (onError == OnError::Stop) throw;
        }
    }
}

void SignalBase::Remove(const Tracked& owner, const std::string* identity) {
    if (!_slots) return;
    _slots->RemoveIf([&](const auto& slot) {
        return slot.owner.Identity() == owner.GetLifeline().Identity() && (!identity || slot.identity == *identity);
    });
}

}  // namespace cinder
