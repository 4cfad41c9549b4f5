/*
 * Shows the world as a pyramid of square tiles that can be scrolled, dragged and pinched. Input
 * changes the container's position and a target scale; each frame of the open map then eases the
 * drawn scale towards that target, picks the tile level for it, and exchanges tiles so that those
 * under the view are present. Tile images circulate between the shown set and a pool, and pictures
 * arrive later through the loader's callback. Positions on the map are kept in unscaled container
 * units, where the whole world spans one base tile size. Opening reads the metadata first, because
 * the bounds, scale limit and level count come from it.
 */
#include "client/maps/tile_map_ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/json.h"
#include "client/maps/field_atlas.h"
#include "client/maps/map_tile_loader.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/catalogs/locations/world_tiles.h"

namespace cinder {
namespace {

constexpr std::string_view kTileTemplate = "MapTile";
constexpr float kCenterPanSeconds = 0.35f;

}  // namespace

void TileMapUI::Describe(TypeBuilder<TileMapUI>& type) {
    type.Field("window", &TileMapUI::window);
    type.Field("_viewport", &TileMapUI::_viewport);
    type.Field("_container", &TileMapUI::_container);
    type.Field("_playerIcon", &TileMapUI::_playerIcon);
    type.Field("_loader", &TileMapUI::_loader);
    type.Field("_tilesFolder", &TileMapUI::_tilesFolder);
    type.Field("_baseTileSize", &TileMapUI::_baseTileSize);
    type.Field("_minScale", &TileMapUI::_minScale);
    type.Field("_maxScale", &TileMapUI::_maxScale);
    type.Field("_scrollSensitivity", &TileMapUI::_scrollSensitivity);
    type.Field("_zoomSmooth", &TileMapUI::_zoomSmooth);
    type.Field("_placeholderColor", &TileMapUI::_placeholderColor);
    type.Method("Open", &TileMapUI::Open);
    type.Method("Close", &TileMapUI::Close);
    type.Method("CenterOnPlayerSmoothly", &TileMapUI::CenterOnPlayerSmoothly);
}

void TileMapUI::OnCreate() {
    // One map is kept: a later one destroys its own owner and leaves Instance and the window
    // untouched.
    if (Instance && Instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    Instance = *this;
    if (Object* shown = window.Get()) shown->SetActive(false);
}

void TileMapUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void TileMapUI::Open() {
    if (Object* shown = window.Get()) shown->SetActive(true);
    _isOpen = true;
    // This must precede the centring, which converts the player's place with the world bounds read
    // here.
    LoadMetadata();
    CenterOnPlayer(true);
    ReturnAllTiles();
}

void TileMapUI::Close() {
    _isOpen = false;
    if (Object* shown = window.Get()) shown->SetActive(false);
    // Outstanding requests are dropped before the images go back to the pool.
    if (MapTileLoader* loader = _loader.Get()) loader->CancelAll();
    ReturnAllTiles();
}

void TileMapUI::LoadMetadata() {
    if (const std::optional<std::string> text =
            Resources::ReadText(_tilesFolder + "/" + std::string(WorldTiles::kMetadataFile)))
        ApplyMetadata(*text);
}

// On false nothing has been assigned, so the earlier bounds, level count and scale limit stay in
// force.
bool TileMapUI::ApplyMetadata(std::string_view text) {
    const Result<TileMapMetadata> metadata = FromJson<TileMapMetadata>(text);
    // Departs from reading what is there: without levels the scale limit would be 0.5 and the level -1, so unreadable
    // metadata or fewer than one level count as none.
    if (!metadata || metadata->zoomLevels < 1) return false;
    _worldMin = Vec2(metadata->worldMinX, metadata->worldMinY);
    _worldMax = Vec2(metadata->worldMaxX, metadata->worldMaxY);
    _maxZoomLevels = metadata->zoomLevels;
    // Each level doubles the tiles along a side, so the limit is the scale at which the last level
    // begins: 5 levels give 2^4 = 16.
    _maxScale = std::exp2(static_cast<float>(metadata->zoomLevels - 1));
    return true;
}

// The result is before scaling: with a world of 0..1000 and a base size of 256, 250 becomes 64. A
// span near zero on either axis gives the origin instead of a division by zero.
Vec2 TileMapUI::WorldToContainerPos(Vec2 world) const {
    const Vec2 span = _worldMax - _worldMin;
    if (span.x < 0.001f || span.y < 0.001f) return Vec2(0);
    return (world - _worldMin) / span * _baseTileSize;
}

int TileMapUI::ScaleToTileLevel(float scale) const {
    // Scale 1 gives level 0, 3.9 gives 1 and 4 gives 2. The floor of 0.01 keeps the logarithm
    // finite, and scales below 1 end at level 0 through the clamp.
    const int level = static_cast<int>(std::floor(std::log2(std::max(scale, 0.01f))));
    return std::clamp(std::max(level, 0), 0, std::max(_maxZoomLevels - 1, 0));
}

// Measured from the viewport's lowest corner rather than its local origin, the same frame in which
// the container's anchored position is used. The viewport must be set.
Vec2 TileMapUI::ViewportPoint(Vec2 screen) const {
    const UiRect& viewport = *_viewport;
    return viewport.ScreenToLocal(screen) - viewport.Area().Min();
}

Rect TileMapUI::GetViewportInContainerLocal() const {
    const UiRect& viewport = *_viewport;
    std::vector<Vec2> corners = {viewport.Area().Min(), viewport.Area().Max()};
    // Going through the screen takes the container's position and scale out, so the rectangle
    // shrinks as the map is enlarged and can be compared directly with unscaled tile places.
    viewport.LocalToScreen(corners);
    _container->ScreenToLocal(corners);
    const Vec2 low = glm::min(corners[0], corners[1]);
    const Vec2 high = glm::max(corners[0], corners[1]);
    return Rect::FromMinMax(low, high);
}

void TileMapUI::ClampPosition() {
    UiRect* viewport = _viewport.Get();
    UiRect* container = _container.Get();
    if (!viewport || !container) return;
    const Vec2 size = viewport->Size();
    const float half = std::max(size.x, size.y) / 2;
    // For a view of 800 by 600, half is 400: x is held between 400 minus the scaled map size and
    // 400, so the map's sides do not pass the middle of the view horizontally.
    const float low = half - _baseTileSize * _currentScale;
    Vec2 at = container->AnchoredPosition();
    // The bounds cross when the map is smaller than the view: the lower one wins.
    at.x = std::max(low, std::min(at.x, size.x - half));
    at.y = std::max(low, std::min(at.y, size.y - half));
    container->SetAnchoredPosition(at);
}

void TileMapUI::ZoomAt(float factor, Vec2 pivotInViewport) {
    UiRect* container = _container.Get();
    if (!container) return;
    const float scale = std::clamp(_targetScale * factor, _minScale, _maxScale);
    // At a scale limit the factor has no effect, and returning here also keeps the map from
    // shifting. The tolerance is relative to the scale.
    if (std::abs(scale - _targetScale) <= 1e-6f * std::max(scale, _targetScale)) return;
    const Vec2 at = container->AnchoredPosition();
    // Keeps the map point at the pivot there once the drawn scale reaches the target, unless the
    // clamp moves it. With the pivot at 400, the container at 100 and a scale going from 1 to 2,
    // the new place is 400 + (100 - 400) * 2 = -200.
    container->SetAnchoredPosition(pivotInViewport + (at - pivotInViewport) * (scale / _targetScale));
    _targetScale = scale;
    ClampPosition();
}

void TileMapUI::Scroll(const PointerEvent& event) {
    if (glm::length(event.scroll) < 0.01f || !_viewport) return;
    // With a sensitivity of 0.1, a scroll of 1 multiplies the target scale by 1.1 and a scroll of
    // -1 by 0.9.
    ZoomAt(1 + event.scroll.y * _scrollSensitivity, ViewportPoint(event.position));
}

void TileMapUI::Drag(const PointerEvent& event) {
    UiRect* container = _container.Get();
    if (_pinching || !container || !_viewport) return;
    // The movement in the view's units, which a scaled canvas makes differ from pixels.
    const Vec2 delta = ViewportPoint(event.position) - ViewportPoint(event.position - event.delta);
    container->SetAnchoredPosition(container->AnchoredPosition() + delta);
    ClampPosition();
}

// Converts a position in a scene to the tiles' world coordinates: first a fraction of the
// location's bounds, then that fraction of its rectangle on the tiles. A scene that the atlas
// lacks, or bounds without area, gives nullopt.
std::optional<Vec2> TileMapUI::PlayerOnTiles(int32_t sceneId, Vec2 worldPosition) {
    const FieldAtlas::Layout* layout = FieldAtlas::Data();
    if (!layout || layout->height <= 0) return std::nullopt;
    const auto location = std::ranges::find(layout->locations, sceneId, &FieldAtlas::Location::scene);
    if (location == layout->locations.end()) return std::nullopt;
    const Vec2 low(location->minX, location->minY);
    const Vec2 span = Vec2(location->maxX, location->maxY) - low;
    if (span.x <= 0 || span.y <= 0) return std::nullopt;
    const Rect rect =
        WorldTiles::LocationRect(Vec2(location->x, location->y), static_cast<float>(layout->height), span);
    // With bounds of 0..200, 50 becomes 0.25. A player outside the bounds is shown on the
    // location's edge.
    const Vec2 within = glm::clamp((worldPosition - low) / span, Vec2(0), Vec2(1));
    return rect.Min() + within * rect.Size();
}

void TileMapUI::CenterOnPlayer(bool instant) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    UiRect* viewport = _viewport.Get();
    UiRect* container = _container.Get();
    if (!input || !viewport || !container) return;
    const std::optional<Vec2> onTiles = PlayerOnTiles(Scenes::Active().BuildIndex(), Vec2(input->Owner().Position()));
    if (!onTiles) return;
    // The container goes where the player's scaled place meets the middle of the view: for a view
    // 800 wide, a place of 64 and a scale of 4, x is 400 - 256 = 144.
    const Vec2 target = viewport->Size() / 2.0f - WorldToContainerPos(*onTiles) * _currentScale;
    if (instant) {
        // A pan still running would overwrite this position on its next step.
        _pan.Stop();
        container->SetAnchoredPosition(target);
    } else {
        _pan.Stop();
        _pan = StartRoutine(SmoothPanTo(target, kCenterPanSeconds));
    }
    ClampPosition();
}

Routine TileMapUI::SmoothPanTo(Vec2 target, float duration) {
    UiRect* container = _container.Get();
    if (!container) co_return;
    const Vec2 start = container->AnchoredPosition();
    for (float t = 0;;) {
        // Unscaled time keeps the pan going at the same pace when game time is slowed or stopped.
        // The minimum duration avoids a division by zero.
        t += Time::UnscaledDelta() / std::max(duration, 0.0001f);
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Smoothstep starts and ends gently: a quarter of the time covers about 0.16 of the way,
        // half of it exactly half.
        container->SetAnchoredPosition(start + (target - start) * (k * k * (3 - 2 * k)));
        if (t >= 1) break;
        co_await NextFrame();
    }
    container->SetAnchoredPosition(target);
}

void TileMapUI::OnFrame() {
    if (!_isOpen || !_container || !_viewport) return;
    // The pinch comes first, so the scale it sets already takes part in this frame's easing.
    UpdatePinch();
    const float t = std::clamp(Time::UnscaledDelta() * _zoomSmooth, 0.0f, 1.0f);
    const float step = (_targetScale - _currentScale) * t;
    // Easing by a share of the rest would approach the target ever more slowly, so a tiny step
    // jumps to it. With a share of 0.2, going from 1 to 2 starts with 1.2.
    _currentScale = std::abs(step) < 0.0005f ? _targetScale : _currentScale + step;
    _container->Owner().SetLocalScale(Vec3(_currentScale));
    if (const int level = ScaleToTileLevel(_currentScale); level != _tileLevel) {
        _tileLevel = level;
        // Tiles of another level have another size and other coordinates, so none can be kept.
        ReturnAllTiles();
    }
    UpdateVisibleTiles();
    UpdatePlayerIcon();
}

void TileMapUI::UpdatePinch() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() < 2) {
        _pinching = false;
        return;
    }
    const float distance = glm::distance(touches[0].position, touches[1].position);
    if (!_pinching) {
        _pinching = true;
        // At least 1, since later distances are divided by it.
        _pinchStartDist = std::max(distance, 1.0f);
        _pinchStartScale = _targetScale;
        // The midpoint is fixed when the pinch begins, so moving both fingers together does not
        // pan the map.
        _pinchMidViewport = ViewportPoint((touches[0].position + touches[1].position) / 2.0f);
        return;
    }
    // Measured from the start of the pinch, so rounding does not build up in the scale: starting
    // at scale 2, fingers going from 200 to 300 apart give 3.
    const float scale = std::clamp(_pinchStartScale * distance / _pinchStartDist, _minScale, _maxScale);
    const Vec2 at = _container->AnchoredPosition();
    // The position already reflects the previous target scale, so it is stretched just by the
    // ratio between that and the new one.
    _container->SetAnchoredPosition(_pinchMidViewport + (at - _pinchMidViewport) * (scale / _targetScale));
    _targetScale = scale;
    ClampPosition();
}

void TileMapUI::UpdateVisibleTiles() {
    const int level = ScaleToTileLevel(_currentScale);
    const int count = 1 << level;
    const float size = _baseTileSize / static_cast<float>(count);
    const Rect view = GetViewportInContainerLocal();
    // With a tile size of 128, a view from 100 to 300 covers columns 0 to 2. Beyond the map's edge
    // the first index exceeds the last and the loops add nothing.
    const auto first = [&](float at) { return std::max(0, static_cast<int>(std::floor(at / size))); };
    const auto last = [&](float at) { return std::min(count - 1, static_cast<int>(std::floor(at / size))); };
    std::vector<TileKey> wanted;
    for (int y = first(view.y); y <= last(view.Top()); ++y) {
        for (int x = first(view.x); x <= last(view.Right()); ++x) wanted.emplace_back(level, x, y);
    }
    // Collected first because ReturnTile erases from _active, which must not happen while it is
    // being walked.
    std::vector<TileKey> gone;
    for (const auto& [key, image] : _active) {
        if (std::ranges::find(wanted, key) == wanted.end()) gone.push_back(key);
    }
    // Returning before spawning lets the new tiles reuse the images just released.
    for (const TileKey& key : gone) ReturnTile(key);
    for (const TileKey& key : wanted) {
        if (!_active.contains(key)) SpawnTile(key, size);
    }
}

void TileMapUI::SpawnTile(const TileKey& key, float size) {
    RawImage* image = nullptr;
    // A pooled image may have been destroyed meanwhile; such entries are dropped until a live one
    // turns up or the pool is empty.
    while (!image && !_pool.empty()) {
        image = _pool.front().Get();
        _pool.pop_front();
    }
    if (!image) image = &UiPrefabLibrary::Create<RawImage>(kTileTemplate, &_container->Owner());
    const auto [zoom, x, y] = key;
    UiRect& rect = image->GetRect();
    rect.Pin(Vec2(0), Vec2(static_cast<float>(x) * size, static_cast<float>(y) * size));
    rect.SetSize(Vec2(size));
    // A reused image must not show its former picture, so it stays a placeholder until the loader
    // answers.
    image->SetTexture(nullptr);
    image->SetColor(_placeholderColor);
    image->Owner().SetActive(true);
    // Entered before the request, so the callback finds the tile even if the loader answers at
    // once.
    _active[key] = *image;
    MapTileLoader* loader = _loader.Get();
    if (!loader) return;
    const Ref<RawImage> requested = *image;
    loader->RequestTile(_tilesFolder, zoom, x, y, [this, key, requested](const Asset<Texture>& texture) {
        const auto shown = _active.find(key);
        RawImage* target = requested.Get();
        // By the time of the answer the tile may have been returned and its image given to another
        // key. The picture is applied just when this key still shows the image that asked for it.
        if (shown == _active.end() || shown->second.Get() != target || !target) return;
        if (!texture) return;  // A tile that cannot be read stays grey.
        target->SetTexture(texture);
        target->SetColor(Color{1, 1, 1, 1});
    });
}

void TileMapUI::ReturnTile(const TileKey& key) {
    const auto shown = _active.find(key);
    if (shown == _active.end()) return;
    const auto [zoom, x, y] = key;
    // A tile scrolled out of view no longer needs its picture.
    if (MapTileLoader* loader = _loader.Get()) loader->CancelRequest(_tilesFolder, zoom, x, y);
    if (RawImage* image = shown->second.Get()) {
        image->SetTexture(nullptr);
        image->Owner().SetActive(false);
        _pool.push_back(*image);
    }
    _active.erase(shown);
}

void TileMapUI::ReturnAllTiles() {
    // The keys are copied because ReturnTile removes entries from _active.
    std::vector<TileKey> keys;
    for (const auto& [key, image] : _active) keys.push_back(key);
    for (const TileKey& key : keys) ReturnTile(key);
}

RawImage* TileMapUI::ShownTile(int zoom, int x, int y) const {
    const auto shown = _active.find({zoom, x, y});
    return shown == _active.end() ? nullptr : shown->second.Get();
}

void TileMapUI::UpdatePlayerIcon() {
    UiRect* icon = _playerIcon.Get();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    // Without a local player the icon is left as it was; with one whose scene has no place on the
    // tiles it is hidden below.
    if (!icon || !input) return;
    const std::optional<Vec2> onTiles = PlayerOnTiles(Scenes::Active().BuildIndex(), Vec2(input->Owner().Position()));
    icon->Owner().SetActive(onTiles.has_value());
    if (!onTiles) return;
    icon->SetAnchoredPosition(WorldToContainerPos(*onTiles));
    // Later siblings are drawn on top, and tiles may just have been added, so the icon is moved to
    // the end again.
    icon->Owner().SetAsLastSibling();
}

void TileMapInput::Describe(TypeBuilder<TileMapInput>& /*type*/) {}

// Input is passed to the current map instance and is ignored while there is none.
void TileMapInput::OnScroll(const PointerEvent& event) {
    if (TileMapUI* map = TileMapUI::Instance.Get()) map->Scroll(event);
}

void TileMapInput::OnDrag(const PointerEvent& event) {
    if (TileMapUI* map = TileMapUI::Instance.Get()) map->Drag(event);
}

}  // namespace cinder
