/*
 * Paints a seamless ground layer by layer, from the statements of a recipe, and can turn the
 * result into a plan seen from above. Each statement picks its pixels from noise or random spots,
 * then paints over what earlier layers left on one shared canvas, so their order matters. The
 * noise is sampled in ground coordinates and wrapped at the period, while reads and writes of
 * neighbours wrap at the tile. Every layer also has to look the same half a tile away, since the
 * tile holds the ground twice.
 */
#include "tools/bake/art/ground.h"

#include <algorithm>

#include "base/random.h"
#include "tools/bake/art/sprite_options.h"
#include "tools/bake/art/value_noise.h"

namespace cinder::bake {
namespace {

/// A ground repeats after sixteen cells along each of its axes, which run diagonally on the screen.
constexpr int kPeriod = 272;
/// The smallest upright rectangle that repeats. It holds the ground twice, half its size apart.
constexpr Vec2i kTile(2 * kPeriod, kPeriod);

Vec2i Wrapped(Vec2i pixel) {
    return {FloorModulo(pixel.x, kTile.x), FloorModulo(pixel.y, kTile.y)};
}

// Going 544 pixels right moves one period forward on the first axis and one back on the second.
// Half a tile, (272, 136), gives (272, 0): a whole period on one axis, which is why the ground
// recurs there.
Vec2 OnGround(Vec2i pixel) {
    return {pixel.y + pixel.x / 2.0f, pixel.y - pixel.x / 2.0f};
}

/// How many features of about this size fit the period.
Vec2i CountOf(Vec2 size) {
    // A whole number of features has to fit, or the pattern would break at the seam: size 34 gives
    // 8, and 2.4 gives 113 rather than 113.3. Sizes below 1 count as 1, which also avoids dividing
    // by zero, and huge ones still give one feature.
    return glm::max(Vec2i(glm::round(static_cast<float>(kPeriod) / glm::max(size, 1.0f))), 1);
}

float WrappedCellNoise(Vec2i cell, Vec2i count, int seed) {
    // Cell `count` takes the value of cell 0, so the noise meets itself at the end of the period.
    return CellNoise(FloorModulo(cell.x, count.x), FloorModulo(cell.y, count.y), seed);
}

float TilingNoise(Vec2i pixel, Vec2 size, int seed) {
    const Vec2i count = CountOf(size);
    return Interpolate(OnGround(pixel) * Vec2(count) / static_cast<float>(kPeriod),
                       [&](int x, int y) { return WrappedCellNoise({x, y}, count, seed); });
}

/// Three layers of noise, with a ragged edge wherever they are cut at a level.
float Blotches(Vec2i pixel, Vec2 size, float ragged, int seed) {
    // The first three weights add up to 1. The ragged term is centred on zero, so it frays the
    // edge without favouring either side.
    return TilingNoise(pixel, size, seed) * 0.57f + TilingNoise(pixel, size / 2.0f, seed + 1) * 0.28f +
           TilingNoise(pixel, size / 4.0f, seed + 2) * 0.15f + (TilingNoise(pixel, Vec2(2.4f), 2) - 0.5f) * ragged;
}

/// The value that marks the stone, of a paving of irregular ones, in which a pixel lies.
float StoneAt(Vec2i pixel, Vec2 size, float irregular, int seed) {
    const Vec2i count = CountOf(size);
    const Vec2 wander = Vec2(TilingNoise(pixel, Vec2(12), seed), TilingNoise(pixel, Vec2(7), seed + 5)) * irregular;
    // The small constant moves points off the cell borders. With `irregular` at 0 a point on a
    // border would be equally near to two stones.
    const Vec2 point = OnGround(pixel) * Vec2(count) / static_cast<float>(kPeriod) + wander * 0.2f + 0.01f;

    float nearest = kInfinity;
    float stone = 0;
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
        // The nearest centre may lie in a neighbouring cell, so all nine are tried. The cell stays
        // unwrapped for the distance and is wrapped just for its noise.
        const Vec2i cell = Vec2i(glm::floor(point)) + Vec2i(neighbour % 3, neighbour / 3) - 1;
        const Vec2 jitter(WrappedCellNoise(cell, count, seed), WrappedCellNoise(cell, count, seed + 1));
        const float distance = Distance(point, Vec2(cell) + 0.5f + (jitter - 0.5f) * irregular);
        if (distance < nearest) {
            nearest = distance;
            stone = WrappedCellNoise(cell, count, seed + 2);
        }
    }
    return stone;
}

// Holds the canvas that the layers build up and the seed that tells them apart. Draw the
// statements in recipe order, then call Finish once, as it moves the canvas out.
class GroundPainter {
public:
    explicit GroundPainter(const Statement& head) : _paints(head), _seed(SeedOf(head)) {}

    void Draw(const Statement& statement) {
        // A layer uses offsets of up to 8 from its seed, so steps of ten keep layers from sharing
        // noise by default. Inserting a layer shifts the seeds of those after it.
        _seed += 10;
        if (statement.verb == "fill") return Fill(statement);
        if (statement.verb == "stones") return LayStones(statement);
        if (statement.verb == "cracks") return Crack(statement);
        if (statement.verb == "scatter") return Scatter(statement);
        statement.Fail("\"{}\" is not a layer of ground: fill, stones, cracks or scatter", statement.verb);
    }

    Canvas Finish() { return std::move(_canvas); }

private:
    /// Where a layer lies: everywhere, or in blotches that `cover` about that share of the ground.
    Mask Coverage(const Statement& statement) const {
        const float cover = statement.Number("cover", 1);
        const Vec2 size = statement.Pair("patch", Vec2(34));
        const float ragged = statement.Number("ragged", 0.12f);
        const int seed = SeedOf(statement, _seed);
        // The noise crowds round its middle, so the level is squeezed to match.
        const float level = 0.5f + (cover - 0.5f) * 0.46f;
        // A cover of 0.2 cuts at 0.362 and 0.5 at 0.5. Full cover skips the noise, as its level of
        // 0.73 could leave gaps.
        return Compute<uint8_t>([&](Vec2i pixel) { return cover >= 1 || Blotches(pixel, size, ragged, seed) < level; });
    }

    template <class T>
    static Raster<T> Compute(auto&& value) {
        Raster<T> raster(kTile.x, kTile.y);
        raster.ForEach([&](int x, int y) {
            // The lower half is copied from its twin: (10, 140) takes the value of (282, 4). This
            // relies on ForEach going row by row, so that the twin is already set.
            const Vec2i twin = Wrapped(Vec2i(x, y) + kTile / 2);
            raster.Set(x, y, y < kTile.y / 2 ? value(Vec2i(x, y)) : raster(twin.x, twin.y));
        });
        return raster;
    }

    template <class T>
    static T Read(const Raster<T>& raster, int x, int y) {
        const Vec2i pixel = Wrapped({x, y});
        return raster(pixel.x, pixel.y);
    }

    void Put(Vec2i at, const Paint& paint, float shift = 0) {
        // Wrapping lets a stamp that runs off one edge continue at the opposite one.
        const Vec2i pixel = Wrapped(at);
        _canvas.Set(pixel.x, pixel.y, paint.Over(_canvas(pixel.x, pixel.y), shift));
    }

    Raster<float> Stones(const Statement& statement) const {
        const Vec2 size = statement.Pair("size", Vec2(8));
        const float irregular = statement.Number("irregular", 1);
        // The offset keeps the stones' noise apart from that of Coverage, which by default uses
        // the layer's seed and the next two.
        return Compute<float>([&](Vec2i pixel) { return StoneAt(pixel, size, irregular, _seed + 3); });
    }

    static bool IsJoint(const Raster<float>& stones, int x, int y) {
        const float stone = Read(stones, x, y);
        // Looking just right and down puts the joint on one side of a border; looking all four
        // ways would make it two pixels wide.
        return stone != Read(stones, x + 1, y) || stone != Read(stones, x, y + 1);
    }

    void Fill(const Statement& statement) {
        statement.ExpectWords(1);
        statement.AllowOptions({"lip", "rim"}, kCoverageOptions);
        const Paint paint = _paints.Read(statement.Word(0), statement);
        const Paint lip = _paints.Option(statement, "lip", statement.Word(0));
        const Paint rim = _paints.Option(statement, "rim", statement.Word(0));
        const Mask mask = Coverage(statement);
        mask.ForEachSet([&](int x, int y) {
            // The lip wins where a blotch is one pixel high. Neighbours are read wrapped, so no
            // lip or rim appears at the tile's edge.
            Put({x, y}, !Read(mask, x, y - 1) ? lip : !Read(mask, x, y + 1) ? rim : paint);
        });
    }

    void LayStones(const Statement& statement) {
        statement.ExpectWords(1);
        statement.AllowOptions({"size", "irregular", "joint", "jitter", "share"}, kCoverageOptions);
        const Paint paint = _paints.Read(statement.Word(0), statement);
        const Paint joint = _paints.Option(statement, "joint", "darker");
        const float jitter = statement.Number("jitter", 1.2f);
        const float share = statement.Number("share", 1);
        const Raster<float> stones = Stones(statement);
        Coverage(statement).ForEachSet([&](int x, int y) {
            // A stone's value also decides whether it is laid, so whole stones drop out and show
            // the layers below.
            if (stones(x, y) > share) return;
            if (IsJoint(stones, x, y)) return Put({x, y}, joint);
            const bool lit = stones(x, y) != Read(stones, x, y - 1);
            // Dividing by the share spreads the tones of the stones that remain over the full
            // range. With share 0.5 and jitter 1.2, a stone of 0.25 keeps its tone and one of 0.5
            // gets 0.6 more.
            Put({x, y}, paint, (stones(x, y) / share - 0.5f) * jitter + (lit ? 0.6f : 0));
        });
    }

    void Crack(const Statement& statement) {
        statement.ExpectWords(1);
        statement.AllowOptions({"size", "irregular", "rim"}, kCoverageOptions);
        const Paint paint = _paints.Read(statement.Word(0), statement);
        const Paint rim = _paints.Option(statement, "rim", "clear");
        const Raster<float> plates = Stones(statement);
        Coverage(statement).ForEachSet([&](int x, int y) {
            if (IsJoint(plates, x, y)) return Put({x, y}, paint);
            // The noise breaks the lit edge below a crack into stretches.
            const bool lit = IsJoint(plates, x, y - 1) && TilingNoise({x, y}, Vec2(2.4f), _seed) > 0.5f;
            if (lit && rim.mode != Paint::Mode::Clear) Put({x, y}, rim);
        });
    }

    void Scatter(const Statement& statement) {
        statement.ExpectWords(1);
        // One-letter options are the stamp's paints, so they are taken out before the rest are
        // checked.
        Stamp::WithoutLegend(statement).AllowOptions({}, kCoverageOptions);
        const Stamp stamp(statement, _paints);
        const Mask mask = Coverage(statement);
        Random random(_seed);
        for (int left = std::min(RoundToInt(statement.Number(0)), kTile.x * kTile.y); left > 0; --left) {
            const Vec2i spot{random.Next(kTile.x), random.Next(kTile.y)};
            const int side = random.Chance(0.5) ? 1 : -1;
            // The spot and the side are drawn before this test, so a change of cover leaves the
            // other stamps where they were. Just the spot is tested: a stamp may reach beyond the
            // blotch.
            if (!mask(spot.x, spot.y)) continue;
            stamp.ForEach([&](Vec2i offset, const Paint& paint) {
                const Vec2i pixel = spot + Vec2i(offset.x * side, offset.y);
                Put(pixel, paint);
                // The second copy keeps both halves of the tile alike.
                Put(pixel + kTile / 2, paint);
            });
        }
    }

    static constexpr std::string_view kCoverageOptions[] = {"cover", "patch", "ragged", "seed"};

    PaintBox _paints;
    int _seed;
    Canvas _canvas{kTile.x, kTile.y};
};

}  // namespace

Picture DrawGround(const Recipe& recipe) {
    recipe.head.AllowOptions({"upright"}, kSpriteOptions);
    GroundPainter painter(recipe.head);
    for (const Statement& statement : recipe.body) painter.Draw(statement);
    // The pivot is the middle of the tile, (272, 136); the shadow, footprint and colliders stay
    // empty.
    return {painter.Finish(), Vec2(kTile) / 2.0f};
}

Canvas PlanViewOf(const Canvas& ground) {
    // Four texels make one pixel of the screen, which therefore stays square and upright.
    Canvas plan(2 * kPeriod, 2 * kPeriod);
    plan.ForEach([&](int x, int y) {
        const Vec2 point = Vec2(x + 0.75f, plan.Height() - y - 0.5f) / 2.0f;
        // Undoes the turn and the halved height, with the plan's y counted from its bottom. The
        // bottom left texel gives the point (0.375, 0.25), hence pixel (0, -1), which wraps to (0,
        // 271).
        const Vec2i pixel = Wrapped({FloorToInt(point.x - point.y), FloorToInt(-(point.x + point.y) / 2)});
        plan.Set(x, y, ground(pixel.x, pixel.y));
    });
    return plan;
}

}  // namespace cinder::bake
