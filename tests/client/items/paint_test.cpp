#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_ui.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/message_routes.h"
#include "client/player/view/doll/doll.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/client/items/inventory_test.h"
#include "tests/client/items/notices.h"

namespace cinder {
namespace {

/// A red can in slot 0 and a remover in slot 1, beside a pistol painted blue, a gas mask, a stack of two knives and
/// a rifle painted red that the player wears.
class Paint : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        notices = &ProvideService<NotificationOutlet, Notices>();
        InventorySlotDto pistol = Record(2, "Пистолет ПМ", 1);
        pistol.bagContents = EquipmentPaint::Metadata(2);
        pistol.upgradeLevel = 1;
        InventorySlotDto rifle = Record(4, "АК-47", 1);
        rifle.bagContents = EquipmentPaint::Metadata(1);
        Fill({Record(0, "Краска: красная", 1), Record(1, "Растворитель", 1), pistol, Record(3, "Противогаз", 1),
              Record(4, "Нож", 2)},
             {rifle});
        Open();
    }
    void Use(int slotId) { player.Click(fmt::format("InventoryWindow/Slot{}", slotId)).Click("InventoryWindow/Use"); }
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (Label* name : player.Find("EquipmentPaint").FindAllInChildren<Label>()) {
            if (name->Owner().Name() == "Name") names.push_back(name->Text());
        }
        return names;
    }
    std::string Status() { return player.Read("EquipmentPaint/Status"); }
    Notices* notices = nullptr;
};

TEST_F(Paint, ACanListsWhatItWouldChangeAndARemoverOnlyWhatIsPainted) {
    // The figure in the window wears the red rifle too.
    const Image* held = TextureUI::Instance ? Doll::Of(*TextureUI::Instance, false)->Figure().weapon.Get() : nullptr;
    ASSERT_TRUE(held);
    EXPECT_EQ(held->GetMaterial(), EquipmentPaintVisuals::Material(1, true));

    Use(0);
    ASSERT_TRUE(EquipmentPaintUI::Instance);
    // Not the rifle, already red, nor the stack of knives.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Пистолет ПМ +1", "Противогаз"}));
    EXPECT_EQ(Status(), L::T("paint.cost"));
    // The open window follows the language the player changes to, and back.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"PM pistol +1", "Gas mask"}));
    EXPECT_EQ(Status(), "One can of paint will be used.");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Пистолет ПМ +1", "Противогаз"}));

    EquipmentPaintUI::OpenPanel(SlotType::Inventory, 1, Carried(1).item()->itemInfo);
    RunFrames();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"АК-47", "Пистолет ПМ +1"}));

    // A can from the warehouse is refused.
    EquipmentPaintUI::OpenPanel(SlotType::Sklad, 0, Carried(0).item()->itemInfo);
    EXPECT_EQ(notices->shown.back(), L::T("paint.carry_can"));
}

TEST_F(Paint, ChoosingShowsBeforeAndAfterAndApplyingSendsWhatThePlayerSaw) {
    Use(0);
    EquipmentPaintUI& panel = *EquipmentPaintUI::Instance;
    EXPECT_FALSE(player.Find("EquipmentPaint/Apply").Require<Button>().IsInteractable());
    panel.Choose(&Carried(2));
    RunFrames();
    const auto paintOf = [&](std::string_view part) {
        return player.Find("EquipmentPaint/" + std::string(part)).Require<Image>().GetMaterial();
    };
    EXPECT_EQ(paintOf("Before"), EquipmentPaintVisuals::Material(2, true));
    EXPECT_EQ(paintOf("After"), EquipmentPaintVisuals::Material(1, true));
    player.Click("EquipmentPaint/Apply");
    EXPECT_EQ(Status(), L::T("paint.wait"));
    RunFrames(2);
    const auto sent = server.Received<EquipmentPaintRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::tuple(sent[0].slotType, sent[0].slotId, sent[0].expectedItem, sent[0].expectedPaint,
                         sent[0].expectedUpgrade, sent[0].canSlotId, sent[0].expectedCan),
              std::tuple(SlotType::Inventory, 2, "Пистолет ПМ", 2, 1, 0, "Краска: красная"));

    // A refusal is shown as it came; silence for 12 s lets the player choose again.
    server.Client().Send(EquipmentPaintResponse{.ok = false, .info = "Нельзя"});
    RunFrames(2);
    EXPECT_EQ(Status(), "Нельзя");
    panel.Choose(&Carried(2));
    player.Click("EquipmentPaint/Apply");
    RunFor(12.5s);
    EXPECT_EQ(Status(), L::T("paint.timeout"));
    EXPECT_FALSE(player.Find("EquipmentPaint/Apply").Require<Button>().IsInteractable());

    // Success closes the window, and the next slot state paints the icon.
    panel.Choose(&Carried(2));
    player.Click("EquipmentPaint/Apply");
    server.Client().Send(EquipmentPaintResponse{.ok = true});
    RunFrames(2);
    EXPECT_FALSE(EquipmentPaintUI::Instance);
    EXPECT_EQ(notices->shown.back(), L::T("paint.done"));
    window->OnSlotStateMessage({.slotType = SlotType::Inventory,
                                .slotId = 2,
                                .itemName = "Пистолет ПМ",
                                .amount = 1,
                                .bagContents = EquipmentPaint::Metadata(1)});
    EXPECT_EQ(Carried(2).IconImage()->GetMaterial(), EquipmentPaintVisuals::Material(1, true));
}

TEST_F(Paint, AChoiceThatChangedCannotBeApplied) {
    Use(0);
    EquipmentPaintUI::Instance->Choose(&Carried(3));
    RunFrames();
    EXPECT_TRUE(EquipmentPaintUI::Instance->SelectionStillValid());
    window->OnSlotStateMessage({.slotType = SlotType::Inventory, .slotId = 0});  // The can is gone.
    RunFrames();
    EXPECT_FALSE(EquipmentPaintUI::Instance->SelectionStillValid());
    EXPECT_FALSE(player.Find("EquipmentPaint/Apply").Require<Button>().IsInteractable());
}

// Only the open window reads the server's answer, so while it is closed even a damaged one costs nothing.
TEST_F(Paint, TheAnswerIsReadOnlyWhileTheWindowIsOpen) {
    const Payload cut{1};
    EXPECT_NO_THROW(Service<MessageRoutes>().Deliver(EquipmentPaintResponse::kId, cut));
    Use(0);
    EXPECT_THROW(Service<MessageRoutes>().Deliver(EquipmentPaintResponse::kId, cut), CodecError);
}

TEST_F(Paint, EscapeClosesTheJournalOpenedOverTheWindowFirst) {
    Use(0);
    player.Find("JournalButton").Require<Button>().Submit();  // As its key does.
    EXPECT_TRUE(player.Finds("JournalTabs"));
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("JournalTabs"));
    EXPECT_TRUE(EquipmentPaintUI::Instance);
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(EquipmentPaintUI::Instance);
    EXPECT_TRUE(player.Finds("InventoryWindow"));
}

TEST_F(Paint, TheCountPanelsShowTheirItemInItsOwnPaint) {
    const auto deleteIcon = [&] { return player.Find("DeleteIcon").Require<Image>().GetMaterial(); };
    player.Click("InventoryWindow/Slot2");
    window->DeletItemPanelToogle();
    EXPECT_EQ(deleteIcon(), EquipmentPaintVisuals::Material(2, true));

    // An entry of a storage or backpack, unpainted and painted, after the blue pistol.
    const ItemAsset mask = Carried(3).item();
    window->ShowBackpackItemActions(SlotType::Inventory, 0, 1, mask, 1, 0, 0);
    window->DeletItemPanelToogle();
    EXPECT_NE(deleteIcon(), EquipmentPaintVisuals::Material(2, true));
    window->ShowStorageItemActions(7, 4, mask, 1, 0, 3);
    window->DeletItemPanelToogle();
    EXPECT_EQ(deleteIcon(), EquipmentPaintVisuals::Material(3, true));

    // The open panel follows the pistol picked next; throwing it all away leaves the placeholder, unpainted.
    player.Click("InventoryWindow/Slot2");
    ASSERT_EQ(deleteIcon(), EquipmentPaintVisuals::Material(2, true));
    player.Click("DeleteConfirm");
    EXPECT_EQ(player.Read("DeleteValue"), "0/0");
    EXPECT_NE(deleteIcon(), EquipmentPaintVisuals::Material(2, true));
}

TEST_F(Inventory, PaintOnAnIconRestoresItsFirstMaterialAndLeavesTheUnpaintedAlone) {
    Object& holder = Object::Create("Icon");
    Image& icon = holder.Add<Image>();
    EquipmentPaintVisuals::Apply(&icon, 0);
    EXPECT_FALSE(holder.Get<EquipmentPaintBinding>());

    const Asset<Material> own = Material::Shared(kUnlitShader);
    icon.SetMaterial(own);
    EquipmentPaintVisuals::Apply(&icon, 4);
    ASSERT_TRUE(icon.GetMaterial());
    EXPECT_EQ(icon.GetMaterial()->Name(), "EquipmentPaint_4");
    EXPECT_EQ(icon.GetMaterial()->GetColor("_PaintColor"),
              Color::Parse("#" + std::string(EquipmentPaint::Hex(4))).value());
    EquipmentPaintVisuals::Apply(&icon, 9);  // Not a paint: back to its own.
    EXPECT_EQ(icon.GetMaterial(), own);
    EquipmentPaintVisuals::Apply(&icon, 4);
    EquipmentPaintVisuals::Apply(&icon, 0);
    EXPECT_EQ(icon.GetMaterial(), own);
    holder.Destroy();
}

}  // namespace
}  // namespace cinder
