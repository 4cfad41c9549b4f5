/*
 * Keeps the lists of components that take each step and carries out destruction at the end of the
 * frame. A component that begins to run waits in `_unstarted` until the next step, which starts it
 * and adds it to all three lists; a default step hook then takes it off the list it does not need.
 * What is destroyed is first unlinked and buried, and its memory goes in `FinishFrame`.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace cinder {

void StepList::Add(Component& component) {
    int32_t& place = component._stepPlaces[_step];
    if (place != Component::kNotListed) return;
    auto& components = _groups[component.Type().order].components;
    place = static_cast<int32_t>(components.size());
    components.push_back(&component);
}

void StepList::Remove(Component& component) {
    int32_t& place = component._stepPlaces[_step];
    if (place < 0) return;
    Group& group = _groups[component.Type().order];
    // Leaves a hole instead of erasing, so that a run in progress and the places of the others
    // stay valid. `CloseGaps` renumbers later: of A, null, C, the last moves from place 2 to 1.
    group.components[std::exchange(place, Component::kNotListed)] = nullptr;
    group.hasGaps = true;
}

void StepList::CloseGaps(Group& group) const {
    if (!std::exchange(group.hasGaps, false)) return;
    std::erase(group.components, nullptr);
    for (int32_t place = 0; Component * component : group.components) component->_stepPlaces[_step] = place++;
}

template <void (Component::*Hook)()>
void StepList::Run() {
    for (auto& [order, group] : _groups) {
        CloseGaps(group);
        // The count is taken once, so what a hook appends to this group waits for the next run;
        // indexing survives the reallocation that appending may cause.
        for (size_t i = 0, count = group.components.size(); i < count; ++i) {
            Component* component = group.components[i];
            try {
                if (component) (component->*Hook)();
            } catch (const std::exception& error) {
                Log::Exception(component->Type().name, error);
            }
        }
    }
}

Lifecycle::Lifecycle() = default;
Lifecycle::~Lifecycle() = default;

void Lifecycle::Enlist(Component& component) {
    if (!component._started) {
        _unstarted.emplace_back(component);
        return;
    }
    for (StepList& list : _steps) list.Add(component);
}

void Lifecycle::Delist(Component& component) {
    for (StepList& list : _steps) list.Remove(component);
}

void Lifecycle::DropStep(Component& component, Step step) {
    _steps[static_cast<size_t>(step)].Remove(component);
    // Must follow `Remove`, which ignores negative places; `Add` then refuses the component for
    // good.
    component._stepPlaces[static_cast<size_t>(step)] = Component::kNeverListed;
}

void Lifecycle::StartNewComponents() {
    while (!_unstarted.empty()) {
        auto batch = std::exchange(_unstarted, {});
        SortByExecutionOrder(batch,
                             [](const Ref<Component>& component) { return component ? component->Type().order : 0; });
        for (const Ref<Component>& component : batch) {
            // One that was disabled meanwhile stays unstarted and is queued again by its next
            // `Enlist`. One that was queued twice is started once.
            if (!component || !component->_running || std::exchange(component->_started, true)) continue;
            // Listed before `OnStart`, so that a hook that disables the component also takes it
            // off the lists.
            Enlist(*component);
            component->RunHook(&Component::OnStart);
        }
    }
}

void Lifecycle::Run(Step step) {
    StartNewComponents();
    StepList& list = _steps[static_cast<size_t>(step)];
    switch (step) {
        case Step::Fixed: return list.Run<&Component::OnFixedStep>();
        case Step::Frame: return list.Run<&Component::OnFrame>();
        case Step::Late: return list.Run<&Component::OnLateFrame>();
    }
}

void Lifecycle::DestroyAt(Object& object, double time) {
    _doomedObjects.push_back({object, time});
}

void Lifecycle::Bury(std::unique_ptr<Component> component) {
    _deadComponents.push_back(std::move(component));
}

void Lifecycle::Bury(std::unique_ptr<Object> object) {
    _deadObjects.push_back(std::move(object));
}

bool Lifecycle::DestroyWhatIsDue() {
    const auto components = std::exchange(_doomedComponents, {});
    std::vector<Ref<Object>> objects;
    std::erase_if(_doomedObjects, [&, now = Time::Now()](const DoomedObject& doomed) {
        if (doomed.object && doomed.time > now) return false;
        // Only collected here, as destroying runs hooks that may add to the list being filtered.
        objects.push_back(doomed.object);
        return true;
    });

    for (const Ref<Component>& component : components) {
        if (component) component->DestroyNow();
    }
    for (const Ref<Object>& object : objects) {
        if (object) object->DestroyNow();
    }
    return !components.empty() || !objects.empty();
}

void Lifecycle::FinishFrame() {
    // Hooks may doom more that is due at once, so this repeats until a round finds nothing.
    while (DestroyWhatIsDue()) {
    }
    std::exchange(_deadComponents, {});
    std::exchange(_deadObjects, {});
}

}  // namespace cinder
