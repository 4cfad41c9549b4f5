#include "client/world/ground/ground_contours.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cinder {
namespace {

constexpr int kSide = 16;

/// A block whose cell (x, y) holds `ground(x, y)`, its border included.
template <typename Ground>
std::string Cells(Ground ground) {
    std::string cells;
    for (int y = -1; y <= kSide; ++y) {
        for (int x = -1; x <= kSide; ++x) cells += GroundContours::CellOf(ground(x, y));
    }
    return cells;
}

/// Squares of ground, painted one over the other in this order.
struct Square {
    int ground;
    int from;
    int to;
};

std::string Painted(std::initializer_list<Square> squares) {
    return Cells([&](int x, int y) {
        int ground = 0;
        for (const Square& square : squares) {
            if (x >= square.from && x < square.to && y >= square.from && y < square.to) ground = square.ground;
        }
        return ground;
    });
}

float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool IsInside(Vec2 point, Vec2 a, Vec2 b, Vec2 c) {
    const float ab = Cross(a, b, point);
    const float bc = Cross(b, c, point);
    const float ca = Cross(c, a, point);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

/// What is seen at a point: the ground of the last triangle drawn over it, and whether that was its lip.
struct Seen {
    int layer = -1;
    bool lip = false;
    bool operator==(const Seen&) const = default;
};

/// The triangles over each cell, in drawing order.
class Picture {
public:
    explicit Picture(const std::vector<GroundContours::Layer>& layers) : _cells(kSide * kSide) {
        for (size_t layer = 0; layer < layers.size(); ++layer) {
            const auto& corners = layers[layer].triangles;
            for (size_t first = 0; first + 2 < corners.size(); first += 3) {
                const Vec2 low =
                    glm::min(glm::min(corners[first].cell, corners[first + 1].cell), corners[first + 2].cell);
                const Vec2 high =
                    glm::max(glm::max(corners[first].cell, corners[first + 1].cell), corners[first + 2].cell);
                for (int y = std::max(0, FloorToInt(low.y)); y < std::min(kSide, CeilToInt(high.y)); ++y) {
                    for (int x = std::max(0, FloorToInt(low.x)); x < std::min(kSide, CeilToInt(high.x)); ++x) {
                        _cells[CellAt(x, y)].push_back({corners[first].cell,
                                                        corners[first + 1].cell,
                                                        corners[first + 2].cell,
                                                        {static_cast<int>(layer), corners[first].lip}});
                    }
                }
            }
        }
    }

    Seen At(Vec2 point) const {
        Seen seen;
        for (const Triangle& triangle : _cells[CellAt(FloorToInt(point.x), FloorToInt(point.y))]) {
            if (IsInside(point, triangle.a, triangle.b, triangle.c)) seen = triangle.seen;
        }
        return seen;
    }

private:
    struct Triangle {
        Vec2 a, b, c;
        Seen seen;
    };
    static size_t CellAt(int x, int y) {
        const int cell = y * kSide + x;
        return static_cast<size_t>(cell);
    }
    std::vector<std::vector<Triangle>> _cells;
};

/// The area of all triangles, in cells.
float DrawnArea(const std::vector<GroundContours::Layer>& layers) {
    float area = 0;
    for (const auto& layer : layers) {
        for (size_t first = 0; first + 2 < layer.triangles.size(); first += 3) {
            area += std::abs(Cross(layer.triangles[first].cell, layer.triangles[first + 1].cell,
                                   layer.triangles[first + 2].cell)) /
                    2;
        }
    }
    return area;
}

TEST(GroundContours, OpaqueGroundsLeaveOutWhatTheyHideAndShowTheSamePicture) {
    struct Case {
        std::string_view name;
        std::string cells;
        std::vector<bool> opaque;
        /// The most that may be drawn, as a share of all the triangles of every layer.
        float mostDrawn;
        /// A layer under one that lets it show, which must be drawn whole.
        int keptWhole = -1;
    };
    const Case cases[] = {
        {"nested patches", Painted({{1, 2, 14}, {2, 4, 12}, {3, 6, 10}}), {true, true, true, true}, 0.8f},
        {"grounds that share an edge", Painted({{4, 3, 13}}), {true, true, true, true, true}, 0.45f},
        {"patches across the block's border", Painted({{1, -1, 8}, {2, 5, 17}}), {true, true, true}, 0.6f},
        {"a ground that lets the one below show", Painted({{1, 2, 14}, {2, 4, 12}}), {true, true, false}, 0.85f, 1},
        {"stripes", Cells([](int x, int y) { return (x + 2 * y) / 3 % 3; }), {true, true, true}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int count = static_cast<int>(test.opaque.size());
        const auto everything = GroundContours::Build(test.cells, kSide, {5, -3}, count);
        const auto visible = GroundContours::Build(test.cells, kSide, {5, -3}, count, test.opaque);

        // Points off the lines of the grid, where edges rarely run.
        const Picture expected(everything);
        const Picture shown(visible);
        for (float y = 0.013f; y < kSide; y += 0.137f) {
            for (float x = 0.029f; x < kSide; x += 0.119f) {
                ASSERT_EQ(shown.At({x, y}), expected.At({x, y})) << "at " << x << ", " << y;
            }
        }
        EXPECT_LE(DrawnArea(visible), test.mostDrawn * DrawnArea(everything))
            << DrawnArea(visible) << " of " << DrawnArea(everything);
        if (test.keptWhole >= 0) {
            const auto kept = static_cast<size_t>(test.keptWhole);
            EXPECT_EQ(visible[kept].triangles.size(), everything[kept].triangles.size());
        }
    }
}

TEST(GroundContours, WithoutOpaqueGroundsEveryLayerCoversAllOfItsCells) {
    const std::string cells = Painted({{1, 2, 14}, {2, 4, 12}});
    const auto layers = GroundContours::Build(cells, kSide, {0, 0}, 3);
    // The base is one square, and each ground over it is drawn where any ground above it lies as well.
    EXPECT_EQ(layers[0].triangles.size(), 6u);
    EXPECT_EQ(Picture({layers[0], layers[1]}).At({8.3f, 8.2f}).layer, 1);
    EXPECT_GT(DrawnArea(layers), 1.7f * kSide * kSide);
}

TEST(GroundContours, WhatLiesWhollyInsideAPatchIsDrawnByFewRectanglesThatDoNotOverlap) {
    struct Case {
        std::string_view name;
        std::string cells;
        /// The most triangles that the layer over the base may have.
        size_t most = std::numeric_limits<size_t>::max();
    };
    const Case cases[] = {
        {"a block all of one ground", Cells([](int, int) { return 1; }), 4 * kSide - 2},
        {"a block with a ground in its left half", Cells([](int x, int) { return x < 8 ? 1 : 0; })},
        {"a square patch", Painted({{1, 4, 11}})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto layers = GroundContours::Build(test.cells, kSide, {3, 7}, 2);
        const auto& corners = layers[1].triangles;
        EXPECT_LE(corners.size() / 3, test.most);

        // Where the patch is seen, one of its triangles lies there, and elsewhere none.
        std::vector<GroundContours::Corner> patch;
        std::ranges::copy_if(corners, std::back_inserter(patch), [](const auto& corner) { return !corner.lip; });
        // Where pieces of the patch meet, each has a corner wherever the other has: a side that ran past one would
        // leave a thread of pixels between them. Only a cell wholly inside has sides of its own length, as ever.
        for (size_t first = 0; first + 2 < patch.size(); first += 3) {
            for (size_t corner = 0; corner < 3; ++corner) {
                const Vec2 from = patch[first + corner].cell;
                const Vec2 to = patch[first + (corner + 1) % 3].cell;
                const bool straight = from.x == to.x || from.y == to.y;
                const bool cellSide =
                    glm::length(to - from) == 1 && glm::fract(from) == Vec2(0) && glm::fract(to) == Vec2(0);
                if (!straight || cellSide) continue;
                for (const GroundContours::Corner& other : patch) {
                    const Vec2 low = glm::min(from, to);
                    const Vec2 high = glm::max(from, to);
                    const bool within = from.x == to.x
                                            ? other.cell.x == from.x && other.cell.y > low.y && other.cell.y < high.y
                                            : other.cell.y == from.y && other.cell.x > low.x && other.cell.x < high.x;
                    ASSERT_FALSE(within) << "a corner at " << other.cell.x << ", " << other.cell.y
                                         << " within the side " << from.x << ", " << from.y << " to " << to.x << ", "
                                         << to.y;
                }
            }
        }

        const Picture picture(layers);
        // Off the lines of the grid and off its diagonals both ways, where triangles meet.
        for (float y = 0.0131f; y < kSide; y += 0.1371f) {
            for (float x = 0.0293f; x < kSide; x += 0.1193f) {
                int over = 0;
                for (size_t first = 0; first + 2 < patch.size(); first += 3) {
                    over += IsInside({x, y}, patch[first].cell, patch[first + 1].cell, patch[first + 2].cell);
                }
                const bool patchSeen = picture.At({x, y}) == Seen{1, false};
                ASSERT_EQ(over, patchSeen ? 1 : 0) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(GroundContours, TheBaseUnderAnOpaqueGroundIsDrawnOnlyAroundItsOwnCellsAsOneRectangle) {
    // The base shows only within a cell of where it lies itself: the right half of the block and a column beside it,
    // with a corner at each cell on its border.
    const auto layers =
        GroundContours::Build(Cells([](int x, int) { return x < 8 ? 1 : 0; }), kSide, {0, 0}, 2, {true, true});
    EXPECT_EQ(layers[0].triangles.size(), 3u * (2 * (9 + kSide) - 2));
    EXPECT_FLOAT_EQ(DrawnArea({layers[0]}), 9.0f * kSide);
}

TEST(GroundContours, TheLipShowsAroundAPatchAndIsNotDrawnUnderIt) {
    const auto layers = GroundContours::Build(Painted({{1, 4, 11}}), kSide, {3, 7}, 2);
    const auto& corners = layers[1].triangles;
    const auto same = [&](size_t one, size_t other) {
        return corners[one].cell == corners[other].cell && corners[one + 1].cell == corners[other + 1].cell &&
               corners[one + 2].cell == corners[other + 2].cell;
    };
    for (size_t lip = 0; lip + 2 < corners.size() && corners[lip].lip; lip += 3) {
        for (size_t patch = lip; patch + 2 < corners.size(); patch += 3) {
            if (!corners[patch].lip) ASSERT_FALSE(same(lip, patch)) << "a lip hidden under its patch";
        }
    }

    const Picture picture(layers);
    int lipSeen = 0;
    for (float y = 0.013f; y < kSide; y += 0.0371f) {
        for (float x = 0.029f; x < kSide; x += 0.0419f) lipSeen += picture.At({x, y}) == Seen{1, true};
    }
    EXPECT_GT(lipSeen, 100);
}

}  // namespace
}  // namespace cinder
