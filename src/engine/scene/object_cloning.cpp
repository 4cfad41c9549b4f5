/*
 * Duplicates an object and all that is below it. The first pass builds the new objects and
 * components and records each original with its twin; only then are fields copied, with that
 * record passed to every field's copy function. The result has no parent until Clone places it and
 * hands it to Adopt.
 */
#include "engine/scene/object.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

/// Copies a subtree in two passes, since a field may point to any part of it.
class TreeCloner {
public:
    std::unique_ptr<Object> Clone(const Object& original) {
        auto copy = CopyStructure(original);
        for (const auto& [from, to] : _components) {
            for (const ComponentType::Field& field : from->Type().fields) field.copy(*from, *to, _map);
        }
        return copy;
    }

private:
    std::unique_ptr<Object> CopyStructure(const Object& original) {
        auto copy = Object::CreateDetached(original._name);
        copy->_tag = original._tag;
        copy->_layer = original._layer;
        copy->_activeSelf = original._activeSelf;
        copy->_position = original._position;
        copy->_rotation = original._rotation;
        copy->_scale = original._scale;
        _map.Add(original, *copy);

        for (const Component& component : original.Components()) {
            // One that was made from arguments is run-time state, which has no place in a copy.
            if (!component.Type().create) continue;
            Component& twin = copy->Attach(component.Type(), component.Type().create());
            twin.SetEnabled(component.IsEnabled());
            _map.Add(component, twin);
            _components.emplace_back(&component, &twin);
        }
        for (const Object& child : original.Children()) {
            // The back pointer stays valid after the return, since moving the unique_ptr leaves
            // the object itself in place.
            copy->_children.emplace_back(CopyStructure(child))->_holder = copy.get();
        }
        return copy;
    }

    CloneMap _map;
    std::vector<std::pair<const Component*, Component*>> _components;
};

std::unique_ptr<Object> Object::CloneDetached() const {
    return TreeCloner().Clone(*this);
}

Object& Object::Clone(Vec3 position, Quat rotation, Object* parent) const {
    auto copy = CloneDetached();
    copy->SetLocalPosition(parent ? parent->WorldToLocal(position) : position);
    // The conjugate of a unit quaternion undoes it: under a parent turned 90 degrees about an
    // axis, a requested 120 about that axis is stored as 30.
    copy->SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
    return Adopt(std::move(copy), parent);
}

}  // namespace cinder
