#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document/map_editor_catalog.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// A location as its plan lays it out, in cells of its grid: grounds cell by cell, placed objects, and the points
/// where players enter, leave and meet the location's people.
struct LocationPlan {
    using Cell = MapEditorCatalog::Cell;

    /// The ground that is water on the grid.
    static constexpr std::string_view kWater = "Вода";

    struct Placed {
        std::string key;
        /// The grid corner of its anchor.
        Vec2 corner{0};
        bool flip = false;
        /// Draws a foot line, so that players are sorted against it as against a building.
        bool surface = false;
    };
    struct Exit {
        int targetIndex = 0;
        std::string targetName;
        Vec2 cell{0};
        /// In the world of the target.
        Vec2 arrival{0};
        /// How many cells of the border it spans, across the road or trail that ends in it; 0 for a point.
        float width = 0;
    };
    /// A component that dresses the scene when it is built, such as the winter of the New Year locations.
    struct Dressing {
        std::string component;
        bool safeZone = false;
        /// Whether it dresses the scenery, which then lies apart under one top object; a plain component of the scene
        /// does not.
        bool dresses = true;
        /// The component's other fields, by name, as the plan's options give them.
        std::vector<std::pair<std::string, std::string>> fields;
    };
    /// A small night light of a seasonal scene, kept by one of its atmosphere components.
    struct Light {
        std::string component;
        Vec2 cell{0};
        float radius = 3;
        std::string color;
    };
    /// A place that ends a mission when the player reaches it.
    struct Goal {
        int missionId = 0;
        Vec2 cell{0};
        /// The side of its square, in world units.
        float size = 4;
    };
    struct Person {
        std::string key;
        std::string name;
        Vec2 cell{0};
    };

    std::string name;
    int index = 0;
    Vec2i size{0};
    /// Where grid corner (0, 0) lies in the world.
    Vec2 origin{0};
    /// The grounds by index, the base first, as the catalog names them.
    std::vector<std::string> grounds;
    /// A ground index for each cell, row by row.
    std::vector<uint8_t> groundCells;
    /// How far the ground goes on beyond the map, in cells: two blocks of it.
    static constexpr int kGroundMargin = 32;
    /// A ground index for each cell of the map and of the margin around it, row by row from (-margin, -margin): beyond
    /// the map the base goes on, but for the earth that the trees of the skirt grow from.
    std::vector<uint8_t> marginCells;
    /// The claims on cells, the strongest kind winning.
    std::vector<Cell> kinds;
    std::vector<Placed> objects;
    /// The wall of an edge scatter carried on beyond the map, so that the view never ends at its border. Only the
    /// scene shows it: no one walks there.
    std::vector<Placed> skirt;
    Vec2 entry{0};
    std::vector<Exit> exits;
    std::vector<Person> people;
    std::vector<Goal> goals;
    /// Built after everything else; the scenery of a dressed scene lies under the top object "Декорации".
    std::vector<Dressing> dressing;
    std::vector<Light> lights;
    /// Its scene comes in a downloaded pack, and fills a carrier scene of the same name.
    bool downloaded = false;
    /// Whether the baker makes the map editor's document of it; without, the editor has its own, authored apart.
    bool document = true;

    MapEditorCatalog frame;

    bool Contains(Vec2i cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y; }
    size_t IndexOf(Vec2i cell) const {
        return static_cast<size_t>(cell.y) * static_cast<size_t>(size.x) + static_cast<size_t>(cell.x);
    }
    uint8_t GroundAt(Vec2i cell) const { return Contains(cell) ? groundCells[IndexOf(cell)] : 0; }
    /// The ground of a cell of the map or of the margin beyond it; the base farther out.
    uint8_t GroundWithMarginAt(Vec2i cell) const {
        if (Contains(cell)) return groundCells[IndexOf(cell)];
        const Vec2i at = cell + Vec2i(kGroundMargin);
        const int width = size.x + 2 * kGroundMargin;
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= size.y + 2 * kGroundMargin) return 0;
        return marginCells[static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)];
    }
    Cell KindAt(Vec2i cell) const { return Contains(cell) ? kinds[IndexOf(cell)] : Cell::Wall; }
    /// Of a point of the grid, in the location's world.
    Vec2 WorldOf(Vec2 cell) const { return origin + frame.CornerToWorld(cell); }
};

/// Lays out the `location` recipe of a book; its `site` recipes give every location's index and origin.
LocationPlan ReadPlan(const RecipeBook& book, const Recipe& location, const MapEditorCatalog& catalog);

}  // namespace cinder::bake
