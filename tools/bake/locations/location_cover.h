#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "tools/bake/locations/location_plan.h"
#include "tools/bake/recipe/statement.h"

// The cover of a laid-out location: each cell that stops a walker beside ground that he reaches shows what stops him.
// Where no object claims it and no dressing builds on it, as in a pocket that no way leads into or on the border of
// the map, a bush or a stone of its ground takes it, or on hard ground whatever the location leaves lying about. The
// border stays bare where a way out runs on beyond it, and so does water.
namespace cinder::bake {

/// How far from a way out the border of the map stays open to the eye, in cells: a road or trail runs on beyond it.
inline constexpr float kWayOutOpening = 7;

class LocationCover {
public:
    /// Each ground starts with its own undergrowth; `head` fails where the catalog lacks a kind of it.
    LocationCover(const LocationPlan& plan, const Statement& head);

    /// An object of the catalog that the plan scatters on `ground`: what of it is low cover one cell wide shows bare
    /// cells there too, beside the ground's own undergrowth.
    void Offer(uint8_t ground, std::string_view key);

    /// An object of the catalog that the plan places or scatters anywhere: what of it lies about a town, a road or a
    /// base shows bare cells of hard ground too, gravel, paving, asphalt or concrete, as the ground's undergrowth does.
    void Own(std::string_view key);

    /// The cells that stop a walker beside ground that he reaches and show nothing: no placed object blocks them, nor
    /// `blocked` (what a dressing builds), and they are neither water nor the border near a way out.
    std::vector<bool> BareCells(const std::vector<bool>& blocked, const std::vector<bool>& reached) const;

    /// A piece of cover for each bare cell, row by row. Each cell draws its own lot from `seed`, so that a change
    /// elsewhere in the plan leaves the cover of the rest as it was.
    std::vector<LocationPlan::Placed> Lay(const std::vector<bool>& bare, int seed) const;

private:
    /// What shows a bare cell of one ground: one-cell cover, and longer low cover that lies along a run of such cells.
    struct Kinds {
        std::vector<const MapEditorCatalog::Item*> small;
        std::vector<const MapEditorCatalog::Item*> runs;
    };

    /// The cover as it is laid: the kind chosen for each cell so far, and the pieces.
    struct Laying {
        const std::vector<bool>& bare;
        std::vector<const MapEditorCatalog::Item*> chosen;
        std::vector<LocationPlan::Placed> pieces;
        std::vector<MapEditorCatalog::PlacedCell> cells;  ///< A buffer.
    };

    /// A longer piece of the ground's low cover from `cell` across or along the run of bare cells there, where it
    /// fits. Says whether it does.
    bool LayLongPiece(Laying& laying, Vec2i cell, uint8_t ground, Random& random) const;
    /// The kinds of one-cell cover least like the neighbours already chosen, those at the cell's sides counting
    /// before those at its corners.
    std::vector<const MapEditorCatalog::Item*> LeastAlike(const Kinds& kinds,
                                                          const std::vector<const MapEditorCatalog::Item*>& chosen,
                                                          Vec2i cell) const;

    const LocationPlan& _plan;
    Statement _head;
    std::vector<Kinds> _grounds;
};

}  // namespace cinder::bake
