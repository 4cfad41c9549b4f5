#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/outlets/maps_outlet.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/raw_image.h"

namespace cinder {

class Button;
class Camera;
class Image;
class Label;
class Renderer;
class Texture;
class UiRect;

/// The picture of the minimap's camera; round, it is a disc instead of a rectangle.
class MiniMapSurface final : public RawImage {
public:
    static void Describe(TypeBuilder<MiniMapSurface>& type);

    bool circular = false;
    void SetCircular(bool value) { ChangeMesh(circular, value); }

protected:
    void BuildMesh(UiMesh& mesh) override;
};

/// Lines of the world's grid over a map picture, clipped to a disc while the map is round.
class MiniMapGridGraphic final : public Graphic {
public:
    static void Describe(TypeBuilder<MiniMapGridGraphic>& type);

    /// Lines every `step` world units over what `camera` shows through `uv`.
    void UpdateGrid(const Camera& camera, const Rect& uv, float step, bool circle);

    /// The ends of each line in turn, in fractions of the rectangle; at most 256 for the vertical lines, 512 in all.
    std::vector<Vec2> points;
    /// The lines are cut to the circle inscribed in the rectangle rather than to the rectangle.
    bool circular = false;

protected:
    void BuildMesh(UiMesh& mesh) override;
};

/// The HUD's minimap: a second camera, a copy of the map's, renders the map picture around the player into a texture
/// a few times a second; over it lie the dots of the player and of living enemies, and the world's grid.
class MiniMapHud final : public Component {
public:
    enum class Shape : int32_t { Circle = 0, Square = 1 };

    static constexpr std::string_view HudId = "32";
    static constexpr float RenderInterval = 0.08f;
    static constexpr int TextureSize = 256;
    static constexpr int MaxEnemyDots = 40;
    static constexpr std::string_view kTemplate = "MiniMap";

    static void Describe(TypeBuilder<MiniMapHud>& type);
    static inline Ref<MiniMapHud> Instance;

    static Shape MapShape();
    static bool GridEnabled();
    static float ViewRadius();
    /// Shown in this frame.
    static bool IsShowing() { return _isShowing; }

    /// `shape` 1 is square and anything else round; the radius is made safe.
    static void Configure(int shape, bool grid, float radius, bool save);
    static void SavePreferences();
    /// The preferences are read again at the next look.
    static void ForgetPreferences() { _preferencesLoaded = false; }
    /// 40 for a value that is not finite, else the value within 16..100.
    static float SafeRadius(float value);
    /// Whether a point of the overlay, from its middle, lies inside the minimap shrunk to `limit`.
    static bool ContainsMarker(Vec2 point, float limit);
    /// A point on the rim of the minimap shrunk to `limit`, in a direction from its middle.
    static Vec2 EdgePosition(Vec2 direction, float limit);

    /// The colour of the minimap's rim: the theme's accent.
    static Color RimColor();

    /// Builds the minimap inside a panel of the HUD from its template, once.
    static MiniMapHud* Create(Object& hudMember);

    void Zoom(bool closer);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    static void LoadPreferences();

    void Build();
    void KeepSquare();
    void ApplyAppearance();
    bool ShouldShow();
    /// The figure that the minimap centres on: the local player's, or, while he is out of a defense's fight and has
    /// none, the mate whom he watches; null when neither stands in a location.
    static const Object* Focus();
    bool EnsureCamera();
    void UpdateOverlay();
    void PlaceDot(size_t index, Vec2 point, Color color);
    /// The mission target, at its place inside the minimap or as an arrow on the rim towards it; neither without one.
    void PlaceTarget(std::optional<Vec2> point, float half);
    Image& TargetMarker(std::string_view name, MapSymbol symbol);
    /// For the minimap's own render: markers at the size of a symbol on it, without their names, and the local
    /// player's name hidden.
    void PrepareMarkersForRender();
    /// Gives back all that the render changed, of what still exists.
    void RestoreMarkers();
    Button& ZoomButton(std::string_view name, float side, float down, bool closer);
    UiRect& GetRect() const;

    static inline bool _preferencesLoaded = false;
    static inline Shape _shape = Shape::Circle;
    static inline bool _gridEnabled = false;
    static inline float _viewRadius = 40;
    static inline bool _isShowing = false;

    Ref<Object> _content;
    Ref<MiniMapSurface> _image;
    /// The backing on the content, in the minimap's shape, and the rim over its edge.
    Ref<Image> _maskImage;
    Ref<Image> _rim;
    Asset<Sprite> _circleMask;
    Asset<Sprite> _circleRim;
    Asset<Sprite> _squareMask;
    Asset<Sprite> _squareRim;
    Ref<Image> _enemyTemplate;
    Ref<MiniMapGridGraphic> _grid;
    Ref<UiRect> _overlay;
    std::vector<Ref<Image>> _enemyDots;
    Ref<Image> _targetIcon;
    Ref<Image> _targetArrow;
    Ref<Button> _zoomIn;
    Ref<Button> _zoomOut;
    int _appliedShape = -1;
    float _appliedRadius = -1;
    Ref<Camera> _cam;
    Asset<Texture> _rt;
    double _nextRenderAt = 0;
    double _nextMapCheckAt = 0;
    bool _hasMap = false;
    Ref<Camera> _sourceCam;
    std::vector<std::pair<Ref<Object>, Vec3>> _scaled;
    std::vector<Ref<Renderer>> _hiddenRenderers;
    std::vector<Ref<Label>> _hiddenTexts;
};

}  // namespace cinder
