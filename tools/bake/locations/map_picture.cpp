#include "tools/bake/locations/map_picture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "engine/assets/pack/bitmap.h"
#include "tools/bake/art/palette.h"
#include "tools/bake/art/sprite_entries.h"

namespace cinder::bake {
namespace {

using Cell = MapEditorCatalog::Cell;

/// The map's colour of each ground: its main paint, a little flatter than on the ground.
const std::map<std::string, std::string, std::less<>>& GroundPaints() {
    static const std::map<std::string, std::string, std::less<>> paints{
        {"Трава", "grass4"},     {"Лесная трава", "grass3"}, {"Лесная подстилка", "olive2"},
        {"Мох", "pine3"},        {"Сухая трава", "olive4"},  {"Болотная топь", "pine2"},
        {"Грунт", "wood4"},      {"Лесная тропа", "wood5"},  {"Щебень", "stone3"},
        {"Брусчатка", "stone4"}, {"Песок", "wood6"},         {"Асфальт", "stone2"},
        {"Бетон", "stone4"},     {"Снег", "snow6"},          {"Вода", "blue3"},
    };
    return paints;
}

/// What stands on a cell, by the category of the catalog's object.
const std::map<std::string, std::string, std::less<>>& CategoryPaints() {
    static const std::map<std::string, std::string, std::less<>> paints{
        {"Деревья", "pine1"}, {"Кусты", "grass2"},    {"Камни", "stone4"}, {"Дома", "stone6"}, {"Лагерь", "gold4"},
        {"Ограды", "wood2"},  {"Хозяйство", "wood3"}, {"Техника", "sky3"}, {"Знаки", "gold5"},
    };
    return paints;
}

Color32 ColourOf(std::string_view paint) {
    return FixedPaint(paint).Shifted().ToColor();
}

/// What each cell shows: the ground, and over it the footprint of what was placed there.
std::vector<Color32> CellColours(const LocationPlan& plan, const MapEditorCatalog& catalog) {
    std::vector<Color32> cells(plan.kinds.size());
    std::vector<Color32> grounds;
    for (const std::string& ground : plan.grounds) {
        const auto paint = GroundPaints().find(ground);
        grounds.push_back(ColourOf(paint == GroundPaints().end() ? "stone4" : paint->second));
    }
    const Color32 water = ColourOf("blue3");
    const Color32 wall = ColourOf("coal2");
    for (int y = 0; y < plan.size.y; ++y) {
        for (int x = 0; x < plan.size.x; ++x) {
            const size_t index = plan.IndexOf({x, y});
            cells[index] = plan.kinds[index] == Cell::Water ? water : grounds[plan.groundCells[index]];
        }
    }
    std::vector<MapEditorCatalog::PlacedCell> footprint;
    for (const LocationPlan::Placed& object : plan.objects) {
        const MapEditorCatalog::Item& item = *catalog.Find(object.key);
        const auto paint = CategoryPaints().find(item.category);
        const Color32 colour = paint == CategoryPaints().end() ? wall : ColourOf(paint->second);
        footprint.clear();
        plan.frame.CollectCells(item, plan.frame.CornerToWorld(object.corner), object.flip, footprint);
        for (const auto& placed : footprint) {
            if (!plan.Contains(placed.cell) || placed.kind == Cell::Skip || placed.kind == Cell::Walkable) continue;
            cells[plan.IndexOf(placed.cell)] = colour;
        }
    }
    return cells;
}

/// The lowest and the highest corner of a box round the grid's diamond in the world.
std::pair<Vec2, Vec2> DiamondBounds(const LocationPlan& plan) {
    const Vec2 size(plan.size);
    const Vec2 corners[] = {plan.frame.CornerToWorld(0, 0), plan.frame.CornerToWorld(size.x, 0),
                            plan.frame.CornerToWorld(0, size.y), plan.frame.CornerToWorld(size)};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high};
}

/// The cells' colours in the box from `low` to `high`, drawn row by row from the top.
Bitmap Drawn(const LocationPlan& plan, const std::vector<Color32>& cells, Vec2 low, Vec2 high) {
    const float ppu = MapPicture::kPixelsPerUnit;
    const int width = static_cast<int>(std::ceil((high.x - low.x) * ppu));
    const int height = static_cast<int>(std::ceil((high.y - low.y) * ppu));
    Bitmap bitmap(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const Vec2 world(low.x + (static_cast<float>(px) + 0.5f) / ppu,
                             high.y - (static_cast<float>(py) + 0.5f) / ppu);
            const Vec2 grid = plan.frame.WorldToGridF(world);
            const Vec2i cell(glm::floor(grid));
            if (!plan.Contains(cell)) continue;
            const Color32 colour = cells[plan.IndexOf(cell)];
            std::copy_n(&colour.r, Bitmap::kChannels, bitmap.At(px, py));
        }
    }
    return bitmap;
}

}  // namespace

MapPicture AddMapPicture(const LocationPlan& plan, const MapEditorCatalog& catalog, const std::string& origin,
                         std::vector<Entry>& entries) {
    const auto [low, high] = DiamondBounds(plan);
    const Bitmap bitmap = Drawn(plan, CellColours(plan, catalog), low, high);
    MapPicture picture{"Карты/" + plan.name, plan.origin + (low + high) / 2.0f};
    Statement head{{origin}};
    head.options = {{"ppu", fmt::to_string(MapPicture::kPixelsPerUnit)}, {"alone", "1"}, {"shadow", "0"}};
    AddSpriteEntries(picture.key, {}, head, bitmap, entries);
    // The same picture is the location's tactical plan, which the map lays over the bounds that it covers exactly.
    if (!plan.downloaded) {
        entries.push_back({EntryKind::Binary, fmt::format("FieldAtlas/Plan{}", plan.index), origin, EncodePng(bitmap)});
    }
    return picture;
}

}  // namespace cinder::bake
