/*
 * Paints a recipe onto a pixel canvas, statement by statement, so later ones cover earlier ones
 * and mirroring or outlining acts on what is already there. A shape becomes a mask, is worn,
 * thinned or clipped, and is then lit and painted, while grids and placed pictures write straight
 * to the canvas. Points pass through one conversion, which applies the statement's placement and
 * then the recipe's. Placed pictures share one shadow mask for the whole recipe. Finishing moves
 * the canvas out, so it comes last.
 */
#include "tools/bake/art/shapes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/random.h"
#include "base/text.h"
#include "tools/bake/art/masks.h"
#include "tools/bake/art/sprite_options.h"
#include "tools/bake/art/value_noise.h"

namespace cinder::bake {
namespace {

constexpr int kMaxSide = 2048;

enum class Shading { Flat, Bevel, Orb, Cylinder };

// The case of the verb chooses the light: `rect` is flat, `Rect` bevelled and `Orb` round, while
// `orb` is a flat ellipse. The caller strips any '~' first, and the verb must not be empty.
Shading ShadingOf(std::string_view verb) {
    if (verb == "Orb") return Shading::Orb;
    if (verb == "Cylinder") return Shading::Cylinder;
    return IsUpper(verb.front()) ? Shading::Bevel : Shading::Flat;
}

/// How wide a shape's dark side is: about a quarter of its thickness.
int BevelWidth(const Mask& mask, const Extent& extent) {
    int area = 0;
    mask.ForEachSet([&](int, int) { ++area; });
    // A 20 by 8 rectangle has 160 pixels: 160 * 26 / 100 is 41, and 41 / 20 gives a width of 2.
    return std::max(1, area * 26 / 100 / std::max(extent.Size().x, extent.Size().y));
}

/// The light on one shape, in tones. It comes from the upper left.
class Lighting {
public:
    // Keeps a reference to the mask, which has to outlive it. An empty mask skips the bevel, as it
    // has no longer side to divide by.
    Lighting(const Mask& mask, Shading shading) : _mask(mask), _shading(shading), _extent(ExtentOf(mask)) {
        if (shading == Shading::Bevel && !_extent.IsEmpty()) _bevel = BevelWidth(mask, _extent);
    }

    float At(int x, int y) const {
        constexpr std::array<float, 12> kAcrossCylinder = {0, 1, 2, 1, 0, 0, 0, -1, -1, -2, -2, -1};
        // Taken at the pixel's centre, so inside the extent it stays below 1 and the index into
        // the 12 cylinder tones stays in range.
        const Vec2 within = (Vec2(Vec2i(x, y) - _extent.begin) + 0.5f) / Vec2(_extent.Size());
        switch (_shading) {
            case Shading::Flat: return 0;
            case Shading::Orb: return Clamp(1.7f - Distance(within, {0.33f, 0.3f}) * 4.6f, -2, 2);
            case Shading::Cylinder: return kAcrossCylinder[static_cast<size_t>(within.x * kAcrossCylinder.size())];
            case Shading::Bevel: break;
        }
        const bool onLitRim = !_mask(x, y - 1) || !_mask(x - 1, y);
        // Light needs body behind it, so a part one pixel thick goes on to the dark test instead.
        // With a bevel of 2, that test looks 2 pixels right and 1 down.
        if (onLitRim && _mask(x, y + 1) && _mask(x + 1, y)) return 1;
        return !_mask(x + _bevel, y + std::max(1, _bevel - 1)) || !_mask(x, y + 1) ? -1 : 0;
    }

private:
    const Mask& _mask;
    Shading _shading;
    Extent _extent;
    int _bevel = 1;
};

class ShapePainter {
public:
    ShapePainter(const Recipe& recipe, const PictureLookup& lookUp)
        : _head(recipe.head), _lookUp(lookUp), _paints(_head), _origin(_head.Pair("origin", {})) {
        _head.AllowOptions({"size", "origin", "outline", "halo", "turn", "scale", "flip", "at"}, kSpriteOptions);
        const bool fitsGrid = !recipe.body.empty() && recipe.body.front().verb == "grid";
        // Without a size, a recipe that opens with a grid takes the grid's own size, and others
        // get 32 by 32.
        const Vec2 size = _head.Pair("size", fitsGrid ? Vec2(Stamp(recipe.body.front(), _paints).Size()) : Vec2(32));
        if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kMaxSide) {
            _head.Fail("size must be from 1 to {}", kMaxSide);
        }
        _canvas = Canvas(RoundToInt(size.x), RoundToInt(size.y));
        // With an origin, the pivot defaults to that origin; without one, to the middle of the
        // canvas.
        _centre = _head.Has("origin") ? Vec2() : size / 2.0f;
        _placement = PlacementOf(_head);
    }

    void Draw(const Statement& statement) {
        if (statement.verb == "grid") return DrawGrid(statement);
        if (statement.verb == "place") return Place(statement);
        if (statement.verb == "strew") return Strew(statement);
        if (statement.verb == "outline") return Outline(_canvas, RoundToInt(statement.Number(0)));
        if (statement.verb == "mirror") return Mirror();
        Fill(statement);
    }

    Picture Finish() {
        if (const int steps = _head.Integer("outline", 0, 0, kTones)) Outline(_canvas, steps);
        if (_head.Has("halo")) Halo(_canvas, _paints.Option(_head, "halo", {}).Shifted());
        return {std::move(_canvas), _origin + _head.Pair("pivot", _centre)};
    }

private:
    /// The recipe as a whole turns, flips and scales about the middle of its canvas, or about its origin.
    Vec2i ToCanvas(Vec2 point, const Statement& statement) const {
        // Whole numbers stand for pixel centres, so a canvas 32 wide turns about 15.5, and a half
        // turn takes column 0 to column 31.
        const Vec2 middle = _head.Has("origin") ? Vec2() : _centre - 0.5f;
        const Vec2 placed(statement.placement * Vec4(point, 0, 1));
        const Vec2 moved = Vec2(_placement * Vec4(placed - middle, 0, 1)) + middle + _origin;
        if (Length(moved) > 4 * kMaxSide) statement.Fail("this lies far outside the picture");
        // Ties round upward on both sides of zero, -0.5 to 0 and 0.5 to 1, so pixel steps stay
        // even across it.
        return {FloorToInt(moved.x + 0.5f), FloorToInt(moved.y + 0.5f)};
    }

    std::vector<Vec2i> ToCanvas(const std::vector<Vec2>& points, const Statement& statement) const {
        std::vector<Vec2i> pixels;
        for (const Vec2& point : points) pixels.push_back(ToCanvas(point, statement));
        return pixels;
    }

    Mask MaskOf(const Statement& statement) const {
        Mask mask(_canvas.Width(), _canvas.Height());
        const std::string shape = ToLower(TrimEnd(statement.verb, "~"));
        if (shape == "rect" || shape == "cylinder") {
            statement.ExpectWords(5);
            const Vec2 from = statement.Point(1);
            const Vec2 to = statement.Point(3);
            // All four corners are converted, so a turned rectangle can lean. Word 0 is the paint,
            // hence coordinates from word 1, or from word 2 where a width comes first.
            MarkPolygon(mask, ToCanvas({from, {to.x, from.y}, to, {from.x, to.y}}, statement));
        } else if (shape == "ellipse" || shape == "orb") {
            statement.ExpectWords(5);
            MarkEllipse(mask, ToCanvas(statement.Point(1), statement), ToCanvas(statement.Point(3), statement));
        } else if (shape == "ring") {
            statement.ExpectWords(6);
            MarkEllipse(mask, ToCanvas(statement.Point(2), statement), ToCanvas(statement.Point(4), statement),
                        RoundToInt(statement.Number(1)));
        } else if (shape == "poly") {
            MarkPolygon(mask, ToCanvas(statement.Points(1), statement));
        } else if (shape == "line") {
            statement.ExpectWords(6, SIZE_MAX);
            MarkLine(mask, ToCanvas(statement.Points(2), statement), RoundToInt(statement.Number(1)));
        } else if (shape == "dots") {
            for (const Vec2i& dot : ToCanvas(statement.Points(1), statement)) mask.Set(dot.x, dot.y, true);
        } else {
            statement.Fail("\"{}\" is not a shape", statement.verb);
        }
        return mask;
    }

    /// The shape, worn and thinned as its options ask, and cut to the drawing if its verb ends in '~'.
    Mask CoverageOf(const Statement& statement) const {
        const int seed = SeedOf(statement, SeedOf(_head));
        Mask mask = MaskOf(statement);
        if (statement.Has("rough")) mask = Roughened(mask, statement.Pair("rough", {}), seed);

        const bool clipped = statement.verb.ends_with('~');
        const float cover = statement.Number("cover", 1);
        const Vec2 grain = glm::max(statement.Pair("grain", Vec2(4)), 1.0f);
        mask.ForEachSet([&](int x, int y) {
            // A cover of 1 skips the noise, so the shape stays whole. The walk changes only the
            // pixel it is visiting.
            const bool thinned = cover < 1 && LayeredNoise(Vec2(x, y) / grain, seed) >= cover;
            if (thinned || (clipped && !_canvas(x, y))) mask.Set(x, y, false);
        });
        return mask;
    }

    void Fill(const Statement& statement) {
        statement.AllowOptions({"rough", "cover", "grain", "seed", "ground", "lip"});
        const Mask mask = CoverageOf(statement);
        const Shading shading = ShadingOf(TrimEnd(statement.verb, "~"));
        if (shading != Shading::Flat) {
            _canvas.ForEachSet([&](int x, int y) {
                // Drawn pixels just right of or below a shaded shape go one tone darker, as its
                // shadow. Flat shapes cast none.
                const bool shadowed = !mask(x, y) && (mask(x - 1, y) || mask(x, y - 1));
                if (shadowed) _canvas.Set(x, y, _canvas(x, y).Stepped(-1));
            });
        }

        const Paint paint = _paints.Read(statement.Word(0), statement);
        const Paint lip = _paints.Option(statement, "lip", "clear");
        const Canvas* ground = statement.Has("ground") ? &_lookUp(statement.Text("ground"), statement).canvas : nullptr;
        const Lighting light(mask, shading);
        mask.ForEachSet([&](int x, int y) {
            Pixel pixel = paint.Over(_canvas(x, y), light.At(x, y));
            if (ground) {
                // The texture repeats from the corner of the canvas, not of the shape, so
                // neighbouring shapes continue one pattern. A plain colour gives way to it, while
                // other paints are laid over it; the shape's light is not passed on.
                const Pixel soil = (*ground)(x % ground->Width(), y % ground->Height());
                pixel = paint.mode == Paint::Mode::Colour ? soil : paint.Over(soil);
            }
            // The lip follows the upper edges, where the pixel above is outside the shape. The top
            // row is left out, since nothing above it tells whether the shape ends there.
            const bool onLip = lip.mode != Paint::Mode::Clear && y > 0 && !mask(x, y - 1);
            _canvas.Set(x, y, onLip ? lip.Over(pixel) : pixel);
        });
    }

    void DrawGrid(const Statement& statement) {
        Stamp::WithoutLegend(statement).AllowOptions({"zoom"});
        const Vec2 corner = statement.words.empty() ? Vec2() : statement.Point(0);
        const int zoom = statement.Integer("zoom", 1, 1, 16);
        Stamp(statement, _paints).ForEach([&](Vec2i offset, const Paint& paint) {
            for (int cell = 0; cell < zoom * zoom; ++cell) {
                // With a zoom of 2, cell 3 is (1, 1), so offset (3, 1) puts it at (7, 3) from the
                // corner. Each pixel is converted by itself, so turns and flips reach grids too.
                const Vec2i at = ToCanvas(corner + Vec2(offset * zoom + Vec2i(cell % zoom, cell / zoom)), statement);
                _canvas.Set(at.x, at.y, paint.Over(_canvas(at.x, at.y)));
            }
        });
    }

    void Place(const Statement& statement) {
        statement.ExpectWords(3);
        statement.AllowOptions({"flip", "tone", "paint", "shadow"});
        Stand(_lookUp(statement.Word(0), statement), ToCanvas(statement.Point(1), statement), statement.Flag("flip"),
              statement);
    }

    /// Stands copies of pictures at random in a rectangle, the far ones first.
    void Strew(const Statement& statement) {
        statement.ExpectWords(6, SIZE_MAX);
        statement.AllowOptions({"seed", "tone", "paint", "shadow"});
        Random random(SeedOf(statement));
        std::vector<Vec2> spots(std::clamp(RoundToInt(statement.Number(0)), 0, kMaxSide));
        for (Vec2& spot : spots) {
            spot = {random.Range(statement.Number(1), statement.Number(3)),
                    random.Range(statement.Number(2), statement.Number(4))};
        }
        // Sorted from top to bottom, so that lower pictures cover those behind them; x settles
        // ties. Keys are picked afterwards, in this order.
        std::ranges::sort(spots, {}, [](Vec2 spot) { return std::pair(spot.y, spot.x); });

        // Words 0 to 4 are the count and the rectangle, and the minimum of 6 words leaves at least
        // one key to pick.
        const std::span keys = std::span(statement.words).subspan(5);
        for (const Vec2& spot : spots) {
            Stand(_lookUp(random.Pick(keys), statement), ToCanvas(spot, statement), false, statement);
        }
    }

    void Stand(const Picture& picture, Vec2i at, bool flip, const Statement& statement) {
        const Vec2i pivot(picture.pivot);
        // A flip mirrors about the left edge of the pivot's column, hence the extra 1: with a
        // pivot of 8, column 7 lands on the spot and column 8 one to its left.
        const auto target = [&](int x, int y) { return at + Vec2i(flip ? pivot.x - x - 1 : x - pivot.x, y - pivot.y); };
        if (statement.Flag("shadow", true)) {
            if (_shaded.Width() == 0) _shaded = Mask(_canvas.Width(), _canvas.Height());
            picture.shadow.ForEachSet([&](int x, int y) {
                const Vec2i to = target(x, y);
                // A pixel is darkened only if it is not marked yet, so overlapping shadows do not
                // add up. The picture marks its own pixels further down, after its shadow has
                // fallen, which keeps later shadows off it.
                if (!_shaded(to.x, to.y)) _canvas.Set(to.x, to.y, _canvas(to.x, to.y).Shaded());
                _shaded.Set(to.x, to.y, true);
            });
        }

        const int tone = statement.Integer("tone", 0, -kTones, kTones);
        const bool silhouette = statement.Has("paint");
        const Paint paint = _paints.Option(statement, "paint", "clear");
        picture.canvas.ForEachSet([&](int x, int y) {
            const Vec2i to = target(x, y);
            // With a paint the picture lends only its silhouette, and `tone` has no effect.
            _canvas.Set(to.x, to.y, silhouette ? paint.Over(_canvas(to.x, to.y)) : picture.canvas(x, y).Stepped(tone));
            _shaded.Set(to.x, to.y, true);
        });
    }

    /// Copies the left half onto the right.
    void Mirror() {
        // Walks the empty pixels as well, so gaps on the left are copied too. On a canvas 5 wide,
        // columns 0 and 1 go to 4 and 3, and column 2 stays.
        _canvas.ForEach([&](int x, int y) {
            if (x < _canvas.Width() / 2) _canvas.Set(_canvas.Width() - 1 - x, y, _canvas(x, y));
        });
    }

    const Statement& _head;
    const PictureLookup& _lookUp;
    PaintBox _paints;
    Vec2 _origin;
    Vec2 _centre;
    Mat4 _placement;
    Canvas _canvas;
    Mask _shaded;  ///< Where a placed picture or its shadow lies, and no further shadow falls.
};

}  // namespace

Picture DrawShapes(const Recipe& recipe, const PictureLookup& lookUp) {
    ShapePainter painter(recipe, lookUp);
    for (const Statement& statement : recipe.body) painter.Draw(statement);
    return painter.Finish();
}

}  // namespace cinder::bake
