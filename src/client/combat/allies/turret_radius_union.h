#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Material;
class Mesh;
class MeshRenderer;
class Shader;

/// Where a circle under the object sorts: one step below its first sprite. One that would come on the players' layer,
/// in front of the houses and trees, lies on the ground of the houses' layer instead, at `kGroundOrder`, under all that
/// stands there.
void RadiusCircleSorting(const Object& root, int32_t& layerId, int& order);
inline constexpr int kGroundOrder = -1;

/// Anything that offers a circle on the ground to the union of turret ranges.
class IRadiusUnionCircle {
public:
    virtual ~IRadiusUnionCircle() = default;
    /// False when nothing is to be drawn for it this frame.
    virtual bool TryGetRadiusCircle(Vec2& center, float& radius, Color& color, int32_t& sortingLayerId,
                                    int& sortingOrder) = 0;
};

/// Draws the circles offered to it that share a colour and a sorting layer as one area, by one quad a group, so that
/// overlapping ranges do not stack into darker patches. Lives across scenes from the first registration on.
class TurretRadiusUnion final : public Component {
public:
    static constexpr int MaxCircles = 64;
    static constexpr std::string_view ShaderPath = "Shaders/TurretRadiusUnion";
    /// The shader's properties: the colour, how many circles count, and the circles (centre x, centre y, radius, 0).
    static constexpr std::string_view ColorId = "_Color", CountId = "_Count", CirclesId = "_Circles";

    /// Whether the union's shader is there; else each turret draws its own circle.
    static bool IsAvailable();
    /// `view` is a component that carries `IRadiusUnionCircle`.
    static void Register(Component& view);
    static void Unregister(Component& view);
    /// Forgets the providers and the shader check, for a new start of the application.
    static void ResetStatics();

private:
    struct Group {
        Color color;
        int32_t layerId = 0;
        int order = 0;
        Ref<MeshRenderer> renderer;
        Mesh* mesh = nullptr;
        Asset<Material> material;
        std::vector<Vec4> circles;
    };

    void OnLateFrame() override;
    void OnDestroy() override;
    Group& GetGroup(Color color, int32_t layerId);
    void Draw(Group& group);

    static inline std::vector<Ref<Component>> Views;
    static inline Ref<TurretRadiusUnion> _instance;
    static inline Asset<Shader> _shader;
    static inline bool _shaderChecked = false;

    std::vector<std::unique_ptr<Group>> _groups;
    std::array<Vec4, MaxCircles> _buffer{};
    Vec2 _sortOrigin;
};

/// Turns an object into a circle of a fixed radius and colour for the union of turret ranges.
class RadiusUnionCircle final : public Component, public IRadiusUnionCircle {
public:
    static void Describe(TypeBuilder<RadiusUnionCircle>& type);
    /// False without a target or without the union; then the caller draws its own circle.
    static bool TryAttach(Object* target, float radius, Color color);

    bool TryGetRadiusCircle(Vec2& center, float& radius, Color& color, int32_t& sortingLayerId,
                            int& sortingOrder) override;

    float radius = 0;
    Color color;

private:
    void OnEnable() override { TurretRadiusUnion::Register(*this); }
    void OnDisable() override { TurretRadiusUnion::Unregister(*this); }

    int32_t _layerId = 0;
    int _order = 0;
    bool _sortCached = false;
};

}  // namespace cinder
