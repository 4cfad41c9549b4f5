#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

/// Puts `items` in execution order, those of one order as they were, reading the order of each once. A list that is in
/// order already, as most are, is left as it is.
template <class Item, class OrderOf>
void SortByExecutionOrder(std::vector<Item>& items, OrderOf orderOf) {
    std::vector<std::pair<int, size_t>> keys;
    keys.reserve(items.size());
    for (size_t index = 0; index < items.size(); ++index) keys.emplace_back(orderOf(items[index]), index);
    const auto order = &std::pair<int, size_t>::first;
    if (std::ranges::is_sorted(keys, {}, order)) return;

    std::ranges::stable_sort(keys, {}, order);
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto& [_, index] : keys) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

/// The running components that take one step, by execution order. It may change while it runs.
class StepList {
public:
    explicit StepList(Step step) : _step(static_cast<size_t>(step)) {}

    void Add(Component& component);
    void Remove(Component& component);
    template <void (Component::*Hook)()>
    void Run();

private:
    struct Group {
        std::vector<Component*> components;
        bool hasGaps = false;
    };

    void CloseGaps(Group& group) const;

    size_t _step;
    std::map<int, Group> _groups;
};

/// Starts and steps components, and carries out destruction. Internal to the engine's object model.
class Lifecycle {
public:
    Lifecycle();
    ~Lifecycle();

    void Enlist(Component& component);
    void Delist(Component& component);
    void DropStep(Component& component, Step step);
    /// Starts what is new, then runs the step.
    void Run(Step step);

    void DestroyAtEndOfFrame(Component& component) { _doomedComponents.emplace_back(component); }
    void DestroyAt(Object& object, double time);
    /// Keeps the memory of what was destroyed until no step can be using it.
    void Bury(std::unique_ptr<Component> component);
    void Bury(std::unique_ptr<Object> object);
    void FinishFrame();

private:
    struct DoomedObject {
        Ref<Object> object;
        double time;
    };

    void StartNewComponents();
    bool DestroyWhatIsDue();

    std::array<StepList, 3> _steps{StepList(Step::Fixed), StepList(Step::Frame), StepList(Step::Late)};
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _doomedComponents;
    std::vector<DoomedObject> _doomedObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    std::vector<std::unique_ptr<Object>> _deadObjects;
};

}  // namespace cinder
