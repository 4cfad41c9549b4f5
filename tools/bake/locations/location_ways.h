#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/bake/locations/location_plan.h"
#include "tools/bake/recipe/statement.h"

// The ways of a laid-out location: every point that players must reach can be walked to from the entry. `fixed` marks
// the cells that water, the border, `block` and placed objects block, which nothing takes away.
namespace cinder::bake {

/// Whether a cell of this kind stops a walker.
bool BlocksWalkers(MapEditorCatalog::Cell kind);

/// Moves a point that something fixed covers to the middle of the nearest cell that can be cleared; the head of the
/// plan fails when none is near.
Vec2 Settle(const LocationPlan& plan, const std::vector<bool>& fixed, Vec2 point, const Statement& head,
            std::string_view what);

/// The objects, by their place in the plan, to take away so that each goal can be walked to from the entry, on the
/// cheapest ways, where a cell that a scattered object blocks costs much. `blockers` holds for each cell the scattered
/// object that blocks it, or -1.
std::vector<bool> ObjectsInTheWay(const LocationPlan& plan, const std::vector<bool>& fixed,
                                  const std::vector<int>& blockers, std::span<const Vec2> goals, const Statement& head);

/// The cells that a walker reaches from the entry across the sides of cells, swimming where he must.
std::vector<bool> ReachedFromTheEntry(const LocationPlan& plan);

/// Blocks the open cells that no side of a cell leads to from the entry. A walker may still slip into one where two
/// blocked cells meet at a corner, as between the trees of a dense forest, and then find no way out.
void SealPockets(LocationPlan& plan, const std::vector<bool>& reached);

/// Whether a cell touches one that is reached, at a side or a corner: a walker can stand beside it.
bool BesideReached(const LocationPlan& plan, const std::vector<bool>& reached, Vec2i cell);

}  // namespace cinder::bake
