#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Sprite;
class SpriteRenderer;

/// Flips the sprite of its object through a list of frames, each copy at its own slightly different speed and
/// phase, so that props placed side by side do not move in step.
class SpriteFramesAnimator final : public Component {
public:
    static void Describe(TypeBuilder<SpriteFramesAnimator>& type);

    /// In order; an empty entry shows nothing. Scene code may fill missing ones before the first step.
    std::vector<Asset<Sprite>> frames;
    /// Nominal frames a second.
    float fps = 5;

    /// Frames a second of this copy, within 85 % to 115 % of `fps`.
    float Speed() const { return _speed; }
    /// The frame shown at `seconds` since the start.
    size_t FrameAt(double seconds) const;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SpriteRenderer> _sr;
    float _offset = 0;
    float _speed = 0;
};

}  // namespace cinder
