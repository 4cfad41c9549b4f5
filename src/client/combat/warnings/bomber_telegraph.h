#pragma once

#include <functional>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Sprite;
class SpriteRenderer;

/// A warning on the ground before an area attack lands: a pulsing ring of its radius, and a disc that grows from the
/// middle until it fills the ring. Placed at a point it ends by itself; following a creature it lasts until stopped.
class BomberTelegraph final : public Component {
public:
    static constexpr Color RingColor{1, 0.25f, 0.15f, 0.9f};
    static constexpr Color FillColor{1, 0.3f, 0.1f, 0.35f};
    /// Over the figures, under what hangs over their heads.
    static constexpr std::string_view SortingLayer = WorldSorting::kPlayer;
    /// Of the disc; the ring lies one above.
    static constexpr int SortingOrder = -998;
    /// Lays the circles on the floor, where they look half as high as wide.
    static constexpr float FloorTiltX = 60;

    /// A new telegraph, inactive until played.
    static BomberTelegraph& Create();
    /// A white circle one unit across, soft at the rim; with a thickness, only a band of that share of the radius.
    static Asset<Sprite> BuildCircle(int n, float thickness);

    /// At a point for `duration`, then `onDone` and gone.
    void PlayAt(Vec3 position, float radius, float duration, std::function<void()> onDone);
    /// Under an object until stopped, or until the object goes.
    void Play(Object& follow, float radius, float duration);
    /// Hides it for reuse.
    void Stop();

    bool IsPlaying() const { return _playing; }

private:
    void OnLateFrame() override;
    void StartFill(float radius, float duration);

    Ref<SpriteRenderer> _ring;
    Ref<SpriteRenderer> _fill;
    Ref<Object> _follow;
    float _radius = 0.1f;
    float _duration = 0.05f;
    float _t = 0;
    bool _playing = false;
    bool _static = false;
    std::function<void()> _onDone;
};

}  // namespace cinder
