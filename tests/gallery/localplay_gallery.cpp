/*
 * Takes pictures of walking a map locally from the editor: the HUD, inventory and journal during a
 * visit, and picking things up during a plain test walk. Two macros do the setup, each used by a
 * desktop test and a phone test. Both go in through the start menu, wait for the editor controller
 * to exist and end up with a walk object that drives the HUD and inventory. They expand inside the
 * test body, so a failed ASSERT in them leaves the whole test.
 */
#include "client/startup/menu/agreement_consent.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/hud/play_inventory.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The editor from the start menu with a shed on the map, walked by a loaded copy that wears a jacket and a gun and
/// carries a stack, a second weapon's worth of things and something legendary.
#define VISIT_WITH_THINGS()                                                                                          \
    AgreementConsent::Acknowledge();                                                                                 \
    RunFrames(2);                                                                                                    \
    player.Click("MainMenu/MapEditorButton");                                                                        \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));                            \
    RunFrames(2);                                                                                                    \
    player.Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");                                                \
    MapEditorController& editor = *MapEditorController::Instance;                                                    \
    auto hero = std::make_shared<MapVisitHero>();                                                                    \
    hero->name = "Путник";                                                                                           \
    hero->level = 12;                                                                                                \
    hero->coins = 12480;                                                                                             \
    for (const ItemAsset& item : MapVisitHero::AllItems()) {                                                         \
        const auto type = item->itemInfo.clothType;                                                                  \
        const auto add = [&](std::vector<MapVisitHero::ItemRef>& list, int32_t slot, int32_t quantity) {             \
            list.push_back(std::make_shared<MapVisitHero::Item>(                                                     \
                MapVisitHero::Item{slot, item->ItemKey(), quantity, list.size() % 4 == 1 ? 2 : 0, item, 12}));       \
        };                                                                                                           \
        if (type == ClothTypeOnline::Body && item->image_body && hero->InSlot(1) == nullptr) add(hero->items, 1, 1); \
        if (type == ClothTypeOnline::Weapon && item->image_body_w && item->itemInfo.dist_damage &&                   \
            hero->InSlot(4) == nullptr)                                                                              \
            add(hero->items, 4, 1);                                                                                  \
        else if (type == ClothTypeOnline::Weapon && item->image_body_w && hero->InSlot(6) == nullptr)                \
            add(hero->items, 6, 1);                                                                                  \
        else if (hero->bag.size() < 17 && item->icon)                                                                \
            add(hero->bag, 0, hero->bag.size() % 3 == 0 ? 12 : 1);                                                   \
    }                                                                                                                \
    hero->loaded = true;                                                                                             \
    editor.Walk()->BeginVisit(hero, true);                                                                           \
    RunFor(1s);                                                                                                      \
    MapTestWalk& walk = static_cast<MapTestWalk&>(*editor.Walk())

// The play HUD over a visit, its inventory on the stats and on the gear with a thing picked, and its journal.
TEST_P(Gallery, LocalPlayHud) {
    // Declares editor, hero and walk in this scope, which is why walk can be used below and why
    // the macro fits only once in a scope. The hero is dressed from the item list in its own
    // order: the first body item with a worn image takes slot 1, the first ranged weapon slot 4,
    // and another weapon slot 6. A second ranged weapon also lands in 6, because 4 is taken by
    // then. Up to 17 other items with icons fill the bag.
    VISIT_WITH_THINGS();
    RunFor(6s);  // The visit's toast goes.
    Picture("hud");
    // The HUD is called directly here, not through a click. The two frames that follow let the
    // window update before it is drawn.
    walk.Hud().TogglePlayInventory();
    RunFrames(2);
    Picture("inventory");
    // Turns the inventory from its stats to the gear, so the bag slot clicked next is on show.
    player.Click("GearToggle");
    // With an empty bag there is no Slot0 to click, so the click is skipped and the gear is
    // pictured with nothing picked. In the setup, bag entries 0, 3, 6, 9, 12 and 15 are stacks of
    // 12 and the rest are single, so the first entry is a stack.
    if (!walk.Inventory().BagSlots().empty()) player.Click("Backpack/Viewport/Content/Slot0");
    RunFrames(2);
    Picture("gear");
    // The argument chooses the journal's page: false gives the profile picture here, true the exit
    // picture below. The inventory is not toggled again in between.
    walk.Hud().OpenPlayJournal(false);
    RunFrames(2);
    Picture("profile");
    // Called again while the journal is still open from the previous step, so this also covers
    // switching pages in place.
    walk.Hud().OpenPlayJournal(true);
    RunFrames(2);
    Picture("exit");
}

// The same on a phone, with both sticks.
TEST_P(Gallery, LocalPlayHudPhone) {
    // Must be set before the setup macro, so that the menu clicks, the editor and the walk's HUD
    // all come after the switch to mobile.
    Service<Platform>().isMobile = true;
    // The hero is marked loaded before the visit begins, and the macro then runs one second of
    // game time. The walk is reached through an unchecked static_cast, so the editor's walk has to
    // be a MapTestWalk at that point.
    VISIT_WITH_THINGS();
    RunFor(6s);  // The visit's toast goes.
    Picture("hud");
    // The phone run stops at the inventory; the gear and journal pages are pictured in the desktop
    // test alone.
    walk.Hud().TogglePlayInventory();
    RunFrames(2);
    Picture("inventory");
}

/// The plain test walk beside two of the map's own drawn apples: the pick-up button, the bag row and an item's note.
#define PICK_APPLES()                                                                                          \
    AgreementConsent::Acknowledge();                                                                           \
    RunFrames(2);                                                                                              \
    player.Click("MainMenu/MapEditorButton");                                                                  \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));                      \
    MapEditorController& editor = *MapEditorController::Instance;                                              \
    MapEditorMap map;                                                                                          \
    map.hasSpawn = true;                                                                                       \
    CustomItem apple;                                                                                          \
    apple.id = "apple";                                                                                        \
    apple.name = "Яблоко";                                                                                     \
    apple.desc = "Красное и кислое.";                                                                          \
    apple.kind = 1;                                                                                            \
    apple.w = apple.h = 8;                                                                                     \
    std::vector<uint8_t> pixels;                                                                               \
    for (int y = 0; y < 8; ++y) {                                                                              \
        for (int x = 0; x < 8; ++x) {                                                                          \
            const bool inside = (x - 3.5f) * (x - 3.5f) + (y - 3.5f) * (y - 3.5f) < 12;                        \
            pixels.insert(pixels.end(), {200, 40, 30, static_cast<uint8_t>(inside ? 255 : 0)});                \
        }                                                                                                      \
    }                                                                                                          \
    apple.png = CustomItem::Encode(pixels, 8, 8);                                                              \
    map.customItems.push_back(apple);                                                                          \
    map.objects.push_back({"ci:apple", 0.4f, 0, false});                                                       \
    map.objects.push_back({"ci:apple", 0, 0.4f, false});                                                       \
    ASSERT_TRUE(MapEditorStorage::Save(map, "яблоки", false));                                                 \
    editor.OpenMap("яблоки", false);                                                                           \
    RunFrames(2);                                                                                              \
    player.Click("MapEditorWorkspace/Layers/Test");                                                            \
    RunFor(6s);                                                                                                \
    Picture("pick");                                                                                           \
    MapTestWalk& walk = static_cast<MapTestWalk&>(*editor.Walk());                                             \
    for (int i = 0; i < 2 && walk.PickTarget(); ++i) {                                                         \
        walk.Inventory().PickUpNearest();                                                                      \
        RunFrames(1);                                                                                          \
    }                                                                                                          \
    RunFor(3s);                                                                                                \
    Picture("bag");                                                                                            \
    if (const CustomItem* picked = editor.Map().FindCustom("ci:apple")) walk.Inventory().ShowBagItem(*picked); \
    RunFrames(2);                                                                                              \
    Picture("note");

// Follows a custom item from its definition to the bag: it is drawn, saved with a map, placed
// twice, picked up and looked at. The apple has the id "apple", while placed objects and the
// lookup use "ci:apple"; the two forms must stay in step or the objects no longer refer to the
// item.
TEST_P(Gallery, LocalPlayBag) {
    // The map is saved before OpenMap asks for it by the same name, and the Test button then
    // starts the walk. The pick-up loop makes at most two passes, one for each apple, and ends
    // early when no target is in reach. One frame runs after each pick, so the next check of
    // PickTarget sees the updated world. The note is opened only if the map still knows the item,
    // but its picture is taken either way.
    PICK_APPLES();
}

// The same on a phone.
TEST_P(Gallery, LocalPlayBagPhone) {
    // Set ahead of the macro for the same reason as in the phone visit: the interface is built
    // during it.
    Service<Platform>().isMobile = true;
    // The apple is an 8 by 8 image of four bytes a pixel, 256 bytes in all, with a round alpha
    // mask about the centre at 3.5. Pixel (1, 2) gives 6.25 + 2.25 = 8.5, below 12, and is opaque;
    // pixel (0, 3) gives 12.25 + 0.25 = 12.5 and is transparent. The outermost rows and columns
    // are therefore empty, and the visible disc is 6 pixels across.
    PICK_APPLES();
}

}  // namespace
}  // namespace cinder
