#include "engine/ui/drawing/canvas_painter.h"

#include <algorithm>

#include "base/log.h"
#include "base/scope_exit.h"
#include "engine/render/painter.h"
#include "engine/render/pixel_transform.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/masks.h"

namespace cinder {
namespace {

/// Working down from the root in pixels, instead of through the world, keeps a canvas steady far from the origin.
PixelTransform TransformOf(const Object& object, const Canvas& root, const View& view) {
    if (&object != &root.Owner()) return TransformOf(*object.Parent(), root, view).OfChild(object);
    if (root.Mode() != CanvasMode::Camera) return PixelTransform::Of(object.WorldMatrix(), view);

    const Vec2 pixels(view.size);
    const float scale = pixels.y / root.GetRect().Height();
    return {.right = {scale, 0}, .up = {0, scale}, .origin = pixels / 2.0f};
}

class CanvasWalk {
public:
    /// What an object hands down to its children.
    struct Inherited {
        PixelTransform transform;
        Rect clip;
        float alpha = 1;
    };

    CanvasWalk(const Canvas& canvas, Painter& painter)
        : _canvas(canvas), _painter(painter), _pixelPerfect(canvas.IsPixelPerfect()) {}

    void Visit(const Object& object, Inherited state) {
        const auto* rect = object.Get<UiRect>();
        if (!rect) return VisitChildren(object, state);

        const UiRect::Parts& parts = rect->GetParts();
        const Canvas* inner = parts.canvas != &_canvas ? parts.canvas : nullptr;
        if (inner && (inner->OverridesSorting() || !inner->IsEnabled())) return;
        if (parts.group) state.alpha *= parts.group->Alpha();

        if (parts.graphic && (!parts.mask || parts.mask->ShowsGraphic())) Draw(*parts.graphic, state);
        if (object.ChildCount() > 0) VisitMasked(object, parts, state);
    }

private:
    void VisitMasked(const Object& object, const UiRect::Parts& parts, Inherited state) {
        Graphic* shape = parts.mask ? parts.graphic : nullptr;
        const bool clips = parts.rectMask != nullptr;
        if (clips) state.clip = state.clip.Intersection(state.transform.BoxAround(parts.rectMask->ClipArea()));
        if (shape) state.clip = state.clip.Intersection(state.transform.BoxAround(shape->GetRect().Area()));
        if (state.clip.IsEmpty()) return;

        if (clips) _painter.PushClip(state.clip);
        if (shape) {
            const UiMesh& mesh = MeshOf(*shape, state.transform);
            _painter.PushMask(mesh.vertices, mesh.indices, MatrixOf(*shape, state.transform), mesh.texture.get());
        }
        VisitChildren(object, state);
        if (shape) _painter.PopMask();
        if (clips) _painter.PopClip();
    }

    void VisitChildren(const Object& object, const Inherited& state) {
        for (const Object& child : object.Children()) {
            if (child.IsActive()) Visit(child, {state.transform.OfChild(child), state.clip, state.alpha});
        }
    }

    void Draw(Graphic& graphic, const Inherited& state) {
        const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * state.alpha);
        if (tint.a <= 0 || !(state.transform.Scale() > 0)) return;
        Log::Guard(graphic.Type().name, [&] {
            const auto area = graphic.DrawnArea();
            if (area && !state.clip.Overlaps(state.transform.BoxAround(*area))) return;
            const UiMesh& mesh = MeshOf(graphic, state.transform);
            if (IsTransparent(mesh)) return;
            _painter.Draw(mesh.vertices, mesh.indices, MatrixOf(graphic, state.transform),
                          {.texture = mesh.texture.get(), .material = graphic.GetMaterial().get(), .tint = tint});
        });
    }

    /// As the screen-sized images are that only catch pointers.
    static bool IsTransparent(const UiMesh& mesh) {
        return std::ranges::all_of(mesh.vertices, [](const Vertex& vertex) { return vertex.color.a == 0; });
    }

    static const UiMesh& MeshOf(Graphic& graphic, const PixelTransform& transform) {
        graphic.SetPixelsPerUnit(transform.Scale());
        return graphic.Mesh();
    }

    Mat4 MatrixOf(const Graphic& graphic, const PixelTransform& transform) const {
        switch (_pixelPerfect ? graphic.GetPixelFit() : PixelFit::None) {
            case PixelFit::Origin: return transform.WithOriginOnPixel().Matrix();
            case PixelFit::Edges: return transform.WithEdgesOnPixels(graphic.GetRect().Area()).Matrix();
            case PixelFit::None: break;
        }
        return transform.Matrix();
    }

    const Canvas& _canvas;
    Painter& _painter;
    bool _pixelPerfect;
};

}  // namespace

void DrawCanvas(const Canvas& canvas, Painter& painter) {
    const View view = painter.GetView();
    painter.SetView({.size = view.size});
    const ScopeExit restore([&] { painter.SetView(view); });

    const Object& object = canvas.Owner();
    CanvasWalk(canvas, painter)
        .Visit(object, {.transform = TransformOf(object, canvas.Root(), view),
                        .clip = Rect::FromMinMax({0, 0}, view.size),
                        .alpha = object.Parent() ? CanvasGroup::AlphaOf(*object.Parent()) : 1});
}

void DrawOverlayCanvases(Painter& painter) {
    const auto isOverlay = [](const Canvas& canvas) { return canvas.Mode() == CanvasMode::Overlay; };
    for (const Ref<Canvas>& canvas : Service<CanvasList>().InDrawingOrder(isOverlay)) {
        if (canvas) DrawCanvas(*canvas, painter);
    }
}

}  // namespace cinder
