#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Canvas;
class Graphic;
class Image;
class NpcClientRegistry;
class NpcView;
class Object;
class Sprite;
class Template;
class UiRect;

/// The icon that marks one kind of creature.
struct EnemyIcon {
    int32_t kind = 0;
    Asset<Sprite> icon;
    Color color = colors::kWhite;

    static void Fields(auto& field, auto& self) {
        field("kind", self.kind);
        field("icon", self.icon);
        field("color", self.color);
    }
};

/// One indicator at the screen's edge: the creature's icon and an arrow towards it.
class EnemyEdgeIndicatorSlot final : public Component {
public:
    static void Describe(TypeBuilder<EnemyEdgeIndicatorSlot>& type);

    /// Takes the rectangle and the icon image from the object itself, or the first image below it, where unset.
    void EnsureRefs();

    Ref<UiRect> rect;
    Ref<Image> headImage;
    Ref<UiRect> arrowRect;      ///< Optional.
    Ref<Graphic> arrowGraphic;  ///< Optional; tinted with the icon's colour.
};

/// Points at the living creatures that the camera does not show: the nearest ones get an indicator on the HUD's edge
/// in their direction. An indicator that would lie on anything the HUD shows beneath the windows, a panel, button,
/// stick or caption, or on a text over the world, as the name of a turret at the screen's edge, slides along that
/// edge, the shorter way round, until it stands clear of them by `kHudClearance`, and of the other indicators and the
/// texts by `kClearance`; its arrow still points at the creature. What of the HUD they
/// keep clear of is looked for again only once the HUD changed, the texts over the world each frame. The player can
/// switch them off in the settings.
class EnemyEdgeIndicators final : public Component {
public:
    static constexpr std::string_view kTemplate = "EnemyEdgeIndicator";

    static void Describe(TypeBuilder<EnemyEdgeIndicators>& type);

    /// Hiding also takes every indicator away at once.
    void SetHidden(bool hide);
    /// The container, else the root canvas's rectangle, else null.
    UiRect* CanvasRect() const;
    /// The indicators placed now, in order of distance.
    const std::vector<Ref<EnemyEdgeIndicatorSlot>>& Slots() const { return _slots; }

    /// Where an indicator of `size` at `at`, on the border of the rectangle of half-extents `half`, keeps `kClearance`
    /// from every box in `obstacles`: the nearest such place on that border either way round, or `at` itself when it
    /// is clear already or the whole border is covered. All in one space, about the centre; a box over the centre
    /// itself is no obstacle.
    static constexpr float kClearance = 4;
    /// What the HUD shows is kept this far from, in the container's units.
    static constexpr float kHudClearance = 12;
    static Vec2 ClearOf(const std::vector<Rect>& obstacles, Vec2 at, Vec2 size, Vec2 half);

    // Authored on the HUD.
    Ref<Canvas> rootCanvas;
    Ref<UiRect> indicatorsContainer;
    Asset<Template> indicatorPrefab;
    std::vector<EnemyIcon> enemyIcons;
    Asset<Sprite> defaultIcon;
    float edgeMargin = 64;
    float maxDistance = 0;       ///< In world units; 0 or less is no limit.
    int32_t maxIndicators = 12;  ///< 0 or less is no limit.
    bool rotateArrow = true;
    float arrowRotationOffset = -90;  ///< The arrow's art points up.
    bool hidden = false;

private:
    struct Target {
        Vec2 dir;
        int32_t kind = 0;
        float distSqr = 0;
    };
    struct ScreenBand;
    struct ResolvedIcon {
        Asset<Sprite> icon;
        Color color = colors::kWhite;
    };

    void OnCreate() override;
    void OnLateFrame() override;

    /// The living enemies within reach but out of the camera's sight, as directions from the screen's centre into
    /// `_targets`: the nearest ones when there are more than there may be indicators.
    void CollectTargets(NpcClientRegistry& registry, const Camera& camera);
    /// Lays an indicator for each target along the edge of `container`, keeping off the HUD and each other.
    void ShowTargets(UiRect& container);
    std::optional<ResolvedIcon> ResolveIcon(int32_t kind) const;
    void PlaceSlot(EnemyEdgeIndicatorSlot& slot, Vec2 dir, float halfW, float halfH, const ResolvedIcon& icon) const;
    /// What the HUD shows now beneath the windows, its panels, buttons, sticks and captions, about the container's
    /// centre, into `_shown`.
    void CollectObstacles(const UiRect& container);
    /// The texts shown over the world, names above all, that reach the band along the border where an indicator of
    /// half-size `reach` may stand, about the container's centre, into `_obstacles`: an indicator covers no name.
    void CollectTextsOverTheWorld(const UiRect& container, Vec2 half, Vec2 reach);
    /// Whether `_shown` still holds: nothing that it was gathered from changed since.
    bool ObstaclesHold(const UiRect& container) const;
    /// Whether what the tree of `object` adds to `_shown` is still what it was, below the box `cover` in the way.
    bool ShownHolds(const Object& object, const Rect& screen, std::optional<Rect> cover) const;
    /// Whether nothing of the tree of `object` was gathered and nothing of what it shows now is in the way but inside
    /// `cover`.
    bool StaysInside(const Object& object, const Rect& screen, const std::optional<Rect>& cover) const;
    static bool HoldsWithin(const Object& object, const Rect& screen, const std::optional<Rect>& cover);
    /// What lies below a box in the way of `area` keeps to, where `cover` is what lies above it.
    static std::optional<Rect> Cover(const Rect& area, std::optional<Rect> cover);
    static bool Within(const Rect& area, const Rect& cover);
    /// What of the HUD the obstacles are not gathered from.
    static bool PassedOver(const Object& object);
    /// Whether what the object shows itself is an obstacle, on a screen of `screen`.
    static bool IsObstacle(const Object& object, const Rect& screen);
    /// Whether it is an obstacle that hides whatever of its descendants lies outside it.
    static bool ClipsToItself(const Object& object, const Rect& screen);
    template <class Add>
    void CollectShown(Object& object, const Rect& screen, std::optional<Rect> cover, const Add& add);
    EnemyEdgeIndicatorSlot* CreateSlot();
    void HideAll();

    std::vector<Ref<EnemyEdgeIndicatorSlot>> _slots;
    std::vector<NpcView*> _enemies;
    std::vector<Target> _targets;
    std::vector<Rect> _obstacles;
    /// What the HUD shows, as last gathered, and the layout's generation once the indicators were placed over it.
    std::vector<Rect> _shown;
    /// What `_shown` was gathered from.
    std::vector<Ref<Object>> _shownFrom;
    std::optional<uint64_t> _shownIn;
    const Canvas* _shownOn = nullptr;
    size_t _shownElements = 0;
};

}  // namespace cinder
