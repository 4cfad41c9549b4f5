/*
 * Checks inventory slots in two ways: some tests set an item, level or selection directly on a
 * SlotCanvas, others fill the bag, open the window and drive it with a simulated pointer. The drag
 * tests compare the moves that went out with what the slots show right afterwards. Geometry is
 * judged in screen areas, so layout has to have run before a rectangle is read. The state comes
 * from the Inventory fixture, and what one test fills in is what its later gestures act on.
 */
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "tests/client/items/inventory_test.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

ItemAsset Item(std::string_view name) {
    return TcpGameClient::Instatnce->GetItem(name);
}

TEST_F(Inventory, SlotBackingFollowsTheRarityAndLegendariesGlow) {
    SlotCanvas& slot = Carried(0);
    // A missing glow component and a disabled one both count as not glowing, so the slot may keep
    // the component when its item changes.
    const auto glows = [&] {
        const auto* glow = slot.bg->Owner().Get<UILegendaryGlow>();
        return glow && glow->IsEnabled();
    };
    slot.SetItem(Item("Автомат «Ветеран»"));
    EXPECT_EQ(slot.bg->GetColor(), colors::kWhite);
    EXPECT_TRUE(glows());

    slot.SetItem(Item("Ключ от сундука"));
    EXPECT_EQ(slot.bg->GetColor(), InventoryUI::GetRarityColor(ItemRarity::Rare));
    EXPECT_FALSE(glows());

    // Black serves as a marker: a repaint would bring back the rarity colour, so black surviving
    // SetItem shows that the call left the backing alone.
    slot.bg->SetColor(colors::kBlack);
    slot.SetItem(Item("Ключ от сундука"));  // The same item repaints nothing.
    EXPECT_EQ(slot.bg->GetColor(), colors::kBlack);

    slot.SetItem(nullptr);
    EXPECT_EQ(slot.bg->GetColor(), UIThemeCatalog::ColorFor(UIThemeColor::Border));
}

TEST_F(Inventory, SlotShowsItsLevelAndOneSelectionFrame) {
    SlotCanvas& slot = Carried(0);
    // A negative level is stored as 0, and level 0 shows an empty text rather than "+0".
    slot.SetUpgradeLevel(-3);
    EXPECT_EQ(slot.upgradeLevel, 0);
    EXPECT_EQ(slot.upgradeLevelText->Text(), "");
    slot.SetUpgradeLevel(5);
    EXPECT_EQ(slot.upgradeLevelText->Text(), "+5");

    Object& shopFrame = Object::Create("ShopFrame", &slot.Owner());
    // Once a slot has a shop outline, selecting it lights that one and leaves its own outline
    // dark, so two frames never show together here.
    slot.shopSelectedOutline = shopFrame;
    slot.SetSelected(true);
    EXPECT_TRUE(shopFrame.IsActiveSelf());
    EXPECT_FALSE(slot.selectedOutline->IsActiveSelf());
}

TEST_F(Inventory, TheSelectionFrameOfASlotAtTheEdgeOfItsListIsWhole) {
    Open();
    CompositionUI::instance->sclad_en();
    RunFrames();
    ASSERT_TRUE(window->IsSkladOpen());
    // The corners of the bag and of the warehouse page, where the frame reaches out over the list's border.
    for (SlotCanvas* slot :
         {&Carried(0), &Carried(5), &Carried(30), &Slot(SlotType::Sklad, 0), &Slot(SlotType::Sklad, 4)}) {
        SCOPED_TRACE(slot->Owner().Name());
        slot->SetSelected(true);
        RunFrames();
        // Read only after RunFrames, when the newly shown frame has been laid out.
        const Rect frame = slot->selectedOutline->Require<UiRect>().ScreenArea();
        const RectMask* list = slot->Owner().FindInParents<RectMask>();
        ASSERT_TRUE(list);
        const Rect shown = list->Owner().Require<UiRect>().ScreenArea();
        // The intersection equals the frame only if the frame lies wholly inside the list. A frame
        // from x = 0 to 10 in a list starting at x = 2 would leave a width of 8 and fail.
        EXPECT_EQ(frame.Intersection(shown), frame)
            << fmt::format("the frame {},{} {}x{} is cut by the list {},{} {}x{}", frame.x, frame.y, frame.width,
                           frame.height, shown.x, shown.y, shown.width, shown.height);
        slot->SetSelected(false);
    }
}

TEST_F(Inventory, OnlyPixelArtWeaponsAndArmourSnapToThePixelGrid) {
    // The first and last paths both end in "Rifle" yet differ in the result, so the kind of thing
    // drawn does not decide it. IsWeapon also answers true for armour.
    for (const auto& [icon, snaps] : std::vector<std::pair<std::string, bool>>{{"Items/Icons/Weapon50_Rifle", true},
                                                                               {"Items/Icons/WeaponHands_Axe", true},
                                                                               {"Items/Icons/Armor50_Vest", true},
                                                                               {"Items/Icons/Rifle", false}}) {
        EXPECT_EQ(WeaponIconPixelGrid::IsWeapon(Resources::Load<Sprite>(icon).get()), snaps) << icon;
    }
    Fill({Record(0, "АК-47", 1), Record(1, "Хлеб", 1)});
    EXPECT_TRUE(Carried(0).IconImage()->Owner().Get<WeaponIconPixelGrid>());
    EXPECT_FALSE(Carried(1).IconImage()->Owner().Get<WeaponIconPixelGrid>());
}

TEST_F(Inventory, TwelvePixelsAreATapAndMoreADrag) {
    Fill({Record(0, "АК-47", 1)});
    Open();
    const Vec2 centre = player.Find("InventoryWindow/Slot0").Require<UiRect>().ScreenArea().Center();
    // ScreenArea counts y from the bottom, while the text coordinates count from the top of a
    // screen 720 high, hence the flip. Only x shifts, so dx is the whole length of the gesture.
    const auto at = [&](float dx) { return fmt::format("{},{}", centre.x + dx, 720 - centre.y); };

    player.Drag(at(0), at(12));
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(window->SelectedSlot(), &Carried(0));
    // 14 pixels pass the tap radius, and the drop sends a move even though source and target are
    // the same slot.
    player.Drag(at(0), at(14));
    EXPECT_EQ(Moves(), Strings{"0:0 > 0:0"});  // Dropped on its own slot.
}

TEST_F(Inventory, AWornWeaponGoesOnlyIntoAnEmptySlot) {
    Fill({Record(0, "Хлеб", 2)}, {Record(InventoryUI::WeaponEquipSlotId, "АК-47", 1)});
    Open();
    // Bread lies in slot 0, so nothing is sent: the drop does not turn into a swap.
    player.Drag("EquipmentSlots/Weapon", "InventoryWindow/Slot0");
    EXPECT_TRUE(Moves().empty());
    player.Drag("EquipmentSlots/Weapon", "InventoryWindow/Slot5");
    // Each move reads as source type:id > target type:id, here from the worn weapon to bag slot 5.
    EXPECT_EQ(Moves(), Strings{"2:4 > 0:5"});
    EXPECT_EQ(Carried(5).item()->itemName, "АК-47");
    EXPECT_TRUE(Worn(InventoryUI::WeaponEquipSlotId).isEmpty);
}

// The window foresees the move before the server's state of the slots comes, and shows it as that state will.
TEST_F(Inventory, ACarriedThingShowsItsCountAsTheServerWouldAfterItsMove) {
    // Both things have an amount of 1, but the axe shows no count and the bandage shows "1", so a
    // moved slot cannot decide its text from the amount alone.
    for (const auto& [name, shown] : {std::pair{"Топор", ""}, std::pair{"Бинт", "1"}}) {
        SCOPED_TRACE(name);
        Fill({Record(0, name, 1)});
        Open();
        ASSERT_EQ(Amount(Carried(0)), shown);
        player.Drag("InventoryWindow/Slot0", "InventoryWindow/Slot5");
        EXPECT_EQ(Amount(Carried(5)), shown);
        player.Drag("InventoryWindow/Slot5", "InventoryWindow/Slot0");
        EXPECT_EQ(Amount(Carried(0)), shown);
        EXPECT_TRUE(Carried(5).isEmpty);
        window->CloseInventory();
    }
}

// The icon comes back under the count, so that a large icon that fills its corner does not cover it.
TEST_F(Inventory, AfterADragTheCountIsStillDrawnOverTheIcon) {
    Fill({Record(0, "Древесина", 24)});
    Open();
    const auto order = [&](int id) {
        const SlotCanvas& slot = Carried(id);
        const Object& icon = slot.dr_drop->Owner();
        const Object& count = slot.itemAmountText->Owner();
        // Sibling indexes can be compared only under one parent, and a drag moves the icon out of
        // its slot for a while.
        EXPECT_EQ(icon.Parent(), count.Parent());
        return std::pair(icon.SiblingIndex(), count.SiblingIndex());
    };
    const auto before = order(0);
    // A later sibling is drawn over an earlier one, so the count needs the higher index.
    ASSERT_LT(before.first, before.second);
    player.Drag("InventoryWindow/Slot0", "InventoryWindow/Slot5");
    EXPECT_EQ(order(0), before);
    EXPECT_EQ(Amount(Carried(5)), "24");
    player.Drag("InventoryWindow/Slot5", "InventoryWindow/Slot0");
    // Slot 5 is now the one whose icon was carried away and put back, so it must show the same
    // order as slot 0 did.
    EXPECT_EQ(order(5), before);
    EXPECT_EQ(order(0), before);
}

TEST_F(Inventory, TheCarriedItemKeepsTheSizeOfItsSlotAndThePointWhereItWasGrabbedUnderThePointer) {
    Fill({Record(0, "АК-47", 1)});
    Open();
    const UiRect& slot = player.Find("InventoryWindow/Slot0").Require<UiRect>();
    const Rect home = slot.ScreenArea();
    // Taken before the drag, because the handle leaves the slot's object while it is carried and
    // could not be found under it then.
    const UiRect& handle = *Carried(0).Owner().Find("Handle")->Get<UiRect>();
    // Grabbed off its centre; the first steps stay within the tap radius, so the drag begins late.
    const Vec2 grabbed = home.Center() + Vec2(14, 9);

    const Vec2 to = grabbed + Vec2(120, -40);
    // The first two steps lie about 5.8 and 11.7 pixels from the grabbed point, both inside the
    // radius of 12. Only the last one starts the drag.
    player.MouseDown(grabbed).Hover(grabbed + Vec2(5, -3)).Hover(grabbed + Vec2(11, -4)).Hover(to);
    const Rect carried = handle.ScreenArea();
    EXPECT_NE(handle.Owner().Parent(), &Carried(0).Owner()) << "carried over the windows";
    EXPECT_NEAR(carried.width, home.width, 1);
    EXPECT_NEAR(carried.height, home.height, 1);
    // The handle must travel the full 120 pixels, not 120 less the part covered before the drag
    // began.
    EXPECT_NEAR(carried.x - home.x, to.x - grabbed.x, 1) << "the grabbed point under the pointer";
    EXPECT_NEAR(carried.y - home.y, to.y - grabbed.y, 1) << "the grabbed point under the pointer";

    player.MouseUp();
    EXPECT_EQ(handle.Owner().Parent(), &Carried(0).Owner());
    EXPECT_EQ(handle.ScreenArea(), home) << "back in its slot";
}

}  // namespace
}  // namespace cinder
