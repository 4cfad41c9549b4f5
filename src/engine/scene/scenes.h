#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/waits.h"

namespace cinder {

/// A set of top objects that are loaded and unloaded together.
class Scene final : public Tracked {
public:
    /// The build index of a scene that is known only by name.
    static constexpr int kNoIndex = -1;

    Scene(std::string name, int buildIndex);

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    /// False while it is still loading, and from the moment its unloading is asked for.
    bool IsLoaded() const { return _loaded; }

    OwnedRange<Object> Roots() const { return _holder->Children(); }
    int RootCount() const { return _holder->ChildCount(); }
    /// Makes a detached tree a top object, and wakes it.
    Object& Adopt(std::unique_ptr<Object> tree) { return Object::Adopt(std::move(tree), _holder.get()); }

    /// See `Object::VisitTree`.
    template <class Visitor>
    bool VisitObjects(Include include, Visitor&& visit) const {
        for (const Object& root : Roots()) {
            if (root.VisitTree(include, visit)) return true;
        }
        return false;
    }

private:
    friend class Object;
    friend class SceneManager;

    /// Takes over the children of `content`, and wakes them all as one.
    void Fill(Object& content);
    void DestroyRoots();

    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::unique_ptr<Object> _holder;
};

/// How a scene comes to be.
struct SceneDefinition {
    /// Builds the top objects as children of `content`, where nothing wakes. It may take several frames and report
    /// `progress` from 0 to 1; both references last as long as it runs. An exception fails the load.
    using Builder = std::function<Routine(Object& content, float& progress)>;

    std::string name;
    int buildIndex = Scene::kNoIndex;
    Builder build;
};

/// A loading or unloading that was asked for. It goes on whether or not this handle is kept; `co_await` gives
/// `Succeeded`.
class SceneOperation final : public Wait {
public:
    struct State {
        Ref<Scene> scene;
        float progress = 0;
        bool done = false;
        bool succeeded = false;
    };

    /// One that was refused: it is done at once, without success.
    SceneOperation() = default;
    explicit SceneOperation(std::shared_ptr<const State> state) : _state(std::move(state)) {}

    /// False when it was refused.
    explicit operator bool() const { return _state != nullptr; }
    bool IsDone() const { return !_state || _state->done; }
    bool Succeeded() const { return _state && _state->succeeded; }
    float Progress() const { return IsDone() ? 1 : _state->progress; }
    Ref<Scene> GetScene() const { return _state ? _state->scene : nullptr; }

    bool IsOver() override { return IsDone(); }
    bool await_ready() const { return IsDone(); }
    bool await_resume() const { return Succeeded(); }

private:
    std::shared_ptr<const State> _state;
};

/// `Single` unloads every other scene just before the new one wakes, and makes the new one active.
enum class LoadMode { Single, Additive };

/// The application's scenes. Operations run one after the other, from the next frame on.
namespace Scenes {

/// Replaces a definition of the same name.
void Define(SceneDefinition definition);
const SceneDefinition* FindDefinition(std::string_view name);
const SceneDefinition* FindDefinition(int buildIndex);

/// Refused when there is no such definition. A scene may be loaded more than once.
SceneOperation Load(std::string_view name, LoadMode mode);
SceneOperation Load(int buildIndex, LoadMode mode);
SceneOperation Load(SceneDefinition definition, LoadMode mode);
/// Refused for a scene that is not loaded, or is the only one.
SceneOperation Unload(Scene& scene);
/// A loaded scene with nothing in it.
Scene& CreateEmpty(std::string name);

/// Where new top objects go. There always is one: an empty scene without a name serves until the first is loaded.
Scene& Active();
/// Refused, with false, for a scene that is not loaded.
bool SetActive(Scene& scene);
/// Holds the persistent objects. It is not among `All`.
Scene& Persistent();

/// In the order in which they were asked for, those still loading included.
std::vector<Ref<Scene>> All();
/// The first of `All` that matches.
Scene* Find(std::string_view name);
Scene* Find(int buildIndex);

/// Raised after the scene's components were created and enabled, and before they start.
Signal<Ref<Scene>, LoadMode>& OnLoaded();
/// Raised after the scene's objects were destroyed.
Signal<Ref<Scene>>& OnUnloaded();
/// The former active scene and the new one.
Signal<Ref<Scene>, Ref<Scene>>& OnActiveChanged();

/// Calls `visit` for the objects of all scenes, the persistent ones last, until it returns true.
bool VisitObjects(Include include, const std::function<bool(Object&)>& visit);
/// The first object with this name, or with this path from any depth.
Object* FindObject(std::string_view path, Include include = Include::ActiveOnly);
std::vector<Object*> FindTagged(std::string_view tag, Include include = Include::ActiveOnly);

template <class T>
T* FindComponent(Include include = Include::ActiveOnly) {
    T* found = nullptr;
    VisitObjects(include, [&](Object& object) { return (found = object.Get<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> FindComponents(Include include = Include::ActiveOnly) {
    std::vector<T*> found;
    VisitObjects(include, [&](Object& object) {
        for (Component& component : object.Components()) {
            if (T* match = CastTo<T>(&component)) found.push_back(match);
        }
        return false;
    });
    return found;
}

}  // namespace Scenes
}  // namespace cinder
