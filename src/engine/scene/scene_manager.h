/*
 * Holds the scenes, their definitions and signals, and the queue of coroutines that load and
 * unload them.
 */
#pragma once

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routines/routine_set.h"
#include "engine/scene/scenes.h"

namespace cinder {

/// The state behind `Scenes`. Internal to the engine's object model.
class SceneManager {
public:
    SceneManager();

    SceneOperation Load(SceneDefinition definition, LoadMode mode);
    /// Loads the scene with build index 0 without waiting for a frame.
    void LoadFirstScene();
    SceneOperation Unload(Scene& scene);
    Scene& CreateEmpty(std::string name);
    void Activate(Scene& scene);
    void DestroyEverything();

    // A list, so that pointers from `FindDefinition` survive the adding of other definitions.
    std::list<SceneDefinition> definitions;
    // Scenes still loading are in here too; `persistent` is not.
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene persistent{"Persistent", Scene::kNoIndex};
    // Null only until the constructor has made the first empty scene.
    Scene* active = nullptr;

    Signal<Ref<Scene>, LoadMode> onLoaded;
    Signal<Ref<Scene>> onUnloaded;
    Signal<Ref<Scene>, Ref<Scene>> onActiveChanged;

private:
    using State = std::shared_ptr<SceneOperation::State>;

    Scene& Add(std::string name, int buildIndex);
    State Begin(Scene& scene);
    void Enqueue(Routine operation);
    Routine WorkThroughQueue();
    Routine RunLoad(SceneDefinition definition, LoadMode mode, State state);
    Routine RunUnload(State state);
    void Remove(Scene& scene);

    std::deque<Routine> _queue;
    RoutineHandle _worker;
    // Declared last, so it is destroyed first, while the scenes and the queue that its routines
    // use still exist.
    RoutineSet _routines;
};

}  // namespace cinder
