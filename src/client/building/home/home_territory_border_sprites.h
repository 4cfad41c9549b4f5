#pragma once

#include <cstdint>
#include <string>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/building/home/home_state_follower.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/component.h"

namespace cinder {

class Object;
class Scene;
struct HomeUpgradeStateMsg;

/// Darkens everything outside the home shelter's build territory, so that the square of cells stands out as a lit
/// diamond: a sprite mask over the territory and a large fill drawn only outside it. It follows the home upgrade state;
/// the clan base's window supplies side and centre itself in the external mode.
class HomeTerritoryBorderSprites final : public Component {
public:
    static void Describe(TypeBuilder<HomeTerritoryBorderSprites>& type);

    /// Of the mask and the fill; none means a plain white square.
    Asset<Sprite> borderSprite;
    Color color{0, 0, 0, 0.45f};
    /// How many cell steps the lit diamond is wider than the corner-to-corner square.
    float holePaddingCells = 0;
    /// Degrees about the x axis and about the view axis that turn the mask square into the grid's diamond.
    float tiltX = 60;
    float rollZ = 45;
    /// The darkening's size relative to the territory, and its least half-size in world units.
    float outsideCoverMultiplier = 8;
    float outsideCoverMin = 300;
    std::string sortingLayer = "Default";
    int32_t sortingOrder = 0;
    /// Parent of what is made; none means this component's object.
    Ref<Object> root;
    float zPosition = 100;
    float extraYOffset = 0;
    int32_t homeSceneId = 23;
    /// Another window supplies the territory: no home state is asked for or heard.
    bool externalState = false;

    /// The border of a scene that another window supplies: the first among its objects, inactive ones included, or a
    /// new one of `color` on an object "ClanTerritoryZone". Switched on, in the external mode, for that scene.
    static HomeTerritoryBorderSprites& ForExternalState(Scene& scene, int32_t sceneId, Color color);

    void Rebuild(float side, Vec2 center);
    void RebuildFromLastState();
    void OnHomeUpgradeState(const HomeUpgradeStateMsg& msg);
    float BuiltSide() const { return _builtSide; }
    bool IsInHomeScene() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void Bind();
    void Clear();
    Asset<Sprite> ResolveSprite();
    void BuildMask(Vec2 b, Vec2 r, Vec2 l, Vec2 zoneCentre, float cellStep, const Asset<Sprite>& sprite);
    void BuildFill(Vec2 l, Vec2 r, Vec2 b, Vec2 t, Vec2 zoneCentre, const Asset<Sprite>& sprite);
    Object& Parent();

    Ref<Object> _fill;
    Ref<Object> _mask;
    HomeStateFollower _home;
    float _builtSide = -1;
    Vec2 _builtCenter{};
    Asset<Sprite> _generatedSprite;
};

}  // namespace cinder
