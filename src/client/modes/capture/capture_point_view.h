#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Sprite;
class SpriteRenderer;
struct CapturePointStateMsg;

/// One capture point in the world: a translucent diamond on the ground, coloured by who holds or captures it.
class CapturePointView final : public Component {
public:
    static void Describe(TypeBuilder<CapturePointView>& type);

    static constexpr float ZoneAlpha = 0.2f;
    static constexpr float PointZ = 100;

    /// Forgets the shared sprite, which belonged to the application that made it.
    static void ResetStatics() { _sharedSquareSprite = {}; }

    void Init(int32_t id);
    void Apply(const CapturePointStateMsg& state);

    /// Whether `position` lies in the zone: the square of half side `HalfSize` on the un-tilted ground, turned 45
    /// degrees. Both bounds count as inside.
    static bool IsInsidePoint(const CapturePointView& view, Vec2 position);
    static bool IsInsidePoint(Vec2 centre, float halfSize, Vec2 position);
    /// The zone's colour, alpha included; `localClan` is the local player's clan name.
    static Color ResolveFillColor(const CapturePointStateMsg& state, std::string_view localClan);

    int32_t PointId = 0;
    int32_t OwnerGroupId = 0;
    int32_t OwnerLeaderSessionId = 0;
    int32_t CaptureGroupId = 0;
    int32_t StoredCurrency = 0;
    float HalfSize = 0;
    bool Contested = false;

private:
    static Asset<Sprite> SharedSquareSprite();
    /// One sprite for every zone, made on first use.
    static inline Asset<Sprite> _sharedSquareSprite;

    Ref<SpriteRenderer> _fillRenderer;
};

/// Tags a map marker with the capture point that it stands for.
class CapturePointMapMarker final : public Component {
public:
    static void Describe(TypeBuilder<CapturePointMapMarker>& type);
    int32_t PointId = 0;
};

}  // namespace cinder
