/*
 * Finds a walkable path by A* over blocks of cells, trying finer blocks first and coarser ones
 * when a pass fails. Each pass snaps both ends to open blocks, searches, traces the route back and
 * smooths it. When coarse blocks hide the start, a search cell by cell first leads out to one. The
 * searches share `_visits`, `_open` and `_raw`, so a result must be copied out before the next
 * search begins.
 */
#include "shared/grid/path_finder.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>
#include <span>

namespace cinder {
namespace {

// The order decides which of two equally cheap routes is found, as it sets the order of pushes.
constexpr Vec2i kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr float kDiagonalCost = std::numbers::sqrt2_v<float>;

/// In blocks, along both axes together.
constexpr int kFarthestGoal = 3000;
/// Cells that the way out of a pocket may look at: the budget of the search cell by cell.
constexpr int kMostEscapeExpansions = 8000;
constexpr size_t kMostTracedBlocks = 8192;
constexpr size_t kMostPoints = 63;

/// The octile distance.
float Heur(Vec2i from, Vec2i to) {
    // A span of (5, 2) costs 3 straight steps and 2 diagonal ones, about 5.83. This never exceeds
    // the real cost, so the search stays exact.
    const Vec2 span(glm::abs(to - from));
    return span.x + span.y + (kDiagonalCost - 2) * std::min(span.x, span.y);
}

/// Skips the points that a straight walk can pass by. False when too many are left, or a stretch cannot be walked.
bool Smooth(const Walker& walker, std::span<const Vec2> points, std::vector<Vec2>& path) {
    // Needs at least one point. If point 0 sees point 3 but not point 4, the path goes 0, 3, 4.
    path.push_back(points.front());
    for (size_t anchor = 0; anchor + 1 < points.size();) {
        size_t next = anchor + 1;
        while (next + 1 < points.size() && walker.IsLineWalkable(points[anchor], points[next + 1])) ++next;
        // The next point itself has not been tested when the loop above did not advance. The size
        // check keeps a path to 63 points, its start included.
        if (path.size() == kMostPoints || !walker.IsLineWalkable(points[anchor], points[next])) return false;
        path.push_back(points[next]);
        anchor = next;
    }
    return true;
}

}  // namespace

bool PathFinder::TryFindPath(const Walker& walker, Vec2 from, Vec2 to, std::vector<Vec2>& path) {
    // The second number is the budget of expansions. A pass that fails late may have left points
    // behind, so the path is cleared each time.
    for (const Pass pass : {Pass{1, 8000}, Pass{2, 20000}, Pass{WalkGrid::kCoarseStep, 36000}}) {
        path.clear();
        if (TryFindPathCore(walker, pass, from, to, path)) return true;
    }
    path.clear();
    return false;
}

bool PathFinder::TryFindPathCore(const Walker& walker, Pass pass, Vec2 from, Vec2 to, std::vector<Vec2>& path) {
    const GridFrame& frame = walker.grid.Frame();
    if (!walker.grid.Extent().Contains(frame.WorldToGrid(to))) return false;

    const SearchGrid blocks(walker, pass.step);
    const Vec2i fromBlock = blocks.BlockOf(frame.WorldToGrid(from));
    const Vec2i toBlock = blocks.BlockOf(frame.WorldToGrid(to));
    const Vec2i span = glm::abs(toBlock - fromBlock);
    // Two ends in one block fail the pass. The distance limit counts blocks, so a goal refused
    // here may be accepted with a larger step.
    if (fromBlock == toBlock || span.x + span.y > kFarthestGoal) return false;

    auto start = blocks.TrySnapCoarse(fromBlock);
    const auto goal = blocks.TrySnapCoarse(toBlock);
    // The route always starts at `from`, and `_escape.back()` is where the block search takes
    // over, whether or not a pocket was left.
    _escape.assign(1, from);
    // Blocks see a pocket narrower than themselves as wall, and the nearest open one may lie beyond that wall.
    if (pass.step > 1 && (!start || !walker.IsLineWalkable(from, blocks.PointOf(*start)))) {
        start = EscapePocket(walker, blocks, from);
    }
    if (!start || !goal || !walker.IsLineWalkable(_escape.back(), blocks.PointOf(*start))) return false;
    if (!Search(blocks, *start, *goal, pass.maxExpansions)) return false;

    TraceBack(blocks, *start, *goal);
    _raw.insert(_raw.begin(), _escape.begin(), _escape.end());
    // When `to` cannot be reached straight from the last block, the path ends at that block and
    // still counts as found.
    if (walker.IsLineWalkable(_raw.back(), to)) _raw.push_back(to);
    return Smooth(walker, _raw, path);
}

// Spreads out by cost alone, having no goal to aim for, so the first cell that sees its open block
// is the cheapest to reach. On success the way there is appended to `_escape`.
std::optional<Vec2i> PathFinder::EscapePocket(const Walker& walker, const SearchGrid& blocks, Vec2 from) {
    const GridFrame& frame = walker.grid.Frame();
    const SearchGrid cells(walker, 1);
    const Vec2i first = cells.BlockOf(frame.WorldToGrid(from));
    if (!cells.CoarseWalkable(first)) return std::nullopt;

    _visits.clear();
    _open.Clear();
    _visits[first] = {};
    _open.Push(first, 0);
    for (int expansions = 0; !_open.IsEmpty() && expansions < kMostEscapeExpansions; ++expansions) {
        const Vec2i cell = _open.Pop();
        const Vec2 point = cells.PointOf(cell);
        const Vec2i block = blocks.BlockOf(cells.CoarseRepFine(cell));
        if (blocks.CoarseWalkable(block) && walker.IsLineWalkable(point, blocks.PointOf(block))) {
            TraceBack(cells, first, cell);
            _escape.insert(_escape.end(), _raw.begin(), _raw.end());
            return block;
        }
        OpenNeighbours(cells, cell, std::nullopt);
    }
    return std::nullopt;
}

void PathFinder::OpenNeighbours(const SearchGrid& grid, Vec2i at, std::optional<Vec2i> goal) {
    const float costSoFar = _visits.at(at).cost;
    for (const Vec2i& offset : kNeighbours) {
        const Vec2i next = at + offset;
        const float cost = costSoFar + (offset.x != 0 && offset.y != 0 ? kDiagonalCost : 1);
        const auto known = _visits.find(next);
        // Only a strictly cheaper way replaces a known one, so on a tie the earlier predecessor
        // stays. The old heap entry is left in place.
        if ((known != _visits.end() && cost >= known->second.cost) || !grid.CanStep(at, offset)) continue;
        _visits[next] = {cost, at};
        _open.Push(next, goal ? cost + Heur(next, *goal) : cost);
    }
}

bool PathFinder::Search(const SearchGrid& blocks, Vec2i start, Vec2i goal, int maxExpansions) {
    _visits.clear();
    _open.Clear();
    _visits[start] = {};
    _open.Push(start, Heur(start, goal));

    // There is no closed set: a block that was pushed twice is expanded twice, and counts twice against the budget.
    for (int expansions = 0; !_open.IsEmpty() && expansions < maxExpansions; ++expansions) {
        const Vec2i block = _open.Pop();
        // Tested when popped, not when first seen, because a cheaper way to the goal may still
        // turn up until then.
        if (block == goal) return true;

        OpenNeighbours(blocks, block, goal);
    }
    return false;
}

void PathFinder::TraceBack(const SearchGrid& blocks, Vec2i start, Vec2i goal) {
    _raw.clear();
    // Walks from the goal back to the start, so the points are reversed below. If the limit cuts
    // the walk short, the start is still added, and `Smooth` tests the leap between them like any
    // other stretch.
    for (Vec2i block = goal; block != start && _raw.size() < kMostTracedBlocks; block = _visits.at(block).cameFrom) {
        _raw.push_back(blocks.PointOf(block));
    }
    _raw.push_back(blocks.PointOf(start));
    std::ranges::reverse(_raw);
}

}  // namespace cinder
