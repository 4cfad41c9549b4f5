#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/part_table.h"
#include "engine/animation/puppet.h"

namespace cinder {

/// Shows any moment of one clip on the objects below a root, without an animator. They are at rest as they stand when
/// it is made, and return there when it ends.
class ClipSampler {
public:
    ClipSampler(Asset<AnimationClip> clip, Object& root)
        : _clip(_table.AddClip(std::move(clip))), _puppet(_table, root) {}
    ClipSampler(const ClipSampler&) = delete;
    ClipSampler& operator=(const ClipSampler&) = delete;
    ~ClipSampler() { _puppet.ShowRest(); }

    void Sample(float seconds);

private:
    PartTable _table;
    PartTable::Clip _clip;
    Puppet _puppet;
    Pose _rest = Pose(_table.Parts().size());
    Pose _pose;
};

}  // namespace cinder
