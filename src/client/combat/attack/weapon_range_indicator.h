#pragma once

#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "client/world/world_layers.h"
#include "engine/scene/component.h"

namespace cinder {

class RadiusCircleScaler;
class SpriteRenderer;

/// A tinted circle under the local player as wide as the reach of the weapon in the hand, while the settings ask
/// for it.
class WeaponRangeIndicator final : public Component {
public:
    static constexpr Color RangeColor{0.45f, 0.85f, 1, 0.35f};
    /// Seconds of unscaled time between refreshes.
    static constexpr float CheckInterval = 0.25f;
    static constexpr std::string_view SortingLayerName = WorldSorting::kHouses;
    static constexpr int SortingOrder = 500;

    /// For the local player's view once its systems start.
    static void AttachToLocalPlayer(Object* player);
    /// After the weapon or the setting changed.
    static void RefreshLocal();

    /// The reach of the weapon in the hand, else the player's attack distance; 0 for none.
    float CurrentRange() const;
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void EnsureCircle();

    static inline Ref<WeaponRangeIndicator> _local;
    Ref<SpriteRenderer> _circleRenderer;
    Ref<Object> _circleGo;
    Ref<RadiusCircleScaler> _circleScaler;
    float _appliedRadius = -1;
    double _nextCheckAt = 0;
};

}  // namespace cinder
