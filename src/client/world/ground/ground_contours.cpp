#include "client/world/ground/ground_contours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "base/noise.h"

namespace cinder {
namespace {

/// Where a patch ends, and where its lip does.
constexpr float kEdge = 0.5f;
constexpr float kLipWidth = 0.09f;
/// Steps within a cell along an edge.
constexpr int kSteps = 4;

/// How far the edge wanders at each sample point of a block, which is the same for every layer: each point is measured
/// once, when a layer first needs it.
class Wander {
public:
    Wander(int side, Vec2i first)
        : _across(static_cast<size_t>(side) * kSteps + 1),
          _first(first),
          _values(_across * _across, std::numeric_limits<float>::quiet_NaN()) {}

    /// At the sample point `step` steps into the block from its first corner, which lies at `point`.
    float At(Vec2i step, Vec2 point) {
        float& value = _values[static_cast<size_t>(step.y) * _across + static_cast<size_t>(step.x)];
        if (std::isnan(value)) {
            const Vec2 world = Vec2(_first) + point;
            value = (PerlinNoise(world.x / 2.7f, world.y / 2.7f) - 0.5f) * 0.75f +
                    (PerlinNoise(world.x * 1.3f, world.y * 1.3f) - 0.5f) * 0.25f;
        }
        return value;
    }

private:
    size_t _across;
    Vec2i _first;
    std::vector<float> _values;
};

/// The grounds of a block's cells and its border, and what lies in the nine cells around each cell of the block: read
/// once for all of its layers.
class Grounds {
public:
    Grounds(std::string_view cells, int side)
        : _side(side), _width(side + 2), _indices(cells.size()), _around(static_cast<size_t>(side * side)) {
        for (size_t cell = 0; cell < cells.size(); ++cell) _indices[cell] = GroundContours::IndexOf(cells[cell]);
        // What lies in each cell of a row and its two neighbours along it, in every row of the block and its
        // border; the nine cells around a cell are then three of those, one above the other.
        std::vector<Around> across(static_cast<size_t>(_width) * static_cast<size_t>(side));
        for (int y = -1; y <= side; ++y) {
            for (int x = 0; x < side; ++x) {
                Around& three = across[static_cast<size_t>(y + 1) * static_cast<size_t>(side) + static_cast<size_t>(x)];
                three = OfCell(At(x - 1, y));
                three.Add(OfCell(At(x, y)));
                three.Add(OfCell(At(x + 1, y)));
            }
        }
        _highest = std::numeric_limits<int>::min();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto row = [&](int at) -> const Around& {
                    return across[static_cast<size_t>(at + 1) * static_cast<size_t>(side) + static_cast<size_t>(x)];
                };
                Around& around = _around[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)];
                around = row(y - 1);
                around.Add(row(y));
                around.Add(row(y + 1));
                _highest = std::max(_highest, around.highest);
            }
        }
    }

    int Side() const { return _side; }

    /// Whether no cell of the block has any of the layer within the nine cells around it, so that it draws nothing.
    bool NoneInside(int layer) const { return _highest < layer; }

    /// The ground of a cell of the block or of its border.
    int At(int x, int y) const {
        return _indices[static_cast<size_t>(y + 1) * static_cast<size_t>(_width) + static_cast<size_t>(x + 1)];
    }

    /// Whether none of the nine cells around a cell of the block lies inside the layer: where it or a ground painted
    /// over it lies.
    bool NoneInside(int x, int y, int layer) const { return Of(x, y).highest < layer; }
    bool AllInside(int x, int y, int layer) const { return Of(x, y).lowest >= layer; }

    /// Whether one of the nine cells around a cell of the block holds exactly this ground. Where none does, the
    /// layer above it has the same field over the cell.
    bool Holds(int x, int y, int ground) const {
        if (ground >= 0 && ground < kMarked) return (Of(x, y).held >> ground & 1) != 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (At(x + dx, y + dy) == ground) return true;
            }
        }
        return false;
    }

private:
    /// Grounds up to this index are marked in `Around::held`.
    static constexpr int kMarked = 64;

    struct Around {
        int lowest = 0;
        int highest = 0;
        uint64_t held = 0;

        void Add(const Around& other) {
            lowest = std::min(lowest, other.lowest);
            highest = std::max(highest, other.highest);
            held |= other.held;
        }
    };

    /// What one cell that holds `index` adds.
    static Around OfCell(int index) { return {index, index, index >= 0 && index < kMarked ? uint64_t{1} << index : 0}; }

    const Around& Of(int x, int y) const {
        return _around[static_cast<size_t>(y) * static_cast<size_t>(_side) + static_cast<size_t>(x)];
    }

    int _side;
    int _width;
    std::vector<int> _indices;
    std::vector<Around> _around;
    /// The highest ground around any cell of the block.
    int _highest = 0;
};

struct Field {
    const Grounds& grounds;
    int layer = 0;

    /// 1 inside the layer. Within a cell of the block, or of its border.
    float Inside(int x, int y) const { return grounds.At(x, y) >= layer ? 1.0f : 0.0f; }

    /// At a point of the block, in cells: the shares of the cells around it.
    float ShareAt(Vec2 point) const {
        const Vec2 centred = point - 0.5f;
        const int x = static_cast<int>(std::floor(centred.x));
        const int y = static_cast<int>(std::floor(centred.y));
        const float fx = centred.x - static_cast<float>(x);
        const float fy = centred.y - static_cast<float>(y);
        const float low = Inside(x, y) * (1 - fx) + Inside(x + 1, y) * fx;
        const float high = Inside(x, y + 1) * (1 - fx) + Inside(x + 1, y + 1) * fx;
        return low * (1 - fy) + high * fy;
    }
};

/// A sample point of a cell, where the field is the layer's share moved by the noise, by at most the raggedness. Where
/// the share alone settles on which side of the edges the point lies, the noise there is measured only if an edge
/// passes between it and a point next to it.
class Sample {
public:
    Sample() = default;
    Sample(Vec2 point, Vec2i step, float share, Wander& wander)
        : _point(point), _step(step), _share(share), _wander(&wander) {
        constexpr float kAbove = std::numeric_limits<float>::infinity();
        _compared = share <= 0 ? -kAbove : share >= kSurelyInside ? kAbove : Value();
    }

    Vec2 Point() const { return _point; }

    /// Whether the field is at least `level`, which is one of the edges.
    bool AtLeast(float level) const { return _compared >= level; }

    float Value() const {
        if (std::isnan(_value)) _value = _share + _wander->At(_step, _point) * 2 * GroundContours::kRaggedness;
        return _value;
    }

private:
    /// A share from which the noise cannot take the field below the patch's edge; from a share of none it cannot
    /// reach the lip's edge. The margin is for rounding.
    static constexpr float kSurelyInside = kEdge + GroundContours::kRaggedness + 0.01f;
    static_assert(GroundContours::kRaggedness + 0.005f < kEdge - kLipWidth);

    Vec2 _point{0};
    Vec2i _step{0};
    float _share = 0;
    Wander* _wander = nullptr;
    mutable float _value = std::numeric_limits<float>::quiet_NaN();
    /// The field, or for a point that its share settles, a value beyond the edges on its side.
    float _compared = 0;
};

using Triangle = std::array<const Sample*, 3>;

/// The part of a triangle where the field is at least `level`.
void Clip(const Triangle& triangle, float level, bool lip, std::vector<GroundContours::Corner>& out) {
    std::array<Vec2, 4> kept;
    size_t count = 0;
    for (size_t index = 0; index < 3; ++index) {
        const Sample& from = *triangle[index];
        const Sample& to = *triangle[(index + 1) % 3];
        const bool fromIn = from.AtLeast(level);
        const bool toIn = to.AtLeast(level);
        if (fromIn) kept[count++] = from.Point();
        if (fromIn != toIn) {
            const float fromValue = from.Value();
            const float t = (level - fromValue) / (to.Value() - fromValue);
            kept[count++] = from.Point() + (to.Point() - from.Point()) * t;
        }
    }
    for (size_t index = 1; index + 1 < count; ++index) {
        out.push_back({kept[0], lip});
        out.push_back({kept[index], lip});
        out.push_back({kept[index + 1], lip});
    }
}

void AddQuad(Vec2 low, Vec2 high, std::vector<GroundContours::Corner>& out) {
    const std::array<Vec2, 6> corners{low, {high.x, low.y}, high, high, {low.x, high.y}, low};
    for (const Vec2& corner : corners) out.push_back({corner, false});
}

/// Fills a rectangle of a grid whose squares are `unit` cells on a side, from `low` to `high` in squares, with a corner
/// at every point of the grid on its border. The squares around it have corners there too, and a border that ran
/// straight past one of them would leave a thread of pixels between the two uncovered: so however large it is, it
/// meets them exactly as its own squares would. Triangles fan across it between the bottom and right sides and the
/// left and top ones.
void AddRectangle(Vec2i low, Vec2i high, float unit, std::vector<GroundContours::Corner>& out) {
    const auto point = [&](int x, int y) { return Vec2(static_cast<float>(x) * unit, static_cast<float>(y) * unit); };
    if (high - low == Vec2i(1)) {
        AddQuad(point(low.x, low.y), point(high.x, high.y), out);
        return;
    }
    // Both run from the bottom left corner to the top right one, the first by the bottom right and the other by the
    // top left.
    const auto sides = static_cast<size_t>(high.x - low.x) + static_cast<size_t>(high.y - low.y) + 1;
    std::vector<Vec2> right;
    std::vector<Vec2> left;
    right.reserve(sides);
    left.reserve(sides);
    for (int x = low.x; x <= high.x; ++x) right.push_back(point(x, low.y));
    for (int y = low.y + 1; y <= high.y; ++y) right.push_back(point(high.x, y));
    for (int y = low.y; y <= high.y; ++y) left.push_back(point(low.x, y));
    for (int x = low.x + 1; x <= high.x; ++x) left.push_back(point(x, high.y));
    const auto add = [&](Vec2 a, Vec2 b, Vec2 c) {
        for (const Vec2& corner : {a, b, c}) out.push_back({corner, false});
    };
    const size_t rightLast = right.size() - 2;
    const size_t leftLast = left.size() - 2;
    add(right[0], right[1], left[1]);
    size_t i = 1;
    size_t j = 1;
    while (i < rightLast || j < leftLast) {
        // Onwards along the side that is behind the other, for triangles of about one shape.
        if (j == leftLast || (i < rightLast && (i + 1) * (leftLast + 1) <= (j + 1) * (rightLast + 1))) {
            add(right[i], right[i + 1], left[j]);
            ++i;
        } else {
            add(right[i], left[j + 1], left[j]);
            ++j;
        }
    }
    add(right[i], right.back(), left[j]);
}

/// The squares of a grid `across` squares wide that are marked, with the number marked in each row, so that what
/// looks for them passes over empty rows at once.
class Marks {
public:
    explicit Marks(int across)
        : _across(across),
          _marked(static_cast<size_t>(across) * static_cast<size_t>(across)),
          _inRow(static_cast<size_t>(across)) {}

    int Across() const { return _across; }
    bool At(int x, int y) const { return _marked[Index(x, y)] != 0; }
    int InRow(int y) const { return _inRow[static_cast<size_t>(y)]; }
    bool AllMarked() const {
        return std::ranges::all_of(_inRow, [&](int count) { return count == _across; });
    }

    /// How many marked squares run along row `y` from the marked one at `x`.
    int RunFrom(int x, int y) const {
        int width = 1;
        while (x + width < _across && At(x + width, y)) ++width;
        return width;
    }
    /// Whether the squares of a row from `from` up to `to` are all marked.
    bool RowMarked(int y, int from, int to) const {
        if (InRow(y) < to - from) return false;
        for (int x = from; x < to; ++x) {
            if (!At(x, y)) return false;
        }
        return true;
    }

    void Mark(int x, int y) {
        uint8_t& mark = _marked[Index(x, y)];
        _inRow[static_cast<size_t>(y)] += mark == 0;
        mark = 1;
    }
    void Clear(int x, int y) {
        uint8_t& mark = _marked[Index(x, y)];
        _inRow[static_cast<size_t>(y)] -= mark;
        mark = 0;
    }
    /// Clears the rectangle of squares from `low` up to `high`, which lies just outside it.
    void Clear(Vec2i low, Vec2i high) {
        for (int y = low.y; y < high.y; ++y) {
            for (int x = low.x; x < high.x; ++x) Clear(x, y);
        }
    }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(_across) + static_cast<size_t>(x);
    }

    int _across;
    std::vector<uint8_t> _marked;
    std::vector<int> _inRow;
};

/// Covers the marked squares of a grid, each `unit` cells on a side, with rectangles found the greedy way: each grows
/// along its row from the first free square, then down while the rows below it are marked as far. The marks are used
/// up.
void AddRectangles(Marks& marks, float unit, std::vector<GroundContours::Corner>& out) {
    const int across = marks.Across();
    for (int y = 0; y < across; ++y) {
        for (int x = 0; x < across && marks.InRow(y) > 0; ++x) {
            if (!marks.At(x, y)) continue;
            const int width = marks.RunFrom(x, y);
            int height = 1;
            while (y + height < across && marks.RowMarked(y + height, x, x + width)) ++height;
            marks.Clear({x, y}, {x + width, y + height});
            AddRectangle({x, y}, {x + width, y + height}, unit, out);
        }
    }
}

/// The samples of a cell on the edge of a patch, at each corner of its steps.
using CellSamples = std::array<std::array<Sample, kSteps + 1>, kSteps + 1>;

/// Samples the cell at (`x`, `y`) at the corners of its steps, row by row.
void SampleCell(const Field& field, int x, int y, Wander& wander, CellSamples& samples) {
    const float step = 1.0f / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
        for (int i = 0; i <= kSteps; ++i) {
            const Vec2 point(static_cast<float>(x) + static_cast<float>(i) * step,
                             static_cast<float>(y) + static_cast<float>(j) * step);
            const Vec2i at(x * kSteps + i, y * kSteps + j);
            samples[static_cast<size_t>(j)][static_cast<size_t>(i)] = {point, at, field.ShareAt(point), wander};
        }
    }
}

/// Adds the triangles of the cell at (`x`, `y`), which lies on the patch's edge, to `lip` and `patch`. Its steps that
/// lie wholly inside the patch are marked in `wholeSteps` instead, for rectangles to cover.
void BuildEdgeCell(const Field& field, int x, int y, Wander& wander, Marks& wholeSteps,
                   std::vector<GroundContours::Corner>& lip, std::vector<GroundContours::Corner>& patch) {
    CellSamples samples;
    SampleCell(field, x, y, wander, samples);
    for (size_t j = 0; j < kSteps; ++j) {
        for (size_t i = 0; i < kSteps; ++i) {
            const Sample* corners[] = {&samples[j][i], &samples[j][i + 1], &samples[j + 1][i], &samples[j + 1][i + 1]};
            if (std::ranges::all_of(corners, [](const Sample* at) { return at->AtLeast(kEdge); })) {
                wholeSteps.Mark(x * kSteps + static_cast<int>(i), y * kSteps + static_cast<int>(j));
                continue;
            }
            // A step wholly outside the lip has nothing of it or of the patch.
            if (std::ranges::none_of(corners, [](const Sample* at) { return at->AtLeast(kEdge - kLipWidth); })) {
                continue;
            }
            const Triangle first{&samples[j][i], &samples[j][i + 1], &samples[j + 1][i + 1]};
            const Triangle second{&samples[j + 1][i + 1], &samples[j + 1][i], &samples[j][i]};
            for (const Triangle& triangle : {first, second}) {
                // Where all of it lies inside, the patch draws the same triangle over the lip.
                const bool inside = std::ranges::all_of(triangle, [](const Sample* at) { return at->AtLeast(kEdge); });
                if (!inside) Clip(triangle, kEdge - kLipWidth, true, lip);
                Clip(triangle, kEdge, false, patch);
            }
        }
    }
}

/// Adds the layer's triangles to `lip`, its lip, and `patch`, the patch that lies over it. `hidden` says whether the
/// layer above hides it where their outlines agree.
void BuildLayer(const Field& field, bool hidden, Wander& wander, std::vector<GroundContours::Corner>& lip,
                std::vector<GroundContours::Corner>& patch) {
    const Grounds& grounds = field.grounds;
    // The cells, and the steps of the cells on an edge, that lie wholly inside the patch: they have nothing of the
    // lip or of an edge, so that rectangles cover them. Cells and steps are kept apart, as a cell's side has no
    // corners between its ends where a step's has.
    const int side = grounds.Side();
    Marks wholeCells(side);
    Marks wholeSteps(side * kSteps);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (grounds.NoneInside(x, y, field.layer) || (hidden && !grounds.Holds(x, y, field.layer))) continue;
            if (grounds.AllInside(x, y, field.layer)) {
                wholeCells.Mark(x, y);
            } else {
                BuildEdgeCell(field, x, y, wander, wholeSteps, lip, patch);
            }
        }
    }
    AddRectangles(wholeCells, 1, patch);
    AddRectangles(wholeSteps, 1.0f / kSteps, patch);
}

}  // namespace

std::vector<GroundContours::Layer> GroundContours::Build(std::string_view cells, int side, Vec2i first, int layers,
                                                         const std::vector<bool>& opaque) {
    std::vector<Layer> built(static_cast<size_t>(std::max(layers, 0)));
    const size_t width = static_cast<size_t>(side) + 2;
    if (side < 1 || cells.size() != width * width || built.empty()) return built;

    const Grounds grounds(cells, side);
    // Whether the layer above hides this one where their outlines agree.
    const auto hidden = [&](int layer) {
        const auto above = static_cast<size_t>(layer) + 1;
        return layer + 1 < layers && above < opaque.size() && opaque[above];
    };

    Marks shown(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!hidden(0) || grounds.Holds(x, y, 0)) shown.Mark(x, y);
        }
    }
    if (shown.AllMarked()) {
        AddQuad(Vec2(0), Vec2(static_cast<float>(side)), built[0].triangles);
    } else {
        AddRectangles(shown, 1, built[0].triangles);
    }
    Wander wander(side, first);
    std::vector<Corner> patch;
    for (int layer = 1; layer < layers; ++layer) {
        // Most blocks hold only a few of their location's grounds.
        if (grounds.NoneInside(layer)) continue;
        std::vector<Corner>& triangles = built[static_cast<size_t>(layer)].triangles;
        BuildLayer({grounds, layer}, hidden(layer), wander, triangles, patch);
        triangles.insert(triangles.end(), patch.begin(), patch.end());
        patch.clear();
    }
    return built;
}

}  // namespace cinder
