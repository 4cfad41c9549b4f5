#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/condition.h"
#include "engine/animation/part_table.h"
#include "engine/assets/asset.h"

namespace cinder {

/// Something that a layer can play, and when it does. Other states and parameters are named by their index.
struct AnimationState {
    struct Motion {
        float at = 0;  ///< The value of the blend parameter at which this clip plays alone.
        PartTable::Clip clip;
    };

    std::string name;
    std::vector<Motion> motions;  ///< In rising order; at least one.
    std::optional<size_t> blendParameter;
    std::optional<size_t> speedParameter;

    AnimationCondition when;
    std::vector<size_t> from;  ///< The only states from which this one is entered; empty for any.
    std::optional<size_t> then;
    bool finishes = false;  ///< Later states wait until its clip has played through.
    float fade = 0;         ///< Seconds over which it takes over.
};

/// Plays the first of its states whose condition holds.
struct AnimationLayer {
    std::vector<AnimationState> states;
};

/// Decides from a few parameters which clips play. docs/animation.md describes how to write one.
struct AnimationController {
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<AnimationController> FromEntry(Entry entry);

    std::vector<AnimationParameter> parameters;
    PartTable parts;
    std::vector<AnimationLayer> layers;  ///< A later one overrides the channels that its clips set.
};

}  // namespace cinder
