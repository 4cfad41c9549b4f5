#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/animation/pose.h"
#include "engine/assets/asset.h"

namespace cinder {

/// What a clip does to one named object.
struct PartMotion {
    struct Track {
        PoseChannel channel;
        Curve curve;
    };

    std::string name;
    std::vector<Track> tracks;
    std::vector<Asset<Sprite>> frames;
    float delay = 0;  ///< The share of the clip by which the part lags behind its curves.
};

/// A movement of named objects away from their rest, so that one clip suits every figure with those names.
/// docs/animation.md describes how to write one.
struct AnimationClip {
    static constexpr EntryKind kKind = EntryKind::Xml;
    static Asset<AnimationClip> FromEntry(Entry entry);

    float length = 1;  ///< Seconds.
    bool loops = true;
    std::vector<PartMotion> parts;
};

}  // namespace cinder
