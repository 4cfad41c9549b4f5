#include "engine/ui/core/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/canvas_scaler.h"
#include "engine/ui/drawing/canvas_renderer.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<UiComponent>();
    type.Field("mode", &Canvas::_mode);
    type.Field("camera", &Canvas::_camera);
    type.Field("sortingLayer", &Canvas::_sortingLayer);
    type.Field("sortingOrder", &Canvas::_sortingOrder);
    type.Field("overrideSorting", &Canvas::_overrideSorting);
    type.Field("pixelPerfect", &Canvas::_pixelPerfect);
    type.Field("hitTarget", &Canvas::_hitTarget);
}

Canvas& Canvas::Root() const {
    const Canvas* outer = Outer();
    return outer ? outer->Root() : const_cast<Canvas&>(*this);
}

CanvasMode Canvas::Mode() const {
    return Root().ModeAsRoot();
}

CanvasMode Canvas::ModeAsRoot() const {
    return _mode == CanvasMode::Camera && !_camera ? CanvasMode::Overlay : _mode;
}

void Canvas::SetMode(CanvasMode mode) {
    _mode = mode;
    GetRect().NoteChanged();
    Refresh();
}

void Canvas::SetCamera(Ref<Camera> camera) {
    _camera = std::move(camera);
    GetRect().NoteChanged();
    Refresh();
}

Camera* Canvas::ViewCamera() const {
    const Canvas& root = Root();
    if (root.ModeAsRoot() == CanvasMode::Overlay) return nullptr;
    Camera* own = root._camera.Get();
    return own ? own : Camera::Main();
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    GetRect().NoteChanged();
    if (_renderer) _renderer->SetSortingOrder(order);
}

void Canvas::SetSortingLayerName(std::string name) {
    _sortingLayer = std::move(name);
    if (_renderer) _renderer->SetSortingLayer(_sortingLayer);
}

void Canvas::SetOverrideSorting(bool overrides) {
    _overrideSorting = overrides;
    GetRect().NoteChanged();
    Refresh();
}

bool Canvas::IsShown() const {
    const Canvas* outer = Outer();
    return IsActiveAndEnabled() && (!outer || outer->IsShown());
}

void Canvas::Refresh() {
    if (!IsActiveAndEnabled()) return;
    // Finding the root walks up the tree, which a refresh of every canvas each frame does only once.
    const Canvas& root = Root();
    _scaleFactor = 1;
    if (&root == this && _mode != CanvasMode::World) CoverScreen();
    RefreshRenderer(root);
}

void Canvas::FollowContent() {
    if (_renderer && _renderer->IsEnabled()) _renderer->FollowContent();
}

void Canvas::OnEnable() {
    GetRect().NoteChanged();
    Service<CanvasList>().Add(*this);
    Refresh();
}

void Canvas::OnDisable() {
    GetRect().NoteChanged();
    Service<CanvasList>().Remove(*this);
    if (_renderer) _renderer->SetEnabled(false);
}

void Canvas::OnDestroy() {
    ++FoundOuter::nesting;
    Leave(&UiRect::Parts::canvas, this);
    if (_renderer) _renderer->DestroyNow();
}

void Canvas::OnParentChanged() {
    // It, or an object above it, moved in the tree: every canvas within it may have another around it now.
    ++FoundOuter::nesting;
    Refresh();
}

Canvas* Canvas::Outer() const {
    if (_outer.foundIn != FoundOuter::nesting) {
        const Object* parent = Owner().Parent();
        _outer.outer = parent ? parent->FindInParents<Canvas>(Include::Inactive) : nullptr;
        _outer.foundIn = FoundOuter::nesting;
    }
    return _outer.outer;
}

namespace {

bool TakesPointers(const UiRect& rect) {
    const Graphic* graphic = rect.GetParts().graphic;
    return graphic && graphic->IsHitTarget();
}

/// Whether a shown graphic on `object` or below it takes pointers.
bool ShowsHitTargets(const Object& object) {
    if (!object.IsActive()) return false;
    if (const auto* rect = object.Get<UiRect>(); rect && TakesPointers(*rect)) return true;
    for (const Object& child : object.Children()) {
        if (ShowsHitTargets(child)) return true;
    }
    return false;
}

}  // namespace

bool Canvas::HoldsHitTargets() const {
    // The object's own rectangle marks each move of the canvas, as of a plate over a walking head: it is read each
    // time, and only its children are remembered.
    if (TakesPointers(GetRect())) return true;
    const Object& owner = Owner();
    HitTargetsBelow& below = _hitTargetsBelow;
    bool unchanged = below.foundIn && owner.ChildCount() == below.children;
    if (unchanged && below.unchangedIn != UiRect::Generation()) {
        for (const Object& child : owner.Children()) {
            // A change at or below a rectangle marks it; below an object without one, only a walk would tell.
            const auto* rect = child.Get<UiRect>();
            if (!rect || rect->ChangedSince(*below.foundIn)) {
                unchanged = false;
                break;
            }
        }
    }
    if (unchanged) {
        below.unchangedIn = UiRect::Generation();
        return below.any;
    }
    // Asked before the walk, so that whatever changes from now on belongs to a later generation.
    below.foundIn = UiRect::Generation();
    below.unchangedIn = below.foundIn;
    below.children = owner.ChildCount();
    below.any = false;
    for (const Object& child : owner.Children()) {
        if ((below.any = ShowsHitTargets(child))) break;
    }
    return below.any;
}

void Canvas::CoverScreen() {
    const Camera* camera = ViewCamera();
    const Vec2 pixels = glm::max(camera ? Vec2(camera->PixelSize()) : Screen::Size(), 1.0f);
    const auto* scaler = Owner().Get<CanvasScaler>();
    _scaleFactor = scaler && scaler->IsEnabled() ? scaler->ScaleFor(pixels) : 1;

    Object& object = Owner();
    const float worldScale = camera ? _scaleFactor * 2 * camera->Size() / pixels.y : _scaleFactor;
    const Vec3 parentScale = object.Parent() ? object.Parent()->WorldScale() : Vec3(1);
    object.SetLocalScale(worldScale / parentScale);
    object.SetRotation(camera ? camera->Owner().Rotation() : Quat());
    object.SetPosition(camera ? camera->Owner().Position2D() : pixels / 2.0f);
    GetRect().SetPlacement({.position = GetRect().AnchoredPosition(), .sizeDelta = pixels / _scaleFactor});
}

void Canvas::RefreshRenderer(const Canvas& root) {
    const bool isAmongSprites = root.ModeAsRoot() != CanvasMode::Overlay && (_overrideSorting || &root == this);
    if (isAmongSprites && !_renderer) {
        _renderer = Owner().Add<CanvasRenderer>(*this);
        _renderer->SetSorting(_sortingLayer, _sortingOrder);
    }
    if (_renderer) _renderer->SetEnabled(isAmongSprites);
}

}  // namespace cinder
