#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/client/items/inventory_test.h"

namespace cinder {
namespace {

/// Two container slots beside the inventory window, recording what they report.
class ContainerSlot : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        Object& panel = Show(R"(<canvas order="150"><row name="Container" anchor="right" size="160 80" margin="8">
              <containerSlot name="First"/><containerSlot name="Second"/></row></canvas>)");
        first = &panel.Part<CorpseSlotUI>("First");
        second = &panel.Part<CorpseSlotUI>("Second");
        for (CorpseSlotUI* slot : {first, second}) Listen(*slot);
        RunFrames();
    }
    void Listen(CorpseSlotUI& slot) {
        slot.Bind([this](CorpseSlotUI& s) { events.push_back("tap " + s.Owner().Name()); },
                  [this](CorpseSlotUI& s) { events.push_back("double " + s.Owner().Name()); },
                  [this](CorpseSlotUI& s, SlotCanvas* target) {
                      events.push_back(fmt::format("drop {} on {}", s.Owner().Name(),
                                                   target ? std::to_string(target->slotId) : "window"));
                  },
                  [this](CorpseSlotUI& from, CorpseSlotUI& to) {
                      events.push_back(fmt::format("move {} to {}", from.Owner().Name(), to.Owner().Name()));
                  });
    }
    void Tap(CorpseSlotUI& slot, int clicks = 1) {
        slot.OnPointerClick({.clickCount = clicks, .time = Time::UnscaledNow()});
    }
    std::vector<std::string> Events() { return std::exchange(events, {}); }

    CorpseSlotUI* first = nullptr;
    CorpseSlotUI* second = nullptr;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(ContainerSlot, TheSecondQuickTapAlsoCountsAsADoubleTap) {
    first->SetItem("Бинт", 3, true, 0, "", 0);
    Tap(*first);
    RunFor(0.25s);
    Tap(*first);
    EXPECT_EQ(Events(), (Strings{"tap First", "tap First", "double First"}));

    RunFor(1s);
    Tap(*first);
    RunFor(0.35s);
    Tap(*first);
    EXPECT_EQ(Events(), (Strings{"tap First", "tap First"})) << "too slow for a pair";

    RunFor(1s);
    Tap(*first);
    Tap(*first);
    Tap(*first);
    EXPECT_EQ(Events(), (Strings{"tap First", "tap First", "double First", "tap First"})) << "the third starts anew";

    RunFor(1s);
    Tap(*first, 2);
    EXPECT_EQ(Events(), (Strings{"tap First", "double First"})) << "a mouse double click alone";
}

TEST_F(ContainerSlot, LockedEmptyAndDisabledSlotsCallNoHandler) {
    first->SetItem("Бинт", 3, true, 0, "", 0);
    first->SetLocked(true, 3, "storage.unlock_at");
    Label& lock = *first->Slot()->lockText;
    EXPECT_EQ(lock.Text(), "Ур. 3");
    Tap(*first);
    EXPECT_TRUE(player.Sees("Ячейка откроется на 3 уровне хранилища"));
    // Both follow the language the player changes to while the slot stays locked.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(lock.Text(), "Lv. 3");
    Tap(*first);
    EXPECT_TRUE(player.Sees("This slot opens at storage level 3"));
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(lock.Text(), "Ур. 3");
    first->SetLocked(false);
    EXPECT_FALSE(first->IsInteractable()) << "unlocking restores nothing";
    Tap(*first);
    second->ClearItem();
    Tap(*second);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ContainerSlot, DrawsTheStackAsAPlainSlot) {
    first->SetItem("АК-47", 1, true, 0, "", 4);
    SlotCanvas& slot = *first->Slot();
    EXPECT_EQ(slot.itemAmountText->Text(), "") << "a weapon never stacks";
    EXPECT_EQ(slot.upgradeLevelText->Text(), "+4");
    EXPECT_EQ(slot.slotId, -1);
    EXPECT_FALSE(slot.dr_drop->IsEnabled());

    first->SetItem("Бинт", 7, true, 0, "", 0);
    EXPECT_EQ(slot.itemAmountText->Text(), "7");

    first->ClearItem();
    EXPECT_TRUE(slot.isEmpty);
    EXPECT_EQ(slot.IconImage()->GetColor().a, 0);
    EXPECT_EQ(slot.upgradeLevelText->Text(), "");
}

TEST_F(ContainerSlot, DropsGoToAnotherContainerSlotOrTheInventory) {
    Fill({Record(0, "Хлеб", 1)});
    Open();
    first->SetItem("Бинт", 3, true, 0, "", 0);
    second->SetItem("Тушёнка", 2, true, 0, "", 0);

    player.Drag("Container/First", "Container/Second");
    EXPECT_EQ(Events(), Strings{"move First to Second"});
    player.Drag("Container/First", "InventoryWindow/Slot0");
    EXPECT_EQ(Events(), Strings{"drop First on 0"});
    player.Drag("Container/First", "InventoryWindow/Slot35");
    EXPECT_EQ(Events(), Strings{"drop First on 35"});

    second->SetLocked(true);
    player.Drag("Container/First", "Container/Second");
    EXPECT_TRUE(Events().empty()) << "a locked slot takes nothing";
}

// Departs from the drag picture's placement as the last child of the HUD's canvas: the windows it is carried over lie
// on canvases of their own, drawn over that canvas's children, so the picture goes last into the HUD canvas's front
// layer, which is drawn over them; what the placement leaves open, the size and the point under the pointer, is as
// it says.
TEST_F(ContainerSlot, TheCarriedStackIsDrawnOverEveryWindowCentredOnThePointer) {
    Open();
    first->SetItem("Бинт", 3, true, 0, "", 0);
    const Rect icon = first->Slot()->IconImage()->Owner().Require<UiRect>().ScreenArea();
    // Grabbed off its centre; the first steps stay within the tap radius.
    const Vec2 grabbed = icon.Center() + Vec2(14, 9);
    const Vec2 to = grabbed + Vec2(120, -40);
    player.MouseDown(grabbed).Hover(grabbed + Vec2(5, -3)).Hover(grabbed + Vec2(11, -4)).Hover(to);
    const Object* ghost = Scenes::FindObject("ItemDragGhost");
    ASSERT_TRUE(ghost);
    // The front layer of the location, which lies over its windows and those of their own canvases.
    const Canvas* layer = ghost->FindInParents<Canvas>();
    ASSERT_TRUE(layer);
    EXPECT_GT(layer->SortingOrder(), first->Owner().FindInParents<Canvas>()->SortingOrder());
    EXPECT_GT(layer->SortingOrder(), InventoryUI::Instance->Owner().FindInParents<Canvas>()->SortingOrder());
    // As large as the icon it lifts, and its middle on the pointer, wherever the icon was grabbed.
    const Rect carried = ghost->Require<UiRect>().ScreenArea();
    EXPECT_NEAR(carried.width, icon.width, 1);
    EXPECT_NEAR(carried.height, icon.height, 1);
    EXPECT_NEAR(carried.Center().x, to.x, 1);
    EXPECT_NEAR(carried.Center().y, to.y, 1);
    player.MouseUp();
    EXPECT_FALSE(Scenes::FindObject("ItemDragGhost"));
}

TEST_F(ContainerSlot, APanelThatClosesUnderTheCarriedStackTakesItsPictureAlong) {
    Fill({Record(0, "Хлеб", 1)});
    Open();
    first->SetItem("Бинт", 3, true, 0, "", 0);
    const Vec2 grabbed = first->Slot()->IconImage()->Owner().Require<UiRect>().ScreenArea().Center();
    player.MouseDown(grabbed).Hover(grabbed + Vec2(6, -3)).Hover(grabbed + Vec2(12, -4)).Hover(grabbed + Vec2(90, 0));
    ASSERT_TRUE(Scenes::FindObject("ItemDragGhost"));

    // As the loot closes when a bite knocks the player down.
    Object& panel = *first->Owner().Parent();
    panel.SetActive(false);
    RunFrames(2);
    player.Hover(grabbed + Vec2(140, 20)).MouseUp();
    RunFrames(2);
    EXPECT_FALSE(Scenes::FindObject("ItemDragGhost")) << "the carried picture stays on the screen";
    EXPECT_TRUE(Events().empty()) << "nothing is dropped from a closed panel";

    panel.SetActive(true);
    RunFrames(2);
    player.Drag("Container/First", "InventoryWindow/Slot35");
    EXPECT_EQ(Events(), Strings{"drop First on 35"}) << "the slot is carried again once the panel is back";
}

// An upright drag belongs to the list, long or short: a short list that shows all its cells does not move, and
// neither does the stack.
TEST_F(ContainerSlot, AnUprightDragScrollsTheListAndNeverCarriesTheStack) {
    Open();
    for (const int cells : {2, 8}) {
        SCOPED_TRACE(fmt::format("{} cells", cells));
        Object& panel = Show(fmt::format(R"(<canvas order="160"><scroll name="Loot{}" anchor="left" size="90 260"
              margin="8" gap="4"><repeat count="{}"><containerSlot name="Cell"/></repeat></scroll></canvas>)",
                                         cells, cells));
        RunFrames();
        std::vector<CorpseSlotUI*> slots = panel.FindAllInChildren<CorpseSlotUI>();
        ASSERT_EQ(slots.size(), static_cast<size_t>(cells));
        for (CorpseSlotUI* slot : slots) {
            Listen(*slot);
            slot->ScrollParentOnVerticalDrag = true;
            slot->SetItem("Бинт", 3, true, 0, "", 0);
        }
        const Rect cell = slots[0]->Owner().Require<UiRect>().ScreenArea();
        // Upright and a little to the side first, as a thumb may set off towards the bag.
        player.Touch(0, cell.Center()).Touch(0, cell.Center() + Vec2(12, 40)).Touch(0, cell.Center() + Vec2(12, 120));
        RunFrames(2);
        const bool scrolled = slots[0]->Owner().Require<UiRect>().ScreenArea().y != cell.y;
        player.Touch(0, "InventoryWindow/Slot35").Lift(0);
        RunFrames(2);
        EXPECT_TRUE(Events().empty()) << "the stack was carried out of the list";
        EXPECT_EQ(scrolled, cells == 8);
        panel.Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace cinder
