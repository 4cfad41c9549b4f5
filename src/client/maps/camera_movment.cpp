/*
 * Frames the current scene's map, lets the player drag and zoom it, and draws it into a texture
 * for the map window. StartNewScen finds the map and sets the limits that clamping and plan sizing
 * read, so it must run before RegisterSceneDefaults and ResetMapView. Input changes the camera in
 * OnFrame, and OnLateFrame renders it while the map is shown. The tactical plan is made on demand
 * for the map window or the minimap; both note their use in lastPlanFrame, which keeps it from
 * being released.
 */
#include "client/maps/camera_movment.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/log.h"
#include "client/maps/field_atlas.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "client/maps/map_ui.h"
#include "client/maps/mini_map_hud.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/input/input.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/raw_image.h"

namespace cinder {
namespace {

constexpr std::string_view kMapObjectName = "Карта";
constexpr std::string_view kPlanObjectName = "Tactical plan";
constexpr std::string_view kGridTemplate = "TacticalMapGrid";
constexpr std::string_view kMiniMapLayer = "MiniMap";
constexpr int kPlanSortingOrder = -900;
/// The underground laboratory, whose map may be dragged further past its edges.
constexpr int kLaboratoryScene = 8;
constexpr int kSeaPortScene = 24;
constexpr int kSeaScene = 25;
/// The default view stays just inside the limits, and the minimap's radius just inside half the plan.
constexpr float kDefaultSizeShare = 0.997f;
constexpr float kSeaWindowShare = 0.999f;
constexpr float kMiniMapRadiusShare = 0.499f;
/// How far the minimap's centre may lie from the player, as a share of its radius.
constexpr float kMiniMapCentreReach = 0.8f;
// Negative, so that a positive wheel value makes the view smaller, which zooms in.
constexpr float kWheelScale = -30;
// One press of a zoom button changes the camera size by a fifth of zoomSpeed: a speed of 10 gives
// 2 units.
constexpr float kZoomStepShare = 0.2f;
/// The longer side of the picture that the camera draws into.
constexpr int kMapTextureSide = 1024;

/// The first active object of that name with a sprite, depth first.
SpriteRenderer* FindActiveChildByName(Object& object, std::string_view name = kMapObjectName) {
    if (!object.IsActive()) return nullptr;
    if (object.Name() == name) {
        // A matching name without a sprite does not end the search; the object's children are
        // still tried.
        if (auto* renderer = object.Get<SpriteRenderer>(); renderer && renderer->GetSprite()) return renderer;
    }
    for (Object& child : object.Children()) {
        if (SpriteRenderer* found = FindActiveChildByName(child, name)) return found;
    }
    return nullptr;
}

/// The bounds of everything drawn in a scene outside the interface; none where nothing is.
std::optional<Bounds> TryGetSceneBounds(Scene& scene) {
    std::optional<Bounds> bounds;
    if (!scene.IsLoaded()) return bounds;
    for (Object& root : scene.Roots()) {
        if (!root.IsActive()) continue;
        for (SpriteRenderer* renderer : root.FindAllInChildren<SpriteRenderer>()) {
            if (!renderer->IsEnabled() || !renderer->GetSprite()) continue;
            if (renderer->Owner().FindInParents<Canvas>()) continue;
            const Bounds each = renderer->WorldBounds();
            // The first sprite seeds the box, so that it does not stretch to the origin: sprites
            // over x 40 to 50 and 60 to 70 give 40 to 70.
            if (!bounds) bounds = each;
            bounds->Include(each.min);
            bounds->Include(each.max);
        }
    }
    return bounds;
}

/// Clamps to a range whose ends may cross, which leaves the middle.
float ClampOrCentre(float value, float low, float high, float middle) {
    // The ends cross when the view is larger than the map. With a map from 0 to 100 and a half
    // view of 60, low is 60 and high is 40, so the result is the middle, 50.
    if (low > high) return middle;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

void CameraMovment::Describe(TypeBuilder<CameraMovment>& type) {
    type.Field("cameraMap", &CameraMovment::cameraMap);
    type.Field("zoomSpeed", &CameraMovment::zoomSpeed);
    type.Field("pinchZoomSpeed", &CameraMovment::pinchZoomSpeed);
    type.Field("minZoomMultiplier", &CameraMovment::minZoomMultiplier);
    type.Field("maxZoomMultiplier", &CameraMovment::maxZoomMultiplier);
    type.Field("edgeOverscrollX", &CameraMovment::edgeOverscrollX);
    type.Field("edgeOverscrollY", &CameraMovment::edgeOverscrollY);
    type.Field("mapDragRangeMultiplier", &CameraMovment::mapDragRangeMultiplier);
    type.Field("laboratoryMapDragRangeMultiplier", &CameraMovment::laboratoryMapDragRangeMultiplier);
}

void CameraMovment::OnCreate() {
    // The first instance stays registered; a later one is only reported.
    if (Instatnce && Instatnce.Get() != this) {
        Log::Warning("[CameraMovment] Duplicate instance detected.");
        return;
    }
    Instatnce = this;
}

void CameraMovment::OnStart() {
    const MapUI* map = MapUI::Instance.Get();
    // The scene is not bound without the window, but StartNewScen looks for the window again
    // whenever it is called later.
    if (!map) {
        Log::Warning("[CameraMovment] MapUI instance is missing.");
        return;
    }
    if (map->mapImage) {
        dragAreaUi = map->mapImage->Get<UiRect>();
        mapImage = map->mapImage->Get<RawImage>();
    }
    if (!cameraMap) {
        Log::Warning("[CameraMovment] Camera reference is not assigned.");
        return;
    }
    panelMap = map->Panel_Map;
    StartNewScen();
}

void CameraMovment::OnDestroy() {
    // The plan is an object of its own and the grid hangs under the map image, so neither goes
    // away with the camera's object.
    ReleasePlan();
    if (MiniMapGridGraphic* grid = planGrid.Get()) grid->Owner().Destroy();
    ReleaseInstance(Instatnce, *this);
}

bool CameraMovment::HasSeaBounds() const {
    // In these scenes the view is held inside a diamond instead of the full rectangle; see
    // ClampToSea.
    return planLocation && (planLocation->scene == kSeaPortScene || planLocation->scene == kSeaScene);
}

SpriteRenderer* CameraMovment::FindMapObjectInScene(Scene& scene) {
    if (!scene.IsLoaded()) return nullptr;
    for (Object& root : scene.Roots()) {
        if (SpriteRenderer* found = FindActiveChildByName(root)) return found;
    }
    return nullptr;
}

// Binding to a scene
// ---------------------------------------------------------------------------------------------------------------

void CameraMovment::StartNewScen() {
    // The map window may come after the camera: it is the one that shows the picture.
    if (!dragAreaUi) {
        if (const MapUI* map = MapUI::Instance.Get(); map && map->mapImage) {
            dragAreaUi = map->mapImage->Get<UiRect>();
            mapImage = map->mapImage->Get<RawImage>();
            panelMap = map->Panel_Map;
        }
    }
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    Scene* scene = view ? view->Owner().GetScene() : nullptr;
    // The local player's scene comes first, and the active one serves only when there is no player
    // view or it has no scene.
    if (!scene) scene = &Scenes::Active();
    originalMap = FindMapObjectInScene(*scene);
    hasFloorPhoto = originalMap && Service<ModesOutlet>().IsFloorPhoto(originalMap->Owner());
    // The plan and its location are renewed only for a different scene. A location that CreatePlan
    // dropped therefore stays dropped when the same scene is bound again.
    if (planScene.Get() != scene) {
        ReleasePlan();
        planScene = scene;
        planLocation = FieldAtlas::FindByKey(scene->Name());
    }
    mapRenderer = planRenderer ? planRenderer : originalMap;
    isDragging = false;
    hasMapBounds = false;
    Camera* camera = cameraMap.Get();
    if (!camera) return;

    std::optional<Bounds> bounds;
    // The atlas location decides the limits first, then the map sprite, then everything drawn in
    // the scene. If none of them gives bounds, hasMapBounds stays false and the map is not
    // rendered.
    if (planLocation) {
        bounds = Bounds{{planLocation->minX, planLocation->minY, 0}, {planLocation->maxX, planLocation->maxY, 0}};
    } else if (const SpriteRenderer* map = mapRenderer.Get()) {
        bounds = map->WorldBounds();
    } else {
        bounds = TryGetSceneBounds(*scene);
    }
    if (!bounds) return;
    hasMapBounds = true;
    mapMinX = bounds->min.x;
    mapMaxX = bounds->max.x;
    mapMinY = bounds->min.y;
    mapMaxY = bounds->max.y;
    const Vec2 centre(bounds->Center());
    // Comes last because ClampCamera reads the limits just stored.
    camera->Owner().SetPosition(ClampCamera(Vec3(centre, -10)));
}

void CameraMovment::RegisterSceneDefaults() {
    Camera* camera = cameraMap.Get();
    if (!camera) return;
    // Without a plan the camera's present size becomes the default, so a call after zooming would
    // make the zoomed size the new default.
    defaultOrthographicSize = HasTacticalPlan() ? CalculatePlanDefaultSize() : std::max(1.0f, camera->Size());
    hasDefaultOrthographicSize = true;
    camera->SetSize(defaultOrthographicSize);
    camera->Owner().SetPosition(ClampCamera(camera->Owner().Position()));
}

void CameraMovment::ResetMapView() {
    Camera* camera = cameraMap.Get();
    if (!camera || !hasMapBounds) return;
    // The size goes first, since ClampCamera works out the reach of the view from it.
    if (hasDefaultOrthographicSize) camera->SetSize(defaultOrthographicSize);
    const Vec3 centre((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2, camera->Owner().Position().z);
    camera->Owner().SetPosition(ClampCamera(centre));
}

// Zoom and clamping
// ---------------------------------------------------------------------------------------------------------------

void CameraMovment::ZoomIn() {
    ApplyZoom(zoomSpeed * -kZoomStepShare);
}

void CameraMovment::ZoomOut() {
    ApplyZoom(zoomSpeed * kZoomStepShare);
}

// A positive delta widens the view and a negative one narrows it. Without a plan, a default of 50
// with multipliers 0.2 and 2 allows sizes from 10 to 100; with one, the plan's default size is the
// widest view.
void CameraMovment::ApplyZoom(float delta) {
    Camera* camera = cameraMap.Get();
    if (!camera) return;
    const float base = hasDefaultOrthographicSize ? defaultOrthographicSize : camera->Size();
    const float upper = HasTacticalPlan() ? CalculatePlanDefaultSize() : std::max(10.0f, base * maxZoomMultiplier);
    // The lower limit gives way to the upper one: on a tiny plan with an upper limit of 0.8, both
    // become 0.8 instead of crossing at 1.
    const float lower = std::min(upper, std::max(1.0f, base * minZoomMultiplier));
    float size = camera->Size() + delta;
    if (size < lower) {
        size = lower;
    } else if (size > upper) {
        size = upper;
    }
    camera->SetSize(size);
    // A wider view may now reach past the limits, so the position is clamped again.
    camera->Owner().SetPosition(ClampCamera(camera->Owner().Position()));
}

Rect CameraMovment::GetMapUv() const {
    if (const RawImage* picture = mapImage.Get()) return picture->Uv();
    return {0, 0, 1, 1};
}

float CameraMovment::GetActiveMapDragRangeMultiplier() const {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    const float multiplier =
        scene && scene->BuildIndex() == kLaboratoryScene ? laboratoryMapDragRangeMultiplier : mapDragRangeMultiplier;
    // Values below 1 count as 1, so the setting can extend the overscroll but not shrink it.
    return std::max(1.0f, multiplier);
}

// Clamps the middle of the part of the picture that is on show, which is not always the camera's
// own position, and then converts the result back to a camera position. It depends on the camera's
// size and aspect, so both must be set beforehand.
Vec3 CameraMovment::ClampCamera(Vec3 target) const {
    const Camera* camera = cameraMap.Get();
    if (!camera) {
        Log::Warning("[CameraMovment] Camera reference is missing when clamping position.");
        return target;
    }
    float hh = camera->Size();
    float hw = hh * camera->Aspect();
    Vec2 offset(0);
    if (HasTacticalPlan()) {
        // The map image shows only the uv rectangle of the camera's picture.
        const Rect uv = GetMapUv();
        const Vec2 uvCentre(uv.x + uv.width / 2, uv.y + uv.height / 2);
        // The distance from the camera to the middle of the visible part. For uv x 0.5 and width
        // 0.5 the middle is 0.75, so a half width of 100 gives an offset of 50, and the visible
        // half width becomes 50.
        offset = Vec2(hw, hh) * (uvCentre * 2.0f - 1.0f);
        // The absolute value allows for a mirrored uv rectangle with a negative size.
        hw *= std::abs(uv.width);
        hh *= std::abs(uv.height);
    }
    const Vec2 overscroll = planLocation || hasFloorPhoto
                                ? Vec2(0)
                                : GetActiveMapDragRangeMultiplier() * Vec2(edgeOverscrollX, edgeOverscrollY);
    // With a map from 0 to 200, a visible half width of 60 and an overscroll of 10, the centre may
    // lie between 50 and 150.
    Vec2 centre(ClampOrCentre(target.x + offset.x, mapMinX + hw - overscroll.x, mapMaxX - hw + overscroll.x,
                              (mapMinX + mapMaxX) / 2),
                ClampOrCentre(target.y + offset.y, mapMinY + hh - overscroll.y, mapMaxY - hh + overscroll.y,
                              (mapMinY + mapMaxY) / 2));
    if (HasSeaBounds()) centre = ClampToSea(centre, hw, hh);
    return {centre - offset, target.z};
}

// Keeps the whole window inside the diamond that joins the middles of the map's four edges. On a
// map of 200 by 100 with a half window of 20 by 10, the limit is 0.999 - 0.4 = 0.599. A point 80
// right of the centre has distance 0.8 and is drawn back along its own line to about 59.9.
Vec2 CameraMovment::ClampToSea(Vec2 point, float halfWidth, float halfHeight) const {
    const Vec2 centre((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2);
    const float width = std::max(1.0f, mapMaxX - mapMinX);
    const float height = std::max(1.0f, mapMaxY - mapMinY);
    const float distance = 2 * (std::abs(point.x - centre.x) / width + std::abs(point.y - centre.y) / height);
    const float limit = std::max(0.0f, kSeaWindowShare - 2 * (halfWidth / width + halfHeight / height));
    // The limit is at least zero, so a distance of zero returns here and never reaches the
    // division.
    if (distance <= limit) return point;
    return centre + (point - centre) * (limit / distance);
}

// Finds the largest camera size whose visible part still fits the map both ways. A map of 400 by
// 200 with the full uv and aspect 1 allows min(200, 100) = 100, which the share reduces to 99.7.
float CameraMovment::CalculatePlanDefaultSize() const {
    const Camera* camera = cameraMap.Get();
    const float aspect = camera ? camera->Aspect() : 1;
    const float width = std::max(1.0f, mapMaxX - mapMinX);
    const float height = std::max(1.0f, mapMaxY - mapMinY);
    const Rect uv = GetMapUv();
    float size = std::min(width / (std::max(0.01f, std::abs(uv.width)) * std::max(0.01f, aspect) * 2),
                          height / (std::max(0.01f, std::abs(uv.height)) * 2));
    if (HasSeaBounds()) {
        // In the diamond the window's corners touch first, so width and height count together: the
        // same map allows 1 / ((1/200 + 1/400) * 2), about 66.7.
        size = std::min(size, 1 / ((std::abs(uv.height) / height + std::abs(uv.width) * aspect / width) * 2));
    }
    // This share is below kSeaWindowShare, so at the default size ClampToSea still has a limit
    // just above zero.
    return size * kDefaultSizeShare;
}

// Pointer input
// ---------------------------------------------------------------------------------------------------------------

bool CameraMovment::IsPointerInsideMapArea(Vec2 screenPosition) const {
    const UiRect* area = dragAreaUi.Get();
    // Without a known map area every point counts as inside.
    return !area || area->ContainsScreenPoint(screenPosition);
}

Vec3 CameraMovment::WorldPoint(Vec2 screenPosition) const {
    // The camera's own conversion, in the pixels of the picture it draws into, as the map has always dragged.
    return Vec3(cameraMap->ScreenToWorld(screenPosition), 0);
}

void CameraMovment::DragTo(Vec2 screenPosition) {
    Object& camera = cameraMap->Owner();
    // Moves the camera by the gap between the grabbed point and the point now under the pointer,
    // which brings the grabbed point back under it.
    camera.SetPosition(ClampCamera(camera.Position() + dragOrigin - WorldPoint(screenPosition)));
    // Read again after the move, because the conversion depends on the camera and the clamp may
    // have cut the move short. Otherwise a drag past the edge would have to be undone before the
    // map followed the pointer back.
    dragOrigin = WorldPoint(screenPosition);
}

void CameraMovment::OnFrame() {
    if (!panelMap || !panelMap->IsActiveSelf() || !cameraMap) {
        // Ends a drag when the window closes, so that it does not carry on when the map opens
        // again.
        isDragging = false;
        return;
    }
    // The mouse is ignored during touches, so a finger that is also reported as a mouse does not
    // act twice.
    if (Input::Touches().empty()) HandleMouseInput();
    HandleTouchInput();
}

void CameraMovment::HandleMouseInput() {
    const Vec2 mouse = Input::MousePosition();
    if (Input::WentDown(MouseButton::Left)) {
        if (!IsPointerInsideMapArea(mouse)) return;
        // With no map area to test against, a press on the interface must not start a drag.
        if (!dragAreaUi && Pointers::IsOverInterface()) return;
        dragOrigin = WorldPoint(mouse);
        isDragging = true;
    } else if (Input::WentUp(MouseButton::Left)) {
        isDragging = false;
    }
    // Only the press has to be inside the map; a drag under way continues when the pointer leaves
    // it.
    if (isDragging && Input::IsHeld(MouseButton::Left)) DragTo(mouse);
    const float scroll = Input::Wheel().y;
    if (std::abs(scroll) > 0.01f && IsPointerInsideMapArea(mouse)) {
        ApplyZoom(zoomSpeed * scroll * Time::UnscaledDelta() * kWheelScale);
    }
}

void CameraMovment::HandleTouchInput() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() == 1) {
        const Touch& touch = touches[0];
        if (!IsPointerInsideMapArea(touch.position)) return;
        switch (touch.phase) {
            case TouchPhase::Ended:
            case TouchPhase::Canceled: isDragging = false; break;
            case TouchPhase::Began:
                dragOrigin = WorldPoint(touch.position);
                isDragging = true;
                break;
            case TouchPhase::Moved:
                if (isDragging) DragTo(touch.position);
                break;
            case TouchPhase::Stationary: break;
        }
        return;
    }
    if (touches.size() < 2) return;
    // A second finger ends the drag. The finger left after a pinch does not drag until a new touch
    // begins, since Moved needs isDragging.
    isDragging = false;
    const Touch& first = touches[0];
    const Touch& second = touches[1];
    if (!IsPointerInsideMapArea(first.position) && !IsPointerInsideMapArea(second.position)) return;
    const float now = glm::distance(first.position, second.position);
    // Subtracting each finger's last movement gives its earlier position. Fingers going from 100
    // to 120 apart give 20, which the minus sign turns into zooming in when the settings are
    // positive.
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    ApplyZoom(pinchZoomSpeed * (now - before) * -TouchPinchSensitivityMultiplier);
}

// Drawing
// ---------------------------------------------------------------------------------------------------------------

bool CameraMovment::IsMapShown() const {
    if (!hasMapBounds || !panelMap || !panelMap->IsActive()) return false;
    const MapUI* map = MapUI::Instance.Get();
    // A missing MapUI or local map panel does not hide the map; only a panel that exists and is
    // inactive does.
    return !map || !map->panelLocalMap || map->panelLocalMap->IsActive();
}

void CameraMovment::OnLateFrame() {
    Camera* camera = cameraMap.Get();
    if (!camera) return;
    // The camera draws only into the map's picture, when asked, and never onto the screen.
    if (camera->IsEnabled()) camera->SetEnabled(false);
    if (!IsMapShown()) {
        // Releases the plan once neither view has used it for more than one frame: last used in
        // frame 500, it stays in 501 and may go in 502. The gap leaves room for the minimap to be
        // framed after this check.
        if (planRenderer && !MiniMapHud::IsShowing() && Time::FrameCount() - lastPlanFrame > 1) ReleasePlan();
        return;
    }
    lastPlanFrame = Time::FrameCount();
    if (planLocation && !planRenderer) CreatePlan();
    RenderIntoMapImage();
}

void CameraMovment::RenderIntoMapImage() {
    Camera* camera = cameraMap.Get();
    RawImage* picture = mapImage.Get();
    if (!picture) return;
    const Vec2 size = picture->GetRect().Size();
    // Before layout the rectangle may be empty, and the aspect below would divide by zero.
    if (size.x <= 0 || size.y <= 0) return;
    // Made once, with the longer side at 1024: a picture of 800 by 400 gets 1024 by 512. If the
    // rectangle changes later, the texture keeps its size and only the camera's aspect follows.
    if (!_mapTexture) {
        const float aspect = size.x / size.y;
        const int width = aspect >= 1 ? kMapTextureSide : std::max(1, static_cast<int>(kMapTextureSide * aspect));
        const int height = aspect >= 1 ? std::max(1, static_cast<int>(kMapTextureSide / aspect)) : kMapTextureSide;
        _mapTexture = Texture::CreateTarget("Карта", width, height);
        picture->SetTexture(_mapTexture);
    }
    camera->SetTarget(_mapTexture);
    // Set before the plan's size and position, because both are worked out from the aspect.
    camera->SetAspect(size.x / size.y);
    if (HasTacticalPlan()) {
        // Worked out on each render, as the picture's shape and uv may have changed. The minimum
        // only narrows a view that has become too wide and leaves the player's zoom alone.
        defaultOrthographicSize = CalculatePlanDefaultSize();
        camera->SetSize(std::min(camera->Size(), defaultOrthographicSize));
        camera->Owner().SetPosition(ClampCamera(camera->Owner().Position()));
    }
    // Markers and grid follow the camera, so they are fitted after its last change and before it
    // renders.
    FitMapMarkers();
    UpdatePlanGrid();
    camera->Render();
}

void CameraMovment::FitMapMarkers() {
    const Camera* camera = cameraMap.Get();
    const UiRect* area = dragAreaUi.Get();
    if (!camera || !area) return;
    const Vec2 size = MapSymbols::WorldSize(*camera, *area, GetMapUv());
    // From the top of the map down, so that a name that must give way steps below the one above it.
    std::vector<LocalMapMarkerInfo*> markers(LocalMapMarkerInfo::VisibleMarkers().begin(),
                                             LocalMapMarkerInfo::VisibleMarkers().end());
    std::ranges::sort(markers, [](const LocalMapMarkerInfo* a, const LocalMapMarkerInfo* b) {
        const Vec3 p = a->Owner().Position();
        const Vec3 q = b->Owner().Position();
        // Equal heights fall back to x and then to the name, so the order of differently named
        // markers does not vary between frames.
        return p.y != q.y ? p.y > q.y : p.x != q.x ? p.x < q.x : a->Owner().Name() < b->Owner().Name();
    });
    // A name keeps off every icon as it does off the names above it, where it lay under the icons of those beside it.
    std::vector<Bounds> taken;
    // The icons need a pass of their own: every one must be sized and recorded before the first
    // name is placed, including those further down the list.
    for (LocalMapMarkerInfo* marker : markers) {
        marker->FitToMap(size);
        if (Bounds icon; marker->TryGetIconBounds(icon)) taken.push_back(icon);
    }
    for (LocalMapMarkerInfo* marker : markers) {
        if (auto* label = marker->Owner().Get<MarkerLabel>()) label->PlaceUnderIcon(&taken);
    }
}

void CameraMovment::UpdatePlanGrid() {
    const Camera* camera = cameraMap.Get();
    if (!dragAreaUi || !mapImage || !camera) return;
    if (!planGrid) {
        Object& grid = UiPrefabLibrary::Create(kGridTemplate, &mapImage->Owner());
        grid.SetLayer(mapImage->Owner().Layer());
        // Inactive objects are searched too, because the grid is only activated below.
        planGrid = grid.FindInChildren<MiniMapGridGraphic>(Include::Inactive);
        if (!planGrid) planGrid = grid.Get<MiniMapGridGraphic>();
        if (MiniMapGridGraphic* graphic = planGrid.Get()) graphic->GetRect().Stretch();
        grid.SetActive(true);
    }
    MiniMapGridGraphic* grid = planGrid.Get();
    if (!grid) return;
    const Vec3 at = camera->Owner().Position();
    const Vec4 view(at.x, at.y, camera->Size(), camera->Aspect());
    const Rect uv = GetMapUv();
    // Skips the rebuild while position, size, aspect and uv are practically unchanged. The
    // threshold applies to the squared difference, so it stands for about 0.00001 units.
    if (_gridBuilt && glm::dot(view - gridProjection, view - gridProjection) < 1e-10f && uv == gridUv) return;
    _gridBuilt = true;
    gridProjection = view;
    gridUv = uv;
    // Wider views get coarser cells to limit the number of lines. At size 160 the picture is 320
    // units high, or 16 cells of 20; at size 300 it is 600 high, or 12 cells of 50.
    const float step = camera->Size() <= 160 ? 20.0f : (camera->Size() <= 400 ? 50.0f : 100.0f);
    grid->UpdateGrid(*camera, uv, step, false);
}

// The tactical plan
// ---------------------------------------------------------------------------------------------------------------

void CameraMovment::CreatePlan() {
    const Asset<Texture> image = FieldAtlas::LoadImage(fmt::format("Plan{}", planLocation->scene), false);
    if (!image) {
        // Dropping the location stops the load from being tried again every frame. The limits
        // taken from it remain in force.
        planLocation = nullptr;
        return;
    }
    planTexture = image;
    planSprite = Sprite::Create(image, {.pivot = Vec2(0.5f), .pixelsPerUnit = 1});
    Object& plan = Object::Create(std::string(kPlanObjectName));
    if (Scene* scene = planScene.Get()) plan.MoveToScene(*scene);
    plan.SetLayer(Layers::Find(kMiniMapLayer).value_or(0));
    plan.SetPosition(Vec3((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2, 1));
    // At one pixel per unit the sprite is as many units wide as the image has pixels, so the scale
    // stretches it over the limits: 2048 pixels across 512 units give 0.25.
    plan.SetLocalScale(Vec3((mapMaxX - mapMinX) / static_cast<float>(image->Width()),
                            (mapMaxY - mapMinY) / static_cast<float>(image->Height()), 1));
    auto& renderer = plan.Add<SpriteRenderer>(planSprite);
    renderer.SetMaterial(FieldAtlas::PhotoMaterial());
    renderer.SetSortingOrder(kPlanSortingOrder);
    planRenderer = renderer;
    mapRenderer = renderer;
}

void CameraMovment::ReleasePlan() {
    if (SpriteRenderer* plan = planRenderer.Get()) plan->Owner().Destroy();
    planRenderer = nullptr;
    planSprite = nullptr;
    planTexture = nullptr;
    // The scene's own map takes over again. The location is kept, so the plan can be made anew
    // when next needed.
    mapRenderer = originalMap;
}

// The minimap
// ---------------------------------------------------------------------------------------------------------------

void CameraMovment::FrameMiniMap(Camera& mini, Vec3 player, float radius) {
    mini.SetSize(radius);
    Vec2 centre(player);
    if (HasTacticalPlan()) {
        // Marks the plan as in use, so that OnLateFrame keeps it while the map window is closed.
        lastPlanFrame = Time::FrameCount();
        if (planLocation && !planRenderer) CreatePlan();
        if (planRenderer || hasFloorPhoto) {
            const float width = mapMaxX - mapMinX;
            const float height = mapMaxY - mapMinY;
            // The largest radius that fits the plan. For 400 by 200 it is 0.499 * 200 = 99.8 in
            // the rectangle, but 0.499 / (1/400 + 1/200), about 66.5, in the diamond.
            const float limit = HasSeaBounds() ? kMiniMapRadiusShare / (1 / width + 1 / height)
                                               : kMiniMapRadiusShare * std::min(width, height);
            radius = std::min(radius, limit);
            mini.SetSize(radius);
        }
        Vec2 wanted(ClampOrCentre(player.x, mapMinX + radius, mapMaxX - radius, (mapMinX + mapMaxX) / 2),
                    ClampOrCentre(player.y, mapMinY + radius, mapMaxY - radius, (mapMinY + mapMaxY) / 2));
        if (HasSeaBounds()) wanted = ClampToSea(wanted, radius, radius);
        const Vec2 shift = wanted - Vec2(player);
        const float reach = kMiniMapCentreReach * radius;
        const float length = glm::length(shift);
        // Caps the shift so that the player stays in view, even if ground beyond the plan then
        // shows: with radius 50 a shift of 60 is cut to 40 in the same direction.
        centre = Vec2(player) + (length > reach && length > 0 ? shift * (reach / length) : shift);
    }
    // Depth and rotation are copied from the map camera, or from this component's own object when
    // no camera is assigned.
    const Object& own = cameraMap ? cameraMap->Owner() : Owner();
    mini.Owner().SetPosition(Vec3(centre, own.Position().z));
    mini.Owner().SetRotation(own.Rotation());
}

}  // namespace cinder
