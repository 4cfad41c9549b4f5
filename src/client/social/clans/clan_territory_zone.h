#pragma once

#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Scene;

/// The border of a clan's territory: everything outside the square of cells around its centre lies in shade. It draws
/// only in the territory's scene, and only once that scene has its build grid.
class ClanTerritoryZone final : public Component {
public:
    static constexpr int kSceneId = 39;

    static void Describe(TypeBuilder<ClanTerritoryZone>& type);

    /// The scene's zone, made when it has none.
    static ClanTerritoryZone* FindOrMake(Scene& scene);

    Color color{1, 1, 1, 0.35f};
    int homeSceneId = kSceneId;

    /// A side of 0.01 or less clears the zone; the same side about the same centre changes nothing.
    void Rebuild(float side, Vec2 center);
    /// The side last built, 0 when none.
    float BuiltSide() const { return _builtSide; }
    /// Cells on a side of the unshaded square.
    int HalfSide() const { return _halfSide; }

private:
    void Clear();

    float _builtSide = 0;
    Vec2 _builtCenter{};
    int _halfSide = 0;
    std::vector<Ref<Object>> _shades;
};

}  // namespace cinder
