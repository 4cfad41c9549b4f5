/*
 * Checks which icon path the catalog gives for a creature kind, and that the path it falls back on
 * names a sprite the game's resources really hold.
 */
#include <gtest/gtest.h>

#include "editor/core/document/map_editor_catalog.h"
#include "engine/assets/resources.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// A creature's icon is the catalog's, else its seasonal portrait.
TEST_F(Play, TheEditorsCreatureIconsFallBackOnSeasonalPortraits) {
    MapEditorCatalog catalog;
    catalog.mobIcons = {{.kind = 5, .icon = "UI/EnemyIcons/Трупоед"},
                        {.kind = 33, .icon = "UI/EnemyIcons/Раздиратель"}};
    EXPECT_EQ(catalog.MobIconOf(5), "UI/EnemyIcons/Трупоед");
    EXPECT_EQ(catalog.MobIconOf(33), "UI/EnemyIcons/Раздиратель");
    // Kind 34 is not in mobIcons, so its path is built from the number.
    EXPECT_EQ(catalog.MobIconOf(34), "NpcPortraits/Seasonal/34");
    EXPECT_TRUE(Resources::Contains(EntryKind::Sprite, catalog.MobIconOf(34)));
    EXPECT_EQ(catalog.MobIconOf(6), "");
}

}  // namespace
}  // namespace cinder
