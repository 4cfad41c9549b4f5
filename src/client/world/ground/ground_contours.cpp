#include "client/world/ground/ground_contours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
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

struct Field {
    std::string_view cells;
    int side = 0;
    Vec2i first{0};
    int layer = 0;

    /// 1 inside the layer: where it or a ground painted over it lies.
    float Inside(int x, int y) const {
        const int width = side + 2;
        x = std::clamp(x, -1, side);
        y = std::clamp(y, -1, side);
        const int cell = (y + 1) * width + x + 1;
        return GroundContours::IndexOf(cells[static_cast<size_t>(cell)]) >= layer ? 1.0f : 0.0f;
    }

    /// At a point of the block, in cells: the shares of the cells around it, and the noise that makes the edge wander
    /// there.
    float At(Vec2 point, float wander) const {
        const Vec2 centred = point - 0.5f;
        const int x = static_cast<int>(std::floor(centred.x));
        const int y = static_cast<int>(std::floor(centred.y));
        const float fx = centred.x - static_cast<float>(x);
        const float fy = centred.y - static_cast<float>(y);
        const float low = Inside(x, y) * (1 - fx) + Inside(x + 1, y) * fx;
        const float high = Inside(x, y + 1) * (1 - fx) + Inside(x + 1, y + 1) * fx;
        const float share = low * (1 - fy) + high * fy;
        return share + wander * 2 * GroundContours::kRaggedness;
    }

    /// Whether `other` has the same field over the cell, which the cells around it fix.
    bool SameAround(const Field& other, int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Inside(x + dx, y + dy) != other.Inside(x + dx, y + dy)) return false;
            }
        }
        return true;
    }

    /// For each cell of the block, row by row, how many of the nine cells around it lie inside. Where none or all of
    /// them do, noise cannot carry an edge in.
    std::vector<uint8_t> InsideAround() const {
        const int width = side + 2;
        std::vector<uint8_t> inside(static_cast<size_t>(width * width));
        for (int y = -1; y <= side; ++y) {
            for (int x = -1; x <= side; ++x) inside[static_cast<size_t>((y + 1) * width + x + 1)] = Inside(x, y) > 0;
        }
        std::vector<uint8_t> around(static_cast<size_t>(side * side));
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint8_t& count = around[static_cast<size_t>(y * side + x)];
                for (int dy = 0; dy <= 2; ++dy) {
                    for (int dx = 0; dx <= 2; ++dx) count += inside[static_cast<size_t>((y + dy) * width + x + dx)];
                }
            }
        }
        return around;
    }
};

struct Sample {
    Vec2 point;
    float value;
};

/// The part of a triangle where the field is at least `level`.
void Clip(const std::array<Sample, 3>& triangle, float level, bool lip, std::vector<GroundContours::Corner>& out) {
    std::array<Vec2, 4> kept;
    size_t count = 0;
    for (size_t index = 0; index < 3; ++index) {
        const Sample& from = triangle[index];
        const Sample& to = triangle[(index + 1) % 3];
        const bool fromIn = from.value >= level;
        const bool toIn = to.value >= level;
        if (fromIn) kept[count++] = from.point;
        if (fromIn != toIn) {
            const float t = (level - from.value) / (to.value - from.value);
            kept[count++] = from.point + (to.point - from.point) * t;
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

/// `hider` is the layer above when it hides this one where their outlines agree.
GroundContours::Layer BuildLayer(const Field& field, const Field* hider, Wander& wander) {
    std::vector<GroundContours::Corner> lip;
    std::vector<GroundContours::Corner> patch;
    const float step = 1.0f / kSteps;
    constexpr uint8_t kAll = 9;
    const std::vector<uint8_t> around = field.InsideAround();
    for (int y = 0; y < field.side; ++y) {
        for (int x = 0; x < field.side; ++x) {
            const uint8_t inside = around[static_cast<size_t>(y * field.side + x)];
            if (inside == 0 || (hider && field.SameAround(*hider, x, y))) continue;
            if (inside == kAll) {
                AddQuad(Vec2(x, y), Vec2(x + 1, y + 1), patch);
                continue;
            }
            std::array<std::array<Sample, kSteps + 1>, kSteps + 1> samples;
            for (int j = 0; j <= kSteps; ++j) {
                for (int i = 0; i <= kSteps; ++i) {
                    const Vec2 point(static_cast<float>(x) + static_cast<float>(i) * step,
                                     static_cast<float>(y) + static_cast<float>(j) * step);
                    const Vec2i at(x * kSteps + i, y * kSteps + j);
                    samples[static_cast<size_t>(j)][static_cast<size_t>(i)] = {point,
                                                                               field.At(point, wander.At(at, point))};
                }
            }
            for (size_t j = 0; j < kSteps; ++j) {
                for (size_t i = 0; i < kSteps; ++i) {
                    const std::array<Sample, 3> first{samples[j][i], samples[j][i + 1], samples[j + 1][i + 1]};
                    const std::array<Sample, 3> second{samples[j + 1][i + 1], samples[j + 1][i], samples[j][i]};
                    for (const auto& triangle : {first, second}) {
                        // Where all of it lies inside, the patch draws the same triangle over the lip.
                        const bool inside =
                            std::ranges::all_of(triangle, [](const Sample& at) { return at.value >= kEdge; });
                        if (!inside) Clip(triangle, kEdge - kLipWidth, true, lip);
                        Clip(triangle, kEdge, false, patch);
                    }
                }
            }
        }
    }
    lip.insert(lip.end(), patch.begin(), patch.end());
    return {std::move(lip)};
}

}  // namespace

std::vector<GroundContours::Layer> GroundContours::Build(std::string_view cells, int side, Vec2i first, int layers,
                                                         const std::vector<bool>& opaque) {
    std::vector<Layer> built(static_cast<size_t>(std::max(layers, 0)));
    const size_t width = static_cast<size_t>(side) + 2;
    if (side < 1 || cells.size() != width * width || built.empty()) return built;

    const auto fieldOf = [&](int layer) { return Field{cells, side, first, layer}; };
    // The layer above, where it hides this one.
    const auto hiderOf = [&](int layer) -> std::optional<Field> {
        const auto above = static_cast<size_t>(layer) + 1;
        if (layer + 1 >= layers || above >= opaque.size() || !opaque[above]) return std::nullopt;
        return fieldOf(layer + 1);
    };

    const Field base = fieldOf(0);
    const std::optional<Field> baseHider = hiderOf(0);
    std::vector<Vec2i> shown;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!baseHider || !base.SameAround(*baseHider, x, y)) shown.emplace_back(x, y);
        }
    }
    if (std::cmp_equal(shown.size(), side * side)) {
        AddQuad(Vec2(0), Vec2(static_cast<float>(side)), built[0].triangles);
    } else {
        for (const Vec2i& cell : shown) AddQuad(Vec2(cell), Vec2(cell + 1), built[0].triangles);
    }
    Wander wander(side, first);
    for (int layer = 1; layer < layers; ++layer) {
        const std::optional<Field> hider = hiderOf(layer);
        built[static_cast<size_t>(layer)] = BuildLayer(fieldOf(layer), hider ? &*hider : nullptr, wander);
    }
    return built;
}

}  // namespace cinder
