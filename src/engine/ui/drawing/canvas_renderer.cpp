#include "engine/ui/drawing/canvas_renderer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/drawing/canvas_painter.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/masks.h"

namespace cinder {
namespace {

/// In the graphic's own space: where it says that its mesh lies, or around the mesh.
Bounds DrawnBy(Graphic& graphic) {
    if (const auto area = graphic.DrawnArea()) return {Vec3(area->Min(), 0), Vec3(area->Max(), 0)};
    const UiMesh& mesh = graphic.Mesh();
    return mesh.vertices.empty() ? Bounds::Nothing() : Bounds::Around(mesh.vertices);
}

/// Adds the box of the graphic that `canvas` draws on `object` itself, whose space lies by `toCanvas` in the
/// canvas's, and tells whether `DrawCanvas` goes on below it: inner canvases that sort themselves draw their own.
bool IncludeOwn(const Canvas& canvas, const Object& object, const Mat4& toCanvas, Bounds& box) {
    if (const auto* rect = object.Get<UiRect>()) {
        const UiRect::Parts& parts = rect->GetParts();
        const Canvas* inner = parts.canvas != &canvas ? parts.canvas : nullptr;
        if (inner && (inner->OverridesSorting() || !inner->IsEnabled())) return false;
        if (Graphic* graphic = parts.graphic; graphic && (!parts.mask || parts.mask->ShowsGraphic())) {
            box.Include(DrawnBy(*graphic).Transformed(toCanvas));
        }
    }
    return true;
}

/// What a walk below the canvas's object finds: the boxes around what it draws and around the rectangles.
struct Found {
    Bounds drawn = Bounds::Nothing();
    Bounds rectangles = Bounds::Nothing();
    /// False once an object without a rectangle or an inner canvas was met.
    bool rectanglesHold = true;
};

/// Adds the rectangle of `object`, whose space lies by `toCanvas` in the canvas's: an inner canvas places those below
/// it on its own, and a move of an object without a rectangle leaves no mark.
void IncludeRectangle(const Canvas& canvas, const Object& object, const Mat4& toCanvas, Found& found) {
    const auto* rect = object.Get<UiRect>();
    if (!rect || (rect->GetParts().canvas && rect->GetParts().canvas != &canvas)) {
        found.rectanglesHold = false;
        return;
    }
    const Rect& area = rect->Area();
    found.rectangles.Include(Bounds{Vec3(area.Min(), 0), Vec3(area.Max(), 0)}.Transformed(toCanvas));
}

/// The same for each graphic and rectangle below `object`, as `DrawCanvas` walks them.
void IncludeBelow(const Canvas& canvas, const Object& object, const Mat4& toCanvas, Found& found) {
    for (const Object& child : object.Children()) {
        if (!child.IsActive()) continue;
        const Mat4 toChild = toCanvas * child.LocalMatrix();
        if (found.rectanglesHold) IncludeRectangle(canvas, child, toChild, found);
        if (IncludeOwn(canvas, child, toChild, found.drawn)) IncludeBelow(canvas, child, toChild, found);
    }
}

}  // namespace

CanvasRenderer::CanvasRenderer(Canvas& canvas) : _canvas(canvas) {}

Bounds CanvasRenderer::Measure() const {
    if (_canvas->Mode() == CanvasMode::World) {
        _measuredIn = UiRect::Generation();
        // The canvas's own graphic is measured each time: a change of its look marks its rectangle as a move does.
        Bounds drawn = Bounds::Nothing();
        IncludeOwn(*_canvas, Owner(), Mat4(1), drawn);
        drawn.Include(MeasureBelow());
        return drawn;
    }
    _belowMeasuredIn.reset();
    _measuredIn.reset();
    // A canvas over a camera's view covers it, and its plates and bubbles reach well beyond it.
    constexpr float kReach = 1000;
    const Rect area = _canvas->GetRect().Area().Expanded(kReach);
    return {Vec3(area.Min(), 0), Vec3(area.Max(), 0)};
}

const Bounds& CanvasRenderer::MeasureBelow() const {
    if (!ChangedBelow()) return _below;
    // Asked before the walk, so that whatever changes from now on belongs to a later generation.
    _belowMeasuredIn = UiRect::Generation();
    _belowChildren = Owner().ChildCount();
    _belowAllHaveRects =
        std::ranges::all_of(Owner().Children(), [](const Object& child) { return child.Get<UiRect>() != nullptr; });
    Found found;
    IncludeBelow(*_canvas, Owner(), Mat4(1), found);
    _below = found.drawn;
    _rectanglesBelow = found.rectanglesHold ? std::optional(found.rectangles) : std::nullopt;
    return _below;
}

std::optional<Bounds> CanvasRenderer::RectanglesBelow() const {
    MeasureBelow();
    return _rectanglesBelow;
}

bool CanvasRenderer::ChangedBelow() const {
    const Object& owner = Owner();
    // A child that went leaves no mark on those that stay.
    if (!_belowMeasuredIn || owner.ChildCount() != _belowChildren) return true;
    // Each camera asks again, mostly with no rectangle changed anywhere in between.
    if (_belowUnchangedIn == UiRect::Generation()) return false;
    for (const Object& child : owner.Children()) {
        // A change at or below a rectangle marks it. Below an object without one, only a walk would tell.
        const auto* rect = child.Get<UiRect>();
        if (!rect || rect->ChangedSince(*_belowMeasuredIn)) return true;
    }
    _belowUnchangedIn = UiRect::Generation();
    return false;
}

Bounds CanvasRenderer::LocalBounds() const {
    if (!std::exchange(_measured, true)) _drawn = Measure();
    return _drawn;
}

float CanvasRenderer::SortDepth(const Bounds&) const {
    return (Owner().WorldMatrix() * Vec4(_canvas->GetRect().Area().Center(), 0, 1)).z;
}

bool CanvasRenderer::UnchangedSinceMeasured() const {
    // A change at or below a rectangle marks the canvas's too, but not one of an object below it that has none.
    return _measuredIn && !_canvas->GetRect().ChangedSince(*_measuredIn) && Owner().ChildCount() == _belowChildren &&
           _belowAllHaveRects;
}

void CanvasRenderer::FollowContent() {
    // The bar over a wall or a barrel, at or below which nothing changed, is not looked at again, however much
    // changes elsewhere in the interface.
    if (_measured && UnchangedSinceMeasured()) return;
    const Bounds drawn = Measure();
    if (_measured && drawn.min == _drawn.min && drawn.max == _drawn.max) return;
    _drawn = drawn;
    _measured = true;
    BoundsChanged();
}

void CanvasRenderer::Draw(Painter& painter) {
    const bool isForAnotherCamera =
        _canvas->Mode() == CanvasMode::Camera && _canvas->GetCamera() != painter.GetCamera();
    if (!isForAnotherCamera && _canvas->IsShown()) DrawCanvas(*_canvas, painter, _walk);
}

void CanvasRenderer::OnEnable() {
    Renderer::OnEnable();
    Listen(_canvas->GetRect().Resized, [this] {
        _measured = false;
        BoundsChanged();
    });
}

}  // namespace cinder
