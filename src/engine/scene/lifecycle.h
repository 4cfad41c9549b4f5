#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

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
