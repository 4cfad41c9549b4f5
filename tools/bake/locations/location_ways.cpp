/*
 * Searches the grid of a plan outward from its entry, in two ways. The weighted search avoids only
 * fixed cells and prices the rest by kind, and its trails tell which scattered objects to take
 * away. The plain flood reads the plan's kinds as they stand, so those must be up to date before
 * it runs; its result is what SealPockets and BesideReached take. Cell lists share the index of
 * IndexOf, which checks no bounds, so the entry and the goals must lie on the map.
 */
#include "tools/bake/locations/location_ways.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>

namespace cinder::bake {
namespace {

using Cell = MapEditorCatalog::Cell;

constexpr Vec2i kSides[] = {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)};

/// The cheapest ways from the entry over the cells that are not fixed, where passing through scatter costs more: what
/// reaching each cell costs, and the cell that it is reached from, -1 for the entry and for a cell not reached.
struct CheapestWays {
    std::vector<int> cost;
    std::vector<int> from;
};

CheapestWays CheapestWaysFromTheEntry(const LocationPlan& plan, const std::vector<bool>& fixed) {
    // A way of 5 cells with one blocked by scatter costs 4 + 40 = 44, so an open detour of up to
    // 43 cells is taken instead.
    constexpr int kThroughScatter = 40;
    const size_t count = plan.kinds.size();
    CheapestWays ways{.cost = std::vector<int>(count, INT32_MAX), .from = std::vector<int>(count, -1)};
    using Item = std::pair<int, int>;
    // Ordered by cost, the cheapest on top.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const Vec2i start(glm::floor(plan.entry));
    ways.cost[plan.IndexOf(start)] = 0;
    open.push({0, static_cast<int>(plan.IndexOf(start))});
    while (!open.empty()) {
        const auto [spent, index] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up; its older, dearer entries
        // are dropped here.
        if (spent > ways.cost[static_cast<size_t>(index)]) continue;
        const Vec2i cell(index % plan.size.x, index / plan.size.x);
        for (const Vec2i& step : kSides) {
            const Vec2i next = cell + step;
            // The bounds come first: a cell at x = -1 would otherwise index the end of the row
            // before.
            if (!plan.Contains(next) || fixed[plan.IndexOf(next)]) continue;
            const size_t at = plan.IndexOf(next);
            const int price = spent + (BlocksWalkers(plan.kinds[at]) ? kThroughScatter : 1);
            if (price >= ways.cost[at]) continue;
            ways.cost[at] = price;
            ways.from[at] = index;
            open.push({price, static_cast<int>(at)});
        }
    }
    return ways;
}

}  // namespace

bool BlocksWalkers(Cell kind) {
    return kind == Cell::Wall || kind == Cell::Water || kind == Cell::Shoot;
}

Vec2 Settle(const LocationPlan& plan, const std::vector<bool>& fixed, Vec2 point, const Statement& head,
            std::string_view what) {
    // Scatter does not count here, since ObjectsInTheWay can take it away.
    const auto clearable = [&](Vec2i cell) { return plan.Contains(cell) && !fixed[plan.IndexOf(cell)]; };
    // At the middle of its cell, which no rounding can take into another.
    const Vec2i cell(glm::floor(point));
    if (clearable(cell)) return Vec2(cell) + 0.5f;
    for (int radius = 1; radius <= 8; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                // Only the rim of the square, as smaller radii have tried its inside. Distance is
                // thus counted in rings, a diagonal step like a straight one, and within a ring
                // the lowest y wins, then the lowest x.
                if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
                const Vec2i near = cell + Vec2i(dx, dy);
                if (clearable(near)) return Vec2(near) + 0.5f;
            }
        }
    }
    head.Fail("nothing near the {} at {} {} can be walked on", what, point.x, point.y);
}

std::vector<bool> ObjectsInTheWay(const LocationPlan& plan, const std::vector<bool>& fixed,
                                  const std::vector<int>& blockers, std::span<const Vec2> goals,
                                  const Statement& head) {
    // One search serves all the goals, as every way starts at the entry.
    const CheapestWays ways = CheapestWaysFromTheEntry(plan, fixed);
    std::vector<bool> removed(plan.objects.size(), false);
    for (const Vec2& goal : goals) {
        const Vec2i cell(glm::floor(goal));
        const size_t at = plan.IndexOf(cell);
        if (ways.cost[at] == INT32_MAX)
            head.Fail("the point at {} {} cannot be reached from the entry", goal.x, goal.y);
        // Back along the trail, the goal's own cell and the entry's included, until the entry's -1
        // ends it. An object goes whole, even if the way crosses just one of its cells.
        for (int index = static_cast<int>(at); index >= 0; index = ways.from[static_cast<size_t>(index)]) {
            const int blocker = blockers[static_cast<size_t>(index)];
            if (blocker >= 0) removed[static_cast<size_t>(blocker)] = true;
        }
    }
    return removed;
}

std::vector<bool> ReachedFromTheEntry(const LocationPlan& plan) {
    const auto passable = [&](size_t index) {
        // Water stops a walker but not a swimmer, so land across it still counts as reached.
        return !BlocksWalkers(plan.kinds[index]) || plan.kinds[index] == Cell::Water;
    };
    std::vector<bool> reached(plan.kinds.size(), false);
    std::vector<Vec2i> frontier{Vec2i(glm::floor(plan.entry))};
    reached[plan.IndexOf(frontier.front())] = true;
    while (!frontier.empty()) {
        const Vec2i cell = frontier.back();
        frontier.pop_back();
        for (const Vec2i& step : kSides) {
            const Vec2i next = cell + step;
            if (!plan.Contains(next)) continue;
            const size_t at = plan.IndexOf(next);
            if (reached[at] || !passable(at)) continue;
            // Marked when pushed, not when popped, so that no cell enters the frontier twice.
            reached[at] = true;
            frontier.push_back(next);
        }
    }
    return reached;
}

void SealPockets(LocationPlan& plan, const std::vector<bool>& reached) {
    // Shots still pass, as they did over the open ground.
    for (size_t index = 0; index < reached.size(); ++index) {
        // Walls and water keep their kinds; an unreached NoBuild cell turns into Shoot like other
        // open ones.
        if (!reached[index] && !BlocksWalkers(plan.kinds[index])) plan.kinds[index] = Cell::Shoot;
    }
}

bool BesideReached(const LocationPlan& plan, const std::vector<bool>& reached, Vec2i cell) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Vec2i near = cell + Vec2i(dx, dy);
            // The cell itself does not count, so the answer for a blocked cell rests on its
            // neighbours alone.
            if (near != cell && plan.Contains(near) && reached[plan.IndexOf(near)]) return true;
        }
    }
    return false;
}

}  // namespace cinder::bake
