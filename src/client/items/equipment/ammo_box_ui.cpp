/*
 * Lists the ammunition that a box can turn into, sends the row the player clicks to the server and
 * announces the reply. OpenPanel creates the component on first use; Open builds the window from a
 * prefab once and refills its rows at each opening. The box's slot, tip and amount are stored by
 * Open, and the rows and the later request are made from them. One flag holds back further choices
 * until a reply comes or the window is opened again.
 */
#include "client/items/equipment/ammo_box_ui.h"

#include <algorithm>

#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

void AmmoBoxUI::Describe(TypeBuilder<AmmoBoxUI>& type) {
    type.Method("Close", &AmmoBoxUI::Close);
}

void AmmoBoxUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void AmmoBoxUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
    if (_root) _root->Destroy();
}

void AmmoBoxUI::OpenPanel(SlotType slotType, int32_t slotId, const ItemDef& boxDef) {
    // The next line relies on Add having run OnCreate, which is where Instance is claimed.
    if (!Instance) Object::Create("AmmoBoxUI").Add<AmmoBoxUI>();
    Instance->Open(slotType, slotId, boxDef);
}

void AmmoBoxUI::ClosePanel() {
    if (Instance) Instance->Close();
}

Color AmmoBoxUI::WindowColor() {
    return JournalPalette::Window();
}

Color AmmoBoxUI::RowColor() {
    return JournalPalette::Row();
}

Color AmmoBoxUI::TextColor() {
    return JournalPalette::Text();
}

Color AmmoBoxUI::AmountTextColor() {
    return JournalPalette::Title();
}

bool AmmoBoxUI::IsOpen() {
    return Instance && Instance->_root && Instance->_root->IsActiveSelf();
}

void AmmoBoxUI::Open(SlotType slotType, int32_t slotId, const ItemDef& boxDef) {
    if (!BuildUiIfNeeded()) return;
    _slotType = slotType;
    _slotId = slotId;
    _boxTip = boxDef.tipBoezopas;
    // A negative amount becomes 0, which makes CreateRow fall back to each cartridge's own
    // maximumAmount.
    _ammoAmount = std::max(0, boxDef.ammoAmount);
    // Without this, a request whose reply never came would leave ChooseAmmo ignoring clicks in the
    // reopened window.
    _waitingResponse = false;
    // The definition is captured by copy, as the title can be made again after the caller's
    // reference is gone.
    LocalizedText::Bind(*_title, "inventory.ammo_box_title").SetArgs([boxDef] {
        return ItemNaming::GetDisplayName(boxDef);
    });
    _root->SetActive(true);
    _root->SetAsLastSibling();
    RebuildRows();
}

void AmmoBoxUI::Close() {
    // Only hides the window. The built parts stay for the next opening, and a reply that arrives
    // meanwhile is still announced.
    SetShown(_root, false);
}

bool AmmoBoxUI::BuildUiIfNeeded() {
    // Building once also binds the close button once; later openings reuse the stored parts.
    if (_root) return true;
    Object& root = UiPrefabLibrary::Create("AmmoBox");
    auto& view = root.Require<JournalWindowControls>();
    _root = root;
    _view = view;
    _content = view.PartObject("Content");
    if (auto* background = view.PartObject("Window").Get<Image>()) background->SetColor(WindowColor());
    _title = view.Part<Label>("Title");
    _emptyHint = view.Caption("EmptyHint", "inventory.ammo_box_empty");
    view.Caption("Hint", "inventory.ammo_box_hint");
    view.Bind("Footer/Close", [this] { Close(); }, "common.close");
    return true;
}

std::vector<ItemDef> AmmoBoxUI::CollectAmmoDefs() const {
    std::vector<ItemDef> ammo;
    for (const auto& [id, def] : ClientItemsBootstrap::LoadDefs()) {
        if (AmmoBoxRules::CanPickFromAmmoBox(def, _boxTip)) ammo.push_back(def);
    }
    // Sorted by the names as shown, ignoring case, so the order is that of the language in use at
    // the opening.
    std::ranges::sort(ammo, [](const ItemDef& a, const ItemDef& b) {
        return CollateIgnoreCase(ItemNaming::GetDisplayName(a), ItemNaming::GetDisplayName(b)) < 0;
    });
    return ammo;
}

void AmmoBoxUI::RebuildRows() {
    // Rows are appended, so the old ones must go first or a second opening would list them twice.
    JournalWindowControls::ClearRows(*_content);
    const std::vector<ItemDef> ammo = CollectAmmoDefs();
    for (const ItemDef& each : ammo) CreateRow(each);
    _emptyHint->Owner().SetActive(ammo.empty());
}

void AmmoBoxUI::CreateRow(const ItemDef& ammo) {
    JournalWindowControls& row = _view->AddRow(*_content);
    // Captures the id by value: the definition belongs to a local list of RebuildRows that is gone
    // by the time of a click.
    row.Owner().Require<Button>().OnClick.Subscribe(*this, [this, id = ammo.id] { ChooseAmmo(id); });
    auto& icon = row.Part<Image>("Icon");
    const ItemAsset asset = ClientItemsBootstrap::GetItemById(ammo.id);
    icon.SetSprite(asset ? asset->icon.Get() : nullptr);
    icon.Owner().SetActive(asset && asset->icon);
    auto& name = row.Part<Label>("Name");
    LocalizedText::Show(name, [ammo] { return ItemNaming::GetDisplayName(ammo); });
    name.SetColor(TextColor());
    // A box with an amount of 30 shows +30 on every row. With 0, a cartridge whose maximumAmount
    // is 60 shows +60, and one with 0 shows +1.
    const int amount = _ammoAmount > 0 ? _ammoAmount : std::max(1, ammo.maximumAmount);
    auto& amountText = row.Part<Label>("Amount");
    amountText.SetText(fmt::format("+{}", amount));
    amountText.SetColor(AmountTextColor());
    if (auto* background = row.Owner().Get<Image>()) UiTheme::SetSelected(*background, false, RowColor(), RowColor());
}

void AmmoBoxUI::ChooseAmmo(int32_t ammoItemId) {
    if (_waitingResponse) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Service<NotificationOutlet>().Say("inventory.ammo_box_failed");
    // Set only once a connection is found, so a failed attempt can be repeated at once. The window
    // stays open until the server accepts.
    _waitingResponse = true;
    client->SendAmmoBoxOpen(_slotType, _slotId, ammoItemId);
}

void AmmoBoxUI::OnAmmoBoxOpened(const AmmoBoxOpenResponseMsg& reply) {
    // Cleared on refusal too, so the window, still open then, takes another choice.
    _waitingResponse = false;
    if (reply.ok) {
        Close();
        // The server names the cartridges by their key; the player reads them as the rows did.
        const auto name = [ammo = FindItem(reply.itemName), key = reply.itemName] {
            return ammo ? ItemNaming::GetDisplayName(ammo->itemInfo) : key;
        };
        return Service<NotificationOutlet>().Say("inventory.ammo_box_received", name, reply.amount);
    }
    // The server's own error text is shown as it came; our general message stands in only when
    // that text is empty.
    if (reply.error.empty()) return Service<NotificationOutlet>().Say("inventory.ammo_box_failed");
    Service<NotificationOutlet>().ShowNotification(reply.error);
}

}  // namespace cinder
