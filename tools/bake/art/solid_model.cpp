/*
 * Turns a recipe's statements into a model of placed solids with material numbers, plus separate
 * blocks without a material. Simple verbs make one solid each, while ruins, heaps and circles
 * expand into many, and all of these pass through one step that tilts, places and gives them a
 * material. One random source, seeded by the recipe, serves the statements in turn, so inserting
 * or reordering them can change later rocks and wobbles.
 */
#include "tools/bake/art/solid_model.h"

#include <algorithm>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "base/random.h"
#include "base/text.h"
#include "tools/bake/art/sprite_options.h"

namespace cinder::bake {
namespace {

/// Keeps faces at whole coordinates off the rays, which pass through pixel centres.
constexpr Vec3 kNudge(0.013f);
constexpr int kMaxPieces = 5000;

class ModelBuilder {
public:
    // The nudge is multiplied on the left, so it acts after the recipe's own placement and is not
    // turned or scaled by it.
    ModelBuilder(const Recipe& recipe, const RecipeBook& book)
        : _book(book),
          _paints(recipe.head),
          _random(SeedOf(recipe.head)),
          _placement(glm::translate(Mat4(1), kNudge) * PlacementOf(recipe.head)) {}

    void Read(const Statement& statement) {
        statement.AllowOptions({"rx", "ry", "rz", "wobble", "loose"});
        const std::string& verb = statement.verb;
        if (verb == "block") return AddBlock(statement);
        if (verb == "ruinx" || verb == "ruiny") return AddRuin(statement);
        if (verb == "heap") return AddHeap(statement);
        if (verb == "circle") return AddCircle(statement);
        Add(ShapeOf(statement), statement);
    }

    SolidModel Finish() { return std::move(_model); }

private:
    Primitive ShapeOf(const Statement& line) {
        const std::string& verb = line.verb;
        // Word 0 names the material, so a shape needs one word more than it has numbers. The count
        // is checked only once the verb matches.
        const auto is = [&](std::string_view name, size_t numbers) {
            if (verb == name) line.ExpectWords(numbers + 1);
            return verb == name;
        };
        if (is("box", 6)) return Primitive::Box(line.Vector(1), line.Vector(4));
        if (is("ball", 6)) return Primitive::Ball(line.Vector(1), line.Vector(4));
        if (is("rock", 6)) return Rock(line.Vector(1), line.Vector(4));
        if (is("rod", 7)) return Primitive::Rod(line.Vector(2), line.Vector(5), line.Number(1));
        if (is("cone", 6)) return Primitive::Cone(line.Vector(1), line.Number(4), line.Number(5), line.Number(6));
        if (is("taper", 8)) return Primitive::Taper(line.Vector(1), line.Vector(4), line.Point(7));
        for (int axis = 0; axis < 3; ++axis) {
            const char letter = static_cast<char>('x' + axis);
            if (is(fmt::format("cyl{}", letter), 5)) {
                return Primitive::Cylinder(axis, line.Vector(1), line.Number(4), line.Number(5));
            }
            if (verb == fmt::format("prism{}", letter)) {
                // Nine words are the material, the start, the length and three points, the fewest
                // that enclose an area.
                line.ExpectWords(9, SIZE_MAX);
                return Primitive::Prism(axis, line.Number(1), line.Number(2), line.Points(3));
            }
        }
        line.Fail("\"{}\" is not a solid", verb);
    }

    /// A box chipped on every side, down to about the ellipsoid inside it.
    Primitive Rock(Vec3 centre, Vec3 radii) {
        constexpr int kChips = 22;
        Primitive rock = Primitive::Box(centre - radii, radii * 2.0f);
        for (int chip = 0; chip < kChips; ++chip) {
            // Runs from 0.97 down to -0.47, so the chips cover the top and sides but leave the
            // flat underside. Steps of 137.5 degrees keep them from lining up.
            const float up = 1 - 1.5f * (chip + 0.5f) / kChips;
            const Vec2 out = Rotated({std::sqrt(1 - up * up), 0}, chip * 137.5f + _random.Range(-25.0f, 25.0f));
            const Vec3 direction(out, up);
            // At a factor of 1 the plane just touches the ellipsoid, and lower ones cut into it.
            // Dividing by the radii gives the ellipsoid's own normal at that point.
            rock.Trim(centre + direction * radii * _random.Range(0.72f, 1.0f), direction / glm::max(radii, 0.01f));
        }
        return rock;
    }

    /// A wall whose top follows a list of heights, broken off in steps of one course of bricks.
    void AddRuin(const Statement& line) {
        constexpr float kCourse = 4;
        line.ExpectWords(8, SIZE_MAX);
        const int axis = line.verb == "ruinx" ? 0 : 1;
        const float length = line.Number(4);
        const size_t heights = line.words.size() - 6;
        for (float along = 0; along < length;) {
            // With a length of 40 and 3 heights, 30 along gives 1.5, halfway between the second
            // and the third. As `along` stays below the length, there is a next height to read.
            const float at = along / length * (heights - 1);
            const auto index = static_cast<size_t>(at);
            const float height = Lerp(line.Number(6 + index), line.Number(7 + index), at - index);

            Vec3 corner = line.Vector(1);
            // A height of 10 with a jitter of 1.5 makes 11.5, which rounds to 3 courses, or 12.
            // Where it comes to 0 or less, the column is left out as a gap.
            Vec3 size(Vec2(line.Number(5)), Round((height + _random.Range(-3.0f, 3.0f)) / kCourse) * kCourse);
            corner[axis] += along;
            size[axis] = std::min(_random.Chance(0.33) ? 4.0f : 7.0f, length - along);
            along += size[axis];
            if (size.z > 0) Add(Primitive::Box(corner, size), line);
        }
    }

    void AddHeap(const Statement& line) {
        line.ExpectWords(7);
        for (int left = RoundToInt(line.Number(6)); left > 0; --left) {
            // An exponent of 0.5 would spread the bricks evenly over the disc, and 0.6 crowds them
            // slightly to the middle. At 0.4 out a brick lies at half the height, and from 0.8 on
            // at the base.
            const float out = std::pow(_random.Value(), 0.6f);
            const Vec3 offset(_random.OnUnitCircle() * out * line.Number(4),
                              std::max(0.0f, 1 - out * 1.25f) * line.Number(5));
            Primitive brick = Primitive::Box(line.Vector(1) + offset, {_random.Range(4.0f, 8.0f), 4, 3});
            brick.Tilt({_random.Range(-25.0f, 25.0f), 0, _random.Range(0.0f, 180.0f)});
            Add(std::move(brick), line);
            // Add has just pushed this brick with `loose` off by default; in a heap it is on by
            // default.
            _model.pieces.back().loose = line.Flag("loose", true);
        }
    }

    void AddCircle(const Statement& line) {
        line.ExpectWords(7);
        const int count = RoundToInt(line.Number(5));
        for (int stone = 0; stone < count; ++stone) {
            const Vec3 offset(Rotated({line.Number(4), 0}, 360.0f * stone / count), 0);
            const float size = line.Number(6) * _random.Range(0.8f, 1.2f);
            Add(Primitive::Ball(line.Vector(1) + offset, Vec3(1, 1, 1.1f) * size), line);
        }
    }

    void AddBlock(const Statement& line) {
        line.ExpectWords(4);
        // Four numbers give a corner and a size on the ground, with no height. Blocks do not count
        // towards the limit on pieces.
        Primitive block = Primitive::Box({line.Point(0), 0}, {line.Point(2), 0});
        block.Move(_placement * line.placement);
        _model.blocks.push_back(std::move(block));
    }

    void Add(Primitive shape, const Statement& line) {
        if (_model.pieces.size() == kMaxPieces) line.Fail("a solid may have {} pieces", kMaxPieces);
        Vec3 tilt(line.Number("rx", 0), line.Number("ry", 0), line.Number("rz", 0));
        if (line.Flag("wobble")) {
            // One factor serves all three angles, so the piece keeps their proportions and leans
            // either way, by no more than they say.
            const float wobble = _random.Range(-1.0f, 1.0f);
            tilt *= wobble;
        }
        shape.Tilt(tilt);
        shape.Move(_placement * line.placement);

        const std::vector<std::string> choices = Split(line.Word(0), ',');
        // A number is drawn only when there is a choice, so a single material leaves the random
        // sequence alone.
        const std::string& material = choices.size() == 1 ? choices.front() : _random.Pick(choices);
        _model.pieces.push_back({std::move(shape), MaterialIndex(material, line), line.Flag("loose")});
    }

    /// A material is named by a `material` recipe, or is a plain paint.
    int MaterialIndex(const std::string& name, const Statement& line) {
        if (name == "cut") return SolidModel::kCut;
        // The name gets the next index before its material exists, so each path below has to
        // append exactly one material or fail.
        const auto [known, added] = _materials.try_emplace(name, _model.materials.size());
        if (!added) return known->second;

        const auto recipe = std::ranges::find_if(_book.Recipes(), [&](const Recipe& candidate) {
            return candidate.Kind() == "material" && candidate.head.words.front() == name;
        });
        if (recipe != _book.Recipes().end()) {
            _model.materials.emplace_back(recipe->head, _paints);
        } else if (std::ranges::any_of(name, IsAsciiDigit)) {
            // A digit in the name marks a paint. A name without one is reported as an unknown
            // material.
            _model.materials.emplace_back(_paints.Read(name, line));
        } else {
            line.Fail("there is no material \"{}\"", name);
        }
        return known->second;
    }

    const RecipeBook& _book;
    PaintBox _paints;
    Random _random;
    Mat4 _placement;
    std::map<std::string, int> _materials;
    SolidModel _model;
};

}  // namespace

SolidModel SolidModel::Build(const Recipe& recipe, const RecipeBook& book) {
    ModelBuilder builder(recipe, book);
    for (const Statement& statement : recipe.body) builder.Read(statement);
    return builder.Finish();
}

}  // namespace cinder::bake
