#pragma once

#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class SortingGroup;
class SpriteRenderer;

/// On a player: sorts it among the decor and, for the local player, makes the decor that hides it see-through.
class TransparencyManager final : public Component {
public:
    static void Describe(TypeBuilder<TransparencyManager>& type);

    /// The radius of the circle about the middle of the player that the decor hiding him touches.
    static constexpr float kDetectionRadius = 0.5f;

    /// The sorting group of the player's visual.
    Ref<SortingGroup> sorGrop;
    /// Seconds.
    float scanInterval = 0.05f;

    Vec2 GetScanCenter() const;
    void ScanAndApplyTransparency();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { RestoreAll(); }

    bool IsOnLocalPlayer() const;
    void RestoreAll();

    std::vector<Ref<SpriteRenderer>> _transparentRenderers;
    std::vector<Ref<SpriteRenderer>> _nextTransparent;
    float _scanTimer = 0;
};

}  // namespace cinder
