// The storage panel's buttons, its level texts and the label dialog.

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Taken off the free space between the two buttons before it becomes the new button's height.
constexpr float kPutAllMargin = 4;
constexpr float kPutAllSmallestGap = 24;
/// Above the window that opens the dialog.
constexpr int kRenameDialogOrderAbove = 200;

/// A copy of a button under the same parent that does nothing yet and keeps no caption of its own.
Button& CloneButton(const Button& original, std::string name) {
    Object& copy = original.Owner().Clone(original.Owner().Parent());
    copy.SetName(std::move(name));
    Button& button = copy.Require<Button>();
    // Leaves the copy without handlers, so that BindButtons decides what it does.
    button.OnClick.Reset();
    copy.VisitTree(Include::Inactive, [](Object& object) {
        for (LocalizedText* localized : object.GetAll<LocalizedText>()) {
            localized->SetEnabled(false);
            localized->Destroy();
        }
        return false;
    });
    return button;
}

Label* CaptionOf(const Object& button) {
    return button.FindInChildren<Label>(Include::Inactive);
}

}  // namespace

// The put-all button comes from the take-all one when the layout has none: between take-all and upgrade, or above.
void StoragePanelUI::EnsurePutAllButton() {
    // Does nothing once a button exists, whether authored or made earlier, so OnEnable and Open
    // can both call it.
    if (putAllButton || !takeAllButton) return;
    UiRect& take = takeAllButton->Owner().Require<UiRect>();
    Button& created = CloneButton(*takeAllButton, "Положить все");
    UiRect& rect = created.Owner().Require<UiRect>();
    const Vec2 takePosition = take.AnchoredPosition();
    const Vec2 takeSize = take.Size();
    if (upgradeButton) {
        const UiRect& upgrade = upgradeButton->Owner().Require<UiRect>();
        const float span = std::abs(upgrade.AnchoredPosition().y - takePosition.y);
        // The gap is the distance between the two positions less half of each height and the
        // margin. With positions 70 apart and both buttons 40 tall, it is 70 - 40 - 4 = 26, inside
        // the limits of 24 and 40. At 100 apart it would be 56 and is held to 40, so the new
        // button is no taller than take-all.
        const float gap =
            std::clamp(span - (upgrade.Height() + takeSize.y) * 0.5f - kPutAllMargin, kPutAllSmallestGap, takeSize.y);
        rect.SetAnchoredPosition({takePosition.x, (upgrade.AnchoredPosition().y + takePosition.y) * 0.5f});
        // The height works out as the gap itself: for a take-all 40 tall and a gap of 26, 40 - (40
        // - 26) = 26.
        rect.SetSize({takeSize.x, takeSize.y - (takeSize.y - gap)});
    } else {
        rect.SetAnchoredPosition(takePosition + Vec2(0, takeSize.y));
    }
    created.Owner().SetSiblingIndex(takeAllButton->Owner().SiblingIndex());
    if (Label* caption = CaptionOf(created.Owner())) LocalizedText::Bind(*caption, "storage.put_all_button");
    putAllButton = created;
}

// The rename button comes from the sort button when the layout has none, just below it.
void StoragePanelUI::EnsureRenameButton() {
    if (renameButton || !sortButton) return;
    const UiRect& sort = sortButton->Owner().Require<UiRect>();
    Button& created = CloneButton(*sortButton, "Подписать");
    created.Owner().Require<UiRect>().SetAnchoredPosition(sort.AnchoredPosition() - Vec2(0, sort.Height()));
    created.Owner().SetSiblingIndex(sortButton->Owner().SiblingIndex() + 1);
    // Kept for RefreshRenameButton, which looks the caption up itself when the layout supplied the
    // button.
    _renameButtonText = CaptionOf(created.Owner());
    renameButton = created;
}

// Shows the button for an opened storage with a positive id and hides it for a backpack or a
// closed panel. Run on every open, and again by the registry when a label for the opened storage
// arrives.
void StoragePanelUI::RefreshRenameButton() {
    EnsureRenameButton();
    if (!renameButton) return;
    const bool visible = !_backpackMode && _openedStorageId > 0;
    renameButton->Owner().SetActive(visible);
    if (!visible) return;
    const StorageClientRegistry* registry = StorageClientRegistry::Instance.Get();
    const std::string label = registry && _openedStorageId > 0 ? registry->GetLabel(_openedStorageId) : std::string();
    if (!_renameButtonText) _renameButtonText = CaptionOf(renameButton->Owner());
    if (_renameButtonText) {
        // The caption tells whether a label exists: an empty one offers to add it, any other
        // offers to change it.
        LocalizedText::Bind(*_renameButtonText,
                            label.empty() ? "storage.rename_button" : "storage.rename_button_change");
    }
}

// Redraws the level, the slot count and the price from _level, so _level must be set before the
// call. With no storage open, all three elements are hidden.
void StoragePanelUI::RefreshUpgradeUI() {
    const bool shown = _openedStorageId >= 1;
    const int cost = GetUpgradeCost(_level);
    // A cost of -1 from GetUpgradeCost means that no next level has a price, which is shown in the
    // same way as the highest level.
    const bool upgradable = shown && _level < StorageMaxLevel && cost >= 0;
    if (levelText) {
        levelText->Owner().SetActive(shown);
        LocalizedText::Bind(*levelText, "storage.level_slots").SetArgs(_level, SlotCountForLevel(_level));
    }
    if (upgradeButton) upgradeButton->Owner().SetActive(upgradable);
    if (upgradeInfoText) {
        upgradeInfoText->Owner().SetActive(shown);
        if (!shown) {
            LocalizedText::Clear(*upgradeInfoText);
        } else if (!upgradable) {
            LocalizedText::Bind(*upgradeInfoText, "common.max_level");
        } else {
            LocalizedText::Bind(*upgradeInfoText, "storage.upgrade_info").SetArgs(cost, SlotsPerLevel);
        }
    }
}

void StoragePanelUI::BindButtons() {
    const auto bind = [this](const Ref<Button>& button, void (StoragePanelUI::*action)()) {
        if (!button) return;
        // Removed before it is added, so that binding again does not make one click run the action
        // twice.
        button->OnClick.Unsubscribe(*this, action);
        button->OnClick.Subscribe(*this, action);
    };
    bind(takeAllButton, &StoragePanelUI::HandleTakeAllClicked);
    bind(putAllButton, &StoragePanelUI::HandlePutAllClicked);
    bind(upgradeButton, &StoragePanelUI::UpgradeStorage);
    bind(sortButton, &StoragePanelUI::SortStorage);
    bind(closeButton, &StoragePanelUI::Close);
    bind(renameButton, &StoragePanelUI::OpenRenameDialog);
}

// Removes every click handler of this panel from the six buttons. The next OnEnable binds them
// again.
void StoragePanelUI::UnbindButtons() {
    for (const Ref<Button>& button :
         {takeAllButton, putAllButton, upgradeButton, sortButton, closeButton, renameButton}) {
        if (button) button->OnClick.Unsubscribe(*this);
    }
}

void StoragePanelUI::OpenRenameDialog() {
    // Labels belong to placed storages, so a backpack or a closed panel, whose id is -1, gets no
    // dialog.
    if (_backpackMode || _openedStorageId < 1) return;
    // Built on first use and then kept hidden between uses; a failed build leaves _renameDialog
    // empty, and the next click tries again.
    if (!_renameDialog && !BuildRenameDialog()) return;
    const StorageClientRegistry* registry = StorageClientRegistry::Instance.Get();
    // Filled at each opening, because the same dialog serves whichever storage is open and may
    // still hold the text typed for another.
    if (_renameInput) _renameInput->SetText(registry ? registry->GetLabel(_openedStorageId) : std::string());
    _renameDialog->SetActive(true);
    _renameDialog->SetAsLastSibling();
    if (_renameInput) Selection::Set(&_renameInput->Owner());
}

// Makes the dialog and wires its parts, without showing it. Returns false, with nothing created,
// when the panel root has no rectangle or no canvas.
bool StoragePanelUI::BuildRenameDialog() {
    const UiRect* rootRect = PanelRoot().Get<UiRect>();
    const Canvas* holder = rootRect ? rootRect->GetCanvas() : nullptr;
    if (!holder) return false;
    const Canvas& rootCanvas = holder->Root();

    Object& dialog = UiPrefabLibrary::Create("StorageRename");
    // Ordered from the root canvas, not from a nested one: a root at 10 puts the dialog at 210.
    if (auto* canvas = dialog.Get<Canvas>())
        canvas->SetSortingOrder(rootCanvas.SortingOrder() + kRenameDialogOrderAbove);
    auto& parts = *dialog.FindInChildren<JournalWindowControls>(Include::Inactive);
    parts.Caption("Title", "storage.rename_title");
    parts.Caption("Hint", "storage.rename_hint");
    _renameInput = parts.Part<InputField>("Input");
    // The same limit that SubmitRename cuts to and that the placeholder shows to the player.
    _renameInput->SetLimit(LabelMaxLength);
    LocalizedText::Bind(parts.Part<Label>("Input/Placeholder"), "storage.rename_placeholder").SetArgs(LabelMaxLength);
    parts.Bind("Save", [this] { SubmitRename(); }, "storage.rename_save");
    parts.Bind("Cancel", [this] { CloseRenameDialog(); }, "storage.rename_cancel");
    parts.Bind("Close", [this] { CloseRenameDialog(); });
    _renameDialog = dialog;
    return true;
}

// Sends the label and leaves the map and the captions alone; they change when the server's label
// message reaches the registry. The dialog closes even when nothing could be sent.
void StoragePanelUI::SubmitRename() {
    if (_openedStorageId > 0 && _renameInput) {
        // Trimmed before it is cut, so that leading blanks do not use up the limit, which is
        // counted in UTF-16 units and not in bytes. Input of blanks alone is sent as an empty
        // label.
        const std::string label = Utf16Left(Trim(_renameInput->Text()), LabelMaxLength);
        if (TcpGameClient* client = TcpGameClient::Connected()) {
            client->SendStorageRenameRequest(_openedStorageId, label);
        }
    }
    CloseRenameDialog();
}

// Also called when the panel opens for another container or closes, so that a dialog meant for one
// storage does not stay up to rename the next.
void StoragePanelUI::CloseRenameDialog() {
    SetShown(_renameDialog, false);
}

}  // namespace cinder
