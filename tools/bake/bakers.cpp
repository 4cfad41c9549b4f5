/*
 * Maps a source file's extension to the function that bakes it, through one constant table.
 */
#include "tools/bake/bakers.h"

#include <algorithm>

#include "tools/bake/art/pictures.h"
#include "tools/bake/documents/documents.h"
#include "tools/bake/documents/fonts.h"
#include "tools/bake/documents/texts.h"
#include "tools/bake/dungeons/dungeon_floors.h"
#include "tools/bake/locations/catalog_recipes.h"
#include "tools/bake/locations/locations.h"
#include "tools/bake/sound/sounds.h"

namespace cinder::bake {
namespace {

// A row without a code folder is not cached. `BakeFonts` needs that, since it reads installed
// files that are no part of its `Source`, and a cached result would not notice when they change.
constexpr Baker kBakers[] = {
    {".art", BakePictures, "art", true},
    {".png", BakePictureFile, "art"},
    {".jpg", BakePictureFile, "art"},
    {".sound", BakeSoundRecipe, "sound"},
    {".wav", BakeSoundFile, "sound"},
    {".flac", BakeSoundFile, "sound"},
    {".ogg", BakeSoundFile, "sound"},
    {".opus", BakeSoundFile, "sound"},
    {".xml", BakeXml},
    {".json", BakeJson},
    {".txt", BakeAsIs<EntryKind::Text>},
    {".glsl", BakeAsIs<EntryKind::Shader>},
    {".bytes", BakeAsIs<EntryKind::Binary>},
    {".ttf", BakeAsIs<EntryKind::Font>},
    {".fonts", BakeFonts},
    {".location", BakeLocation, "locations", true},
    {".catalog", BakeCatalog, "locations", true},
    {".floor", BakeDungeonFloor, "dungeons"},
    {TextTables::kExtension, BakeTexts},
};

}  // namespace

// The match is exact, with the dot and in lower case: ".PNG" gives null. The pointer is into the
// constant table, so it stays valid and nobody frees it.
const Baker* FindBaker(std::string_view extension) {
    const Baker* found = std::ranges::find(kBakers, extension, &Baker::extension);
    return found != std::end(kBakers) ? found : nullptr;
}

}  // namespace cinder::bake
