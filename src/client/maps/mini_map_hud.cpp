/*
 * Draws the round or square minimap of the HUD: a camera of its own renders the world into a
 * texture, and a grid, dots and a mission target are laid over that picture. OnLateFrame drives
 * it: it applies the settings, decides whether to show, copies the big map's camera when needed,
 * and at most once per RenderInterval frames the followed object, updates the overlay and renders.
 * Map markers are shared with other views, so they are refitted and their texts hidden just before
 * the render and put back right after it. Shape, grid and radius come from the preferences, read
 * on first use.
 */
#include "client/maps/mini_map_hud.h"

#include <algorithm>
#include <cmath>

#include "base/scope_exit.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/maps/camera_movment.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_symbols.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/world_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {
namespace {

// These names are the keys under which the settings are stored, so renaming one makes players fall
// back to the default for it.
constexpr std::string_view kShapeKey = "settings_minimap_shape";
constexpr std::string_view kGridKey = "settings_minimap_grid";
constexpr std::string_view kRadiusKey = "settings_minimap_radius";
// SafeRadius holds the view radius within these two limits, and ApplyAppearance switches off the
// zoom button that would go past one.
constexpr float kLeastRadius = 16;
constexpr float kMostRadius = 100;
constexpr float kDefaultRadius = 40;
/// How far inside the rim a dot keeps, in units of the overlay.
constexpr float kDotMargin = 28.8f;
constexpr float kDotSide = 7;
/// The mission target's icon and the arrow towards it, in overlay units.
constexpr float kTargetSide = 40;
constexpr float kPlayerDotSide = 9;
constexpr float kZoomButtonSide = 18;
constexpr float kZoomButtonGap = 2;
/// On a touch screen each zoom button is a fingertip wide, and far enough from the other that a tap finds one.
constexpr float kTouchZoomButtonGap = 8;
constexpr int kRimSegments = 96;
// Half the side would be 0.5; the round picture stops a little short of it, and the grid's circle
// of 0.49 ends just inside the picture.
constexpr float kRimShare = 0.496f;
// In world units: a line falls on each multiple of 10 that is in view.
constexpr float kGridStep = 10;
constexpr float kGridLineWidth = 1;

/// The grid's lines are cut to the circle of this radius within the unit square.
constexpr float kGridCircleRadius = 0.49f;
// Counted in points, two to a line: at most 128 vertical lines, and 256 lines in all. Both limits
// are even, so a line is not left with one end.
constexpr size_t kGridVerticalPoints = 256;
constexpr size_t kGridPoints = 512;

/// Cuts the segment a..b to the unit square or to the circle inscribed in it; false when nothing is left.
bool ClipGridSegment(Vec2& a, Vec2& b, bool circular) {
    // Points on the segment are a + d * t with t from 0 to 1; each branch narrows t0..t1 to the
    // part that may be drawn.
    const Vec2 d = b - a;
    float t0 = 0;
    float t1 = 1;
    if (circular) {
        // Solves g*t² + 2*l*t + (h·h - r²) = 0 for the two crossings of the circle. For a = (0.5,
        // 0) and b = (0.5, 1): g = 1, l = -0.5, disc = 0.2401, whose root is 0.49, so t runs from
        // 0.01 to 0.99.
        const float g = glm::dot(d, d);
        // A segment without length would divide by zero below.
        if (g < 0.000001f) return false;
        const Vec2 h = a - Vec2(0.5f);
        const float l = glm::dot(h, d);
        const float disc = l * l - g * (glm::dot(h, h) - kGridCircleRadius * kGridCircleRadius);
        // The line through the segment misses the circle.
        if (disc < 0) return false;
        t0 = std::max(0.0f, (-l - std::sqrt(disc)) / g);
        t1 = std::min(1.0f, (std::sqrt(disc) - l) / g);
    } else {
        for (int axis = 0; axis < 2; ++axis) {
            // Parallel to this pair of sides: the segment is wholly in or wholly out on this axis,
            // and dividing by d would blow up.
            if (std::abs(d[axis]) < 0.000001f) {
                if (a[axis] < 0 || a[axis] > 1) return false;
                continue;
            }
            const float first = (0 - a[axis]) / d[axis];
            const float second = (1 - a[axis]) / d[axis];
            // A segment that runs backwards meets the far side first, so the smaller of the two
            // values is the entry and the larger the exit.
            t0 = std::max(t0, std::min(first, second));
            t1 = std::min(t1, std::max(first, second));
            if (t1 <= t0) return false;
        }
    }
    if (t1 <= t0) return false;
    const Vec2 from = a;
    b = from + d * t1;
    a = from + d * t0;
    return true;
}

}  // namespace

// The surface

void MiniMapSurface::Describe(TypeBuilder<MiniMapSurface>& type) {
    type.Base<RawImage>();
    type.Field("circular", &MiniMapSurface::circular);
}

// Builds a fan of 96 triangles round a centre vertex. Texture coordinates move by the same share
// of their rectangle as the vertices do of theirs, so the round cut shows the same part of the
// picture, at the same scale, as the square one would.
void MiniMapSurface::BuildMesh(UiMesh& mesh) {
    if (!circular) return RawImage::BuildMesh(mesh);
    mesh.texture = GetTexture();
    const Rect area = GetRect().Area();
    const Rect& uv = Uv();
    const Color32 color = GetColor().ToBytes();
    mesh.AddVertex(area.Center(), color, uv.Center());
    for (int i = 0; i < kRimSegments; ++i) {
        const float angle = static_cast<float>(i) * 2 * glm::pi<float>() / kRimSegments;
        const Vec2 turn(std::cos(angle), std::sin(angle));
        mesh.AddVertex(area.Center() + turn * kRimShare * area.Size(), color,
                       uv.Center() + turn * kRimShare * uv.Size());
    }
    // Vertex 0 is the centre and the rim is numbered 1 to 96; the loop joins neighbours, and the
    // triangle after it closes the circle from 96 back to 1.
    for (uint32_t i = 2; i <= kRimSegments; ++i) mesh.AddTriangle(0, i - 1, i);
    mesh.AddTriangle(0, kRimSegments, 1);
}

// The grid

void MiniMapGridGraphic::Describe(TypeBuilder<MiniMapGridGraphic>& type) {
    type.Base<Graphic>();
}

// Stores the lines as pairs of points in shares of the displayed picture; BuildMesh clips them and
// turns them into overlay units. It must run after the camera was framed, as it reads the camera's
// visible area.
void MiniMapGridGraphic::UpdateGrid(const Camera& camera, const Rect& uv, float step, bool circle) {
    points.clear();
    circular = circle;
    const Rect view = camera.VisibleArea();
    const float minX = view.x, maxX = view.x + view.width, minY = view.y, maxY = view.y + view.height;
    // Starting from a multiple of the step ties the lines to the world, so they slide with the map
    // instead of sticking to the frame: with minX = -37 and a step of 10 the first is at -30.
    for (float x = std::ceil(minX / step) * step; x <= maxX && points.size() < kGridVerticalPoints; x += step) {
        points.push_back(camera.WorldToViewport({x, minY}));
        points.push_back(camera.WorldToViewport({x, maxY}));
    }
    for (float y = std::ceil(minY / step) * step; y <= maxY && points.size() < kGridPoints; y += step) {
        points.push_back(camera.WorldToViewport({minX, y}));
        points.push_back(camera.WorldToViewport({maxX, y}));
    }
    // When only a part of the texture is displayed, camera shares become shares of that part: with
    // uv.x = 0.25 and uv.width = 0.5, a point at 0.75 lands at 1, the right edge.
    if (uv != Rect{0, 0, 1, 1}) {
        for (Vec2& point : points) point = (point - Vec2(uv.x, uv.y)) / Vec2(uv.width, uv.height);
    }
    InvalidateMesh();
}

void MiniMapGridGraphic::BuildMesh(UiMesh& mesh) {
    const Rect area = GetRect().Area();
    const Color32 color = GetColor().ToBytes();
    const auto local = [&](Vec2 share) { return Vec2(area.x, area.y) + share * area.Size(); };
    // Points come in pairs, one pair to a line. The copies are clipped, so the stored points stay
    // whole for the next rebuild.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        Vec2 a = points[i], b = points[i + 1];
        if (!ClipGridSegment(a, b, circular)) continue;
        const Vec2 from = local(a), to = local(b);
        // Skips what is shorter than a tenth of a unit, such as a line that barely touches the
        // circle.
        if (glm::dot(to - from, to - from) < 0.01f) continue;
        mesh.AddLine(from, to, kGridLineWidth, color);
    }
}

// The settings

void MiniMapHud::LoadPreferences() {
    // Reads storage once; later calls keep the values in memory, including those that Configure
    // set without saving.
    if (_preferencesLoaded) return;
    const Preferences& preferences = Service<Preferences>();
    // Any stored value other than 1 means a circle, and a missing grid key means no grid.
    _shape = preferences.GetInt(kShapeKey, 0) == 1 ? Shape::Square : Shape::Circle;
    _gridEnabled = preferences.GetInt(kGridKey, 0) != 0;
    _viewRadius = SafeRadius(preferences.GetFloat(kRadiusKey, kDefaultRadius));
    _preferencesLoaded = true;
}

MiniMapHud::Shape MiniMapHud::MapShape() {
    LoadPreferences();
    return _shape;
}

bool MiniMapHud::GridEnabled() {
    LoadPreferences();
    return _gridEnabled;
}

float MiniMapHud::ViewRadius() {
    LoadPreferences();
    return _viewRadius;
}

void MiniMapHud::Configure(int shape, bool grid, float radius, bool save) {
    // Loading first marks the preferences as read; otherwise the next getter would load the stored
    // values over the ones set here.
    LoadPreferences();
    _shape = shape == 1 ? Shape::Square : Shape::Circle;
    _gridEnabled = grid;
    _viewRadius = SafeRadius(radius);
    if (save) SavePreferences();
}

void MiniMapHud::SavePreferences() {
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(kShapeKey, _shape == Shape::Square ? 1 : 0);
    preferences.SetInt(kGridKey, _gridEnabled ? 1 : 0);
    preferences.SetFloat(kRadiusKey, _viewRadius);
}

float MiniMapHud::SafeRadius(float value) {
    // std::clamp would let NaN through, and an infinite value says nothing useful, so both give
    // the default.
    if (!std::isfinite(value)) return kDefaultRadius;
    return std::clamp(value, kLeastRadius, kMostRadius);
}

// The point is measured from the middle of the overlay, and the limit is half the side of the
// square or the radius of the circle.
bool MiniMapHud::ContainsMarker(Vec2 point, float limit) {
    if (MapShape() == Shape::Square) return std::abs(point.x) <= limit && std::abs(point.y) <= limit;
    return glm::dot(point, point) <= limit * limit;
}

// Puts a direction on the border. With a limit of 100, (0.6, 0.8) gives (75, 100) on the square,
// where the larger part reaches the side, and (60, 80) on the circle. A direction of almost no
// length counts as up, which also avoids a division by zero.
Vec2 MiniMapHud::EdgePosition(Vec2 direction, float limit) {
    if (glm::dot(direction, direction) < 0.0001f) direction = Vec2(0, 1);
    if (MapShape() == Shape::Square)
        return direction * (limit / std::max(std::abs(direction.x), std::abs(direction.y)));
    return glm::normalize(direction) * limit;
}

void MiniMapHud::Zoom(bool closer) {
    // The factors undo each other, 40 to 32 and back to 40, unless a limit cuts a step: 18 closer
    // gives 16, not 14.4, and back out gives 20. The cast relies on Shape::Square being 1, the
    // number Configure tests for. Each press is saved.
    Configure(static_cast<int>(MapShape()), GridEnabled(), ViewRadius() * (closer ? 0.8f : 1.25f), true);
}

// The element

void MiniMapHud::Describe(TypeBuilder<MiniMapHud>& type) {
    type.Field("_circleMask", &MiniMapHud::_circleMask);
    type.Field("_circleRim", &MiniMapHud::_circleRim);
    type.Field("_squareMask", &MiniMapHud::_squareMask);
    type.Field("_squareRim", &MiniMapHud::_squareRim);
}

// Returns the minimap already under this member, even an inactive one, so repeated calls don't
// stack copies.
MiniMapHud* MiniMapHud::Create(Object& hudMember) {
    if (MiniMapHud* existing = hudMember.FindInChildren<MiniMapHud>(Include::Inactive)) return existing;
    auto& hud = UiPrefabLibrary::Create<MiniMapHud>(kTemplate, &hudMember);
    hud.GetRect().Pin({0.5f, 0.5f});
    hud.KeepSquare();
    hud.Build();
    return &hud;
}

void MiniMapHud::OnCreate() {
    if (!Instance) Instance = this;
}

UiRect& MiniMapHud::GetRect() const {
    return *Owner().Get<UiRect>();
}

Color MiniMapHud::RimColor() {
    return JournalPalette::Accent();
}

// Finds the template's parts by name and wires them once. The parts must be in place before
// ApplyAppearance, which sets sprites, hits and buttons on them.
void MiniMapHud::Build() {
    Object& content = Owner().Part("Content");
    content.Get<UiRect>()->Stretch();
    _content = &content;
    _maskImage = content.Get<Image>();
    // A tap on the picture opens the big map, where there is one to open.
    auto& tap = content.Add<Button>();
    tap.SetTransition(Transition::None);
    tap.SetNavigable(false);
    tap.OnClick.Subscribe(*this, [] {
        auto& maps = Service<MapsOutlet>();
        if (!maps.IsMapOpen()) maps.OpenMap();
    });
    auto& surface = *Owner().Part("Surface").Get<MiniMapSurface>();
    surface.GetRect().Stretch();
    surface.SetHitTarget(false);
    _image = surface;
    auto& grid = *Owner().Part("Grid").Get<MiniMapGridGraphic>();
    grid.GetRect().Stretch();
    grid.SetColor(JournalPalette::Alpha(JournalPalette::Line(), 0.55f));
    grid.SetHitTarget(false);
    _grid = grid;
    auto& markers = *Owner().Part("Markers").Get<UiRect>();
    markers.Stretch();
    _overlay = markers;
    _enemyTemplate = Owner().Part("EnemyTemplate").Get<Image>();
    _targetIcon = TargetMarker("Target", MapSymbol::Target);
    _targetArrow = TargetMarker("TargetArrow", MapSymbol::Bearing);
    for (Object& child : _targetIcon->Owner().Children()) child.SetActive(false);
    _rim = Owner().Part("Rim").Get<Image>();
    _rim->GetRect().Stretch();
    _rim->SetColor(RimColor());
    const bool touch = Service<Platform>().isMobile;
    // The second button is moved down by the first one's side plus the gap: 18 + 2 = 20 units
    // without touch.
    const float side = touch ? Control::kFingerSide : kZoomButtonSide;
    _zoomIn = ZoomButton("ZoomIn", side, 0, true);
    _zoomOut = ZoomButton("ZoomOut", side, side + (touch ? kTouchZoomButtonGap : kZoomButtonGap), false);
    ApplyAppearance();
    // Stays hidden until OnLateFrame finds something to show.
    content.SetActive(false);
}

// Pinned to the middle, so that an anchored position is an offset from the centre, the form in
// which PlaceTarget sets it. Starts hidden.
Image& MiniMapHud::TargetMarker(std::string_view name, MapSymbol symbol) {
    auto& marker = *Owner().Part(name).Get<Image>();
    marker.SetSprite(MapSymbols::Get(symbol));
    marker.SetColor(Color{1, 1, 1, 1});
    marker.SetPreserveAspect(true);
    marker.SetHitTarget(false);
    marker.GetRect().Pin(Vec2(0.5f));
    marker.GetRect().SetSize(Vec2(kTargetSide));
    marker.Owner().SetActive(false);
    return marker;
}

Button& MiniMapHud::ZoomButton(std::string_view name, float side, float down, bool closer) {
    Object& object = Owner().Part(name);
    // The rim goes round the picture; the buttons stand over it.
    object.SetAsLastSibling();
    auto& face = *object.Get<Image>();
    face.SetColor(JournalPalette::Alpha(JournalPalette::Window(), 0.85f));
    // Anchor and pivot are both the corner (1, 1), so the button hangs inward from it, 2 units off
    // each side, and down moves it lower.
    face.GetRect().Pin(Vec2(1), Vec2(-2, -2 - down));
    face.GetRect().SetPivot(Vec2(1));
    face.GetRect().SetSize(Vec2(side));
    auto& sign = *object.Part("Знак").Get<Image>();
    sign.SetColor(JournalPalette::Text());
    sign.GetRect().Pin(Vec2(0.5f));
    sign.GetRect().SetSize(Vec2(std::round(side * 2 / 3)));
    auto& button = object.Add<Button>();
    button.OnClick.Subscribe(*this, [this, closer] { Zoom(closer); });
    return button;
}

void MiniMapHud::KeepSquare() {
    // The camera's picture is square: the map takes the largest square of its panel, so that a round map is a circle
    // and the world keeps its proportions, however wide the frame is for the clock's row beneath.
    const Object* panel = Owner().Parent();
    const UiRect* room = panel ? panel->Get<UiRect>() : nullptr;
    if (!room) return;
    // A panel not yet laid out has no side, and the size is left alone; ApplyAppearance asks again
    // each frame. Writing only a changed size avoids needless layout.
    const float side = std::min(room->Width(), room->Height());
    if (side > 0 && GetRect().Size() != Vec2(side)) GetRect().SetSize(Vec2(side));
}

// Runs each frame, so the costly parts are done only when the shape or radius differs from the one
// last applied.
void MiniMapHud::ApplyAppearance() {
    KeepSquare();
    const Shape shape = MapShape();
    if (_appliedShape != static_cast<int>(shape)) {
        const bool round = shape == Shape::Circle;
        if (Image* mask = _maskImage.Get()) mask->SetSprite(round ? _circleMask : _squareMask);
        if (Image* rim = _rim.Get()) rim->SetSprite(round ? _circleRim : _squareRim);
        if (MiniMapSurface* surface = _image.Get()) surface->SetCircular(round);
        if (MiniMapGridGraphic* grid = _grid.Get()) grid->InvalidateMesh();
        // A zero time lets OnLateFrame render in the same frame instead of waiting out the
        // interval; that pass also hands the new shape to the grid.
        _nextRenderAt = 0;
        _appliedShape = static_cast<int>(shape);
    }
    const float radius = ViewRadius();
    // The tolerance grows with the radius, so rounding noise does not force a render.
    if (std::abs(_appliedRadius - radius) > 0.000001f * std::max(1.0f, std::abs(radius))) {
        _nextRenderAt = 0;
        _appliedRadius = radius;
    }
    if (MiniMapSurface* surface = _image.Get()) surface->SetHitTarget(Service<MapsOutlet>().HasMapWindow());
    if (MiniMapGridGraphic* grid = _grid.Get(); grid && grid->Owner().IsActiveSelf() != GridEnabled())
        grid->Owner().SetActive(GridEnabled());
    if (Button* zoomIn = _zoomIn.Get()) zoomIn->SetInteractable(radius > kLeastRadius);
    if (Button* zoomOut = _zoomOut.Get()) zoomOut->SetInteractable(radius < kMostRadius);
}

// Whom the map is centred on: the local player's object, or, in defence spectating, the watched
// player and failing that the local player's view. Null means there is nobody to follow, and the
// minimap hides.
const Object* MiniMapHud::Focus() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return nullptr;
    if (const PlayerInputClient* input = registry->LocalInput()) return &input->Owner();
    if (!registry->IsDefenseSpectating()) return nullptr;
    const PlayerView* watched = registry->GetPlayerView(registry->SpectatorTargetId());
    if (!watched) watched = registry->GetPlayerView(registry->LocalConnectionId);
    return watched ? &watched->Owner() : nullptr;
}

bool MiniMapHud::ShouldShow() {
    if (Service<MapsOutlet>().IsMapOpen()) return false;
    const Object* focus = Focus();
    if (!focus) return false;
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    // A tactical plan with a map camera is enough; the scene is not searched then.
    if (mover && mover->cameraMap && mover->HasTacticalPlan()) return true;
    const double now = Time::UnscaledNow();
    // The search of the scene is repeated at most once a second, so a change of scene may show up
    // to a second late.
    if (now >= _nextMapCheckAt) {
        _nextMapCheckAt = now + 1;
        const Scene* scene = focus->GetScene();
        if (!scene) scene = &Scenes::Active();
        _hasMap = scene && CameraMovment::FindMapObjectInScene(const_cast<Scene&>(*scene));
    }
    return _hasMap;
}

// True means that _cam is ready and CameraMovment::Instatnce is set, which OnLateFrame relies on.
// The set-up is repeated only when the source camera is another one; the texture and the camera
// object are kept.
bool MiniMapHud::EnsureCamera() {
    const CameraMovment* mover = CameraMovment::Instatnce.Get();
    Camera* source = mover ? mover->cameraMap.Get() : nullptr;
    if (!source) return false;
    if (_cam && _sourceCam.Get() == source) return true;
    const Rect area = _image ? _image->GetRect().Area() : Rect{0, 0, 1, 1};
    const float aspect = area.height > 0 && area.width > 0 ? area.width / area.height : 1;
    if (!_rt) {
        // Gives the texture the proportions of the picture: at an aspect of 2 it is half as high
        // as wide.
        const int height = std::max(1, static_cast<int>(std::lround(TextureSize / aspect)));
        _rt = Texture::CreateTarget("Миникарта", TextureSize, height);
        if (_image) _image->SetTexture(_rt);
    }
    if (!_cam) _cam = Object::CreatePersistent("Камера миникарты").Add<Camera>();
    // The copy comes before the settings below, which replace the source's own target, aspect and
    // size.
    _cam->CopyFrom(*source);
    _cam->SetTarget(_rt);
    _cam->SetAspect(aspect);
    _cam->SetSize(ViewRadius());
    _cam->SetDepth(source->Depth() - 1);
    // Kept disabled, as OnLateFrame calls Render itself at its own pace.
    _cam->SetEnabled(false);
    _sourceCam = source;
    return true;
}

void MiniMapHud::OnLateFrame() {
    if (!_content) return;
    ApplyAppearance();
    const bool show = ShouldShow();
    if (_content->IsActiveSelf() != show) _content->SetActive(show);
    _isShowing = show;
    // Past this point Focus() is not null, because ShouldShow has tested it in this frame.
    if (!show || !EnsureCamera()) return;
    const double now = Time::UnscaledNow();
    if (now < _nextRenderAt) return;
    _nextRenderAt = now + RenderInterval;
    // Framing comes first: the grid and the overlay convert world positions through this camera
    // and would otherwise lag behind the picture.
    CameraMovment::Instatnce->FrameMiniMap(*_cam, Focus()->Position(), ViewRadius());
    if (GridEnabled()) _grid->UpdateGrid(*_cam, _image->Uv(), kGridStep, MapShape() == Shape::Circle);
    UpdateOverlay();
    PrepareMarkersForRender();
    // Puts the markers back on leaving the scope, whatever way that happens, so other cameras
    // don't see the minimap's sizes and missing texts.
    const ScopeExit restore([this] { RestoreMarkers(); });
    _cam->Render();
}

void MiniMapHud::PrepareMarkersForRender() {
    // Clears what an earlier pass may have left; otherwise its changed scales would be recorded as
    // the original ones.
    RestoreMarkers();
    const auto hideText = [this](Label* text) {
        // Only texts that are on are recorded, so that RestoreMarkers does not switch on one that
        // was already off.
        if (!text || !text->IsEnabled()) return;
        text->SetEnabled(false);
        _hiddenTexts.emplace_back(text);
    };
    if (const PlayerView* own = PlayerClientRegistry::LocalPlayerView()) {
        hideText(own->nameText.Get());
        if (own->namePlayer != own->nameText) hideText(own->namePlayer.Get());
    }
    const Vec2 size = MapSymbols::WorldSize(*_cam, _image->GetRect(), _image->Uv());
    for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) {
        if (marker->IsAuthoredNavigation()) continue;
        Object& object = marker->Owner();
        // The scale must be noted before FitToMap, as RestoreMarkers returns to it.
        _scaled.emplace_back(object, object.LocalScale());
        marker->FitToMap(size);
        // Walked in place, as this runs before each picture of the minimap.
        object.VisitTree(Include::ActiveOnly, [&](Object& each) {
            for (Component& component : each.Components()) {
                if (auto* text = CastTo<Label>(&component)) {
                    hideText(text);
                } else if (auto* mesh = CastTo<WorldText>(&component); mesh && mesh->IsEnabled()) {
                    mesh->SetEnabled(false);
                    _hiddenRenderers.emplace_back(mesh);
                }
            }
            return false;
        });
    }
}

// May be called at any time and more than once: the lists are emptied at the end, and objects
// destroyed in between are skipped.
void MiniMapHud::RestoreMarkers() {
    for (const auto& [object, scale] : _scaled) {
        if (Object* marker = object.Get()) marker->SetLocalScale(scale);
    }
    for (const Ref<Renderer>& renderer : _hiddenRenderers) {
        if (Renderer* each = renderer.Get()) each->SetEnabled(true);
    }
    for (const Ref<Label>& text : _hiddenTexts) {
        if (Label* each = text.Get()) each->SetEnabled(true);
    }
    _scaled.clear();
    _hiddenRenderers.clear();
    _hiddenTexts.clear();
}

// Dots are kept and reused by index; the list grows by cloning the template until it reaches the
// index. Index 0 is the followed one and is larger.
void MiniMapHud::PlaceDot(size_t index, Vec2 point, Color color) {
    while (_enemyDots.size() <= index) {
        Object& copy = _enemyTemplate->Owner().Clone(&_overlay->Owner());
        copy.SetName("Точка");
        // Each new dot goes beneath the earlier ones, so dot 0 stays on top of the enemies.
        copy.SetAsFirstSibling();
        auto& dot = *copy.Get<Image>();
        dot.GetRect().Pin(Vec2(0.5f));
        _enemyDots.emplace_back(dot);
    }
    Image& dot = *_enemyDots[index];
    const float side = index == 0 ? kPlayerDotSide : kDotSide;
    dot.GetRect().SetSize(Vec2(side));
    dot.GetRect().SetAnchoredPosition(point);
    dot.SetColor(color);
    if (!dot.Owner().IsActiveSelf()) dot.Owner().SetActive(true);
}

void MiniMapHud::UpdateOverlay() {
    const Vec2 size = _overlay->Size();
    const float half = size.x / 2;
    const auto toOverlay = [&](Vec3 world) {
        const Vec2 viewport = _cam->WorldToViewport(Vec2(world));
        // The centre of the camera's view becomes zero: on an overlay 200 wide, a viewport x of
        // 0.75 gives 50.
        return Vec2(size.x * (viewport.x - 0.5f), size.y * (viewport.y - 0.5f));
    };
    // The marker of the one whom the minimap follows first, then the living enemies in view.
    size_t placed = 0;
    PlaceDot(placed++, toOverlay(Focus()->Position()), JournalPalette::Accent());
    // Kept between calls to save allocations; it holds plain pointers, so it is cleared and filled
    // anew before each use.
    static std::vector<NpcView*> enemies = [] {
        std::vector<NpcView*> list;
        list.reserve(64);
        return list;
    }();
    enemies.clear();
    if (const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&enemies);
    int dots = 0;
    for (NpcView* enemy : enemies) {
        if (dots >= MaxEnemyDots) break;
        if (!enemy) continue;
        const Vec2 point = toOverlay(enemy->Owner().Position());
        // With a half side of 100 a dot is shown up to 71.2 from the centre. Enemies beyond are
        // dropped before the count, so they don't use up MaxEnemyDots.
        if (!ContainsMarker(point, half - kDotMargin)) continue;
        PlaceDot(placed++, point, JournalPalette::DangerText());
        ++dots;
    }
    // Hides the dots left over from a pass that placed more.
    for (size_t index = placed; index < _enemyDots.size(); ++index) {
        if (Image* dot = _enemyDots[index].Get(); dot && dot->Owner().IsActiveSelf()) dot->Owner().SetActive(false);
    }
    const std::optional<Vec3> target = Service<MissionsOutlet>().CurrentWorldTarget();
    PlaceTarget(target ? std::optional(toOverlay(*target)) : std::nullopt, half);
}

// Shows the icon where the target is in view, the arrow at the border where it is not, and neither
// without a target.
void MiniMapHud::PlaceTarget(std::optional<Vec2> point, float half) {
    const auto show = [](Image& marker, bool shown) {
        if (marker.Owner().IsActiveSelf() != shown) marker.Owner().SetActive(shown);
    };
    Image& icon = *_targetIcon;
    Image& arrow = *_targetArrow;
    const Vec2 iconSize = icon.GetRect().Size();
    // The icon needs room: at a half side of 100 and a size of 40 it is used up to 100 - 24 = 76
    // from the centre, and beyond that the arrow stands at 100 - 30 = 70.
    const bool inside = point && ContainsMarker(*point, half - 0.6f * std::max(iconSize.x, iconSize.y));
    if (point && inside) icon.GetRect().SetAnchoredPosition(*point);
    if (point && !inside) {
        const Vec2 direction = glm::dot(*point, *point) <= 0.0001f ? Vec2(0, 1) : glm::normalize(*point);
        const Vec2 arrowSize = arrow.GetRect().Size();
        arrow.GetRect().SetAnchoredPosition(EdgePosition(direction, half - 0.75f * std::max(arrowSize.x, arrowSize.y)));
        // The angle is counted from the x axis while the unturned arrow stands for up, hence the
        // 90 degrees: up gives 0 and right gives -90.
        arrow.Owner().SetLocalRotation(RotationZ(std::atan2(direction.y, direction.x) * kRadiansToDegrees - 90));
    }
    show(icon, point && inside);
    show(arrow, point && !inside);
}

// OnLateFrame shows the content again once the component is enabled and there is something to
// show.
void MiniMapHud::OnDisable() {
    RestoreMarkers();
    if (Camera* camera = _cam.Get()) camera->SetEnabled(false);
    if (Object* content = _content.Get()) content->SetActive(false);
    _isShowing = false;
}

void MiniMapHud::OnDestroy() {
    ReleaseInstance(Instance, *this);
    // The camera sits on a persistent object of its own, outside this element, so it has to be
    // destroyed explicitly.
    if (Camera* camera = _cam.Get()) camera->Owner().Destroy();
    _rt = nullptr;
}

}  // namespace cinder
