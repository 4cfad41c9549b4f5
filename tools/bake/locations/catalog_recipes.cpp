/*
 * Turns a catalog file's recipes into two JSON text entries, the whole editor catalog and a
 * smaller palette of its grounds, water and shore. BakeCatalog parses the source into a book, and
 * ReadCatalog goes through it once to gather one catalog. ItemOf reads each item and has
 * FootprintOf fill its cells once the size is in range. Both entries are written from that one
 * catalog, so their grounds and shore agree.
 */
#include "tools/bake/locations/catalog_recipes.h"

#include "base/json.h"
#include "shared/catalogs/locations/base_terrain_palette_record.h"

namespace cinder::bake {
namespace {

/// One digit for every cell, or a single digit for all of them.
std::vector<uint8_t> FootprintOf(const Statement& head, Vec2i size) {
    const std::string digits = head.Text("cells", "2");
    const size_t count = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    // The loop below indexes by cell, so a string of another length must stop here: a 3 by 2 item
    // takes "2" for all six cells, or six digits such as "220022".
    if (digits.size() != 1 && digits.size() != count) {
        head.Fail("cells= needs one digit or {} of them, one for each cell", count);
    }
    std::vector<uint8_t> cells(count);
    for (size_t index = 0; index < count; ++index) {
        const char digit = digits.size() == 1 ? digits[0] : digits[index];
        // LocationCover casts these numbers straight to Cell, so nothing but 0 to 5 may get
        // through.
        if (digit < '0' || digit > '5') head.Fail("a cell is a digit from 0 to 5");
        cells[index] = static_cast<uint8_t>(digit - '0');
    }
    return cells;
}

MapEditorCatalog::Item ItemOf(const Recipe& recipe) {
    const Statement& head = recipe.head;
    // `surface` is accepted but not kept in the item: the planner finds the recipe again by its
    // key and reads the flag when it puts the object down.
    head.AllowOptions({"category", "name", "en", "sprite", "size", "anchor", "cells", "offset", "surface"});
    MapEditorCatalog::Item item;
    item.key = head.Word(0);
    item.name = head.Text("name", item.key);
    if (const std::string english = head.Text("en"); !english.empty()) item.nameTranslations["en"] = english;
    item.category = head.Text("category");
    if (item.category.empty()) head.Fail("an item needs a category=");
    item.icon = head.Text("sprite", "World/" + item.key);
    const Vec2 size = head.Pair("size", Vec2(1));
    item.w = static_cast<int32_t>(size.x);
    item.h = static_cast<int32_t>(size.y);
    // Tested after the fraction is cut off, so 0.5 becomes 0 and fails. FootprintOf relies on both
    // sides being positive.
    if (item.w < 1 || item.h < 1 || item.w > 32 || item.h > 32) head.Fail("size= is from 1 to 32 cells a side");
    // Without anchor=, half of each side rounded down: a 3 by 1 item anchors at 1, 0.
    const Vec2 anchor = head.Pair("anchor", Vec2(std::floor(size.x / 2), std::floor(size.y / 2)));
    item.anchorX = static_cast<int32_t>(anchor.x);
    item.anchorY = static_cast<int32_t>(anchor.y);
    item.cells = FootprintOf(head, {item.w, item.h});
    item.picOffset = head.Pair("offset", Vec2(0));
    return item;
}

}  // namespace

MapEditorCatalog ReadCatalog(const RecipeBook& book) {
    MapEditorCatalog catalog;
    for (const Recipe& recipe : book.Recipes()) {
        const Statement& head = recipe.head;
        const std::string& kind = recipe.Kind();
        if (kind == "catalog") {
            head.AllowOptions({"categories", "categories_en", "water", "shore", "band", "line", "turn"});
            // The present value is the default, so leaving out band= keeps what the catalog
            // already holds, as with turn= below.
            catalog.shoreBand = head.Pair("band", catalog.shoreBand);
            catalog.categories = head.List("categories");
            const std::vector<std::string> english = head.List("categories_en");
            // The loop below pairs the lists by index, so their lengths must match unless no
            // English is given.
            if (!english.empty() && english.size() != catalog.categories.size())
                head.Fail("categories_en= names each of the categories=, in their order");
            for (size_t index = 0; index < english.size(); ++index)
                catalog.categoryTranslations[catalog.categories[index]]["en"] = english[index];
            catalog.waterSprite = head.Text("water");
            catalog.shoreSprite = head.Text("shore");
            catalog.lineMaterial = head.Text("line");
            catalog.rotateZDegrees = head.Number("turn", catalog.rotateZDegrees);
        } else if (kind == "item") {
            catalog.items.push_back(ItemOf(recipe));
        } else if (kind == "cover") {
            head.AllowOptions({"sprite", "en"});
            catalog.grounds.push_back({head.Word(0), head.Text("sprite", "Grounds/" + head.Word(0))});
            if (const std::string english = head.Text("en"); !english.empty())
                catalog.grounds.back().nameTranslations["en"] = english;
        } else if (kind == "decal") {
            head.AllowOptions({"sprite"});
            catalog.decalSprites.push_back(head.Text("sprite", "Decals/" + head.Word(0)));
        } else if (kind == "mob") {
            head.AllowOptions({"icon"});
            catalog.mobIcons.push_back({static_cast<int32_t>(head.Number(0)), head.Text("icon")});
        }
    }
    // Waits until all recipes are read, since a `catalog` recipe replaces the whole list and may
    // come after items. With categories A and B, items in C, A and C give A, B, C.
    for (const MapEditorCatalog::Item& item : catalog.items) {
        if (std::ranges::find(catalog.categories, item.category) == catalog.categories.end())
            catalog.categories.push_back(item.category);
    }
    return catalog;
}

std::vector<Entry> BakeCatalog(const Source& source) {
    const RecipeBook book(source);
    const MapEditorCatalog catalog = ReadCatalog(book);
    const BaseTerrainPaletteRecord palette{.grounds = catalog.grounds,
                                           .waterSprite = catalog.waterSprite,
                                           .shoreSprite = catalog.shoreSprite,
                                           .shoreBand = catalog.shoreBand};
    return {{EntryKind::Text, std::string(MapEditorCatalog::ResourcePath), source.path, ToJson(catalog)},
            {EntryKind::Text, std::string(BaseTerrainPaletteRecord::ResourcePath), source.path, ToJson(palette)}};
}

}  // namespace cinder::bake
