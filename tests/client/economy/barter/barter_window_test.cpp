#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_trees.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/barter/item_resurs_barter.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/economy_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

/// The barter window opened as a trader's dialogue opens it, with its weapon tree.
class BarterWindow : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        Service<EconomyOutlet>().OpenBarter();
        ASSERT_TRUE(BarterUI::Instance);
        ASSERT_TRUE(RunUntil([] { return BarterUI::Instance->weaponTree->IsBuilt(); }));
        server.ForgetReceived();
    }
    BarterUI& window() { return *BarterUI::Instance; }
    /// Presses the tree's slot of that item.
    void Choose(std::string_view name) {
        std::vector<Barter_slot*> slots;
        window().panelWeapon->CollectInChildren(slots);
        for (Barter_slot* slot : slots) {
            if (slot->item && slot->item->itemName == name) return slot->Owner().Require<Button>().Fire();
        }
        FAIL() << "no slot of " << name;
    }
};

TEST_F(BarterWindow, AShortOfferIsRefusedAndTrackedAndAFullOneAskedForOnce) {
    EXPECT_TRUE(window().IsOpen());
    Choose("Автомат «Рассвет»");  // Ten scrap metal and five tufts of wool.
    EXPECT_TRUE(window().panel_vibr_item_barter->IsActive());
    EXPECT_EQ(window().currentRequirementIcons.size(), 2u);
    // The rarity colour of what is needed lies behind its icon, as in a slot of the bag, and the count beside it
    // stands on the row, where a light grey under the whole row left white counts on grey.
    for (const Ref<Object>& row : window().currentRequirementIcons) {
        const Item_resurs_barter* need = row->Get<Item_resurs_barter>();
        ASSERT_TRUE(need && need->item);
        EXPECT_EQ(row->FindDeep("Backing")->Get<Image>()->GetColor(),
                  InventoryUI::GetRarityColor(need->item->itemInfo.itemRarity));
        // Neither is collected yet, and each count reads so, apart from the counts of what he has enough of.
        const Label* count = row->FindDeep("Quantity")->Get<Label>();
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetColor(), UIThemeCatalog::ColorFor(UIThemeColor::DangerText)) << count->Text();
    }

    player.Click("BarterButton");
    RunFrames(3);
    EXPECT_TRUE(server.Received<BarterRequest>().empty());
    EXPECT_TRUE(player.Sees(L::T("barter.not_all_items_collected")));

    player.Click("BarterTrack");
    EXPECT_TRUE(CollectTracking::IsTracking("Автомат «Рассвет»"));
    EXPECT_EQ(player.Read("BarterTrack/Label"), L::T("barter.untrack_collect"));

    auto& stored = standin::BelongingsOf(*server.accounts.FindCharacter("Путник")).inventory;
    stored.at(30) = {.item = "Металлолом", .amount = 10};
    stored.at(31) = {.item = "Клок шерсти", .amount = 5};
    InventoryUI::Instance->OnFullStateMessage({.inventory = {{.slotId = 30, .itemName = "Металлолом", .amount = 10},
                                                             {.slotId = 31, .itemName = "Клок шерсти", .amount = 5}}});
    Choose("Автомат «Рассвет»");
    for (const Ref<Object>& row : window().currentRequirementIcons) {
        const Label& count = *row->FindDeep("Quantity")->Get<Label>();
        EXPECT_NE(count.GetColor(), UIThemeCatalog::ColorFor(UIThemeColor::DangerText)) << count.Text();
    }
    player.Click("BarterButton");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BarterRequest>().empty(); }));
    const BarterRequest sent = server.Received<BarterRequest>()[0];
    EXPECT_EQ(sent.itemName, "Автомат «Рассвет»");
    EXPECT_EQ(sent.amount, 1);
    EXPECT_EQ(sent.workbenchId, 0);
    ASSERT_TRUE(RunUntil([&] { return window().SuccessfulTrades() == 1; }));
    EXPECT_FALSE(window().panel_vibr_item_barter->IsActive());
}

TEST_F(BarterWindow, EachTabShowsItsPageAndTheArmourTreeIsBuiltOnItsFirstShowing) {
    EXPECT_FALSE(window().armorTree->IsBuilt());
    player.Click("BarterTabArmor");
    EXPECT_TRUE(window().panelArmor->IsActive());
    EXPECT_FALSE(window().panelWeapon->IsActive());
    ASSERT_TRUE(RunUntil([&] { return window().armorTree->IsBuilt(); }));
    player.Click("BarterTabCompanions");
    EXPECT_TRUE(window().panelCompanions->IsActive());
    window().panel_barter_ex();
    EXPECT_FALSE(window().IsOpen());
}

}  // namespace
}  // namespace cinder
