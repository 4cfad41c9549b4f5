#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/animation/animation_clip.h"

namespace cinder {

/// The parts that a set of clips moves, numbered so that playing them needs no look-up by name.
class PartTable {
public:
    struct Part {
        std::string name;
        /// The bone that carries this one, as a parent object would. It comes earlier in the table.
        std::optional<size_t> carrier;
        Vec2 pivot;  ///< The joint about which the part turns, in its own space.
        // What no clip touches is left to other code.
        bool moves = false, turns = false, scales = false;
    };

    /// A clip whose parts have been looked up.
    struct Clip {
        Asset<AnimationClip> source;
        std::vector<size_t> slots;

        /// Moves `pose` from `base` towards the clip by `weight`. `progress` counts lengths of the clip.
        void BlendInto(Pose& pose, const Pose& base, double progress, float weight) const;
    };

    const std::vector<Part>& Parts() const { return _parts; }
    std::optional<size_t> Find(std::string_view name) const;

    /// Bones come before clips, and each after its carrier.
    size_t AddBone(std::string name, std::optional<size_t> carrier, Vec2 pivot);
    Clip AddClip(Asset<AnimationClip> clip);

private:
    std::vector<Part> _parts;
};

}  // namespace cinder
