/*
 * Gives the functions of `Scenes` their bodies, and a scene its hold on its top objects. The
 * functions keep no state of their own: they reach the one `SceneManager` through `Service`, which
 * makes it on first use, and search its lists in order. Each scene owns a detached object whose
 * children are the scene's top objects, so filling and emptying a scene is work on that object's
 * children.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/scene/scene_manager.h"
#include "engine/scene/service.h"

namespace cinder {

Scene::Scene(std::string name, int buildIndex)
    : _name(std::move(name)), _buildIndex(buildIndex), _holder(Object::CreateDetached("")) {
    _holder->_scene = this;
    _holder->_active = true;
}

void Scene::Fill(Object& content) {
    // Switched off while the children move over, so that none wakes before all of them are in
    // place.
    _holder->_active = false;
    content._freshChildren = 0;
    for (auto& root : std::exchange(content._children, {})) _holder->Hold(std::move(root));
    _holder->RefreshActivity();
}

void Scene::DestroyRoots() {
    // From the back, which is cheap, and spares the objects that others were made from until last.
    while (RootCount() > 0) _holder->Child(RootCount() - 1).DestroyNow();
}

namespace Scenes {
namespace {

SceneManager& Manager() {
    return Service<SceneManager>();
}

// Gives a pointer to the element itself, or null. Over `scenes` that is a pointer to a
// `unique_ptr`, which is why `Find` unwraps it once more.
template <class Range, class Value, class Projection>
auto* FindIn(Range& range, const Value& value, Projection projection) {
    const auto found = std::ranges::find(range, value, projection);
    return found == range.end() ? nullptr : &*found;
}

SceneOperation LoadIfDefined(const SceneDefinition* definition, LoadMode mode) {
    // Passes on a copy, so a later `Define` of the same name does not affect a load already asked
    // for.
    return definition ? Load(*definition, mode) : SceneOperation();
}

}  // namespace

void Define(SceneDefinition definition) {
    Manager().definitions.remove_if([&](const SceneDefinition& old) { return old.name == definition.name; });
    Manager().definitions.push_back(std::move(definition));
}

const SceneDefinition* FindDefinition(std::string_view name) {
    return FindIn(Manager().definitions, name, &SceneDefinition::name);
}

const SceneDefinition* FindDefinition(int buildIndex) {
    // Definitions without an index share `kNoIndex`, -1, so a search for it would give the first
    // of them rather than nothing.
    return buildIndex < 0 ? nullptr : FindIn(Manager().definitions, buildIndex, &SceneDefinition::buildIndex);
}

SceneOperation Load(std::string_view name, LoadMode mode) {
    return LoadIfDefined(FindDefinition(name), mode);
}

SceneOperation Load(int buildIndex, LoadMode mode) {
    return LoadIfDefined(FindDefinition(buildIndex), mode);
}

SceneOperation Load(SceneDefinition definition, LoadMode mode) {
    return Manager().Load(std::move(definition), mode);
}

SceneOperation Unload(Scene& scene) {
    return Manager().Unload(scene);
}

Scene& CreateEmpty(std::string name) {
    return Manager().CreateEmpty(std::move(name));
}

Scene& Active() {
    return *Manager().active;
}

bool SetActive(Scene& scene) {
    // The persistent scene is marked as loaded, so it needs a test of its own.
    if (!scene.IsLoaded() || &scene == &Persistent()) return false;
    Manager().Activate(scene);
    return true;
}

Scene& Persistent() {
    return Manager().persistent;
}

std::vector<Ref<Scene>> All() {
    std::vector<Ref<Scene>> all;
    for (const auto& scene : Manager().scenes) all.emplace_back(*scene);
    return all;
}

Scene* Find(std::string_view name) {
    const auto* found = FindIn(Manager().scenes, name, &Scene::Name);
    return found ? found->get() : nullptr;
}

Scene* Find(int buildIndex) {
    const auto* found = buildIndex < 0 ? nullptr : FindIn(Manager().scenes, buildIndex, &Scene::BuildIndex);
    return found ? found->get() : nullptr;
}

Signal<Ref<Scene>, LoadMode>& OnLoaded() {
    return Manager().onLoaded;
}

Signal<Ref<Scene>>& OnUnloaded() {
    return Manager().onUnloaded;
}

Signal<Ref<Scene>, Ref<Scene>>& OnActiveChanged() {
    return Manager().onActiveChanged;
}

bool VisitObjects(Include include, const std::function<bool(Object&)>& visit) {
    for (const Scene& scene : OwnedRange(Manager().scenes)) {
        if (scene.VisitObjects(include, visit)) return true;
    }
    return Persistent().VisitObjects(include, visit);
}

Object* FindObject(std::string_view path, Include include) {
    // For "Level/Door" the name is "Level", and "/Door" is left for `Object::Find`; a path without
    // a slash is all name.
    const std::string_view name = path.substr(0, path.find('/'));
    Object* found = nullptr;
    const bool exists = VisitObjects(include, [&](Object& object) {
        found = object.Name() == name ? object.Find(path.substr(name.size())) : nullptr;
        // The object at the end of the path may not be the one visited, so its activity is checked
        // separately.
        return found && (include == Include::Inactive || found->IsActive());
    });
    // `found` may still hold a last match that was turned down as inactive, so `exists` decides.
    return exists ? found : nullptr;
}

std::vector<Object*> FindTagged(std::string_view tag, Include include) {
    std::vector<Object*> found;
    VisitObjects(include, [&](Object& object) {
        if (object.Tag() == tag) found.push_back(&object);
        return false;
    });
    return found;
}

}  // namespace Scenes
}  // namespace cinder
