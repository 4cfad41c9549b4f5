#pragma once

#include <optional>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;

/// A part of the HUD at the top of the screen that makes way for another shown there at times, as the invitations for
/// the wave panel of a defense, whose buttons they would cover: while that one is shown and reaches below the line
/// where the parts that make way for it begin, each of them moves down by as much, so that they stand below it and keep
/// their places among each other; else it stands at its own place. It sits on each part that makes way.
class StaysBelow final : public Component {
public:
    static void Describe(TypeBuilder<StaysBelow>& type);

    /// What it stays below while that is shown.
    Ref<Object> panel;
    /// Where the parts that make way begin, in units of the canvas below the top of the screen: the top of the highest
    /// of them. Its own top when it is not given, or below 0.
    float line = -1;
    /// Between the panel and that line, in units of the canvas.
    float gap = 8;

private:
    void OnLateFrame() override;

    /// How far its top stands below the top of the screen at its own place, in units of the canvas.
    std::optional<float> _ownTop;
};

}  // namespace cinder
