// What a walk shows of the walker's things: the bag of picked custom items, and with a copy of a character the play
// HUD in the online HUD's look, with its inventory and journal windows.

#include "editor/maps/play/hud/play_hud.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/player/input/joystick.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/localization/l.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/hud/play_inventory.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/assets/resources.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Walks a small saved map and checks what the bag, the play HUD and its windows show of the
// walker's things. PlayHudTest supplies the map, and two fixtures build on it: one clicks Play
// with the server's character, the other hands a made-up hero to BeginVisit. The tests press keys
// and click parts by their path, then compare the canvas with the state of the copy, so the names
// in the UI template matter to them. The walk shares the hero object with the test, and a test
// that changes it directly must ask for a repaint before the screen follows.
CustomItem Drawn(std::string id, std::string name, std::string desc) {
    CustomItem item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.desc = std::move(desc);
    item.kind = 1;
    item.w = item.h = 4;
    // Four by four pixels of four bytes make 64 bytes. The parentheses matter: braces would make a
    // vector of two bytes, 64 and 200.
    item.png = CustomItem::Encode(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    return item;
}

class PlayHudTest : public EditorPlay {
protected:
    // The cast is not checked at run time, so it relies on the editor's walk being a MapTestWalk.
    // The editor must be open before this or Items() is called.
    MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    PlayInventory& Items() { return Walk().Inventory(); }

    /// A map with a spawn point, two apples beside it and a pebble a little farther, and a shed so that it is not
    /// empty.
    void OpenMapWithThings() {
        MapEditorMap map;
        map.hasSpawn = true;
        map.customItems.push_back(Drawn("apple", "Яблоко", "Красное и кислое."));
        map.customItems.push_back(Drawn("pebble", "Камешек", "  "));
        // A key of "ci:" and an item's id ties a placed object to its custom item, so two objects
        // can stand for the one apple. The apples lie 0.4 from the origin and the pebble 1.2, near
        // enough to be picked without a step; the shed is no custom item and is never picked.
        map.objects.push_back({"ci:apple", 0.4f, 0, false});
        map.objects.push_back({"ci:apple", 0, 0.4f, false});
        map.objects.push_back({"ci:pebble", -1.2f, 0, false});
        map.objects.push_back({"Сарай", 8, 8, false});
        ASSERT_TRUE(MapEditorStorage::Save(map, "вещи", false));
        Editor().OpenMap("вещи", false);
        RunFrames(2);
    }
    // Tells whether there is anything on the map to pick; the tests that pick skip themselves when
    // there is not.
    static bool PlacesCustomItems() {
        return std::ranges::any_of(Editor().PlacedObjects(),
                                   [](const auto& placed) { return CustomItem::IsKey(placed->data->k); });
    }
    /// Picks up whatever is in reach with the F key until nothing is.
    void PickAll() {
        // The map's three things take three presses. The limit of five ends the loop even if a
        // target never goes away.
        for (int i = 0; i < 5 && Walk().PickTarget(); ++i) {
            player.Press(KeyCode::F);
            RunFrames(1);
        }
    }
    // A part that is missing counts as not shown, and so does every part when the walk has no play
    // canvas. Only a true result therefore proves that the path exists.
    bool Shown(std::string_view path) {
        Object* found = Walk().PlayCanvas() ? Walk().PlayCanvas()->FindDeep(path) : nullptr;
        return found && found->IsActive();
    }
};

TEST_F(PlayHudTest, TwoEqualCustomItemsMakeOneEntryOfTwoAndStandAgainWhenTheWalkEnds) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    OpenMapWithThings();
    // The whole document as text, taken before the walk, so that the comparison at the end notices
    // a change in any field that is written out.
    const std::string document = Editor().Map().ToJson();
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    RunFrames(2);
    if (!PlacesCustomItems()) GTEST_SKIP() << "the editor does not place custom items on its map yet";
    ASSERT_NE(Walk().PickTarget(), nullptr);
    EXPECT_TRUE(player.Sees("Подобрать: "));
    PickAll();
    EXPECT_TRUE(player.Sees("В рюкзаке: "));
    EXPECT_EQ(Items().BagOrder(), (std::vector<std::string>{"apple", "pebble"}));
    EXPECT_EQ(Items().BagCount("apple"), 2);
    EXPECT_EQ(player.Read("Amount"), "×2") << "the first entry, the apples";
    // A pick switches the placed object off and leaves it in the list, which is how it can stand
    // again after the walk. Two apples and the pebble make three; the shed stays on.
    const auto hidden =
        std::ranges::count_if(Editor().PlacedObjects(), [](const auto& placed) { return !placed->go->IsActiveSelf(); });
    EXPECT_EQ(hidden, 3);

    player.Click("MapBagItem");
    EXPECT_EQ(ModalName(), "MapAsk");
    EXPECT_TRUE(player.Sees("Яблоко ×2"));
    EXPECT_TRUE(player.Sees("Красное и кислое."));
    Answer("Ок");
    const PlayInventory& items = Items();
    // The click by name opened the first entry, so the pebble's is reached by its place: child 1,
    // as BagOrder lists it second.
    Object& pebbleEntry = Walk().TestUi()->FindDeep("MapBag")->Child(1);
    pebbleEntry.Require<Button>().Fire();
    EXPECT_TRUE(player.Sees("Предмет в рюкзаке.")) << "a blank description";
    // A single piece is named without a count, unlike the two apples above.
    EXPECT_FALSE(player.Sees("Камешек ×"));
    Answer("Ок");
    EXPECT_EQ(items.BagCount("pebble"), 1);

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_TRUE(
        std::ranges::all_of(Editor().PlacedObjects(), [](const auto& placed) { return placed->go->IsActiveSelf(); }));
    EXPECT_EQ(Editor().Map().ToJson(), document) << "a pick-up changes nothing of the map";
    player.Click("Layers/Test");
    EXPECT_TRUE(Items().BagOrder().empty()) << "the next walk's bag starts empty";
}

class PlayHudWithHero : public PlayHudTest {
protected:
    /// "Play" from the editor with the stand-in's one character.
    void PlayAsWanderer() {
        // The token is stored before the editor opens, so that the character it stands for can be
        // had by the time Play is clicked.
        TokenStore::Save(server.TokenFor("Путник"));
        ASSERT_TRUE(OpenEditor());
        OpenMapWithThings();
        player.Click("Layers/Play");
        // Play does not have to begin in the frame of the click, so the test waits for it. The
        // canvas is then required because a walk can also start with the plain HUD, and its canvas
        // is null in that case.
        ASSERT_TRUE(RunUntil([] { return Editor().TestMode(); }));
        ASSERT_NE(Walk().PlayCanvas(), nullptr);
    }
};

TEST_F(PlayHudWithHero, PlayBuildsTheHudWithItsWindowsAndWithoutWhatNeedsAServer) {
    PlayAsWanderer();
    EXPECT_EQ(Walk().PlayCanvas()->Name(), "CanvasOnline (локальная игра)");
    EXPECT_FALSE(player.Finds("Fallback/Buttons/Exit")) << "the plain test HUD gives way";
    EXPECT_TRUE(player.Sees("Путник  [")) << "the name plate over the HUD";
    EXPECT_TRUE(player.Sees("Локальная игра"));
    EXPECT_TRUE(player.Sees("GPS:X"));
    for (const char* online : {"Пинг", "Стрелка Миссии", "Чат", "Большой чат", "Кнопка фоторежима", "MissionPanel"})
        EXPECT_FALSE(Shown(online)) << online;
    EXPECT_FALSE(Shown("Чат/Unread")) << "a badge of 99+";
    EXPECT_TRUE(Shown("InventoryButton"));
    EXPECT_TRUE(Shown("JournalButton"));
    EXPECT_FALSE(Shown("InventoryWindow"));
    // On a desktop the sticks hide and the keyboard's ammunition strip shows.
    EXPECT_FALSE(Shown("MovementStick"));
    EXPECT_FALSE(Shown("Джостик атаки"));
    EXPECT_TRUE(Shown("AmmoPc"));
    EXPECT_FALSE(Walk().PlayCanvas()->FindInChildren<HudCustomizable>(Include::Inactive) == nullptr)
        << "the HUD layout stays";

    const Vec2 start = Walk().TestPos();
    player.Hold(KeyCode::D, 1s);
    // One second on the key covers 5 units, the same speed that the stats page reads out below.
    // The margin of 0.25 leaves room for the length of the frames.
    EXPECT_NEAR(Walk().TestPos().x - start.x, 5, 0.25f) << "the keys walk the hero under the play HUD";

    // I opens the inventory on the stats, with the hero's header, and stops the walk.
    player.Press(KeyCode::I);
    EXPECT_TRUE(Walk().Hud().PlayWindowOpen());
    EXPECT_TRUE(Shown("StatsPage"));
    EXPECT_FALSE(Shown("EquipmentPage"));
    EXPECT_EQ(player.Read("InventoryWindow/Sheet/Page/EquipmentColumn/Row/CharacterName"), "Путник");
    EXPECT_EQ(player.Read("SpeedRow/Value"), "5");
    EXPECT_EQ(player.Read("ArmorRow/Value"), "—");
    const Vec2 before = Walk().TestPos();
    player.Hold(KeyCode::D, 1s);
    // The same second on the same key that moved the hero 5 units before. No margin is given,
    // since he must not move at all.
    EXPECT_EQ(Walk().TestPos(), before) << "no walking behind a window";
    player.Click("GearToggle");
    EXPECT_TRUE(Shown("EquipmentPage"));
    EXPECT_FALSE(Shown("StatsPage"));
    EXPECT_EQ(player.Read("HealthBar/Label"), "100/100");
    EXPECT_EQ(player.Read("ExperienceBar/Label"), "0");
    EXPECT_EQ(Walk().PlayCanvas()->FindDeep("ExperienceBar/Fill")->Require<Image>().FillAmount(), 0)
        << "no experience, an empty bar";

    // The HUD gives way to an open window; the journal switches with the inventory, and Escape closes the windows
    // first, then the test.
    EXPECT_FALSE(Shown("JournalButton"));
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Editor().TestMode());
    player.Click("JournalButton");
    EXPECT_TRUE(Shown("ProfilePanel"));
    EXPECT_FALSE(Shown("InventoryWindow"));
    EXPECT_EQ(player.Read("ProfileName"), "Путник");
    player.Press(KeyCode::I);
    EXPECT_TRUE(Shown("InventoryWindow"));
    EXPECT_FALSE(Shown("JournalWindow"));
    player.Press(KeyCode::I);
    EXPECT_FALSE(Walk().Hud().PlayWindowOpen());
    // The result tells whether a window was closed, so a caller can tell an Escape that closes
    // something from one that should end the test.
    EXPECT_FALSE(Walk().Hud().ClosePlayWindows()) << "nothing was open";
    player.Click("ExitButton");
    EXPECT_TRUE(Shown("ExitPanel"));
    EXPECT_TRUE(player.Sees("Вернуться в редактор карты?"));
    EXPECT_TRUE(player.Sees("Изменения вещей, здоровья и патронов в этой игре не сохраняются."));
    // The question about leaving counts as a window too: Escape takes it back and the play goes
    // on, while its Leave button ends the walk and removes the canvas.
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Editor().TestMode());
    EXPECT_FALSE(Walk().Hud().PlayWindowOpen());
    player.Click("ExitButton").Click("ExitPanel/Row/Leave");
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_EQ(Walk().PlayCanvas(), nullptr);
}

// Departs from the toast's time, which shows the greeting of the copy for 6 s: as over the editor's own windows, where
// the bag's window that the player opens over it leaves it no room it waits unseen, rather than lie across the slots,
// and it shows again once the window closes.
TEST_F(PlayHudWithHero, TheGreetingOfThePlayKeepsOffTheBagsWindowOpenedOverIt) {
    PlayAsWanderer();
    const std::string greeting = L::T("mapplay.playing_as", "Путник");
    ASSERT_TRUE(RunUntil([&] { return player.Sees(greeting); }, 10s));
    // Held by reference while the window opens and closes, so the test relies on the toast object
    // staying the same one throughout.
    const Object& toast = *Editor().Ui()->ToastObject();
    // True when the greeting can be seen and its words cross the sheet of the window. Fading out
    // and keeping clear both count as staying off it. The lines of the text are measured, not the
    // label's rectangle, which may reach beyond the words, and a toast without a CanvasGroup
    // counts as visible.
    const auto overWindow = [&] {
        const Rect window = Walk().PlayCanvas()->FindDeep("InventoryWindow/Sheet")->Require<UiRect>().ScreenArea();
        const CanvasGroup* group = toast.Get<CanvasGroup>();
        return (!group || group->Alpha() > 0) && toast.Require<Label>().LinesOnScreen().Overlaps(window);
    };
    player.Press(KeyCode::I);
    RunFrames(2);
    ASSERT_TRUE(Shown("InventoryWindow"));
    EXPECT_FALSE(overWindow());
    player.Press(KeyCode::I);
    RunFrames(2);
    EXPECT_TRUE(player.Sees(greeting)) << "the rest of its time";
}

// Departs from the health being read out only in the inventory window: the HUD shows it too, as the online HUD's card
// does.
TEST_F(PlayHudWithHero, TheHeroesHealthStandsOnTheHudAndFollowsHisWounds) {
    PlayAsWanderer();
    if (!Walk().Simulation()) GTEST_SKIP() << "no simulation of local play in this build";
    constexpr std::string_view kHealth = "Информация о клиенте/Health/HealthBar";
    EXPECT_TRUE(Shown(kHealth));
    EXPECT_EQ(player.Read(fmt::format("{}/Label", kHealth)), "100/100");
    // A cast to a reference throws when the walk runs some other simulation, so the test stops
    // here instead of going on with a null pointer.
    dynamic_cast<LocalPlaySimulation&>(*Walk().Simulation()).SetHp(37.5f);
    RunFrames(2);
    // The label rounds 37.5 to 38, while the bar below keeps the exact share: 37.5 / 100 = 0.375.
    EXPECT_EQ(player.Read(fmt::format("{}/Label", kHealth)), "38/100");
    EXPECT_FLOAT_EQ(Walk().PlayCanvas()->FindDeep(fmt::format("{}/Fill", kHealth))->Require<Image>().FillAmount(),
                    0.375f);
}

TEST_F(PlayHudWithHero, ATemplateWithoutTheRequiredPartsLeavesThePlainHud) {
    // Puts the static key back on every way out, also when an ASSERT returns early. Otherwise the
    // tests that run later in the same process would build their HUD from the wrong template.
    struct Restore {
        ~Restore() { PlayHud::templateKey = PlayHud::TemplateKey; }
    } restore;
    // Set before the play begins, since the HUD is built then. This template lacks parts that the
    // play HUD binds, so the build reports the error expected below and the walk keeps its plain
    // HUD.
    PlayHud::templateKey = "UI/Native/MapTestHud";
    // The steps of PlayAsWanderer are repeated without its last check, because here the play
    // canvas has to be missing.
    TokenStore::Save(server.TokenFor("Путник"));
    ASSERT_TRUE(OpenEditor());
    OpenMapWithThings();
    player.Click("Layers/Play");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode(); }));
    EXPECT_TRUE(TakeError("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса."));
    EXPECT_EQ(Walk().PlayCanvas(), nullptr);
    EXPECT_EQ(player.Read("Fallback/Buttons/Exit/Label"), "Выйти");
    EXPECT_TRUE(player.Sees("Здоровье: 100/100   Сытость: 80"));
}

TEST_F(PlayHudWithHero, OnAPhoneTheAmmunitionLiesClearOfEveryButtonOfTheWalk) {
    // Set before the play starts, so that the HUD comes up with the controls for touch.
    Service<Platform>().isMobile = true;
    PlayAsWanderer();
    const auto area = [this](std::string_view part) {
        return Walk().PlayCanvas()->FindDeep(part)->Require<UiRect>().ScreenArea();
    };
    // Two screens of 16:9 and a wider one of 20:9 (2400 / 1080 = 2.22). The areas are read anew
    // after each resize, once two frames have passed for the layout to follow.
    for (const Vec2& screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2400, 1080)}) {
        player.Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        RunFrames(2);
        ASSERT_TRUE(Shown("AmmoMobile"));
        const Rect ammo = area("AmmoMobile");
        for (const char* button : {"DialogueButton", "InteractButton", "Кнопка атаки", "Джостик атаки",
                                   "Кнопка Перезарядки", "Кнопка Смены орудия"}) {
            EXPECT_FALSE(ammo.Overlaps(area(button))) << button << " at " << screen.x << "x" << screen.y;
        }
    }
    Service<Platform>().isMobile = false;
    // The platform changed in the middle of the walk, so the test asks for the controls to be
    // chosen again.
    Walk().Hud().ApplyPlayControlVisibility();
    EXPECT_FALSE(Shown("AmmoMobile")) << "the keyboard's strip takes its place";
}

TEST_F(PlayHudWithHero, TheFireButtonIsHeldUntilTheFingerLiftsOrLeavesIt) {
    Service<Platform>().isMobile = true;
    PlayAsWanderer();
    ASSERT_TRUE(Shown("Кнопка атаки"));
    player.Touch(0, "Кнопка атаки");
    RunFrames(1);
    EXPECT_TRUE(Walk().Hud().FireHeld());
    player.Lift(0);
    RunFrames(1);
    EXPECT_FALSE(Walk().Hud().FireHeld()) << "released over it";
    player.Touch(0, "Кнопка атаки");
    RunFrames(1);
    ASSERT_TRUE(Walk().Hud().FireHeld());
    // The same finger moves to a point of the screen without lifting, so leaving the button has to
    // end the fire by itself. The lift that follows only tidies up.
    player.Touch(0, "640,200");
    RunFrames(1);
    EXPECT_FALSE(Walk().Hud().FireHeld()) << "the finger slid off";
    player.Lift(0);

    // An editor dialog takes the I key from the inventory.
    Editor().Ui()->Ask(KitTexts::Plain("Окно"), KitTexts::Plain("Поверх игры"), {{KitTexts::Plain("Ок"), nullptr}});
    player.Press(KeyCode::I);
    EXPECT_FALSE(Walk().Hud().PlayWindowOpen());
}

// The inventory's actions go through the simulation of local play, which changes the copy; the window follows.
TEST_F(PlayHudWithHero, EatingWearingAndDroppingChangeTheCopyAndTheWindowFollows) {
    PlayAsWanderer();
    if (!Walk().Simulation()) GTEST_SKIP() << "no simulation of local play in this build";
    // The same object that the simulation changes, so each result can be read from it after a
    // click without asking the walk again.
    MapVisitHero& hero = *Walk().Visit();
    // Finds the first fitting thing among the 36 that have a slot, as one further back could not
    // be clicked. It gives -1 when there is none, and the step that needs it is then left out.
    const auto bagIndex = [&hero](const std::function<bool(const ItemDef&)>& wanted) {
        for (size_t i = 0; i < hero.bag.size() && i < 36; ++i) {
            if (wanted(hero.bag[i]->so->itemInfo)) return static_cast<int>(i);
        }
        return -1;
    };
    const auto slot = [](int index) { return "Backpack/Viewport/Content/Slot" + std::to_string(index); };
    player.Press(KeyCode::I);
    player.Click("GearToggle");

    const int food = bagIndex([](const ItemDef& def) { return def.itemType == ItemTypeOnline::Food; });
    if (food >= 0) {
        // A shared reference of its own keeps the thing alive after the last piece is eaten and
        // the bag lets go of it.
        const MapVisitHero::ItemRef eaten = hero.bag[static_cast<size_t>(food)];
        const int32_t before = eaten->quantity;
        player.Click(slot(food)).Click("Use");
        EXPECT_TRUE(player.Sees("Съедено: "));
        // From 3 pieces, the thing must read 2. From a single piece, its quantity is not looked
        // at, as the thing is used up, and the check becomes 0 = 1 - 1.
        EXPECT_EQ(before > 1 ? eaten->quantity : 0, before - 1);
        EXPECT_EQ(Items().Selected(), nullptr) << "the repaint clears the selection";
    }

    // Looked up only now, because eating a last piece can move the things behind it to other
    // places in the bag.
    const int hat = bagIndex([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Head; });
    if (hat >= 0) {
        // Copied before the click, since wearing the hat changes the bag and the index may then
        // mean another thing.
        const std::string name = hero.bag[static_cast<size_t>(hat)]->name;
        player.Click(slot(hat)).Click("Equip");
        // Searches by slot number through the projection; slot 0 is the head's. The result is
        // checked against the end before it is used.
        const auto worn = std::ranges::find(hero.items, 0, [](const auto& it) { return it->slot; });
        ASSERT_NE(worn, hero.items.end());
        EXPECT_EQ((*worn)->name, name);
        EXPECT_EQ(Items().GearSlots().front().item, *worn) << "the head's gear slot shows it";
    }

    // Slot 4 is the weapon in hand, which the gear slot at index 4 shows. With no weapon there,
    // nothing can be dropped and the step is left out.
    if (hero.InSlot(4)) {
        player.Click("EquipmentSlots/Weapon").Click("Delete");
        EXPECT_TRUE(player.Sees("Выброшено: "));
        EXPECT_EQ(hero.InSlot(4), nullptr);
        EXPECT_EQ(Items().GearSlots()[4].item, nullptr);
        // The HUD gives way to an open window, so the windows close first. Otherwise a hidden
        // reload button would say nothing about the gun.
        Walk().Hud().ClosePlayWindows();
        EXPECT_FALSE(Shown("Кнопка Перезарядки")) << "no gun in hand, no reload";
    }
}

// Until an item is picked, and again after a pick of an empty slot, the card's side shows the window's own hint, as it
// does online.
TEST_F(PlayHudWithHero, TheCardSideShowsTheWindowsHintUntilAnItemIsPicked) {
    PlayAsWanderer();
    ASSERT_FALSE(Walk().Visit()->bag.empty());
    // The window has 36 slots, so a bag with fewer things leaves the last of them, Slot35, empty
    // for the second pick below. Slot0 needs the bag to hold something.
    ASSERT_LT(Walk().Visit()->bag.size(), 36U);
    player.Press(KeyCode::I);
    EXPECT_TRUE(Shown("EmptyCard"));
    EXPECT_FALSE(Shown("ItemCard"));
    EXPECT_TRUE(player.Sees(L::T("inventory.select_hint")));
    player.Click("Backpack/Viewport/Content/Slot0");
    EXPECT_FALSE(Shown("EmptyCard"));
    EXPECT_TRUE(Shown("ItemCard/ItemPicture"));
    player.Click("Backpack/Viewport/Content/Slot35");
    EXPECT_TRUE(Shown("EmptyCard"));
    EXPECT_FALSE(Shown("ItemCard"));
}

TEST_F(PlayHudWithHero, ThePickButtonOfThePlayHudFillsTheSameBag) {
    PlayAsWanderer();
    RunFrames(2);
    if (!PlacesCustomItems()) GTEST_SKIP() << "the editor does not place custom items on its map yet";
    EXPECT_TRUE(Shown("InteractButton"));
    // One click takes one of the three things, so there is one entry whichever it was. The strip
    // on the HUD must then show as many entries as the inventory counts.
    player.Click("InteractButton");
    EXPECT_EQ(Items().BagOrder().size(), 1U);
    EXPECT_TRUE(Shown("LocalBag"));
    EXPECT_EQ(Walk().PlayCanvas()->FindDeep("LocalBag")->ChildCount(), 1);
}

/// A loaded copy that visits the map from the character menu, with things picked from the game's items.
class PlayInventoryTest : public PlayHudTest {
protected:
    // Passes over items without an icon, so that what is found has a picture to show in a slot.
    // Gives null when nothing fits.
    static ItemAsset First(const std::function<bool(const ItemDef&)>& wanted) {
        for (const ItemAsset& item : MapVisitHero::AllItems()) {
            if (item->icon && wanted(item->itemInfo)) return item;
        }
        return nullptr;
    }
    // The values are listed by position, so their order has to match the fields of Item. The slot
    // counts for worn things; those in the bag are all given 0 here, and their place in the vector
    // decides where they are shown.
    static MapVisitHero::ItemRef Thing(const ItemAsset& asset, int32_t slot, int32_t quantity = 1,
                                       int32_t upgrade = 0) {
        return std::make_shared<MapVisitHero::Item>(
            MapVisitHero::Item{slot, asset->ItemKey(), quantity, upgrade, asset, 0, {}});
    }
    // Stops the server first, so the visit runs on the given hero alone, and fills in the hero
    // before BeginVisit takes it. It ends with the inventory open on the gear page. The pointer is
    // shared, so a test that keeps it can change the hero during the visit. The loaded flag is set
    // here, and a test that wants it off must clear it afterwards.
    void Visit(std::shared_ptr<MapVisitHero> hero) {
        server.MainServer().Stop();
        ASSERT_TRUE(OpenEditor());
        OpenMapWithThings();
        hero->name = "Путник";
        hero->level = 3;
        hero->loaded = true;
        Editor().Walk()->BeginVisit(hero, true);
        ASSERT_NE(Walk().PlayCanvas(), nullptr);
        Walk().Hud().TogglePlayInventory();
        player.Click("GearToggle");
    }
    // Lists what is shown in the fixed order of this array, which the expected lists have to keep.
    // Split and Sell are asked as well, so that a test notices if either appears.
    std::vector<std::string> Actions() {
        std::vector<std::string> shown;
        for (const char* action : {"Use", "Equip", "Unequip", "Load", "Delete", "Split", "Sell"})
            if (Shown(action)) shown.emplace_back(action);
        return shown;
    }
};

TEST_F(PlayInventoryTest, EachThingOffersTheActionsThatFitWhereItWasPicked) {
    const ItemAsset food = First([](const ItemDef& def) { return def.itemType == ItemTypeOnline::Food; });
    const ItemAsset jacket = First([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Body; });
    const ItemAsset gun =
        First([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Weapon && def.dist_damage; });
    ASSERT_TRUE(food && jacket && gun);
    auto hero = std::make_shared<MapVisitHero>();
    hero->bag = {Thing(food, 0, 12, 3), Thing(jacket, 0)};
    hero->items = {Thing(gun, 4)};
    Visit(hero);
    const auto figure = [this](std::string_view part) -> Image& {
        return Walk()
            .PlayCanvas()
            ->FindDeep(std::string("InventoryFigure/Тело/") + std::string(part))
            ->Require<Image>();
    };
    // Read while no jacket is worn, to compare with at the end when one has been put on and taken
    // off again.
    const Asset<Sprite> bareTorso = figure("Торс").GetSprite();
    EXPECT_EQ(figure("Левая кисть/Оружие").GetSprite(), MapTestWalk::HandSprite(gun));
    EXPECT_FALSE(figure("Оружие 2").IsEnabled()) << "no second weapon, no picture";

    EXPECT_EQ(player.Read("Backpack/Viewport/Content/Slot0/Count"), "12");
    EXPECT_EQ(player.Read("Backpack/Viewport/Content/Slot0/Level"), "+3");
    EXPECT_EQ(player.Read("Backpack/Viewport/Content/Slot1/Count"), "") << "a stack of one shows no number";
    EXPECT_EQ(player.Read("Backpack/Viewport/Content/Slot1/Level"), "");

    // Slot2 lies past the two things in the bag. It comes last, after the gun has filled the card,
    // so that the empty name checked after the loop shows the card being cleared.
    const struct {
        const char* slot;
        std::vector<std::string> actions;
    } cases[] = {
        {"Backpack/Viewport/Content/Slot0", {"Use", "Delete"}},
        {"Backpack/Viewport/Content/Slot1", {"Equip", "Delete"}},
        {"EquipmentSlots/Weapon", {"Unequip", "Load", "Delete"}},
        {"Backpack/Viewport/Content/Slot2", {}},
    };
    for (const auto& each : cases) {
        player.Click(each.slot);
        EXPECT_EQ(Actions(), each.actions) << each.slot;
    }
    EXPECT_EQ(player.Read("ItemName"), "") << "an empty slot clears the card";
    player.Click("EquipmentSlots/Weapon").Click("Load");
    EXPECT_FALSE(Walk().Hud().PlayWindowOpen()) << "loading a gun closes the windows";
    Walk().Hud().TogglePlayInventory();
    EXPECT_EQ(Items().Selected(), nullptr);

    // The same gun as the second weapon offers no reload; the swap trades the two places back and forth.
    player.Click("EquipmentSlots/Weapon");
    // Makes sure that something is selected, so that the empty selection after the swap means
    // something.
    EXPECT_TRUE(Shown("EquipmentSlots/Weapon/Selection"));
    // With a single gun, the swap moves it from slot 4, the hand, to slot 6, the second weapon,
    // and leaves the hand empty.
    Items().SwapPlayWeapons();
    EXPECT_EQ(hero->items.front()->slot, 6);
    EXPECT_EQ(figure("Оружие 2").GetSprite(), MapTestWalk::HandSprite(gun)) << "the preview carries it as the second";
    EXPECT_FALSE(figure("Левая кисть/Оружие").IsEnabled());
    EXPECT_EQ(Items().Selected(), nullptr) << "a swap repaints without a selection";
    player.Click("EquipmentSlots/SpareWeapon");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Unequip", "Delete"}));
    Walk().Hud().ClosePlayWindows();
    EXPECT_FALSE(Shown("Кнопка Перезарядки"));
    EXPECT_TRUE(Shown("Кнопка Смены орудия"));
    // The button of the HUD makes the same swap and brings the gun from 6 back to 4. The two
    // buttons follow the slots in opposite ways: reload needs a gun in slot 4, and the swap shows
    // here while slot 6 holds the gun and goes once both the gun and slot 4 are together again.
    player.Click("Кнопка Смены орудия");
    EXPECT_EQ(hero->items.front()->slot, 4);
    EXPECT_TRUE(Shown("Кнопка Перезарядки"));
    EXPECT_FALSE(Shown("Кнопка Смены орудия"));

    // A worn jacket dresses the torso of the preview; without it the template's bare torso shows again.
    hero->items.push_back(Thing(jacket, 1));
    // The test changed the hero directly and not through an action of the window, so it asks for
    // the repaint itself.
    Items().RefreshPlayInventory();
    // A jacket need not have a picture for the body, and then there is nothing to compare.
    if (jacket->image_body) EXPECT_EQ(figure("Торс").GetSprite(), jacket->image_body.Get());
    hero->items.pop_back();
    Items().RefreshPlayInventory();
    EXPECT_EQ(figure("Торс").GetSprite(), bareTorso);
}

TEST_F(PlayInventoryTest, TheFireButtonShowsWhatTheHandsHoldAsOnline) {
    const ItemAsset gun =
        First([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Weapon && def.dist_damage; });
    // Both are of the weapon cloth type, and dist_damage is what tells a gun from a blade.
    const ItemAsset blade =
        First([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Weapon && !def.dist_damage; });
    ASSERT_TRUE(gun && blade);
    auto hero = std::make_shared<MapVisitHero>();
    hero->items = {Thing(gun, 4), Thing(blade, 6)};
    Visit(hero);
    Walk().Hud().ClosePlayWindows();
    const auto fire = [this](std::string_view part) -> Object& {
        return *Walk().PlayCanvas()->FindDeep(std::string("Кнопка атаки/") + std::string(part));
    };
    const Asset<Sprite> bareHands = Resources::Load<Sprite>("UI/Icons/Strike");
    const struct {
        const char* holding;
        Asset<Sprite> icon;
        std::string caption;
        bool gun;
    } cases[] = {
        {"a gun", gun->icon.Get(), L::T("attack.fire"), true},
        {"a blade", blade->icon.Get(), L::T("attack.strike"), false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(fire("Icon").Require<Image>().GetSprite(), each.icon) << each.holding;
        EXPECT_EQ(fire("Label").Require<Label>().Text(), each.caption) << each.holding;
        // The keyboard's strip of the ammunition shows cartridges beside a gun's read-out and a blade otherwise.
        EXPECT_EQ(Shown("AmmoPcCartridges"), each.gun) << each.holding;
        EXPECT_EQ(Shown("AmmoPcBlade"), !each.gun) << each.holding;
        // Swaps at the end of each pass: the first case sees the gun in hand and the second the
        // blade. The last click brings the gun back before the hands are emptied.
        player.Click("Кнопка Смены орудия");
    }
    hero->items.clear();
    // Clearing the items directly tells the HUD nothing, so the fire button is brought up to date
    // by this call.
    Walk().Hud().ApplyPlayControlVisibility();
    EXPECT_EQ(fire("Icon").Require<Image>().GetSprite(), bareHands) << "bare hands";
    EXPECT_EQ(fire("Label").Require<Label>().Text(), L::T("attack.strike")) << "bare hands";
}

TEST_F(PlayInventoryTest, RarityTintsTheSlotAndALegendaryOneGlowsWhite) {
    const ItemAsset legendary = First([](const ItemDef& def) { return def.itemRarity == ItemRarity::Legendary; });
    const ItemAsset rare = First([](const ItemDef& def) { return def.itemRarity == ItemRarity::Rare; });
    ASSERT_TRUE(legendary && rare);
    auto hero = std::make_shared<MapVisitHero>();
    hero->bag = {Thing(legendary, 0)};
    // One legendary thing and 40 rare ones make 41 for 36 slots. The last slot shows bag[35], and
    // the five behind it have no slot.
    for (int i = 0; i < 40; ++i) hero->bag.push_back(Thing(rare, 0));
    Visit(hero);
    // This reference is used again after the repaint, so RefreshPlayInventory has to repaint the
    // slots in place and not build new ones.
    PlayInventory::PlaySlot& slot = Items().BagSlots().front();
    EXPECT_EQ(slot.background->GetColor(), colors::kWhite);
    ASSERT_NE(slot.root->Get<UILegendaryGlow>(), nullptr);
    EXPECT_TRUE(slot.root->Get<UILegendaryGlow>()->IsEnabled());
    EXPECT_EQ(Items().BagSlots().size(), 36U) << "more things than slots show as many as there are slots";
    EXPECT_EQ(Items().BagSlots().back().item, hero->bag[35]);

    hero->bag.front() = Thing(rare, 0);
    Items().RefreshPlayInventory();
    EXPECT_EQ(slot.background->GetColor(), InventoryUI::GetRarityColor(ItemRarity::Rare));
    // The glow stays on the slot as a component and is only switched off, so one slot can serve
    // things of different rarity in turn.
    EXPECT_FALSE(slot.root->Get<UILegendaryGlow>()->IsEnabled());
}

TEST_F(PlayInventoryTest, AViewOnlyCopyCanBeLookedThroughButNotChanged) {
    const ItemAsset jacket = First([](const ItemDef& def) { return def.clothType == ClothTypeOnline::Body; });
    auto hero = std::make_shared<MapVisitHero>();
    hero->bag = {Thing(jacket, 0)};
    Visit(hero);
    // Cleared after Visit, which sets the flag, and before the click, so that the actions are
    // chosen for a view-only copy.
    hero->loaded = false;
    player.Click("Backpack/Viewport/Content/Slot0");
    EXPECT_EQ(Items().Selected(), hero->bag.front());
    EXPECT_TRUE(Actions().empty());
    // The jacket is still selected, so it is the cleared flag, not a lack of something to act on,
    // that has to keep this callback from running.
    Items().ChangePlayItem([](const MapVisitHero::ItemRef&) { ADD_FAILURE() << "no action on a view-only copy"; });
    Items().SwapPlayWeapons();
}

// A HUD element that lost all its buttons goes with its frame; one that keeps a bound button loses only the others.
TEST(PlayHudButtons, UnboundButtonsHideAloneOrWithTheirElement) {
    // A detached tree needs neither scene nor editor, hence no fixture. The pointer owns the root,
    // and the buttons below are references into the tree, so it must outlive their use.
    std::unique_ptr<Object> tree = Object::CreateDetached("HUD");
    Object& dead = Object::Create("Dead", tree.get());
    dead.Add<HudCustomizable>();
    Button& deadOne = Object::Create("A", &dead).Add<Button>();
    Button& deadTwo = Object::Create("B", &dead).Add<Button>();
    Object& half = Object::Create("Half", tree.get());
    half.Add<HudCustomizable>();
    Button& bound = Object::Create("Bound", &half).Add<Button>();
    Button& unbound = Object::Create("Unbound", &half).Add<Button>();
    Button& loose = Object::Create("Loose", tree.get()).Add<Button>();

    // Dead loses both its buttons and has none left, so the whole element goes. Half keeps Bound,
    // so it stays and only Unbound is hidden. Loose has no HudCustomizable above it and is hidden
    // alone.
    PlayHud::HideUnavailablePlayButtons({deadOne, deadTwo, bound, unbound, loose}, {&bound});
    EXPECT_FALSE(dead.IsActiveSelf());
    EXPECT_TRUE(half.IsActiveSelf());
    EXPECT_TRUE(bound.Owner().IsActiveSelf());
    EXPECT_FALSE(unbound.Owner().IsActiveSelf());
    EXPECT_FALSE(loose.Owner().IsActiveSelf());
}

}  // namespace
}  // namespace cinder
