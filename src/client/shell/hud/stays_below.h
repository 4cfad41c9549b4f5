#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;

/// A part of the HUD at the top of the screen that makes way for others shown there at times, as the invitations for
/// the wave panel of a defense, whose buttons they would cover, or for the panel of the capture point that the player
/// stands in: while one of those is shown and reaches below the line where the parts that make way for it begin, each
/// of them moves down by as much as the lowest of them reaches, so that they stand below it and keep their places
/// among each other; else it stands at its own place. It sits on each part that makes way.
///
/// The parts that make way on one canvas also make way for each other: each that is shown stands below those shown
/// before it, in the order they came, where its own place would put it over one of them, and goes back up once they
/// have gone.
///
/// Where its place would put it over one of the parts it keeps clear of, as the buttons that revive a downed player at
/// the bottom of the screen when many invitations come at once, it stands beside that part, on the side nearer to it,
/// and goes back once that has gone.
class StaysBelow final : public Component {
public:
    static void Describe(TypeBuilder<StaysBelow>& type);

    /// What it stays below while they are shown.
    std::vector<Ref<Object>> panels;
    /// Where the parts that make way begin, in units of the canvas below the top of the screen: the top of the highest
    /// of them. Its own top when it is not given, or below 0.
    float line = -1;
    /// Between the panel and that line, and between the parts that make way, in units of the canvas.
    float gap = 8;
    /// What it keeps clear of while those are shown, by standing beside them.
    std::vector<Ref<Object>> clear;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    /// Where its top stands below the top of the screen, in units of the canvas, when it makes way only for the panel.
    std::optional<float> OwnPlace();
    /// How far it reaches below the top of the screen, in units of the canvas, once its top stands at `top`; `top`
    /// itself when nothing of it is shown.
    float Reach(float top) const;
    /// How far it stands aside from its own place across the screen, in units of the canvas, so that with its top at
    /// `top` it lies over none of the parts it keeps clear of; `position` is where it stands now.
    float Aside(float top, Vec2 position) const;

    /// How far its top stands below the top of the screen at its own place, in units of the canvas.
    std::optional<float> _ownTop;
    /// Where it stands across the screen at its own place, in units of the canvas.
    std::optional<float> _ownX;
};

}  // namespace cinder
