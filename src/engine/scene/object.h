#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Scene;

/// Whether a search looks at inactive objects too.
enum class Include { ActiveOnly, Inactive };

/// What stays the same when an object gets another parent.
enum class Keep { WorldPlacement, LocalPlacement };

/// A part that code relies on is not in the authored tree.
class MissingPart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Walks the children or components of an object by index, so that changing them meanwhile is safe.
template <class T>
class OwnedRange {
public:
    struct Iterator {
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        T& operator*() const { return *(*items)[index]; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) { return {items, index++}; }
        bool operator==(const Iterator&) const = default;
        bool operator==(std::default_sentinel_t) const { return index >= items->size(); }

        const std::vector<std::unique_ptr<T>>* items = nullptr;
        size_t index = 0;
    };

    explicit OwnedRange(const std::vector<std::unique_ptr<T>>& items) : _items(&items) {}
    Iterator begin() const { return {_items, 0}; }
    std::default_sentinel_t end() const { return {}; }

private:
    const std::vector<std::unique_ptr<T>>* _items;
};

/// A node of a scene's tree: a name, a place in the world, components and children.
///
/// Searches return pointers that are good until the end of the frame. To keep one longer, hold a `Ref`.
class Object final : public Tracked {
public:
    ~Object();

    /// A new, active object under `parent`, or at the top of the active scene.
    static Object& Create(std::string name, Object* parent = nullptr);
    /// A new object that outlives scene changes.
    static Object& CreatePersistent(std::string name);
    /// A tree outside every scene, in which nothing wakes: a template, or something to set up before it is adopted.
    static std::unique_ptr<Object> CreateDetached(std::string name);
    /// Puts a detached tree under `parent`, or at the top of the active scene, with its local placement, and wakes it.
    static Object& Adopt(std::unique_ptr<Object> tree, Object* parent = nullptr);
    /// How many objects exist: in scenes, detached, or destroyed and waiting for the end of the frame.
    static size_t LiveCount();

    /// Copies this subtree with its described fields. References within it point into the copy.
    std::unique_ptr<Object> CloneDetached() const;
    /// An adopted copy with the same name.
    Object& Clone(Object* parent = nullptr) const { return Adopt(CloneDetached(), parent); }
    /// The same, placed in the world before it wakes.
    Object& Clone(Vec3 position, Quat rotation = {}, Object* parent = nullptr) const;

    /// Takes effect at the end of the frame in which `delay` of game time has passed.
    void Destroy(Seconds delay = {});
    void DestroyNow();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// From 0 to 31; see `Layers`.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// The names from the top of the tree down to this object, joined by '/'.
    std::string Path() const;

    bool IsActiveSelf() const { return _activeSelf; }
    /// Whether this object and all its ancestors are active, in a scene.
    bool IsActive() const { return _active; }
    void SetActive(bool active);

    /// Null in a detached tree.
    Scene* GetScene() const;
    /// Moves this object to the top of `scene`.
    void MoveToScene(Scene& scene);
    /// Lets this object outlive scene changes, by moving it to the top of the persistent scene.
    void MakePersistent();

    /// Null at the top.
    Object* Parent() const { return _holder && !_holder->_scene ? _holder : nullptr; }
    Object& Root();
    /// Makes this the last child of `parent`; with null, a top object of its scene.
    void SetParent(Object* parent, Keep keep = Keep::WorldPlacement);
    /// True for `ancestor` itself too.
    bool IsWithin(const Object& ancestor) const;

    /// Makes this object the top of a tree that moves as a whole, as a figure with its parts: a change of its place
    /// then walks none of the objects below it. Their world matrices are found again from its own when they are read,
    /// with the same arithmetic, and what takes note of a change of place below it hears of the move from a list that
    /// it keeps. Below another such top it moves as any object does. Not copied by cloning.
    void SetMovesAsWhole(bool whole);
    bool MovesAsWhole() const { return _movesAsWhole; }

    OwnedRange<Object> Children() const { return OwnedRange(_children); }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object& Child(int index) const { return *_children.at(index); }
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Follows "A/B/C" through children, active or not. "." and ".." mean what they do in a file path.
    Object* Find(std::string_view path) const;
    /// Like `Find`, but the path may begin at any depth; the first match in hierarchy order.
    Object* FindDeep(std::string_view path) const;
    /// `Find`, else `FindDeep`, else throws `MissingPart`: how a window's code reaches the parts of its template.
    Object& Part(std::string_view path) const;
    template <class T>
    T& Part(std::string_view path) const {
        return Part(path).Require<T>();
    }

    /// Calls `visit(object)` for this object and its descendants, in hierarchy order, until it returns true.
    template <class Visitor>
    bool VisitTree(Include include, Visitor&& visit) const {
        if (include == Include::ActiveOnly && !_active) return false;
        if (visit(const_cast<Object&>(*this))) return true;
        for (const Object& child : Children()) {
            if (child.VisitTree(include, visit)) return true;
        }
        return false;
    }

    /// On an active object the component is created and enabled before this returns.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Add(TypeOf<T>(), std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Add(const ComponentType& type);
    /// Null when no registered type has this name.
    Component* Add(std::string_view typeName);
    template <std::derived_from<Component> T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    OwnedRange<Component> Components() const { return OwnedRange(_components); }
    Component* Get(std::string_view typeName) const;

    // In the searches below `T` is a component class or an interface, and this object itself is searched first.

    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (T* found = CastTo<T>(component.get())) return found;
        }
        return nullptr;
    }
    /// Throws `MissingPart` when there is none.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (!found) ThrowMissing(detail::ClassName<T>());
        return *found;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }
    template <class T>
    T* FindInParents(Include include = Include::ActiveOnly) const {
        for (const Object* object = this; object; object = object->Parent()) {
            if (include == Include::ActiveOnly && !object->_active) continue;
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    T* FindInChildren(Include include = Include::ActiveOnly) const {
        T* found = nullptr;
        VisitTree(include, [&](const Object& object) { return (found = object.Get<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(Include include = Include::ActiveOnly) const {
        std::vector<T*> found;
        CollectInChildren(found, include);
        return found;
    }
    /// Appends to `found`, for callers that reuse a buffer.
    template <class T>
    void CollectInChildren(std::vector<T*>& found, Include include = Include::ActiveOnly) const {
        VisitTree(include, [&](const Object& object) {
            object.Collect(found);
            return false;
        });
    }

    // Placement relative to the parent. Setting a `Vec2` keeps z.
    Vec3 LocalPosition() const { return _position; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, _position.z)); }
    Quat LocalRotation() const { return _rotation; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalScale() const { return _scale; }
    void SetLocalScale(Vec3 scale);

    // Placement in the world.
    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Vec2 Position2D() const { return Vec2(WorldMatrix()[3]); }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }
    /// The product of the rotations up the tree; a negative scale does not change it.
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    /// Exact unless an ancestor's uneven scale skews this object.
    Vec3 WorldScale() const;
    const Mat4& WorldMatrix() const {
        if (!IsWorldMatrixCurrent()) RefreshWorldMatrix();
        return _worldMatrix;
    }
    /// The same matrix, found from that of `top`, an ancestor, without refreshing those of the objects between. A tree
    /// that moves as a whole, as the plate over a head, is read so: its insides stay stale, and its moves stop at its
    /// top.
    Mat4 WorldMatrixFrom(const Object& top) const;
    /// The same matrix again, given `parentMatrix`, the parent's as `WorldMatrixFrom` finds it: a walk down such a
    /// tree reads each object below its top at the cost of one product.
    Mat4 WorldMatrixBelow(const Mat4& parentMatrix) const {
        return !IsWorldMatrixCurrent() && Parent() ? parentMatrix * LocalMatrix() : WorldMatrix();
    }
    /// Position, rotation and scale within the parent.
    Mat4 LocalMatrix() const;
    /// Starts fetching what setting the local placement reads, for a caller that is about to set that of many objects
    /// that lie all over memory.
    void PrefetchPlacement() const {
        const char* const first = reinterpret_cast<const char*>(&_holder);
        const char* const last = reinterpret_cast<const char*>(&_components + 1) - 1;
        for (const char* line = first; line < last; line += kCacheLine) __builtin_prefetch(line);
        __builtin_prefetch(last);
    }

    Vec3 LocalToWorld(Vec3 point) const;
    /// An axis that is scaled to nothing gives 0.
    Vec3 WorldToLocal(Vec3 point) const;
    /// For offsets: turned and scaled, but not moved.
    Vec3 LocalToWorldVector(Vec3 offset) const;
    Vec3 WorldToLocalVector(Vec3 offset) const;

private:
    friend class Component;
    friend class Scene;
    friend class TreeCloner;

    static constexpr ptrdiff_t kCacheLine = 64;
    static constexpr uint32_t kNoPlace = UINT32_MAX;

    explicit Object(std::string name);

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (T* match = CastTo<T>(component.get())) found.push_back(match);
        }
    }
    [[noreturn]] void ThrowMissing(std::string_view part) const;

    Component& Add(const ComponentType& type, std::unique_ptr<Component> component);
    Component& Attach(const ComponentType& type, std::unique_ptr<Component> component);
    std::unique_ptr<Component> Release(Component& component);
    std::unique_ptr<Object> Release(Object& child);
    Object& Hold(std::unique_ptr<Object> child);
    void MoveUnder(Object& holder, Keep keep);

    void RefreshActivity();
    void SpreadActivity(bool active, std::vector<Component*>& affected);
    void Notify(void (Component::*hook)());

    /// Whether `_worldMatrix` holds where the object is now: it was not made stale, nor has the top above it moved
    /// since it was found. Below an object whose matrix is not current, none is.
    bool IsWorldMatrixCurrent() const { return !_worldMatrixStale && (!_top || _topMoves == _top->_moves); }
    /// Marks the world matrix stale, and tells the parent.
    void DropWorldMatrix() {
        if (!std::exchange(_worldMatrixStale, true) && _holder) --_holder->_freshChildren;
    }
    void InvalidatePlacement();
    /// The rest of `InvalidatePlacement`, once this object has been made stale and its parent told.
    void InvalidateBelow();
    /// That of a top that moves as a whole: tells what takes note below it, where it was current, and walks nothing.
    void MoveAsWhole();
    /// Lists the objects below this top whose components take note of a change of place, and those of them that are
    /// current while it has moved `moves` times.
    void GatherWatchersBelow(uint64_t moves);
    /// Tells the top above that this object, one of its watchers below, is current.
    void NoteReadBelowTop() const;
    void TellPlacementWatchers();
    void RefreshWorldMatrix() const;
    /// The top that the children follow: this object's own, or this object if it is a top that moves as a whole.
    Object* TopOfChildren() { return _top ? _top : _movesAsWhole ? this : nullptr; }
    /// Gives this object and those below it the tops that they now follow, `top` for this one; the matrix of each
    /// whose top changes is made stale.
    void FollowTop(Object* top);
    /// Tells the top above the children that those below it that take note of a change of place may have changed.
    void NoteWatchersBelowChanged() {
        if (Object* top = TopOfChildren()) top->_watchersBelowStale = true;
    }

    std::string _name;
    std::string _tag;
    // What a change of place and a walk up or down the tree read of each object lies side by side, from `_holder` to
    // `_components`, on the lines that `PrefetchPlacement` fetches.
    /// The parent; for a top object, the hidden object by which its scene holds it.
    Object* _holder = nullptr;
    /// Set only on that hidden object.
    Scene* _scene = nullptr;
    /// The top above, of a tree that moves as a whole (see `SetMovesAsWhole`), whose moves this object follows
    /// without being walked, and how many times it had moved when `_worldMatrix` was found. Null for most objects.
    Object* _top = nullptr;
    mutable uint64_t _topMoves = 0;
    /// On such a top, how many times it moved.
    uint64_t _moves = 0;
    /// Where it is among the watchers that the top lists, `kNoPlace` for none.
    uint32_t _placeBelowTop = kNoPlace;
    mutable bool _worldMatrixStale = true;
    /// Whether more components take note of a change of place than `_placementWatchers` holds: they are then found
    /// among all the components.
    bool _manyPlacementWatchers = false;
    bool _activeSelf = true;
    bool _active = false;
    /// How many children have a world matrix that is not stale. A change of place walks the children only until it
    /// has made them all stale, since below a stale one there is nothing to do.
    uint32_t _freshChildren = 0;
    /// The components that may still take note of a change of place, in their order, null after the last: a change
    /// of place then fetches neither the list of components nor those that never listen.
    std::array<Component*, 2> _placementWatchers{};
    std::vector<std::unique_ptr<Object>> _children;
    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    mutable Mat4 _worldMatrix;
    std::vector<std::unique_ptr<Component>> _components;

    int _layer = 0;
    bool _dying = false;
    bool _movesAsWhole = false;
    /// On a top that moves as a whole: whether objects came or went below it, or components there, since it last
    /// gathered `_watchersBelow`, the objects below it that hold components that take note of a change of place, in
    /// hierarchy order; and a bit for each of them that was read since the top last moved, and may be current.
    bool _watchersBelowStale = true;
    std::vector<Object*> _watchersBelow;
    mutable std::vector<uint64_t> _readBelow;
};

/// Shows or hides a part that its template may leave out.
inline void SetShown(Object* part, bool shown) {
    if (part) part->SetActive(shown);
}
inline void SetShown(const Ref<Object>& part, bool shown) {
    SetShown(part.Get(), shown);
}

}  // namespace cinder
