// The upgrade panel: an upgradable item and mutagens are put in, the chance and the pity counter are shown, and the
// upgrade is asked of the server, whose slot states then redraw the panel. The item card's upgrade and companion
// buttons come with it.

#include "base/log.h"
#include "base/math.h"
#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/plural.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {
namespace {

constexpr std::string_view kMutagenWord = "inventory.mutagen";

void Clear(const Ref<Label>& label) {
    if (label) LocalizedText::Clear(*label);
}

}  // namespace

// --- The card's two extra buttons ---

Object* InventoryUI::CopyUseButton(std::string_view name, std::string_view label) {
    Object& copy = buttonIspolzovat->Clone(buttonIspolzovat->Parent());
    copy.SetName(std::string(name));
    copy.SetActive(false);
    for (Label* text : copy.FindAllInChildren<Label>(Include::Inactive)) LocalizedText::Bind(*text, label);
    // Click handlers that came over with the clone are dropped, so that the new button does not
    // also do what the original does.
    if (auto* button = copy.Get<Button>()) button->OnClick.Reset();
    return &copy;
}

void InventoryUI::EnsureUpgradeButton() {
    // An existing button is kept. Only a missing one is copied, and without a use button to copy
    // from there is none to subscribe to.
    if (!buttonUpgradeItem && buttonIspolzovat)
        buttonUpgradeItem = CopyUseButton("ButtonUpgradeItem", "inventory.upgrade");
    if (auto* button = buttonUpgradeItem ? buttonUpgradeItem->Get<Button>() : nullptr) {
        button->OnClick.Subscribe(*this, [this] { OnUpgradeItemButtonClick(); });
    }
}

void InventoryUI::EnsureCompanionConfigureButton() {
    if (!buttonCompanionConfigure && buttonIspolzovat) {
        buttonCompanionConfigure = CopyUseButton("ButtonCompanionConfigure", "companion.configure_button");
    }
    if (auto* button = buttonCompanionConfigure ? buttonCompanionConfigure->Get<Button>() : nullptr) {
        button->OnClick.Subscribe(*this, [this] { OnCompanionConfigureButtonClick(); });
    }
}

void InventoryUI::OnUpgradeItemButtonClick() {
    // The conditions are checked at the tap itself, since the slot may have changed after the
    // button was shown.
    if (slot && slot->item() && CanUpgradeItem(slot->item()->itemInfo) && slot->upgradeLevel < MaxUpgradeLevel) {
        OpenUpgradePanel(slot);
    }
}

void InventoryUI::OnCompanionConfigureButtonClick() {
    CompanionLootFilterUI::OpenPanel();
}

void InventoryUI::OnEmoteButtonClick() {
    Service<SocialOutlet>().OpenEmotePanel();
}

// --- Opening and closing ---

bool InventoryUI::IsUpgradePanelShown() const {
    return upgradePanel && upgradePanel->IsActiveSelf();
}

void InventoryUI::OpenUpgradePanel(SlotCanvas* source) {
    if (!upgradePanel) return Notify(NoticeText::Of("inventory.upgrade_panel_missing"));
    if (CompositionUI::instance && panel_sclad && panel_sclad->IsActiveSelf()) CompositionUI::instance->sclad_ex();
    // The order matters: TryDropOnUpgradePanelSlot refuses while the panel is hidden, and clearing
    // after the drop would forget the source just put in.
    upgradePanel->SetActive(true);
    ClearUpgradePanelSlots();
    if (source && upgradeItemSlot) TryDropOnUpgradePanelSlot(upgradeItemSlot.Get(), source);
}

void InventoryUI::OpenUpgradePanelEmpty() {
    if (!upgradePanel) return Notify(NoticeText::Of("inventory.upgrade_panel_missing"));
    ClearUpgradePanelSlots();
    upgradePanel->SetActive(true);
}

void InventoryUI::CloseUpgradePanel() {
    if (!upgradePanel) return;
    // Clearing on the way out makes the panel forget its source slots, so it holds no pointers to
    // them while hidden.
    ClearUpgradePanelSlots();
    upgradePanel->SetActive(false);
}

void InventoryUI::ClearPreviewSlot(SlotCanvas& preview) {
    preview.SetItem(nullptr);
    preview.slotAmount = 0;
    preview.nameBoezopas.clear();
    preview.slotFmmunitionSafety = 0;
    preview.typeBoezopas = 0;
    preview.ammoUnder.clear();
    preview.bagContents.clear();
    preview.isEmpty = true;
    preview.SetUpgradeLevel(0);
    if (Image* icon = preview.IconImage()) {
        EquipmentPaintVisuals::Apply(icon, 0);
        // The icon is made fully transparent so that the empty cell shows nothing; SetIcon turns
        // it white again.
        icon->SetColor(colors::kWhite.WithAlpha(0));
        icon->SetSprite(nullptr);
    }
    preview.SetAmountText("");
    preview.SetZamok(false, false);
}

void InventoryUI::ClearUpgradePanelSlots() {
    // Only the previews and the pointers are reset. The source slots keep their items, because
    // putting something in never took it out of them.
    upgradeItemSourceSlot = nullptr;
    upgradeMutagenSourceSlot = nullptr;
    // With the sources forgotten there is nothing to compare a pending try with, so the wait ends
    // here too.
    _awaitedUpgrade.reset();
    if (upgradeItemSlot) ClearPreviewSlot(*upgradeItemSlot);
    if (upgradeMutagenSlot) ClearPreviewSlot(*upgradeMutagenSlot);
    Clear(upgradeChanceText);
    Clear(upgradeResultText);
    Clear(upgradePityText);
}

// --- Putting things in ---

void InventoryUI::CopySlotView(SlotCanvas& preview, const SlotCanvas& source, int amount) {
    preview.SetItem(source.item());
    preview.slotAmount = std::max(1, amount);
    preview.nameBoezopas = source.nameBoezopas;
    preview.slotFmmunitionSafety = source.slotFmmunitionSafety;
    preview.typeBoezopas = source.typeBoezopas;
    preview.ammoUnder = source.ammoUnder;
    preview.SetUpgradeLevel(source.upgradeLevel);
    // Has to be copied before SetIcon, which reads the item's paint from bagContents.
    preview.bagContents = source.bagContents;
    preview.isEmpty = false;
    preview.SetIcon(source.item() ? source.item()->icon.Get() : nullptr);
    // The mutagen cell shows the amount needed over the amount in the source slot, so a cost of 3
    // from a stack of 10 reads 3/10. The item cell shows the amount over the stack limit, and
    // nothing when that limit is 1.
    if (&preview == upgradeMutagenSlot.Get()) {
        preview.SetAmountText(fmt::format("{}/{}", preview.slotAmount, source.slotAmount));
    } else {
        const int maximum = source.item() ? source.item()->itemInfo.maximumAmount : 1;
        preview.SetAmountText(maximum == 1 ? "" : fmt::format("{}/{}", preview.slotAmount, maximum));
    }
    preview.SetZamok(false, false);
}

int InventoryUI::CurrentUpgradeMutagenCost() const {
    // With no item chosen the cost counts as 1, so mutagens can be put in first; their preview is
    // redrawn with the real cost once an item arrives.
    if (!upgradeItemSourceSlot || !upgradeItemSourceSlot->item()) return 1;
    return GetUpgradeMutagenCostClient(upgradeItemSourceSlot->upgradeLevel);
}

void InventoryUI::SetUpgradeResult(std::string_view key) {
    if (!upgradeResultText) return;
    // An empty key clears the line; callers use it to take away an earlier message.
    if (key.empty()) return LocalizedText::Clear(*upgradeResultText);
    LocalizedText::Bind(*upgradeResultText, key);
}

// Returns true when the drop landed on one of the two panel cells, even if the item was refused
// with a message, and false when the panel has nothing to do with it. A refusal leaves the earlier
// contents of the cell in place.
bool InventoryUI::TryDropOnUpgradePanelSlot(SlotCanvas* target, SlotCanvas* source) {
    if (!target || !source || !source->item() || source->isEmpty || !IsUpgradePanelShown()) return false;
    if (target != upgradeItemSlot.Get() && target != upgradeMutagenSlot.Get()) return false;

    if (target == upgradeItemSlot.Get()) {
        if (!CanUpgradeItem(source->item()->itemInfo)) {
            SetUpgradeResult("inventory.upgrade_cant");
        } else if (source->upgradeLevel >= MaxUpgradeLevel) {
            SetUpgradeResult("inventory.upgrade_max");
        } else {
            // Only a pointer to the source and a copy of its look are kept; the item itself stays
            // in its slot.
            upgradeItemSourceSlot = source;
            CopySlotView(*upgradeItemSlot, *source, 1);
            // Mutagens already put in were priced for no item or for another level, so their
            // preview is drawn again with the cost for this one.
            if (upgradeMutagenSourceSlot && upgradeMutagenSlot) {
                CopySlotView(*upgradeMutagenSlot, *upgradeMutagenSourceSlot, CurrentUpgradeMutagenCost());
            }
            UpdateUpgradeChanceText();
            SetUpgradeResult("");
            RequestUpgradePity();
        }
        return true;
    }

    if (IsMutagenClientItem(source->item())) {
        upgradeMutagenSourceSlot = source;
        CopySlotView(*upgradeMutagenSlot, *source, CurrentUpgradeMutagenCost());
        SetUpgradeResult("");
    } else {
        SetUpgradeResult("inventory.upgrade_need_mutagen_slot2");
    }
    return true;
}

void InventoryUI::UpdateUpgradeChanceText() {
    if (!upgradeChanceText) return;
    if (!upgradeItemSourceSlot || !upgradeItemSourceSlot->item()) return LocalizedText::Clear(*upgradeChanceText);
    const int level = upgradeItemSourceSlot->upgradeLevel;
    // From level 20 on the chance is not calculated and a fixed text is shown.
    if (level > 19) {
        LocalizedText::Bind(*upgradeChanceText, "inventory.upgrade_chance_zero");
        return;
    }
    // The chance is a fraction, shown as a whole percent: 0.35 becomes 35.
    const int percent = RoundToInt(GetUpgradeSuccessChanceClient(level) * 100.0);
    const int cost = GetUpgradeMutagenCostClient(level);
    LocalizedText::Bind(*upgradeChanceText, "inventory.upgrade_chance").SetArgs(percent, cost, [cost] {
        return CountedWord(cost, kMutagenWord);
    });
}

// --- The pity counter ---

void InventoryUI::RequestUpgradePity() {
    // The old counter goes first, so that it does not stand beside a new item while the answer is
    // on its way, or when no request is sent at all.
    Clear(upgradePityText);
    if (!upgradeItemSourceSlot || !upgradeItemSourceSlot->item()) return;
    const int level = upgradeItemSourceSlot->upgradeLevel;
    if (level >= MaxUpgradeLevel) return;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendUpgradePityRequest(level);
}

void InventoryUI::OnUpgradePityState(const UpgradePityStateMsg& state) {
    if (!IsUpgradePanelShown() || !upgradeItemSourceSlot || !upgradeItemSourceSlot->item()) return;
    // The answer comes later, and the item may have been swapped or upgraded meanwhile. A reply
    // for level 5 is dropped if the chosen item is now at level 6.
    if (upgradeItemSourceSlot->upgradeLevel != state.level) return;
    if (!upgradePityText) return;
    // With a threshold of 10, 7 fails leave 3 and show the countdown; 10 fails or more leave
    // nothing and show the ready text.
    const int remaining = state.threshold - state.fails;
    if (remaining >= 1) {
        LocalizedText::Bind(*upgradePityText, "inventory.upgrade_pity")
            .SetArgs(state.level, state.fails, state.threshold, remaining);
    } else {
        LocalizedText::Bind(*upgradePityText, "inventory.upgrade_pity_ready").SetArgs(state.level, state.fails);
    }
}

// --- Upgrading ---

void InventoryUI::OnUpgradePanelUpgradeClick() {
    SlotCanvas* item = upgradeItemSourceSlot;
    SlotCanvas* mutagen = upgradeMutagenSourceSlot;
    // The checks run in order and the first that fails decides the message. They repeat those made
    // at the drop, because the pointers refer to live slots whose contents may have changed since.
    if (!item || !item->item()) return SetUpgradeResult("inventory.select_item");
    if (!mutagen || !IsMutagenClientItem(mutagen->item())) {
        return SetUpgradeResult("inventory.upgrade_need_mutagen");
    }
    if (!CanUpgradeItem(item->item()->itemInfo)) return SetUpgradeResult("inventory.upgrade_cant");
    if (item->upgradeLevel > 19) return SetUpgradeResult("inventory.upgrade_max");
    const int cost = CurrentUpgradeMutagenCost();
    // The chosen stack alone has to cover the cost; mutagens in other slots are not counted.
    if (mutagen->slotAmount < cost) {
        if (upgradeResultText) {
            LocalizedText::Bind(*upgradeResultText, "inventory.upgrade_need_mutagens_n").SetArgs(cost, [cost] {
                return CountedWord(cost, kMutagenWord);
            });
        }
        return;
    }

    // The request names slots, not items, and nothing is changed locally; the new level and
    // amounts show up when the slots are next updated.
    Send(MessageId::InventoryUpgradeItemRequest, InventoryUpgradeItemRequest{.slotType = item->slotType,
                                                                             .slotId = item->slotId,
                                                                             .mutagenSlotType = mutagen->slotType,
                                                                             .mutagenSlotId = mutagen->slotId});
    SetUpgradeResult("inventory.upgrade_attempting");
    // Remembers the level and the mutagen amount as they were at the request, so that
    // RefreshUpgradePanelPreview can tell when the slots have changed.
    _awaitedUpgrade = AwaitedUpgrade{.level = item->upgradeLevel, .mutagens = mutagen->slotAmount};
}

void InventoryUI::RefreshUpgradePanelPreview() {
    if (!IsUpgradePanelShown()) return;
    // The server's notice tells how the try went; the panel stops saying that it is upgrading.
    if (_awaitedUpgrade) {
        const SlotCanvas* item = upgradeItemSourceSlot;
        const SlotCanvas* mutagen = upgradeMutagenSourceSlot;
        // A redraw for some other reason must not end the wait. After a request at level 4 with 10
        // mutagens, seeing 4 and 10 again keeps the message, while 4 and 8, or level 5, clears it.
        // An emptied slot counts as a change as well.
        const bool unchanged = item && item->item() && !item->isEmpty && item->upgradeLevel == _awaitedUpgrade->level &&
                               mutagen && mutagen->item() && !mutagen->isEmpty &&
                               mutagen->slotAmount == _awaitedUpgrade->mutagens;
        if (!unchanged) {
            _awaitedUpgrade.reset();
            SetUpgradeResult("");
        }
    }
    // The item is handled before the mutagens because their cost is read from it: if the item is
    // gone, the mutagen preview below falls back to a cost of 1.
    if (upgradeItemSourceSlot) {
        if (!upgradeItemSourceSlot->item() || upgradeItemSourceSlot->isEmpty) {
            upgradeItemSourceSlot = nullptr;
            if (upgradeItemSlot) ClearPreviewSlot(*upgradeItemSlot);
            Clear(upgradePityText);
        } else if (upgradeItemSlot) {
            CopySlotView(*upgradeItemSlot, *upgradeItemSourceSlot, 1);
        }
    }
    if (upgradeMutagenSourceSlot) {
        // A source that has run empty is let go, so a later item in the same slot is not taken for
        // the chosen mutagens.
        if (!upgradeMutagenSourceSlot->item() || upgradeMutagenSourceSlot->isEmpty) {
            upgradeMutagenSourceSlot = nullptr;
            if (upgradeMutagenSlot) ClearPreviewSlot(*upgradeMutagenSlot);
        } else if (upgradeMutagenSlot) {
            CopySlotView(*upgradeMutagenSlot, *upgradeMutagenSourceSlot, CurrentUpgradeMutagenCost());
        }
    }
    // Comes last, when the item source is settled: it shows the chance for the current level, or
    // clears the text if the item is gone.
    UpdateUpgradeChanceText();
}

}  // namespace cinder
