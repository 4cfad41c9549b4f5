#include "engine/ui/drawing/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/scope_exit.h"
#include "engine/render/painter.h"
#include "engine/render/pixel_transform.h"
#include "engine/render/roster.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/screen_cover.h"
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

/// Where an opaque graphic of an overlay, not yet drawn, will cover the screen.
struct Hole {
    const Object* cover;
    PixelBox area;
};

/// The parts of `box` around `hole`, which together hold each of its pixels that the hole does not, once.
template <typename Visit>
void ForEachBandAround(const PixelBox& box, const PixelBox& hole, Visit&& visit) {
    const int low = std::max(box.bottom, hole.bottom);
    const int high = std::min(box.top, hole.top);
    for (const PixelBox& band : {PixelBox{box.left, box.bottom, box.right, std::min(box.top, hole.bottom)},
                                 PixelBox{box.left, std::max(box.bottom, hole.top), box.right, box.top},
                                 PixelBox{box.left, low, std::min(box.right, hole.left), high},
                                 PixelBox{std::max(box.left, hole.right), low, box.right, high}}) {
        if (!band.Empty()) visit(band);
    }
}

int Overlap(const PixelBox& one, const PixelBox& other) {
    const int width = std::min(one.right, other.right) - std::max(one.left, other.left);
    const int height = std::min(one.top, other.top) - std::max(one.bottom, other.bottom);
    return width > 0 && height > 0 ? width * height : 0;
}

class CanvasWalk {
public:
    /// What an object hands down to its children.
    struct Inherited {
        PixelTransform transform;
        Rect clip;
        float alpha = 1;
        /// Within a mask, as the content of a scroll view is: a child whose tree lies wholly outside it is passed over.
        bool masked = false;
        /// While the walk is kept, the step of the object that hands this down.
        uint32_t above = CanvasWalkRecord::kTop;
    };

    /// What is drawn before the graphic of one of `holes` is drawn only around it, which it then covers; each hole
    /// is taken out once its graphic has been drawn.
    CanvasWalk(const Canvas& canvas, Painter& painter, std::vector<Hole>* holes)
        : _canvas(canvas),
          _painter(painter),
          _pixelPerfect(canvas.IsPixelPerfect()),
          // On a canvas in the world the objects between the canvas and a rectangle are left stale, so that a plate
          // moves as one whole: there a move below a mask would not always mark the rectangles above it.
          _passesOverHidden(canvas.Mode() != CanvasMode::World),
          _holes(holes) {}

    void Visit(const Object& object, Inherited state) {
        const auto* rect = object.Get<UiRect>();
        if (!rect) {
            if (_record) StopKeeping();
            return VisitChildren(object, state);
        }

        const UiRect::Parts& parts = rect->GetParts();
        const Canvas* inner = parts.canvas != &_canvas ? parts.canvas : nullptr;
        if (_record && (inner || parts.mask || parts.rectMask)) StopKeeping();
        if (inner && (inner->OverridesSorting() || !inner->IsEnabled())) return;
        if (parts.group) state.alpha *= parts.group->Alpha();
        if (_record) state.above = Keep(object, state.above, parts);

        if (parts.graphic && (!parts.mask || parts.mask->ShowsGraphic())) Draw(*parts.graphic, state);
        if (_holes && !_holes->empty()) std::erase_if(*_holes, [&](const Hole& hole) { return hole.cover == &object; });
        if (object.ChildCount() > 0) VisitMasked(object, parts, state);
    }

    /// `Visit` of the canvas's own object, which draws what lies below it from `record` while nothing there changed
    /// since it was kept, and otherwise walks it and keeps it there. Moving the canvas's object, as a plate over a
    /// walking head, changes nothing of it.
    void VisitKept(const Object& object, Inherited state, CanvasWalkRecord& record) {
        const auto* rect = object.Get<UiRect>();
        const UiRect::Parts* parts = rect ? &rect->GetParts() : nullptr;
        if (!parts || parts->mask || parts->rectMask || state.clip.IsEmpty() || object.ChildCount() == 0) {
            record.foundIn.reset();
            return Visit(object, state);
        }
        if (parts->group) state.alpha *= parts->group->Alpha();
        if (parts->graphic) Draw(*parts->graphic, state);
        if (Unchanged(object, record)) return Replay(record, state);

        // Asked before the walk, so that whatever changes from now on belongs to a later generation.
        record.foundIn = UiRect::Generation();
        record.children = object.ChildCount();
        record.steps.clear();
        _record = &record;
        VisitChildren(object, state);
        _record = nullptr;
    }

private:
    static bool Unchanged(const Object& object, const CanvasWalkRecord& record) {
        if (!record.foundIn || object.ChildCount() != record.children) return false;
        // A change at or below a rectangle marks it, and every object that was kept has one.
        return std::ranges::all_of(object.Children(), [&](const Object& child) {
            const auto* rect = child.Get<UiRect>();
            return rect && !rect->ChangedSince(*record.foundIn);
        });
    }

    /// Draws again what `record` holds, as walking the same tree would.
    void Replay(const CanvasWalkRecord& record, const Inherited& top) {
        static std::vector<Inherited> handedDown;  // Kept, so that a frame allocates nothing.
        handedDown.resize(record.steps.size());
        for (size_t index = 0; index < record.steps.size(); ++index) {
            const CanvasWalkRecord::Step& step = record.steps[index];
            const Inherited& above = step.above == CanvasWalkRecord::kTop ? top : handedDown[step.above];
            Inherited& state = handedDown[index];
            state = {above.transform.OfChild(*step.object), above.clip, above.alpha, false};
            if (step.group) state.alpha *= step.group->Alpha();
            if (step.graphic) Draw(*step.graphic, state);
        }
    }

    /// Adds `object` to the record, and gives its step.
    uint32_t Keep(const Object& object, uint32_t above, const UiRect::Parts& parts) {
        _record->steps.push_back({.object = &object, .above = above, .group = parts.group, .graphic = parts.graphic});
        return static_cast<uint32_t>(_record->steps.size() - 1);
    }

    /// What the walk meets from now on cannot be kept: an object without a rectangle leaves no mark of a change, and
    /// a mask or an inner canvas draws by more than the record holds.
    void StopKeeping() {
        _record->foundIn.reset();
        _record = nullptr;
    }

    void VisitMasked(const Object& object, const UiRect::Parts& parts, Inherited state) {
        Graphic* shape = parts.mask ? parts.graphic : nullptr;
        const bool clips = parts.rectMask != nullptr;
        if (clips) state.clip = state.clip.Intersection(state.transform.BoxAround(parts.rectMask->ClipArea()));
        if (shape) state.clip = state.clip.Intersection(state.transform.BoxAround(shape->GetRect().Area()));
        if (state.clip.IsEmpty()) return;
        state.masked = state.masked || clips || shape;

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
            if (!child.IsActive()) continue;
            const Inherited inner{state.transform.OfChild(child), state.clip, state.alpha, state.masked, state.above};
            if (!state.masked || !_passesOverHidden || !IsHidden(child, inner)) Visit(child, inner);
        }
    }

    /// Whether nothing of the tree of `object` would be drawn within the clip: each graphic there would find itself
    /// outside it. A tree that holds the cover of a hole is walked all the same, which takes the hole out.
    bool IsHidden(const Object& object, const Inherited& state) const {
        const auto* rect = object.Get<UiRect>();
        if (!rect) return false;
        const UiRect::DrawnBox& drawn = Measure(object, *rect);
        if (!drawn.bounded) return false;
        // The margin takes in the rounding of boxes put one inside another, so that only what each graphic's own
        // test would leave out is passed over.
        if (drawn.drawsAnything && state.clip.Overlaps(state.transform.BoxAround(drawn.box).Expanded(1))) return false;
        return !_holes ||
               std::ranges::none_of(*_holes, [&](const Hole& hole) { return IsInTree(*hole.cover, object); });
    }

    /// The box around what the tree of `object` draws, found again only once some rectangle of it changed.
    const UiRect::DrawnBox& Measure(const Object& object, const UiRect& rect) const {
        UiRect::DrawnBox& drawn = rect.Drawn();
        if (drawn.foundIn != 0 && !rect.ChangedSince(drawn.foundIn) && drawn.children == object.ChildCount()) {
            return drawn;
        }
        // Asked before the measuring, so that whatever changes from now on belongs to a later generation.
        drawn = {.foundIn = UiRect::Generation(), .children = object.ChildCount(), .bounded = true};
        // A move of the object through its own placement marks its rectangle only while its place was read since the
        // last one.
        object.WorldMatrix();
        const UiRect::Parts& parts = rect.GetParts();
        const Canvas* inner = parts.canvas != &_canvas ? parts.canvas : nullptr;
        if (inner && (inner->OverridesSorting() || !inner->IsEnabled())) return drawn;
        if (parts.graphic && (!parts.mask || parts.mask->ShowsGraphic())) {
            const auto area = parts.graphic->DrawnArea();
            if (!area || !(area->width >= 0 && area->height >= 0)) {
                drawn.bounded = false;
                return drawn;
            }
            Include(drawn, *area);
        }
        for (const Object& child : object.Children()) {
            // One without a rectangle would come and go unmarked.
            const auto* childRect = child.Get<UiRect>();
            if (!childRect) {
                drawn.bounded = false;
                return drawn;
            }
            if (!child.IsActive()) continue;
            const UiRect::DrawnBox& below = Measure(child, *childRect);
            if (!below.bounded) {
                drawn.bounded = false;
                return drawn;
            }
            if (below.drawsAnything) Include(drawn, PixelTransform{}.OfChild(child).BoxAround(below.box));
        }
        return drawn;
    }

    static void Include(UiRect::DrawnBox& drawn, const Rect& area) {
        drawn.box = std::exchange(drawn.drawsAnything, true) ? drawn.box.Union(area) : area;
    }

    static bool IsInTree(const Object& object, const Object& root) {
        for (const Object* at = &object; at; at = at->Parent()) {
            if (at == &root) return true;
        }
        return false;
    }

    void Draw(Graphic& graphic, const Inherited& state) {
        const Color tint = graphic.Tint().WithAlpha(graphic.Tint().a * state.alpha);
        if (tint.a <= 0 || !(state.transform.Scale() > 0)) return;
        Log::Guard(graphic.Type().name, [&] {
            const auto area = graphic.DrawnArea();
            if (area && !state.clip.Overlaps(state.transform.BoxAround(*area))) return;
            const UiMesh& mesh = MeshOf(graphic, state.transform);
            if (IsTransparent(mesh)) return;
            const Mat4 matrix = MatrixOf(graphic, state.transform);
            const Paint paint{.texture = mesh.texture.get(), .material = graphic.GetMaterial().get(), .tint = tint};
            PixelBox box;
            const Hole* hole = HoleUnder(graphic.Owner(), mesh, matrix, box);
            if (!hole) return _painter.Draw(mesh.vertices, mesh.indices, matrix, paint);
            ForEachBandAround(box, hole->area, [&](const PixelBox& band) {
                _painter.PushCut(band);
                _painter.Draw(mesh.vertices, mesh.indices, matrix, paint);
                _painter.PopCut();
            });
        });
    }

    /// Of the holes that the mesh reaches, that of the cover that hides most of it, and `box` around the mesh's pixels.
    const Hole* HoleUnder(const Object& object, const UiMesh& mesh, const Mat4& matrix, PixelBox& box) const {
        if (!_holes || _holes->empty()) return nullptr;
        Vec2 least(std::numeric_limits<float>::max());
        Vec2 most(std::numeric_limits<float>::lowest());
        for (const Vertex& vertex : mesh.vertices) {
            const Vec2 pixel = _painter.GetView().ToPixel(Vec3(matrix * Vec4(vertex.position, 1)));
            least = glm::min(least, pixel);
            most = glm::max(most, pixel);
        }
        if (!(least.x <= most.x && least.y <= most.y)) return nullptr;
        box = {static_cast<int>(std::floor(least.x)), static_cast<int>(std::floor(least.y)),
               static_cast<int>(std::ceil(most.x)), static_cast<int>(std::ceil(most.y))};
        const Hole* widest = nullptr;
        int widestOverlap = 0;
        for (const Hole& hole : *_holes) {
            // A cover does not hide itself.
            if (hole.cover == &object) continue;
            if (const int overlap = Overlap(box, hole.area); overlap > widestOverlap) {
                widest = &hole;
                widestOverlap = overlap;
            }
        }
        return widest;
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
    bool _passesOverHidden;
    std::vector<Hole>* _holes;
    /// Where the objects walked are kept, while they can be.
    CanvasWalkRecord* _record = nullptr;
};

void DrawCanvas(const Canvas& canvas, Painter& painter, std::vector<Hole>* holes, CanvasWalkRecord* record) {
    const View view = painter.GetView();
    painter.SetView({.size = view.size});
    const ScopeExit restore([&] { painter.SetView(view); });

    const Object& object = canvas.Owner();
    const CanvasWalk::Inherited top{.transform = TransformOf(object, canvas.Root(), view),
                                    .clip = Rect::FromMinMax({0, 0}, view.size),
                                    .alpha = object.Parent() ? CanvasGroup::AlphaOf(*object.Parent()) : 1};
    CanvasWalk walk(canvas, painter, holes);
    if (record) return walk.VisitKept(object, top, *record);
    walk.Visit(object, top);
}

}  // namespace

void DrawCanvas(const Canvas& canvas, Painter& painter) {
    DrawCanvas(canvas, painter, nullptr, nullptr);
}

void DrawCanvas(const Canvas& canvas, Painter& painter, CanvasWalkRecord& record) {
    DrawCanvas(canvas, painter, nullptr, &record);
}

void DrawOverlayCanvases(Painter& painter) {
    // What an opaque window hides of the overlays under it, as of the world, is left out: a backdrop that dims the
    // screen is drawn only around it.
    static std::vector<Hole> holes;  // Kept, so that a frame allocates nothing.
    holes.clear();
    for (const ScreenCover* cover : Roster<ScreenCover>::All()) {
        if (const auto hidden = cover->Hidden()) holes.push_back({&cover->Covering().Owner(), *hidden});
    }
    const auto isOverlay = [](const Canvas& canvas) { return canvas.Mode() == CanvasMode::Overlay; };
    for (const Ref<Canvas>& canvas : Service<CanvasList>().InDrawingOrder(isOverlay)) {
        if (canvas) DrawCanvas(*canvas, painter, &holes, nullptr);
    }
}

}  // namespace cinder
