#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Graphic;
class Image;
class Label;
class Object;
class Renderer;
class Sprite;
class SpriteRenderer;
class Template;
class WorldText;

/// What a marker asks of the map window when it is clicked. The map window sets `LocalMapMarkerInfo::window`.
struct MarkerInfoWindow {
    virtual ~MarkerInfoWindow() = default;
    virtual bool IsGlobalMapOpen() const = 0;
    virtual bool WasPlayerMarkerJustClicked() const = 0;
    virtual void ShowMapMarkerInfo(std::string_view title, std::string_view region, std::string_view description) = 0;
    /// The template of the run-time markers; null builds the kit's "RuntimeMapMarker".
    virtual Asset<Template> MarkerPrefab() const = 0;
};

/// A marker of the maps: an object in world space on the layer "MiniMap" with an icon, a name and the texts that a
/// click shows. It answers picks, keeps its icon at one size on screen, and keeps authored passage icons out of sight.
class LocalMapMarkerInfo final : public Component, public ClickHandler {
public:
    static constexpr float SpriteHitPadding = 0.2f;

    static void Describe(TypeBuilder<LocalMapMarkerInfo>& type);

    /// Every marker that is enabled.
    static const std::unordered_set<LocalMapMarkerInfo*>& VisibleMarkers() { return ActiveMarkers; }
    /// The map window, while there is one.
    static inline MarkerInfoWindow* window = nullptr;

    // Set on the marker's template or in the scene.
    Ref<Object> markerPoint;
    float clickRadius = 24;
    bool useRadiusHit = false;
    Ref<SpriteRenderer> markerIconRenderer;
    Ref<Image> markerIconImage;
    Ref<Object> selectedMarkerOutline;
    Ref<Label> markerNameText;
    std::string markerDescription;
    std::string markerTitle;
    std::string markerRegion;
    /// Set on the exit markers that the scene transition zones make.
    bool liveExit = false;

    bool IsNavigationSymbol() const { return liveExit || IsAuthoredNavigation(); }
    /// The icon is a passage or dungeon sprite placed in the location: the live exit markers stand in for it.
    bool IsAuthoredNavigation() const;

    /// Absent texts are stored empty.
    void SetInfo(std::optional<std::string_view> title, std::optional<std::string_view> region,
                 std::optional<std::string_view> description);
    void SetMarkerName(std::optional<std::string_view> displayName);
    /// False for a null sprite or a marker without an icon.
    bool TrySetMarkerIconSprite(const Asset<Sprite>& sprite);
    /// Only the authored icon renderer or image is tinted.
    bool TrySetMarkerIconColor(Color color);
    void SetSelected(bool selected);
    void ShowInfo();
    /// Scales the marker so that its icon fits a box of that world size, keeping the sprite's proportions.
    void FitToMap(Vec2 worldSize);

    Vec3 GetMarkerSelectionPosition() const;
    Vec2 GetWorldPosition() const { return Vec2(GetMarkerSelectionPosition()); }
    Vec3 GetWorldPosition3() const { return GetMarkerSelectionPosition(); }
    /// False, with empty bounds, without an icon renderer.
    bool TryGetIconBounds(Bounds& bounds) const;
    /// Squared distance from the point to the marker's hit area, 0 inside it.
    float GetDistanceToHitAreaSqr(Vec2 worldPoint, float fallbackRadius) const;
    /// The marker whose hit area is nearest, within `maxDistance`; on a tie the one whose point is nearer.
    static bool TryGetNearestMarker(Vec2 worldPoint, float maxDistance, LocalMapMarkerInfo*& marker);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    SpriteRenderer* IconRenderer() const;
    Asset<Sprite> IconSprite() const;
    void HideNavigationVisuals();
    void RestoreNavigationVisuals();

    static inline std::unordered_set<LocalMapMarkerInfo*> ActiveMarkers;

    mutable Ref<SpriteRenderer> cachedSpriteRenderer;
    mutable bool _searchedRenderer = false;
    std::vector<Ref<Renderer>> hiddenRenderers;
    std::vector<bool> previousForceOff;
    std::vector<Ref<Graphic>> hiddenGraphics;
    std::vector<bool> previousGraphicEnabled;
    bool navigationVisualsHidden = false;
};

/// Shows a marker's name as a UI text, as a world text or both.
class MarkerLabel final : public Component {
public:
    static constexpr std::string_view MiniMapLayerName = "MiniMap";
    static constexpr std::string_view WorldLabelTemplate = "WorldMarkerLabel";

    static void Describe(TypeBuilder<MarkerLabel>& type);

    Ref<Label> label;
    Ref<WorldText> worldLabel;
    /// The marker's icon object, which the minimap hides while it renders.
    Ref<Object> marcer;

    void SetName(std::string_view nickname);
    std::string GetName() const;
    void SetScale(int Col);
    void BindWorldLabel(WorldText& labelMesh);
    /// Sets the world text of its own just under the icon, or, where it would cover one of the names in `taken`, over
    /// the icon, beside it or a line further off, always next to it; then adds its own to `taken`. Measured in the
    /// marker's space, the place holds at every scale that a map fits the marker to.
    void PlaceUnderIcon(std::vector<Bounds>* taken = nullptr);

private:
    void EnsureWorldLabel();
    void ConfigureWorldLabel();
};

}  // namespace cinder
