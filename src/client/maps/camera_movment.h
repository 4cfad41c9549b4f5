#pragma once

#include <optional>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class MiniMapGridGraphic;
class Object;
class RawImage;
class Scene;
class Sprite;
class SpriteRenderer;
class Texture;
class UiRect;
namespace FieldAtlas {
struct Location;
}

/// The map's camera (its name is the game's own): it looks at the current location's map picture from above, lets
/// the player drag and zoom it on the local map, keeps to the location's bounds (a diamond in the two sea locations),
/// lays the location's tactical plan over it, draws the coordinate grid and frames the HUD minimap's camera. It sits
/// on the player registry's map camera object.
class CameraMovment final : public Component {
public:
    static constexpr std::string_view LogPrefix = "[CameraMovment]";
    static constexpr float TouchPinchSensitivityMultiplier = 15;

    static void Describe(TypeBuilder<CameraMovment>& type);
    static inline Ref<CameraMovment> Instatnce;

    Ref<Object> panelMap;
    Ref<Camera> cameraMap;
    Ref<SpriteRenderer> mapRenderer;
    /// The map picture's rectangle, which takes the pointer.
    Ref<UiRect> dragAreaUi;
    float mapMinX = 0;
    float mapMaxX = 0;
    float mapMinY = 0;
    float mapMaxY = 0;

    float zoomSpeed = 150;
    float pinchZoomSpeed = 0.01f;
    float minZoomMultiplier = 0.45f;
    float maxZoomMultiplier = 1.75f;
    float edgeOverscrollX = 80;
    float edgeOverscrollY = 80;
    float mapDragRangeMultiplier = 3;
    float laboratoryMapDragRangeMultiplier = 5;

    Vec3 dragOrigin{0};
    bool isDragging = false;
    float defaultOrthographicSize = 100;
    bool hasDefaultOrthographicSize = false;
    bool hasMapBounds = false;
    /// The field atlas's entry of the bound scene; none for a scene that it does not list or whose plan is missing.
    const FieldAtlas::Location* planLocation = nullptr;
    Ref<SpriteRenderer> originalMap;
    Ref<SpriteRenderer> planRenderer;
    Asset<Sprite> planSprite;
    Asset<Texture> planTexture;
    Ref<RawImage> mapImage;
    Ref<MiniMapGridGraphic> planGrid;
    Ref<Scene> planScene;
    int64_t lastPlanFrame = -1;
    /// The map picture is the photo of a dungeon's floor.
    bool hasFloorPhoto = false;

    /// The bounds are those of a plan or a floor photo, which cover them exactly.
    bool HasTacticalPlan() const { return hasMapBounds && (planLocation || hasFloorPhoto); }
    /// The sea port and the sea are diamonds inscribed in their bounds.
    bool HasSeaBounds() const;

    /// Binds the camera to the map picture of the local player's scene, else of the active one.
    void StartNewScen();
    /// Records the bound scene's default zoom: the plan's, else the camera's size as it is now.
    void RegisterSceneDefaults();
    void ResetMapView();
    void ZoomIn();
    void ZoomOut();
    /// Positive deltas zoom out.
    void ApplyZoom(float delta);
    /// Where the camera may stand when it is asked to stand at `target`.
    Vec3 ClampCamera(Vec3 target) const;
    Vec2 ClampToSea(Vec2 point, float halfWidth, float halfHeight) const;
    /// Gives the minimap's camera its size and puts it near the player, at this camera's depth and turn.
    void FrameMiniMap(Camera& mini, Vec3 player, float radius);
    void FitMapMarkers();
    /// The part of the camera's picture that the map image shows.
    Rect GetMapUv() const;
    bool IsPointerInsideMapArea(Vec2 screenPosition) const;
    float GetActiveMapDragRangeMultiplier() const;
    /// The largest zoom whose view still lies within the bounds.
    float CalculatePlanDefaultSize() const;

    /// The first active object named "Карта" with a sprite, depth first among the scene's roots.
    static SpriteRenderer* FindMapObjectInScene(Scene& scene);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void CreatePlan();
    void ReleasePlan();
    void UpdatePlanGrid();
    void HandleMouseInput();
    void HandleTouchInput();
    void DragTo(Vec2 screenPosition);
    Vec3 WorldPoint(Vec2 screenPosition) const;
    bool IsMapShown() const;
    /// Draws the camera's view into the map image's texture.
    void RenderIntoMapImage();

    /// What the grid was last built for: the camera's place, size and aspect, and the image's uv rectangle.
    Vec4 gridProjection{0};
    Rect gridUv{};
    bool _gridBuilt = false;
    Asset<Texture> _mapTexture;
};

}  // namespace cinder
