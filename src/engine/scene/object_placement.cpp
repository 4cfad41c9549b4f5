#include <algorithm>
#include <bit>

#include "engine/scene/object.h"

namespace cinder {
namespace {

Vec3 Unscale(Vec3 v, Vec3 scale) {
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}

}  // namespace

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(_position, position) != position) InvalidatePlacement();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(_rotation, rotation) != rotation) InvalidatePlacement();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(_scale, scale) != scale) InvalidatePlacement();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(Parent() ? Parent()->WorldToLocal(position) : position);
}

Quat Object::Rotation() const {
    return Parent() ? Parent()->Rotation() * _rotation : _rotation;
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(Parent() ? glm::conjugate(Parent()->Rotation()) * rotation : rotation);
}

Vec3 Object::WorldScale() const {
    const Quat undo = glm::conjugate(Rotation());
    const Mat4& world = WorldMatrix();
    return {(undo * Vec3(world[0])).x, (undo * Vec3(world[1])).y, (undo * Vec3(world[2])).z};
}

Vec3 Object::LocalToWorld(Vec3 point) const {
    return Position() + LocalToWorldVector(point);
}

Vec3 Object::WorldToLocal(Vec3 point) const {
    // Subtracting first keeps precision far from the origin, which an inverted matrix would lose.
    return WorldToLocalVector(point - Position());
}

Vec3 Object::LocalToWorldVector(Vec3 offset) const {
    const Mat4& m = WorldMatrix();
    return Vec3(m[0] * offset.x + m[1] * offset.y + m[2] * offset.z);
}

Vec3 Object::WorldToLocalVector(Vec3 offset) const {
    if (Parent()) offset = Parent()->WorldToLocalVector(offset);
    return Unscale(glm::conjugate(_rotation) * offset, _scale);
}

void Object::InvalidatePlacement() {
    // Whatever is below an object whose matrix is not current is not current either.
    if (!IsWorldMatrixCurrent()) return DropWorldMatrix();
    _worldMatrixStale = true;
    if (_holder) --_holder->_freshChildren;
    InvalidateBelow();
}

void Object::InvalidateBelow() {
    if (_movesAsWhole && !_top) return MoveAsWhole();
    // The children lie elsewhere in memory: they are fetched while this object's own components hear of the change,
    // and, while the first of them is walked, the components that they tell and the lists of their own children, so
    // that a walk down a figure waits on each of its levels once rather than on each object with children.
    if (_freshChildren != 0) {
        for (const auto& child : _children) {
            __builtin_prefetch(&child->_worldMatrixStale);
            __builtin_prefetch(&child->_children);
        }
    }
    TellPlacementWatchers();
    if (_freshChildren == 0) return;
    for (const auto& child : _children) {
        if (child->_worldMatrixStale) continue;
        if (child->_placementWatchers[0]) __builtin_prefetch(child->_placementWatchers[0]);
        if (child->_freshChildren != 0) __builtin_prefetch(child->_children.data());
    }
    for (const auto& child : _children) {
        // What the children that are left hold was never read since it last changed place.
        if (_freshChildren == 0) break;
        const bool current = child->IsWorldMatrixCurrent();
        if (std::exchange(child->_worldMatrixStale, true)) continue;
        --_freshChildren;
        // One that was not current since the top above it moved heard of that move already.
        if (current) child->InvalidateBelow();
    }
}

void Object::MoveAsWhole() {
    // The list of those below lies elsewhere: it is fetched while this object's own components hear of the move.
    if (!_watchersBelowStale) {
        const char* const first = reinterpret_cast<const char*>(_watchersBelow.data());
        const char* const end = reinterpret_cast<const char*>(_watchersBelow.data() + _watchersBelow.size());
        for (const char* line = first; line < end; line += kCacheLine) __builtin_prefetch(line);
    }
    TellPlacementWatchers();
    const uint64_t before = _moves++;
    if (std::exchange(_watchersBelowStale, false)) GatherWatchersBelow(before);
    // Those below that were read since the move before, and are still current, hear of this one in hierarchy order,
    // as a walk down the tree would have told them; the others heard of a change since they were last read.
    for (uint64_t& word : _readBelow) {
        const uint64_t read = std::exchange(word, 0);
        Object* const* const watchers = _watchersBelow.data() + (&word - _readBelow.data()) * 64;
        // They lie all over memory: all are fetched before the first is looked at, and then, as they come, the first
        // component that each of them tells.
        for (uint64_t bits = read; bits != 0; bits &= bits - 1) {
            __builtin_prefetch(&watchers[std::countr_zero(bits)]->_worldMatrixStale);
        }
        for (uint64_t bits = read; bits != 0; bits &= bits - 1) {
            if (const Component* watcher = watchers[std::countr_zero(bits)]->_placementWatchers[0]) {
                __builtin_prefetch(watcher);
            }
        }
        for (uint64_t bits = read; bits != 0; bits &= bits - 1) {
            Object& object = *watchers[std::countr_zero(bits)];
            if (!object._worldMatrixStale && object._topMoves == before) object.TellPlacementWatchers();
        }
    }
}

void Object::GatherWatchersBelow(uint64_t moves) {
    _watchersBelow.clear();
    for (const auto& child : _children) {
        child->VisitTree(Include::Inactive, [&](Object& object) {
            if (object._placementWatchers[0] || object._manyPlacementWatchers) {
                object._placeBelowTop = static_cast<uint32_t>(_watchersBelow.size());
                _watchersBelow.push_back(&object);
            } else {
                object._placeBelowTop = kNoPlace;
            }
            return false;
        });
    }
    _readBelow.assign((_watchersBelow.size() + 63) / 64, 0);
    for (Object* object : _watchersBelow) {
        if (!object->_worldMatrixStale && object->_topMoves == moves) object->NoteReadBelowTop();
    }
}

void Object::NoteReadBelowTop() const {
    // A place from before the top last gathered its list can name another object, which is then only looked at.
    if (_placeBelowTop < _top->_watchersBelow.size()) {
        _top->_readBelow[_placeBelowTop / 64] |= uint64_t{1} << (_placeBelowTop % 64);
    }
}

void Object::FollowTop(Object* top) {
    if (_top == top) return;
    _top = top;
    _placeBelowTop = kNoPlace;
    _watchersBelowStale = true;
    DropWorldMatrix();
    for (const auto& child : _children) child->FollowTop(TopOfChildren());
}

void Object::SetMovesAsWhole(bool whole) {
    if (std::exchange(_movesAsWhole, whole) == whole || _top) return;
    _watchersBelowStale = true;
    for (const auto& child : _children) child->FollowTop(TopOfChildren());
}

void Object::TellPlacementWatchers() {
    if (!_manyPlacementWatchers) {
        for (size_t index = 0; index < _placementWatchers.size() && _placementWatchers[index];) {
            Component& watcher = *_placementWatchers[index];
            if (watcher._watchesTransform) watcher.OnTransformChanged();
            if (watcher._watchesTransform) {
                ++index;
            } else {
                std::shift_left(_placementWatchers.begin() + static_cast<ptrdiff_t>(index), _placementWatchers.end(),
                                1);
                _placementWatchers.back() = nullptr;
            }
        }
        return;
    }
    for (const auto& component : _components) __builtin_prefetch(component.get());
    size_t watching = 0;
    for (const auto& component : _components) {
        if (!component->_watchesTransform) continue;
        component->OnTransformChanged();
        watching += component->_watchesTransform ? 1 : 0;
    }
    // Once few enough listen, they are kept apart again.
    if (watching > _placementWatchers.size()) return;
    _manyPlacementWatchers = false;
    _placementWatchers.fill(nullptr);
    auto next = _placementWatchers.begin();
    for (const auto& component : _components) {
        if (component->_watchesTransform) *next++ = component.get();
    }
}

Mat4 Object::LocalMatrix() const {
    const glm::mat3 axes = glm::mat3_cast(_rotation);
    return {Vec4(axes[0] * _scale.x, 0), Vec4(axes[1] * _scale.y, 0), Vec4(axes[2] * _scale.z, 0), Vec4(_position, 1)};
}

Mat4 Object::WorldMatrixFrom(const Object& top) const {
    const Object* parent = Parent();
    if (IsWorldMatrixCurrent() || this == &top || !parent) return WorldMatrix();
    return parent->WorldMatrixFrom(top) * LocalMatrix();
}

void Object::RefreshWorldMatrix() const {
    const Mat4 local = LocalMatrix();
    _worldMatrix = Parent() ? Parent()->WorldMatrix() * local : local;
    if (_top) {
        _topMoves = _top->_moves;
        if (_placeBelowTop != kNoPlace) NoteReadBelowTop();
    }
    if (std::exchange(_worldMatrixStale, false) && _holder) ++_holder->_freshChildren;
}

}  // namespace cinder
