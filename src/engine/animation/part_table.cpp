/*
 * Gives each part name a slot and adds clips to poses by slot. AddClip resolves the names once and
 * notes which kinds of placement the clips touch; BlendInto then walks the clip's parts and its
 * slots side by side, so the two lists must keep the same order.
 */
#include "engine/animation/part_table.h"

#include <algorithm>

namespace cinder {
namespace {

/// What cannot blend switches halfway through a fade.
void Switch(PartPose& pose, const PartMotion& motion, PoseChannel channel, int value) {
    if (channel == PoseChannel::Order) pose.order = value;
    if (channel == PoseChannel::Visible) pose.visible = value != 0;
    if (channel == PoseChannel::Frame) pose.sprite = &motion.frames.at(value);
}

}  // namespace

void PartTable::Clip::BlendInto(Pose& pose, const Pose& base, double progress, float weight) const {
    for (size_t index = 0; index < slots.size(); ++index) {
        const PartMotion& motion = source->parts[index];
        const size_t slot = slots[index];
        const double delayed = progress - motion.delay;
        // Wrapping with floor also handles a delay longer than the progress: 0.1 - 0.25 = -0.15
        // becomes 0.85. Without a loop the curve holds its end values instead.
        const auto time = static_cast<float>(source->loops ? delayed - std::floor(delayed) : delayed);
        for (const auto& [channel, curve] : motion.tracks) {
            if (channel < PoseChannel::Order) {
                // Measures from `base`, not from `pose`, so that several clips add up in any
                // order: from 0, values of 10 and 20 with weights 0.25 and 0.75 give 17.5.
                pose[slot][channel] += weight * (curve.At(time) - base[slot][channel]);
            } else if (weight >= 0.5f) {
                Switch(pose[slot], motion, channel, RoundToInt(curve.At(time)));
            }
        }
    }
}

std::optional<size_t> PartTable::Find(std::string_view name) const {
    const auto found = std::ranges::find(_parts, name, &Part::name);
    return found == _parts.end() ? std::nullopt : std::optional<size_t>(found - _parts.begin());
}

size_t PartTable::AddBone(std::string name, std::optional<size_t> carrier, Vec2 pivot) {
    // A bone always moves and turns, because its carrier can move it even when no clip names it.
    _parts.push_back({.name = std::move(name), .carrier = carrier, .pivot = pivot, .moves = true, .turns = true});
    return _parts.size() - 1;
}

PartTable::Clip PartTable::AddClip(Asset<AnimationClip> clip) {
    std::vector<size_t> slots;
    for (const PartMotion& motion : clip->parts) {
        slots.push_back(Find(motion.name).value_or(_parts.size()));
        if (slots.back() == _parts.size()) _parts.push_back({.name = motion.name});

        // Taken only after the possible push_back, which may move the parts in memory. The flags
        // gather over all clips added, so a part shared by two clips keeps what either touches.
        Part& part = _parts[slots.back()];
        for (const PartMotion::Track& track : motion.tracks) {
            part.moves |= track.channel <= PoseChannel::Z;
            part.turns |= track.channel == PoseChannel::Angle;
            part.scales |= track.channel == PoseChannel::ScaleX || track.channel == PoseChannel::ScaleY;
        }
    }
    return {std::move(clip), std::move(slots)};
}

}  // namespace cinder
