#pragma once

#include <span>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/animation/part_look.h"
#include "engine/animation/part_table.h"

namespace cinder {

class Object;
class UiRect;

/// Where a part stands when no clip moves it. In a window the position is measured from the part's anchors.
struct RestPlacement {
    Vec3 position;
    Vec3 angles;
    Vec3 scale{1};

    static void Fields(auto& field, auto& self) {
        field("position", self.position);
        field("angles", self.angles);
        field("scale", self.scale);
    }
};

/// The objects below a root that the parts of a table stand for.
class Puppet {
public:
    /// `table` must outlive the puppet. The objects are at rest as they stand, unless `rest` has an entry for each.
    Puppet(const PartTable& table, Object& root, std::span<const RestPlacement> rest = {});

    std::vector<RestPlacement> Rest() const;

    /// `unitLength` is the size of one unit of the clips among these objects.
    void Show(const Pose& pose, float unitLength);
    void ShowRest() { Show(Pose(_limbs.size()), 1); }

private:
    /// A turn about the parent's origin and then a shift: what a bone does to all that it carries.
    struct Movement {
        float cosine = 1, sine = 0, degrees = 0;
        Vec2 shift;

        static Movement About(Vec2 joint, float degrees, Vec2 offset);
        Vec2 Moved(Vec2 point) const;
        /// First `inner`, then this.
        Movement Carrying(const Movement& inner) const;
    };

    struct Limb {
        Ref<Object> object;
        Ref<UiRect> rect;
        PartLook look;
        RestPlacement rest;
        Quat restRotation;
        Vec2 pivot;  ///< From the rest position, along the parent's axes, in the clips' units.
        Movement movement;

        void Place(const PartTable::Part& part, const PartPose& pose) const;
    };

    const PartTable* _table;
    std::vector<Limb> _limbs;
};

}  // namespace cinder
