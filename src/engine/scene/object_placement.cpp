#include <algorithm>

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
    // Whatever is below a stale object is stale already.
    if (std::exchange(_worldMatrixStale, true)) return;
    if (_holder) --_holder->_freshChildren;
    InvalidateBelow();
}

void Object::InvalidateBelow() {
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
        if (std::exchange(child->_worldMatrixStale, true)) continue;
        --_freshChildren;
        child->InvalidateBelow();
    }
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
    if (!_worldMatrixStale || this == &top || !parent) return WorldMatrix();
    return parent->WorldMatrixFrom(top) * LocalMatrix();
}

void Object::RefreshWorldMatrix() const {
    const Mat4 local = LocalMatrix();
    _worldMatrix = Parent() ? Parent()->WorldMatrix() * local : local;
    _worldMatrixStale = false;
    if (_holder) ++_holder->_freshChildren;
}

}  // namespace cinder
