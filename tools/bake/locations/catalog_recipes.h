#pragma once

#include <vector>

#include "editor/core/document/map_editor_catalog.h"
#include "engine/assets/pack/entry.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// The editor catalog that the `catalog`, `item`, `cover`, `decal` and `mob` recipes of a book describe.
MapEditorCatalog ReadCatalog(const RecipeBook& book);

/// Bakes a catalog file into the catalog resource.
std::vector<Entry> BakeCatalog(const Source& source);

}  // namespace cinder::bake
