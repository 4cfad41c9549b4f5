/*
 * Changes the object tree and keeps activity, hooks and cached world matrices in step with it.
 * `Hold` and `Release` link and unlink a child, and adoption, reparenting and destruction are
 * built on them. After a change of place or of the active flag, `RefreshActivity` first settles
 * `_active` down the subtree and then lets the affected components withdraw and reconcile, so
 * hooks see a finished state. Destroyed parts are handed to `Lifecycle`, which keeps their memory
 * until the frame is finished, so pointers gathered before running hooks stay usable.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include <fmt/format.h>

#include "engine/scene/application.h"
#include "engine/scene/layers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

std::atomic<size_t> gLiveObjects = 0;

/// Searches from the back, where the objects that come and go are.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& items, const T& item) {
    const auto found =
        std::find_if(items.rbegin(), items.rend(), [&](const auto& held) { return held.get() == &item; });
    auto extracted = std::move(*found);
    // A reverse iterator's `base()` lies one past its element, hence the `next`: for the item at
    // index 2, `found.base()` is index 3 and this is index 2.
    items.erase(std::next(found).base());
    return extracted;
}

/// Most objects hold a few components and children. The first allocation makes room for three, which costs no more
/// than room for one, as the allocator's smallest block holds three pointers.
template <class T>
T& Append(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T> item) {
    constexpr size_t kFirstRoom = 3;
    if (items.capacity() == 0) items.reserve(kFirstRoom);
    return *items.emplace_back(std::move(item));
}

}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {
    gLiveObjects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    gLiveObjects.fetch_sub(1, std::memory_order_relaxed);
}

size_t Object::LiveCount() {
    return gLiveObjects.load(std::memory_order_relaxed);
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name)));
}

Object& Object::Create(std::string name, Object* parent) {
    return Adopt(CreateDetached(std::move(name)), parent);
}

Object& Object::CreatePersistent(std::string name) {
    return Scenes::Persistent().Adopt(CreateDetached(std::move(name)));
}

Object& Object::Adopt(std::unique_ptr<Object> tree, Object* parent) {
    if (!parent) return Scenes::Active().Adopt(std::move(tree));
    Object& object = parent->Hold(std::move(tree));
    // Under a dying parent the tree is destroyed at once; the returned reference still holds until
    // the end of the frame.
    if (parent->_dying) {
        object.DestroyNow();
        return object;
    }
    parent->Notify(&Component::OnChildrenChanged);
    object.RefreshActivity();
    return object;
}

Object& Object::Hold(std::unique_ptr<Object> child) {
    Object& object = Append(_children, std::move(child));
    // Not yet counted among this object's fresh children.
    object._holder = nullptr;
    object.FollowTop(TopOfChildren());
    object._holder = this;
    NoteWatchersBelowChanged();
    // Counted before the invalidation below, because a matrix that goes stale takes one off its
    // holder's count.
    if (!object._worldMatrixStale) ++_freshChildren;
    object.InvalidatePlacement();
    object.VisitTree(Include::Inactive, [](Object& moved) {
        moved.Notify(&Component::OnParentChanged);
        return false;
    });
    return object;
}

std::unique_ptr<Object> Object::Release(Object& child) {
    if (!child._worldMatrixStale) --_freshChildren;
    child._holder = nullptr;
    NoteWatchersBelowChanged();
    return Extract(_children, child);
}

std::unique_ptr<Component> Object::Release(Component& component) {
    if (const auto watcher = std::ranges::find(_placementWatchers, &component); watcher != _placementWatchers.end()) {
        // Keeps the order and leaves no hole in front: removing A from A, B gives B, null.
        std::shift_left(watcher, _placementWatchers.end(), 1);
        _placementWatchers.back() = nullptr;
    }
    if (_top) _top->_watchersBelowStale = true;
    return Extract(_components, component);
}

void Object::Notify(void (Component::*hook)()) {
    for (Component& component : Components()) {
        if (!component._dying) component.RunHook(hook);
    }
}

void Object::Destroy(Seconds delay) {
    Service<Lifecycle>().DestroyAt(*this, Time::Now() + delay.count());
}

void Object::DestroyNow() {
    if (_dying) return;
    if (!_holder) throw std::logic_error("A detached tree is destroyed by its owner");

    std::vector<Object*> objects;
    std::vector<Component*> components;
    // The whole subtree is marked before any hook runs. A component that is already dying is left
    // to the `DestroyNow` that marked it.
    VisitTree(Include::Inactive, [&](Object& object) {
        object._dying = true;
        object._active = false;
        objects.push_back(&object);
        for (Component& component : object.Components()) {
            if (!std::exchange(component._dying, true)) components.push_back(&component);
        }
        return false;
    });
    // Three passes, so that all have stopped listening before the first `OnDisable`, and all have
    // had that before the first `OnDestroy`.
    for (Component* component : components) component->Withdraw();
    for (Component* component : components) component->Reconcile();
    for (Component* component : components) component->Finish();
    for (Object* object : objects) {
        // References expire after the last hook, so that the hooks can still use them. Walking the
        // objects again also reaches components that a hook attached meanwhile.
        for (Component& component : object->Components()) component.Expire();
        object->Expire();
    }

    // Taken first, as `Release` clears `_holder`.
    Object& holder = *_holder;
    Service<Lifecycle>().Bury(holder.Release(*this));
    holder.Notify(&Component::OnChildrenChanged);
}

void Object::SetLayer(int layer) {
    layer = Clamp(layer, 0, Layers::kCount - 1);
    if (std::exchange(_layer, layer) == layer) return;
    for (Component& component : Components()) component.RunHook(&Component::OnLayerChanged);
}

std::string Object::Path() const {
    return Parent() ? Parent()->Path() + '/' + _name : _name;
}

void Object::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActivity();
}

void Object::RefreshActivity() {
    std::vector<Component*> affected;
    // The hidden object of a scene counts as having an active parent, while the top of a detached
    // tree has none and stays inactive.
    SpreadActivity(_scene || (_holder && _holder->_active), affected);
    SortByExecutionOrder(affected, [](const Component* component) { return component->Type().order; });
    // All that goes to sleep stops listening before the first of them says goodbye.
    for (Component* component : affected) component->Withdraw();
    for (Component* component : affected) component->Reconcile();
}

void Object::SpreadActivity(bool active, std::vector<Component*>& affected) {
    active = active && _activeSelf && !_dying;
    // Where the result is unchanged the walk stops, since the activity of everything below depends
    // on it.
    if (std::exchange(_active, active) == active) return;
    Collect(affected);
    for (Object& child : Children()) child.SpreadActivity(active, affected);
}

Scene* Object::GetScene() const {
    return _holder ? _holder->GetScene() : _scene;
}

void Object::MoveToScene(Scene& scene) {
    MoveUnder(*scene._holder, Keep::WorldPlacement);
}

void Object::MakePersistent() {
    MoveToScene(Scenes::Persistent());
}

Object& Object::Root() {
    return Parent() ? Parent()->Root() : *this;
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent) return MoveUnder(*parent, keep);
    // A detached tree has no scene, so a null parent leaves it as it is.
    if (Scene* scene = GetScene()) MoveUnder(*scene->_holder, keep);
}

void Object::MoveUnder(Object& holder, Keep keep) {
    if (&holder == _holder || _dying) return;
    if (!_holder) throw std::logic_error("A detached tree gets a parent by adoption");
    // Moving an object below itself would close the tree into a loop.
    if (holder.IsWithin(*this)) throw std::logic_error(fmt::format("'{}' cannot go inside itself", Path()));
    if (holder._dying) return DestroyNow();

    if (keep == Keep::WorldPlacement) {
        const Vec3 holderScale = holder.WorldScale();
        const Vec3 scale = WorldScale();
        // Solves for the local placement that gives the present world placement under the new
        // holder. The fields are written directly, as `Hold` invalidates the matrix afterwards.
        _position = holder.WorldToLocal(Position());
        _rotation = glm::conjugate(holder.Rotation()) * Rotation();
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 6 under a holder of scale 2 becomes 3. On an axis where the holder's
            // scale is 0, the old local scale stays.
            if (holderScale[axis] != 0) _scale[axis] = scale[axis] / holderScale[axis];
        }
    }
    Object& former = *_holder;
    holder.Hold(former.Release(*this));
    former.Notify(&Component::OnChildrenChanged);
    holder.Notify(&Component::OnChildrenChanged);
    // Comes last, so `OnParentChanged` and `OnChildrenChanged` run before the components wake or
    // go to sleep for the new place.
    RefreshActivity();
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (_holder && _holder->IsWithin(ancestor));
}

int Object::SiblingIndex() const {
    if (!_holder) return 0;
    const auto& siblings = _holder->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!_holder) return;
    auto& siblings = _holder->_children;
    index = Clamp(index, 0, _holder->ChildCount() - 1);
    if (siblings[index].get() == this) return;
    auto self = Extract(siblings, *this);
    // The index counts places after the removal: moving A to 2 in A, B, C, D takes it out of the
    // list first and gives B, C, A, D.
    siblings.insert(siblings.begin() + index, std::move(self));
    // The watchers below a top are listed in hierarchy order, which has just changed.
    _holder->NoteWatchersBelowChanged();
    _holder->Notify(&Component::OnChildrenChanged);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(INT_MAX);
}

Object* Object::Find(std::string_view path) const {
    const std::string_view name = path.substr(0, path.find('/'));
    const auto follow = [&](const Object& next) {
        // Ends at `next` when the path has no further part; otherwise "A/B" goes on from A with
        // "B".
        return name.size() == path.size() ? const_cast<Object*>(&next) : next.Find(path.substr(name.size() + 1));
    };

    if (name.empty() || name == ".") return follow(*this);
    if (name == "..") return Parent() ? follow(*Parent()) : nullptr;
    for (const Object& child : Children()) {
        if (child._name != name) continue;
        // Siblings may share a name, so when the rest of the path fails below one, the next is
        // tried.
        if (Object* found = follow(child)) return found;
    }
    return nullptr;
}

Object* Object::FindDeep(std::string_view path) const {
    const std::string_view name = path.substr(0, path.find('/'));
    Object* found = nullptr;
    VisitTree(Include::Inactive, [&](const Object& object) {
        // The rest keeps its leading slash: "A/B" leaves "/B", whose empty first name makes `Find`
        // stay on A and then look for B. For a plain "A" the rest is empty and gives A itself.
        return &object != this && object._name == name && (found = object.Find(path.substr(name.size())));
    });
    return found;
}

Object& Object::Part(std::string_view path) const {
    Object* part = Find(path);
    if (!part) part = FindDeep(path);
    if (!part) ThrowMissing(path);
    return *part;
}

void Object::ThrowMissing(std::string_view part) const {
    throw MissingPart(fmt::format("'{}' has no '{}'", Path(), part));
}

Component& Object::Add(const ComponentType& type) {
    if (!type.create) throw std::logic_error(fmt::format("{} cannot be made without arguments", type.name));
    return Add(type, type.create());
}

Component* Object::Add(std::string_view typeName) {
    const ComponentType* type = App().FindComponentType(typeName);
    return type ? &Add(*type) : nullptr;
}

Component& Object::Add(const ComponentType& type, std::unique_ptr<Component> component) {
    // Requirements come first, so that they are in place when this component's `OnCreate` runs.
    for (const auto addRequired : type.requirements) addRequired(*this);
    Component& added = Attach(type, std::move(component));
    // On an object that has expired, the pass in `DestroyNow` that expires components is over, so
    // it is done here.
    if (!IsAlive()) added.Expire();
    added.Reconcile();
    return added;
}

Component& Object::Attach(const ComponentType& type, std::unique_ptr<Component> component) {
    component->_owner = this;
    component->_type = &type;
    // A component added to a dying object is dying from the start, so `Reconcile` runs none of its
    // hooks.
    component->_dying = _dying;
    if (_top) _top->_watchersBelowStale = true;
    if (!_manyPlacementWatchers) {
        const auto free = std::ranges::find(_placementWatchers, nullptr);
        if (free != _placementWatchers.end()) {
            *free = component.get();
        } else {
            // Two components fit in the array. A third sets this flag, and watchers are then
            // looked for among all the components.
            _manyPlacementWatchers = true;
        }
    }
    return Append(_components, std::move(component));
}

Component* Object::Get(std::string_view typeName) const {
    for (Component& component : Components()) {
        // Compares the exact class name, so a subclass is not found by the name of its base.
        if (component.Type().name == typeName) return &component;
    }
    return nullptr;
}

}  // namespace cinder
