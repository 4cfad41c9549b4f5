/*
 * Copies a source renderer's sprite to each target of its group as the component is created, then
 * rescales the target to the source's world size; a pair with an empty end is skipped.
 */
#include "client/world/scenery/world_prop_appearance_bindings.h"

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void WorldPropAppearanceBindings::Describe(TypeBuilder<WorldPropAppearanceBindings>& type) {
    type.Field("groups", &WorldPropAppearanceBindings::_groups);
}

Vec3 WorldPropAppearanceBindings::PrefabScale(const Object& target, const Object& source, Vec3 placement) {
    const auto scaleAlong = [&](Vec3 axis, float placed) {
        const Object* parent = target.Parent();
        // World length that one unit of local scale has along this axis, after the target's
        // rotation and its parents' scale. With 4 here, a source axis 2 long and a placement of
        // -3, the result is -1 * 2 / 4 = -0.5. At 0 there is nothing to divide by, and the
        // placement stays.
        const float inherited = parent ? Length(parent->LocalToWorldVector(target.LocalRotation() * axis)) : 1;
        return inherited > 0 ? Sign(placed) * Length(source.LocalToWorldVector(axis)) / inherited : placed;
    };
    return {scaleAlong({1, 0, 0}, placement.x), scaleAlong({0, 1, 0}, placement.y), placement.z};
}

void WorldPropAppearanceBindings::ApplyAppearance(SpriteRenderer& target, const SpriteRenderer& source) {
    Object& object = target.Owner();
    target.SetSprite(source.GetSprite());
    object.SetLocalScale(PrefabScale(object, source.Owner(), object.LocalScale()));
}

void WorldPropAppearanceBindings::OnCreate() {
    for (const Group& group : _groups) {
        for (const Ref<SpriteRenderer>& target : group.targets) {
            if (group.source && target) ApplyAppearance(*target, *group.source);
        }
    }
}

}  // namespace cinder
