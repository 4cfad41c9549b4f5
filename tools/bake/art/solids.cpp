/*
 * Turns a solid's pieces into a picture by casting a view ray for each pixel and keeping the first
 * surface it meets. DrawSolid builds the model and hands it to a SolidPainter, whose constructor
 * sizes a raster and fills it with hits; Draw then works from those hits, casting more rays
 * towards the sun for light and shadow. Two Tracers over the same pieces serve the two directions.
 * Footprint and colliders come last, from the hulls of the shapes and not from pixels.
 */
#include "tools/bake/art/solids.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "base/rect.h"
#include "tools/bake/art/solid_model.h"
#include "tools/bake/art/sprite_options.h"
#include "tools/bake/art/value_noise.h"

namespace cinder::bake {
namespace {

// Project maps this step to (0, 0), so all points of a view ray land on the same pixel.
constexpr Vec3 kIntoScreen(-1, -1, -1);
// A point 10 above the origin throws its shadow to (4.2, -6.2) on the ground, which Project puts
// 10.4 pixels right and 1 up.
constexpr Vec3 kTowardsSun(-0.42f, 0.62f, 1);
/// The tones that a face gains for pointing along each axis.
constexpr Vec3 kFaceLight(-1.5f, 0.15f, 0.85f);
/// Pieces that begin below this height stand in a walker's way.
constexpr float kKneeHeight = 10;
constexpr float kMaxSide = 2048;

struct Hit {
    int piece = -1;
    // A miss lies far below the ground, so that a blank neighbour never counts as nearer in
    // LightAt.
    Vec3 position{0, 0, -99};
    Vec3 normal;

    explicit operator bool() const { return piece >= 0; }
};

/// Casts parallel rays at a model. A ray is tested only against the pieces whose outline along it covers it.
class Tracer {
public:
    Tracer(const SolidModel& model, Vec3 direction) : _pieces(model.pieces), _direction(direction) {
        for (int index = 0; const SolidModel::Piece& piece : _pieces) {
            const std::vector<Vec3> hull = piece.shape.Hull();
            Rect outline = Rect::FromCenter(OnGround(hull.front()), {});
            for (const Vec3& point : hull) outline = outline.Including(OnGround(point));
            (piece.material == SolidModel::kCut ? _cuts : _bodies).push_back({index++, outline});
        }
    }

    /// The first surface that the ray through `origin` meets between `from` and `to` steps along it.
    Hit Cast(Vec3 origin, float from, float to) const {
        const Vec2 ray = OnGround(origin);
        Hit hit;
        for (const Target& body : _bodies) {
            if (!body.outline.Contains(ray)) continue;
            auto span = _pieces[body.piece].shape.Intersect(origin, _direction);
            if (!span || span->leave <= from || span->enter >= to) continue;

            span->enter = std::max(span->enter, from);
            SkipCuts(*span, body.piece, origin);
            // Cuts may have used up the whole span. Lowering `to` leaves room only for nearer
            // hits, and of two pieces that start at the same step the earlier one wins.
            if (span->enter < std::min(span->leave, to)) {
                to = span->enter;
                hit = {body.piece, origin + _direction * to, span->enterNormal};
            }
        }
        return hit;
    }

    /// Where the ray through a point crosses the ground.
    Vec2 OnGround(Vec3 point) const { return point - _direction * (point.z / _direction.z); }

private:
    struct Target {
        int piece;
        Rect outline;
    };

    /// Moves the span's start past whatever later cuts have taken out of the piece.
    void SkipCuts(Span& span, int piece, Vec3 origin) const {
        const Vec2 ray = OnGround(origin);
        // Cuts may overlap in any order, so passes repeat until none moves the start. For a span
        // from 0 to 10 with cuts of 4 to 8 and then 0 to 5, the first pass reaches 5 and the
        // second 8. A cut excludes its own end, so it cannot catch the start twice.
        for (bool moved = true; std::exchange(moved, false) && span.enter < span.leave;) {
            for (const Target& cut : _cuts) {
                if (cut.piece < piece || !cut.outline.Contains(ray)) continue;
                const auto hole = _pieces[cut.piece].shape.Intersect(origin, _direction);
                if (!hole || span.enter < hole->enter || span.enter >= hole->leave) continue;
                span.enter = hole->leave;
                // The wall of a hole is seen from inside the cut, so its normal is turned round.
                span.enterNormal = -hole->leaveNormal;
                moved = true;
            }
        }
    }

    // Views the model's own vector, so the model must outlive the tracer.
    std::span<const SolidModel::Piece> _pieces;
    Vec3 _direction;
    std::vector<Target> _bodies;
    std::vector<Target> _cuts;
};

class SolidPainter {
public:
    SolidPainter(const SolidModel& model, const Statement& head)
        : _model(model), _head(head), _eye(model, kIntoScreen), _sun(model, kTowardsSun) {
        const Rect bounds = Bounds();
        if (bounds.width > kMaxSide || bounds.height > kMaxSide) head.Fail("the solid is too large");
        // Rounded to whole pixels, and set before the first ray is cast, because GroundUnder
        // subtracts it.
        _pivot = -glm::floor(bounds.Min());
        _hits = Raster<Hit>(CeilToInt(bounds.width), CeilToInt(bounds.height));
        // Nothing shows below the ground.
        _hits.ForEach([&](int x, int y) { _hits.Set(x, y, _eye.Cast(GroundUnder(x, y), -kInfinity, 0.2f)); });
    }

    Picture Draw() const {
        const int seed = SeedOf(_head);
        const float snow = _head.Number("snow", 0);
        const Paint snowPaint = FixedPaint("snow5.4");

        Canvas canvas(_hits.Width(), _hits.Height());
        _hits.ForEachSet([&](int x, int y) {
            const Hit hit = _hits(x, y);
            const SolidModel::Piece& piece = _model.pieces[hit.piece];
            const SurfacePoint point{hit.position, hit.normal, LightAt(x, y), hit.piece,
                                     piece.shape.EndRadius(hit.position, hit.normal)};
            const bool snowed = hit.normal.z > 0.55f && LayeredNoise(Vec2(hit.position) / 14.0f, seed) < snow;
            canvas.Set(x, y,
                       snowed ? snowPaint.Shifted(point.light) : _model.materials[piece.material].PaintAt(point, seed));
        });
        if (const int steps = _head.Integer("outline", 2, 0, kTones)) Outline(canvas, steps);
        return {std::move(canvas), _pivot, CastShadow()};
    }

private:
    /// On the screen, of the model and its shadow.
    Rect Bounds() const {
        constexpr float kMargin = 8;
        Rect bounds;
        for (const SolidModel::Piece& piece : _model.pieces) {
            if (piece.material == SolidModel::kCut) continue;
            for (const Vec3& point : piece.shape.Hull()) {
                // A shadow can reach well beyond its piece, so both are taken in; otherwise the
                // mask would be cropped.
                bounds = bounds.Including(Project(point)).Including(Project({_sun.OnGround(point), 0}));
            }
        }
        return bounds.Expanded(kMargin);
    }

    // The inverse of Project at height 0, from the pixel's centre: a screen offset of (10, 20)
    // gives (25, 15, 0), as 25 - 15 = 10 and (25 + 15) / 2 = 20.
    Vec3 GroundUnder(int x, int y) const {
        const Vec2 screen = Vec2(x, y) + 0.5f - _pivot;
        return {screen.y + screen.x / 2, screen.y - screen.x / 2, 0};
    }

    float LightAt(int x, int y) const {
        const Hit hit = _hits(x, y);
        float light = glm::dot(hit.normal, kFaceLight);

        const bool facesSun = glm::dot(hit.normal, kTowardsSun) > 0.05f;
        // The ray starts a little off the surface, so that a face does not shade itself. A flat
        // top has 0.85 in the sun and 0.85 - 1.25 = -0.4 in shadow.
        if (facesSun && _sun.Cast(hit.position + hit.normal * 0.6f, 0.3f, kInfinity)) light -= 1.25f;

        const bool damp = hit.normal.z < 0.5f && hit.position.z < 2 + 5 * SmoothNoise({x / 3.0f, y / 9.0f});
        if (damp) light -= 0.7f;

        // Along a view ray, what is higher is nearer.
        const auto isNearer = [&](int dx, int dy, float by) {
            return _hits(x + dx, y + dy).position.z - hit.position.z > by;
        };
        // Up a vertical wall the height grows by 1 a pixel, well within these limits, so a plain
        // wall stays even while a jump in depth darkens the part behind.
        if (isNearer(0, -1, 5) || isNearer(-1, 0, 5) || isNearer(1, 0, 6) || isNearer(0, 1, 7)) light -= 1;

        const Hit below = _hits(x, y + 1);
        const Hit right = _hits(x + 1, y);
        // Lights the rim where a flat top turns into a wall of the same piece (1 - 0 > 0.55), and
        // the upright corner where a face along y meets one along x.
        const bool onEdge = (below.piece == hit.piece && hit.normal.z - below.normal.z > 0.55f) ||
                            (right.piece == hit.piece && right.normal.x - hit.normal.x > 0.8f);
        return onEdge ? light + 0.9f : light;
    }

    /// The sun's shadow, and a little shade round whatever touches the ground.
    Mask CastShadow() const {
        Mask shadow(_hits.Width(), _hits.Height());
        shadow.ForEach([&](int x, int y) {
            const auto touchesGround = [&](Vec2i offset) {
                const Hit hit = _hits(x - offset.x, y - offset.y);
                return hit && hit.position.z < 4;
            };
            constexpr Vec2i kContact[] = {{0, 3}, {-3, 2}, {3, 2}, {5, 1}};
            // Ground that the solid hides is tested too, so the mask runs on beneath the picture.
            shadow.Set(x, y,
                       std::ranges::any_of(kContact, touchesGround) || _sun.Cast(GroundUnder(x, y), 0.1f, kInfinity));
        });
        return shadow;
    }

    const SolidModel& _model;
    const Statement& _head;
    Tracer _eye;
    Tracer _sun;
    Vec2 _pivot;
    Raster<Hit> _hits;
};

/// Adds the part of a shape that is below knee height, as seen from above.
void AddStanding(const Primitive& shape, std::vector<Vec2>& points) {
    for (const Vec3& point : shape.Hull()) {
        if (point.z < kKneeHeight) points.push_back(Project({point.x, point.y, 0}));
    }
}

}  // namespace

Picture DrawSolid(const Recipe& recipe, const RecipeBook& book) {
    recipe.head.AllowOptions({"at", "turn", "scale", "flip", "outline", "snow", "blocks"}, kSpriteOptions);
    const SolidModel model = SolidModel::Build(recipe, book);
    Picture picture = SolidPainter(model, recipe.head).Draw();

    for (const SolidModel::Piece& piece : model.pieces) {
        if (piece.material != SolidModel::kCut && !piece.loose) AddStanding(piece.shape, picture.footprint);
    }
    for (const Primitive& block : model.blocks) AddStanding(block, picture.colliders.emplace_back());
    // Copies the footprint, so it must follow the loop that fills it. The option is read only when
    // the recipe gives no blocks of its own.
    if (model.blocks.empty() && recipe.head.Flag("blocks", true)) picture.colliders = {picture.footprint};
    return picture;
}

}  // namespace cinder::bake
