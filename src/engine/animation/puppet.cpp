/*
 * Finds the objects that stand for a table's parts and places them according to a pose. Each limb
 * keeps its rest placement, and Show works out from this, not from the object's present state, so
 * errors do not pile up from frame to frame. Limbs have the same indices as the table's parts and
 * the pose's entries.
 */
#include "engine/animation/puppet.h"

#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

RestPlacement PlacementOf(const Object& object, const UiRect* rect) {
    const Vec3 position = object.LocalPosition();
    return {rect ? Vec3(rect->AnchoredPosition(), position.z) : position, ToEuler(object.LocalRotation()),
            object.LocalScale()};
}

}  // namespace

Puppet::Puppet(const PartTable& table, Object& root, std::span<const RestPlacement> rest) : _table(&table) {
    for (const PartTable::Part& part : table.Parts()) {
        Limb limb;
        Object* object = root.Find(part.name);
        if (!object) object = root.FindDeep(part.name);
        // A part without an object still gets an empty limb, which keeps the later indices in step
        // with the table.
        if (object) {
            limb = {.object = object, .rect = object->Get<UiRect>(), .look = PartLook(*object)};
            // Given placements count only if there is one for each part; otherwise all are read
            // from the objects as they stand now.
            limb.rest =
                rest.size() == table.Parts().size() ? rest[_limbs.size()] : PlacementOf(*object, limb.rect.Get());
        }
        limb.restRotation = FromEuler(limb.rest.angles);
        // Takes the joint from the part's own space into its parent's axes, as rest scale and
        // rotation would. The unit length comes in only in Show, since it is given with each call.
        limb.pivot = limb.restRotation * (Vec3(part.pivot, 0) * limb.rest.scale);
        _limbs.push_back(std::move(limb));
    }
}

std::vector<RestPlacement> Puppet::Rest() const {
    std::vector<RestPlacement> rest;
    for (const Limb& limb : _limbs) rest.push_back(limb.rest);
    return rest;
}

void Puppet::Show(const Pose& pose, float unitLength) {
    using enum PoseChannel;
    // The parts lie all over memory: they are fetched together, first what tells whether each is still there and
    // then the part, rather than one after another as each is placed.
    for (const Limb& limb : _limbs) __builtin_prefetch(limb.object.GetLifeline().Identity());
    for (const Limb& limb : _limbs) {
        if (const Object* object = limb.object.Get()) object->PrefetchPlacement();
    }
    for (size_t slot = 0; slot < _limbs.size(); ++slot) {
        const PartTable::Part& part = _table->Parts()[slot];
        const PartPose& own = pose[slot];
        Limb& limb = _limbs[slot];

        const Vec2 joint = Vec2(limb.rest.position) + limb.pivot * unitLength;
        limb.movement = Movement::About(joint, own[Angle], Vec2(own[X], own[Y]) * unitLength);
        // The carrier's movement is already this frame's, because carriers come earlier in the
        // table. It is worked out even for a limb without an object, so that what it carries still
        // follows.
        if (part.carrier) limb.movement = _limbs[*part.carrier].movement.Carrying(limb.movement);
        if ((part.moves || part.turns || part.scales) && limb.object) limb.Place(part, own);
        limb.look.Show(own);
    }
}

void Puppet::Limb::Place(const PartTable::Part& part, const PartPose& pose) const {
    if (part.moves) {
        const Vec2 position = movement.Moved(rest.position);
        if (rect) {
            rect->SetAnchoredPosition(position);
        } else {
            // Only this branch uses the Z offset, and it is not scaled by the unit length.
            object->SetLocalPosition(Vec3(position, rest.position.z + pose[PoseChannel::Z]));
        }
    }
    // The turn is multiplied from the left, so it goes about the parent's Z axis whatever the rest
    // rotation is.
    if (part.turns) object->SetLocalRotation(RotationZ(movement.degrees) * restRotation);
    if (part.scales) object->SetLocalScale(rest.scale * Vec3(pose[PoseChannel::ScaleX], pose[PoseChannel::ScaleY], 1));
}

Puppet::Movement Puppet::Movement::About(Vec2 joint, float degrees, Vec2 offset) {
    Movement turn{std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians), degrees};
    // `shift` is still zero inside Moved here. For a joint at (1, 0) and 90 degrees, the bare turn
    // gives (0, 1), so the shift is (1, -1) and the joint stays where it was, apart from `offset`.
    turn.shift = joint - turn.Moved(joint) + offset;
    return turn;
}

Vec2 Puppet::Movement::Moved(Vec2 point) const {
    return Vec2(cosine * point.x - sine * point.y, sine * point.x + cosine * point.y) + shift;
}

Puppet::Movement Puppet::Movement::Carrying(const Movement& inner) const {
    // The angle sum formulas save new calls of cos and sin. The inner shift goes through the whole
    // outer movement, since it happens before it.
    return {cosine * inner.cosine - sine * inner.sine, sine * inner.cosine + cosine * inner.sine,
            degrees + inner.degrees, Moved(inner.shift)};
}

}  // namespace cinder
