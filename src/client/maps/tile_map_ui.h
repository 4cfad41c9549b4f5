#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class RawImage;
class MapTileLoader;
class UiRect;

/// What the tile set's "metadata" says: the world's box and how many zoom levels its tiles have.
struct TileMapMetadata {
    float worldMinX = 0;
    float worldMinY = 0;
    float worldMaxX = 0;
    float worldMaxY = 0;
    int zoomLevels = 0;

    static void Fields(auto& field, auto& self) {
        field("worldMinX", self.worldMinX);
        field("worldMinY", self.worldMinY);
        field("worldMaxX", self.worldMaxX);
        field("worldMaxY", self.worldMaxY);
        field("zoomLevels", self.zoomLevels);
    }
};

/// The tiled world map: a picture of the world cut into tiles at several zoom levels, panned by dragging and zoomed by
/// the wheel or a pinch. It shows only the tiles of the level that fits the scale that cover the view, each grey until
/// it has arrived, and marks where the local player stands.
class TileMapUI final : public Component {
public:
    static void Describe(TypeBuilder<TileMapUI>& type);
    static inline Ref<TileMapUI> Instance;

    void Open();
    void Close();
    bool IsOpen() const { return _isOpen; }
    void CenterOnPlayer(bool instant);
    /// The button under the view: a short pan to the player.
    void CenterOnPlayerSmoothly() { CenterOnPlayer(false); }
    Routine SmoothPanTo(Vec2 target, float duration);
    /// Zooms about a point of the viewport, measured from its lower left corner.
    void ZoomAt(float factor, Vec2 pivotInViewport);
    void Scroll(const PointerEvent& event);
    void Drag(const PointerEvent& event);

    /// Takes the tile set's box and levels from the text of its "metadata"; false, changing nothing, when it cannot
    /// be read or has fewer than one level.
    bool ApplyMetadata(std::string_view text);
    Vec2 WorldToContainerPos(Vec2 world) const;
    /// The viewport's rectangle in the container's space, where (0, 0) is the world's minimum.
    Rect GetViewportInContainerLocal() const;
    int ScaleToTileLevel(float scale) const;
    void ClampPosition();
    /// Where the local player stands on the tiles' world, which is the world atlas's: through his location's place
    /// there. None outside the atlas's locations.
    static std::optional<Vec2> PlayerOnTiles(int32_t sceneId, Vec2 worldPosition);

    float TargetScale() const { return _targetScale; }
    float CurrentScale() const { return _currentScale; }
    int TileLevel() const { return _tileLevel; }
    float MaxScale() const { return _maxScale; }
    int ShownTileCount() const { return static_cast<int>(_active.size()); }
    /// The image of a shown tile, or null.
    RawImage* ShownTile(int zoom, int x, int y) const;

    /// The window that opens and closes; the component stays on its holder.
    Ref<Object> window;
    Ref<UiRect> _viewport;
    Ref<UiRect> _container;
    Ref<UiRect> _playerIcon;
    Ref<MapTileLoader> _loader;
    std::string _tilesFolder = "MapTiles";
    float _baseTileSize = 512;
    float _minScale = 1;
    float _maxScale = 16;
    float _scrollSensitivity = 0.12f;
    float _zoomSmooth = 10;
    Color _placeholderColor{0.18f, 0.18f, 0.18f, 1};

private:
    using TileKey = std::tuple<int, int, int>;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void LoadMetadata();
    void UpdatePinch();
    void UpdateVisibleTiles();
    void SpawnTile(const TileKey& key, float size);
    void ReturnTile(const TileKey& key);
    void ReturnAllTiles();
    void UpdatePlayerIcon();
    /// A screen point in the viewport, from its lower left corner.
    Vec2 ViewportPoint(Vec2 screen) const;

    Vec2 _worldMin{0};
    Vec2 _worldMax{0};
    int _maxZoomLevels = 4;
    float _targetScale = 1;
    float _currentScale = 1;
    int _tileLevel = 0;
    std::deque<Ref<RawImage>> _pool;
    std::map<TileKey, Ref<RawImage>> _active;
    bool _pinching = false;
    float _pinchStartDist = 0;
    float _pinchStartScale = 0;
    Vec2 _pinchMidViewport{0};
    bool _isOpen = false;
    RoutineHandle _pan;
};

/// Hands the wheel and drags over the tiled world map's view to it.
class TileMapInput final : public Component, public ScrollHandler, public DragHandler, public PressHandler {
public:
    static void Describe(TypeBuilder<TileMapInput>& type);

    void OnScroll(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
};

}  // namespace cinder
