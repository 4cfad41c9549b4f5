#include "client/startup/menu/agreement_consent.h"
#include "editor/core/workspace/map_editor_controller.h"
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
    VISIT_WITH_THINGS();
    RunFor(6s);  // The visit's toast goes.
    Picture("hud");
    walk.Hud().TogglePlayInventory();
    RunFrames(2);
    Picture("inventory");
    player.Click("GearToggle");
    if (!walk.Inventory().BagSlots().empty()) player.Click("Backpack/Viewport/Content/Slot0");
    RunFrames(2);
    Picture("gear");
    walk.Hud().OpenPlayJournal(false);
    RunFrames(2);
    Picture("profile");
    walk.Hud().OpenPlayJournal(true);
    RunFrames(2);
    Picture("exit");
}

// The same on a phone, with both sticks.
TEST_P(Gallery, LocalPlayHudPhone) {
    Service<Platform>().isMobile = true;
    VISIT_WITH_THINGS();
    RunFor(6s);  // The visit's toast goes.
    Picture("hud");
    walk.Hud().TogglePlayInventory();
    RunFrames(2);
    Picture("inventory");
}

}  // namespace
}  // namespace cinder
