/*
 * Grows trees, spruces and tufts of grass or flowers as pixels, from a recipe's options and a
 * seed. The shared base class keeps the canvas, the root point and the random numbers; a
 * subclass's constructor makes room on the canvas, and its Grow then paints from back to front,
 * with later strokes covering earlier ones. Light is a shift in tones, higher towards the upper
 * left, with y growing downwards. Random numbers come from one sequence, so adding, removing or
 * reordering a draw changes whatever is drawn after it, even for the same seed.
 */
#include "tools/bake/art/plants.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "tools/bake/art/sprite_options.h"
#include "tools/bake/art/value_noise.h"

namespace cinder::bake {
namespace {

constexpr int kMaxSize = 500;
// Must hold what rises above the stated height: a spruce's leader goes 11 pixels beyond its top
// and a star's arm 2 more, which makes 13.
constexpr int kMargin = 14;

/// Clumps of leaves, row after row: '+' may catch the light and '-' may fall into shade.
constexpr std::string_view kLeafClumps[] = {".++. +### ###- .--.", ".++.. +###. .###- ..--.", "..++. .+### +##-. .--..",
                                            ".+. +## .#-", "++.+. ##+## -###- .-.-."};

/// What all plants share: a canvas with the root near its bottom, and the ways to mark it.
class Plant {
protected:
    // `_head` refers into the recipe, so a plant must not outlive it. `_paints`, `_seed` and
    // `_random` are initialised from it in the order of their declaration.
    Plant(const Recipe& recipe, std::initializer_list<std::string_view> options)
        : _head(recipe.head), _paints(_head), _seed(SeedOf(_head)), _random(_seed) {
        _head.AllowOptions(options, kSpriteOptions);
        if (!recipe.body.empty()) recipe.body.front().Fail("a {} has options only", recipe.Kind());
    }

    float Size(std::string_view option, int fallback, int least = 0) const {
        return static_cast<float>(_head.Integer(option, fallback, least, kMaxSize));
    }

    // Must run before anything is put on the canvas. A reach of 60 and a height of 160 give a
    // canvas of 148 by 188 with the root at (74, 174).
    void MakeRoom(float reach, float height) {
        _canvas = Canvas(2 * (CeilToInt(reach) + kMargin), CeilToInt(height) + 2 * kMargin);
        _root = {_canvas.Width() / 2, _canvas.Height() - kMargin};
    }

    // Floors rather than truncates, so a point at -0.5 goes to pixel -1 and does not fold onto
    // pixel 0.
    void Put(Vec2 at, Pixel pixel) { _canvas.Set(FloorToInt(at.x), FloorToInt(at.y), pixel); }

    /// A fruit or a bauble `side` pixels across, lit at the upper left; from 3 across its corners are left out, so
    /// that it looks round.
    void PutFruit(Vec2i at, const Paint& paint, int side) {
        const bool round = side > 2;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool corner = (x == 0 || x == side - 1) && (y == 0 || y == side - 1);
                if (round && corner) continue;
                // With a side of 3, the five pixels that remain have x + y of 1, 2 or 3, and so
                // come out 0, 1 or 2 tones darker.
                const int darker = (x + y) * 2 / side;  // Whole steps of the palette.
                Put(at + Vec2i(x, y), paint.Shifted(-static_cast<float>(darker)));
            }
        }
    }

    /// Foliage never goes black. Snow lies where it is most exposed, which on most plants is where it is lightest.
    Pixel Foliage(const Paint& paint, float light) const { return Foliage(paint, light, light); }
    Pixel Foliage(const Paint& paint, float light, float exposure) const {
        if (exposure > _snowLine) return _snow.Shifted(light * 1.1f + 0.6f);
        // Keeps tone plus light at 1 or more: for a paint at tone 3.6 a light of -4 is raised to
        // -2.6, and the pixel gets tone 1 instead of the ramp's darkest.
        return paint.Shifted(std::max(light, 1 - paint.tone));
    }

    /// A tapering stroke, coloured by `colour(across, point)` with `across` from 0 at the left to 1.
    void Limb(Vec2 from, Vec2 to, float fromWidth, float toWidth, auto&& colour) {
        // The longer axis sets the number of steps, so neighbouring steps are less than a pixel
        // apart and leave no gaps. The extra 1 keeps the division below valid when both ends are
        // the same point.
        const int steps = CeilToInt(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))) + 1;
        for (int step = 0; step <= steps; ++step) {
            const float progress = static_cast<float>(step) / steps;
            const int width = std::max(1, RoundToInt(Lerp(fromWidth, toWidth, progress)));
            // The width is laid out sideways whichever way the stroke runs. A stroke one pixel
            // wide is coloured with `across` at 0, its left edge.
            for (int column = 0; column < width; ++column) {
                const Vec2 point = glm::floor(Lerp(from, to, progress) + Vec2(column + 0.5f - width / 2.0f, 0));
                Put(point, colour(static_cast<float>(column) / std::max(width - 1, 1), point));
            }
        }
    }

    /// The drawing laid flat away from the sun, and a pool of shade at the root.
    Mask CastShadow() const {
        Mask shadow(_canvas.Width() + _canvas.Height(), _canvas.Height() + _canvas.Width() / 2);
        _canvas.ForEachSet([&](int x, int y) {
            // Height above the root becomes mostly distance to the right: a pixel 100 straight
            // above the root lands 62 to the right and 8 up. Pixels below the root count as height
            // 0.
            const Vec2 reach(x - _root.x, std::max(_root.y - y, 0.0f));
            const Vec2i at(_root + Vec2(reach.y * 0.62f + reach.x * 0.75f, reach.x * 0.42f - reach.y * 0.08f));
            shadow.Set(at.x, at.y, true);
            shadow.Set(at.x + 1, at.y, true);
        });
        const float radius = ExtentOf(_canvas).Size().x * 0.3f;
        shadow.ForEach([&](int x, int y) {
            // The pool is a flattened ellipse centred a little to the right of the root, and the
            // noise frays its edge.
            const Vec2 offset = (Vec2(x - radius * 0.4f, y) - _root) / Vec2(radius, radius * 0.36f);
            if (LengthSquared(offset) + SmoothNoise({x / 3.0f, y / 1.5f}) * 0.7f < 1.3f) shadow.Set(x, y, true);
        });
        return shadow;
    }

    /// The finished picture, standing on a diamond `radius` pixels to each side that blocks the way if `solid`.
    Picture Finish(float radius, bool solid) {
        const std::vector<Vec2> foot = {{-radius, 0}, {0, radius / 2}, {radius, 0}, {0, -radius / 2}};
        Picture picture{_canvas, _root, CastShadow(), foot};
        if (solid) picture.colliders = {foot};
        return picture;
    }

    const Statement& _head;
    PaintBox _paints;
    int _seed;
    Random _random;
    Canvas _canvas;
    Vec2 _root;

private:
    Paint _snow = FixedPaint("snow4.4");
    // Snow lies where exposure exceeds this line: `snow` at 0.5 puts it at 0, and at 1 it drops to
    // -1.5. Without the option it is infinite, so Foliage never picks snow.
    float _snowLine = _head.Has("snow") ? 1.5f - 3 * _head.Number("snow", 0) : kInfinity;
};

// A crown of leafy lobes around a trunk. With `lobe` at 0 the tree is bare, and the lobes serve
// only as tips for its branches; with `trunk` at 0 there is no wood, and the crown stands as a
// bush that does not block the way.
class Tree : Plant {
public:
    explicit Tree(const Recipe& recipe)
        : Plant(recipe, {"leaves", "bark", "bands", "height", "crown", "lobes", "lobe", "trunk", "droop", "fruit",
                         "berry", "snow"}) {
        MakeRoom(_crown.x * 1.3f + _lobeRadius, _height + _lobeRadius);
        // Puts the top of the crown at the full height: with a height of 150 and a crown 52 tall
        // from its centre, the heart is 98 pixels above the root.
        _heart = _root + Vec2(0, _crown.y - _height);
    }

    Picture Grow() {
        const std::vector<Lobe> lobes = SpiralLobes();
        // Lobes behind this depth go under the wood and the others over it, so the trunk shows
        // through the crown instead of lying on top.
        const auto isBehindTrunk = [](const Lobe& lobe) { return lobe.depth < -0.1f; };
        for (const Lobe& lobe : lobes) {
            if (isBehindTrunk(lobe)) DrawLobe(lobe);
        }
        if (_trunk > 0) DrawWood(lobes);
        for (const Lobe& lobe : lobes) {
            if (!isBehindTrunk(lobe)) DrawLobe(lobe);
        }
        if (_head.Has("fruit")) DrawFruit(_paints.Option(_head, "fruit", {}));

        // Edges open below or to the right become one tone darker. Reading from a copy keeps the
        // test apart from the writing. The outline comes afterwards, or its pixels would count as
        // part of these edges.
        const Canvas drawing = _canvas;
        drawing.ForEachSet([&](int x, int y) {
            if (!drawing(x, y + 1) || !drawing(x + 1, y)) _canvas.Set(x, y, drawing(x, y).Stepped(-1));
        });
        if (_lobeRadius > 0) Outline(_canvas, 1);
        return _trunk > 0 ? Finish(_trunk / 2 + 4, true) : Finish(_crown.x, false);
    }

private:
    struct Lobe {
        float depth;  ///< From -1 at the back of the crown to 1 at its front.
        Vec2 centre;
        float radius;
    };

    /// Spread evenly over the crown, the farthest first.
    std::vector<Lobe> SpiralLobes() {
        constexpr float kGoldenAngle = 2.4f;
        std::vector<Lobe> lobes(_head.Integer("lobes", 22, 1, 200));
        // Walks from the bottom of the crown to its top: with 22 lobes `down` goes from 0.95 to
        // -0.95. Turning by the golden angle keeps successive lobes from lining up, and the square
        // root narrows the ring towards both ends as on a sphere.
        for (int index = 0; Lobe & lobe : lobes) {
            const float down = 1 - 2 * (index + 0.5f) / lobes.size();
            const float angle = index++ * kGoldenAngle + _random.Range(0.0f, 0.8f) + _seed;
            // The last factor makes the crown wider below its middle than above it.
            const float reach = std::sqrt(1 - down * down) * _random.Range(0.65f, 1.0f) * (1 + 0.2f * down);
            lobe = {std::sin(angle) * reach, _heart + Vec2(std::cos(angle) * reach * 0.85f, down * 0.82f) * _crown,
                    _lobeRadius * _random.Range(0.7f, 1.15f)};
        }
        // DrawLobe is called in this order, so nearer lobes cover farther ones.
        std::ranges::sort(lobes, {}, &Lobe::depth);
        return lobes;
    }

    void DrawLobe(const Lobe& lobe) {
        if (lobe.radius <= 0) return;
        // The number of clumps grows with the lobe's area, and with droop, which stretches it: a
        // radius of 15 without droop gives 139 + 4 = 143.
        std::vector<Vec2> spots(static_cast<size_t>(lobe.radius * lobe.radius * (0.62f + _droop * 0.1f)) + 4);
        for (Vec2& spot : spots) spot = _random.InsideUnitCircle();
        // Lowest first, so the lighter clumps at the top of the lobe overlap the darker ones
        // beneath.
        std::ranges::sort(spots, std::greater(), &Vec2::y);

        const Vec2 inCrown = (lobe.centre - _heart) / _crown;
        // The lobe's own place sets a base light, brighter in front and at the upper left of the
        // crown; each clump then adds the same kind of slope within the lobe.
        const float lobeLight = lobe.depth * 0.55f - inCrown.x * 0.7f - inCrown.y * 0.8f;
        for (const Vec2& spot : spots) {
            Vec2 at = lobe.centre + spot * Vec2(1, 0.72f) * lobe.radius;
            // Columns three pixels wide share a strand value, so with droop the lower half hangs
            // down in uneven strands.
            const float strand = CellNoise(FloorToInt(at.x / 3), _seed);
            at.y += (std::max(spot.y, 0.0f) * strand + std::abs(spot.x) * 0.3f) * _droop * lobe.radius;
            DrawClump(at - 2.0f, lobeLight - spot.x * 0.6f - spot.y * 1.15f + _random.Range(-0.22f, 0.22f));
        }
    }

    void DrawClump(Vec2 corner, float light) {
        // Drawn once per clump, so its '+' cells brighten together and its '-' cells darken
        // together. Clumps with a negative light get no highlight.
        const float highlight = light >= 0 && _random.Chance(0.6) ? 1 : 0;
        const float shade = _random.Chance(0.55) ? -1 : 0;
        Vec2 at = corner;
        for (const char cell : _random.Pick(kLeafClumps)) {
            if (cell == ' ') {
                at = {corner.x, at.y + 1};
                continue;
            }
            if (cell != '.') Put(at, Foliage(_leaves, light + (cell == '+' ? highlight : cell == '-' ? shade : 0)));
            ++at.x;
        }
    }

    void DrawWood(const std::vector<Lobe>& lobes) {
        const Paint paint = _paints.Option(_head, "bark", "wood4");
        const bool banded = _head.Flag("bands");
        // Darkens towards the right of a limb. In the banded kind a shift of -6 drops the default
        // bark, wood at tone 4, to the darkest tone, for flat marks on the trunk and a ragged dark
        // foot up to about 8 pixels high.
        const auto bark = [&](float across, Vec2 at) {
            if (!banded) return paint.Shifted((SmoothNoise(at / Vec2(1, 6), _seed) - 0.5f) * 1.6f - across * 2.6f);
            const bool atFoot = at.y > _root.y - 1 - CellNoise(FloorToInt(at.x), 1) * 8;
            return paint.Shifted(atFoot || SmoothNoise(at / Vec2(4, 1.5f), _seed) < 0.27f ? -6 : -across * 3.2f);
        };

        const float lean = _random.Range(-7.0f, 7.0f);
        const Vec2 fork = _root + Vec2(lean * 0.3f, -_height * 0.35f);
        // The trunk is three strokes: a flared foot, a stem up to the fork, and a leaning top that
        // tapers to one pixel. The second starts a pixel below the end of the first, so they join.
        Limb(_root, _root - Vec2(0, 7), _trunk * 1.5f, _trunk, bark);
        Limb(_root - Vec2(0, 6), fork, _trunk, _trunk * 0.8f, bark);
        Limb(fork, _root + Vec2(lean, -_height * 0.85f), _trunk * 0.8f, 1, bark);

        const bool bare = _lobeRadius <= 0;
        // A leafy tree gets a branch to every second lobe; a bare one gets a branch to each, as
        // nothing hides the wood.
        for (size_t index = 0; index < lobes.size(); index += bare ? 1 : 2) {
            const Vec2 tip = lobes[index].centre;
            const float out = tip.x - _root.x;
            // A branch leaves the trunk below its tip, lower the farther out it reaches, but not
            // below a quarter of the height.
            const Vec2 base(_root.x + lean * 0.5f, std::min(tip.y + std::abs(out) * 0.9f + 10, _root.y - _height / 4));
            const Vec2 elbow((base.x + tip.x * 2) / 3, (base.y + tip.y) / 2 + 2);
            Limb(base, elbow, std::min(3.0f, _trunk), 2, bark);
            Limb(elbow, tip - Vec2(0, 6), 2, 1, bark);
            if (bare) Limb(elbow, elbow + Vec2(out * 0.5f, -6), 1, 1, bark);
        }
    }

    /// Fruit `berry` pixels across, over the leaves of the crown.
    void DrawFruit(const Paint& paint) {
        const int side = _head.Integer("berry", 2, 1, 8);
        // The count is of tries: a crown of 44 by 52 gives 95, and those that land on an empty
        // pixel are dropped, so a sparse crown bears less.
        for (int left = RoundToInt(_crown.x * _crown.y / 24); left > 0; --left) {
            const Vec2i at(_heart + _random.InsideUnitCircle() * _crown);
            if (_canvas(at.x, at.y)) PutFruit(at, paint, side);
        }
    }

    Paint _leaves = _paints.Option(_head, "leaves", "grass3.6");
    float _height = Size("height", 150, 1);
    // At least 1 either way, because DrawLobe divides by it.
    Vec2 _crown = glm::clamp(_head.Pair("crown", {44, 52}), 1.0f, static_cast<float>(kMaxSize));
    float _lobeRadius = Size("lobe", 15);
    float _trunk = Size("trunk", 8);
    float _droop = Clamp(_head.Number("droop", 0), 0, 3);
    Vec2 _heart;
};

// A trunk hidden by tiers of boughs, drawn from the lowest tier up so that higher ones overlap
// those beneath.
class Spruce : Plant {
public:
    explicit Spruce(const Recipe& recipe)
        : Plant(recipe, {"leaves", "bark", "height", "radius", "bare", "snow", "fruit", "berry", "star"}) {
        MakeRoom(_radius * 1.2f, _height);
    }

    Picture Grow() {
        const Paint bark = _paints.Option(_head, "bark", "wood3");
        const Vec2 top = _root - Vec2(0, _height);
        const float trunk = _height / 21;
        Limb(_root, top, trunk, 1, [&](float across, Vec2 at) {
            return bark.Shifted(SmoothNoise(at / Vec2(1, 5), _seed) - 0.5f - across * 2);
        });

        // The bare part is kept to 0.9 of the height, which leaves a crown to divide by and steps
        // above zero in the loop.
        const float crownHeight = _height * (1 - Clamp(_head.Number("bare", 0.19f), 0, 0.9f));
        for (float y = top.y + crownHeight; y > top.y - 2;) {
            // The loop runs slightly past the top, where the quotient turns negative; DrawTier
            // raises it to a fractional power, which would give NaN.
            const float fullness = std::max((y - top.y) / crownHeight, 0.0f);
            DrawTier(y, fullness);
            // Tiers stand closer towards the tip. A default spruce has a crown of about 138, so
            // the gaps shrink from 17 pixels to 6; other crowns scale by the square root, so a
            // taller one also has more tiers.
            y -= (6 + fullness * 11) * std::sqrt(crownHeight / 138);
        }
        // The leader ends 11 pixels above the top, where the star's centre goes.
        Limb(top + Vec2(0, 2), top - Vec2(0, 11), 3, 1,
             [&](float across, Vec2) { return _needles.Shifted(1 - across); });
        if (_head.Has("fruit")) DrawBaubles(_paints.Option(_head, "fruit", {}), top, crownHeight);
        if (_head.Has("star")) DrawStar(_paints.Option(_head, "star", {}), top - Vec2(0, 11));
        return Finish(trunk / 2 + 4, true);
    }

private:
    /// Baubles `berry` pixels across hung on the boughs, as on a tree dressed for the New Year.
    void DrawBaubles(const Paint& paint, Vec2 top, float crownHeight) {
        const int side = _head.Integer("berry", 3, 1, 8);
        for (int left = RoundToInt(_radius * crownHeight / 90); left > 0; --left) {
            const float down = _random.Range(0.12f, 0.92f);
            // The reach grows with the distance from the top, which keeps baubles within the cone
            // of the crown. Tries that miss the drawing are dropped.
            const float reach = _radius * down * _random.Range(-0.75f, 0.75f);
            const Vec2i at(top + Vec2(reach, down * crownHeight));
            if (_canvas(at.x, at.y)) PutFruit(at, paint, side);
        }
    }

    /// A star of five pixels across on the tip, lit at its heart.
    void DrawStar(const Paint& paint, Vec2 tip) {
        for (int out = -2; out <= 2; ++out) {
            Put(tip + Vec2(out, 0), paint.Shifted(-std::abs(out) * 0.5f));
            Put(tip + Vec2(0, out), paint.Shifted(-std::abs(out) * 0.5f));
        }
        // Last, to cover the centre that both arms have painted.
        Put(tip, paint.Shifted(1));
    }

    /// `fullness` is 1 for the lowest tier and 0 at the tip.
    void DrawTier(float y, float fullness) {
        const float radius = 2 + _radius * std::pow(fullness, 0.9f) * _random.Range(0.85f, 1.08f);
        // From 5 boughs at the tip to 12 in the lowest tier. At least 5 also keeps the division by
        // one less than their number valid.
        std::vector<Vec2> directions(static_cast<size_t>(5 + fullness * 7));
        for (int index = 0; Vec2 & direction : directions) {
            // The angles run from about -0.28 to 3.42, a little over half a turn, so a tier fans
            // out to both sides and towards the viewer.
            const float angle = (index++ + _random.Range(-0.3f, 0.3f)) / (directions.size() - 1) * 3.7f - 0.28f;
            direction = {std::cos(angle), std::sin(angle)};
        }
        // Farthest first, so boughs pointing at the viewer cover those to the sides.
        std::ranges::sort(directions, {}, &Vec2::y);
        for (const Vec2& direction : directions) DrawBough(y, direction, radius * _random.Range(0.8f, 1.08f), fullness);
    }

    void DrawBough(float y, Vec2 direction, float length, float fullness) {
        // More than one step per pixel of length, so the bough has no gaps along its spine.
        const int steps = static_cast<int>(length * 1.3f) + 3;
        for (int step = 0; step < steps; ++step) {
            const float out = static_cast<float>(step) / steps;
            // The bough sinks until about 0.78 of its length and then lifts a little: 0.32 of the
            // length there, 0.28 at the tip.
            const float sag = 0.62f * out - 0.34f * out * out * out;
            const Vec2 spine(_root.x + direction.x * length * out, y - 6 + length * (direction.y * out * 0.36f + sag));
            // The sine stays at 0 or above because `out` is below 1, as the fractional power
            // needs. The bough is widest in its middle, and wider when it points at the viewer.
            const float swell = std::pow(std::sin(out * 3.14f), 0.7f) * (0.35f + std::abs(direction.y) * 0.65f);
            const float halfWidth = 1 + (2 + length * 0.13f) * swell;

            for (int side = -static_cast<int>(halfWidth); side <= halfWidth; ++side) {
                // Leaves out a quarter of the strands, so that the boughs underneath show through.
                if (_random.Chance(0.25)) continue;
                const Vec2 at = spine + Vec2(side, std::abs(side) * -0.1f);
                const float light = out * 2.7f - direction.x * 0.85f - side / halfWidth * 0.45f - fullness / 2 - 1.4f;
                const int hang = 2 + FloorToInt(CellNoise(FloorToInt(at.x), FloorToInt(y)) * (3 + 3 * fullness));
                // Highest at 0.6 of the way out, and half a unit less for each pixel down. With
                // `snow` at 0.5 the line is 0, so snow there is two pixels deep, at exposures 1
                // and 0.5.
                const float exposure = 1 - std::abs(out - 0.6f) * 3.5f;
                for (int down = 0; down < hang; ++down) {
                    Put(at + Vec2(0, down), Foliage(_needles, light - down * 0.42f, exposure - down * 0.5f));
                }
            }
        }
    }

    Paint _needles = _paints.Option(_head, "leaves", "pine3.1");
    float _height = Size("height", 170, 10);
    float _radius = Size("radius", 42, 1);
};

// A clump of thin blades, which leaflets turn into fronds, with optional flowers or spikes on some
// tips. It blocks nothing and gets no shadow here.
class Tuft : Plant {
public:
    explicit Tuft(const Recipe& recipe)
        : Plant(recipe, {"leaves", "height", "blades", "spread", "leaflets", "flower", "spike", "snow"}) {
        MakeRoom(_height * _spread + _blades, _height);
    }

    Picture Grow() {
        for (int blade = 0; blade < _blades; ++blade) {
            // From the middle outwards, so that the outer blades lie on top.
            const float side = (blade + _random.Value()) / _blades * (blade % 2 == 0 ? 1 : -1);
            const Vec2 tip = DrawBlade(side);
            // Every third blade carries a head: with 7 blades, those numbered 0, 3 and 6. Later
            // blades may cross it.
            if (blade % 3 == 0) DrawHead(tip);
        }
        if (_leaflets > 0) Outline(_canvas, 1);
        // Moves the canvas out, so Grow can be called only once.
        return {std::move(_canvas), _root};
    }

private:
    // Returns the point one step past the last pixel, where a head goes.
    Vec2 DrawBlade(float side) {
        const float length = _height * _random.Range(0.6f, 1.0f);
        const float shade = _random.Chance(0.33) ? -1 : 0;
        const float bend = side * _spread;
        Vec2 at = _root + Vec2(side * _blades * (_leaflets > 0 ? 0.1f : 0.4f), 0);
        for (int step = 0; step < length; ++step) {
            const float up = step / length;
            const float light = up * 2.8f - 1.6f + shade;
            // The angle from upright grows from 0.3 to nearly 1.9 times `bend`, so a blade curves
            // outwards as it rises. The heading has length 1, which makes a step one pixel long.
            const Vec2 heading(std::sin(bend * (0.3f + up * 1.6f)), -std::cos(bend * (0.3f + up * 1.6f)));
            Put(at, Foliage(_leaves, light));
            // On every second step, with a length that is zero at the root and greatest halfway
            // up.
            if (step % 2 == 1) DrawLeaflets(at, heading, _leaflets * std::sin(up * kPi), light);
            at += heading;
        }
        return at;
    }

    void DrawLeaflets(Vec2 at, Vec2 heading, float length, float light) {
        for (int out = 1; out < length; ++out) {
            // At right angles to the blade; for an upright one the first side is the right, which
            // is the darker.
            const Vec2 across = Vec2(-heading.y, heading.x) * static_cast<float>(out);
            Put(at + across, Foliage(_leaves, light - 0.7f));
            Put(at - across, Foliage(_leaves, light + 0.3f));
        }
    }

    void DrawHead(Vec2 tip) {
        if (_head.Has("spike")) {
            const Paint spike = _paints.Option(_head, "spike", {});
            // Hangs four pixels down from the tip, with its right column a tone darker.
            Limb(tip, tip + Vec2(0, 4), 2, 2, [&](float across, Vec2) { return spike.Shifted(-across); });
        }
        if (_head.Has("flower")) {
            const Paint petal = _paints.Option(_head, "flower", {});
            for (const Vec2& offset : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
                // Only the petal below the centre is darker, by one tone.
                Put(tip + offset, petal.Shifted(std::min(-offset.y, 0.0f)));
            }
            Put(tip, FixedPaint("gold5").Shifted());
        }
    }

    Paint _leaves = _paints.Option(_head, "leaves", "grass4");
    float _height = Size("height", 9, 1);
    // At least 1, because Grow divides by it.
    int _blades = _head.Integer("blades", 7, 1, 100);
    float _spread = Clamp(_head.Number("spread", 0.45f), 0, 2);
    float _leaflets = Size("leaflets", 0);
};

}  // namespace

Picture DrawTree(const Recipe& recipe) {
    return Tree(recipe).Grow();
}

Picture DrawSpruce(const Recipe& recipe) {
    return Spruce(recipe).Grow();
}

Picture DrawTuft(const Recipe& recipe) {
    return Tuft(recipe).Grow();
}

}  // namespace cinder::bake
