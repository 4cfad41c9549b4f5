/*
 * Carries out scene loading and unloading as coroutines. `Load` and `Unload` put an operation in a
 * queue, and one worker routine runs them singly, each after a frame's wait, while the caller
 * follows through a shared state. Both kinds take scenes down with `Remove`, which first sees to
 * it that another scene is active. `LoadFirstScene` goes past the queue.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/scope_exit.h"

namespace cinder {

SceneManager::SceneManager() {
    persistent._loaded = true;
    active = &CreateEmpty("");
}

Scene& SceneManager::Add(std::string name, int buildIndex) {
    return *scenes.emplace_back(std::make_unique<Scene>(std::move(name), buildIndex));
}

Scene& SceneManager::CreateEmpty(std::string name) {
    Scene& scene = Add(std::move(name), Scene::kNoIndex);
    scene._loaded = true;
    return scene;
}

SceneManager::State SceneManager::Begin(Scene& scene) {
    return std::make_shared<SceneOperation::State>(SceneOperation::State{.scene = scene});
}

SceneOperation SceneManager::Load(SceneDefinition definition, LoadMode mode) {
    const State state = Begin(Add(definition.name, definition.buildIndex));
    Enqueue(RunLoad(std::move(definition), mode, state));
    return SceneOperation(state);
}

void SceneManager::LoadFirstScene() {
    if (const SceneDefinition* first = Scenes::FindDefinition(0)) {
        _routines.Start(RunLoad(*first, LoadMode::Single, Begin(Add(first->name, 0))));
    }
}

SceneOperation SceneManager::Unload(Scene& scene) {
    // Counts the loaded scenes before this one's mark is cleared. With two loaded, unloading the
    // first passes with a count of 2; asking for the second right after finds 1 and is refused.
    if (&scene == &persistent || !scene._loaded || std::ranges::count_if(scenes, &Scene::_loaded) < 2) return {};
    scene._loaded = false;
    const State state = Begin(scene);
    Enqueue(RunUnload(state));
    return SceneOperation(state);
}

void SceneManager::Enqueue(Routine operation) {
    _queue.push_back(std::move(operation));
    if (!_worker.IsRunning()) _worker = _routines.Start(WorkThroughQueue());
}

Routine SceneManager::WorkThroughQueue() {
    while (!_queue.empty()) {
        co_await NextFrame();
        Routine operation = std::move(_queue.front());
        _queue.pop_front();
        co_await operation;
    }
}

Routine SceneManager::RunLoad(SceneDefinition definition, LoadMode mode, State state) {
    // Marks the operation done on every way out, a failed build included, where `succeeded` stays
    // false.
    const ScopeExit finish([&] { state->done = true; });
    Scene& scene = *state->scene;
    const auto content = Object::CreateDetached(definition.name);
    try {
        if (definition.build) co_await definition.build(*content, state->progress);
    } catch (const std::exception& error) {
        Log::Error("The scene '{}' cannot be loaded: {}", definition.name, error.what());
        std::erase_if(scenes, [&](const auto& listed) { return listed.get() == &scene; });
        co_return;
    }

    // Taken before any signal of the switch is raised, so that a scene which a handler creates
    // meanwhile is not removed with the old ones.
    const std::vector<Ref<Scene>> others = Scenes::All();
    scene._loaded = true;
    if (mode == LoadMode::Single) {
        // Comes before the removals; otherwise `Remove` could make another old scene active on the
        // way, only to remove that one next.
        Activate(scene);
        for (const Ref<Scene>& other : others) {
            if (other != &scene && other->_loaded) Remove(*other);
        }
    }
    scene.Fill(*content);
    state->succeeded = true;
    Log::Guard("scene loaded", [&] { onLoaded.Raise(scene, mode); });
}

Routine SceneManager::RunUnload(State state) {
    if (state->scene) Remove(*state->scene);
    state->done = state->succeeded = true;
    co_return;
}

void SceneManager::Activate(Scene& scene) {
    Scene* former = std::exchange(active, &scene);
    if (former != &scene) Log::Guard("active scene changed", [&] { onActiveChanged.Raise(former, scene); });
}

void SceneManager::Remove(Scene& scene) {
    // Cleared before the search below, which could otherwise find this very scene as its own
    // successor.
    scene._loaded = false;
    if (active == &scene) {
        const auto successor = std::ranges::find_if(scenes, &Scene::_loaded);
        Activate(successor == scenes.end() ? CreateEmpty("") : **successor);
    }
    scene.DestroyRoots();
    Log::Guard("scene unloaded", [&] { onUnloaded.Raise(scene); });
    // Once more, for objects that handlers of `onUnloaded` put into the scene.
    scene.DestroyRoots();
    std::erase_if(scenes, [&](const auto& listed) { return listed.get() == &scene; });
}

void SceneManager::DestroyEverything() {
    _queue.clear();
    // What is destroyed may make new objects in a scene that was emptied before.
    constexpr int kMostRounds = 8;
    for (int round = 0; round < kMostRounds; ++round) {
        for (const Ref<Scene>& scene : Scenes::All()) scene->DestroyRoots();
        persistent.DestroyRoots();
    }
}

}  // namespace cinder
