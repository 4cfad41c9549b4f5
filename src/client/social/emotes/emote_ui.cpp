/*
 * Shows the emotes as cards and sends the chosen one to the server. A change in EmoteUnlockState
 * leads to RefreshCatalog, which updates and reorders the cards, and PlayEmote consults the same
 * state before sending. The panel shares the screen with those in panelsToClose: opening it turns
 * them off, and one that becomes active later closes it. IsConfigured guards the subscriptions,
 * the refresh and the opening, so the code behind it uses the required references without further
 * checks.
 */
#include "client/social/emotes/emote_ui.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/building/stations/craft_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/reputation/reputation_ui.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/journal/item_info_popup.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/journal/ui_theme_panel.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/emotes/emote_unlock_state.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {
namespace {

// The word becomes the end of a localization key, "emote.rarity." plus the result, so it has to
// match the language tables. A rarity not listed here reads as "common".
std::string_view RarityName(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Standard: return "standard";
        case ItemRarity::Rare: return "rare";
        case ItemRarity::Valuable: return "valuable";
        case ItemRarity::Legendary: return "legendary";
        default: return "common";
    }
}

void Bind(const Ref<Label>& label, std::string_view key) {
    if (label) LocalizedText::Bind(*label, key);
}

}  // namespace

// The catalogue

void EmoteCatalogAsset::Describe(TypeBuilder<EmoteCatalogAsset>& type) {
    type.Field("entries", &EmoteCatalogAsset::entries);
}

// The result points into entries, so it must not be kept across a change to that list. If a kind
// occurs twice, the first entry wins; an unknown kind gives null.
const EmoteCatalogAsset::Entry* EmoteCatalogAsset::Find(EmoteKind kind) const {
    const auto found = std::ranges::find(entries, kind, &Entry::kind);
    return found == entries.end() ? nullptr : &*found;
}

// A card

void EmoteEntryUI::Describe(TypeBuilder<EmoteEntryUI>& type) {
    type.Field("kind", &EmoteEntryUI::kind);
    type.Field("button", &EmoteEntryUI::button);
    type.Field("title", &EmoteEntryUI::title);
    type.Field("description", &EmoteEntryUI::description);
    type.Field("rarityLabel", &EmoteEntryUI::rarityLabel);
    type.Field("rarityStripe", &EmoteEntryUI::rarityStripe);
    type.Field("legendaryGlow", &EmoteEntryUI::legendaryGlow);
}

// Stands in while there is no InventoryUI to ask. Legendary has no case and would come out grey,
// but Refresh deals with that rarity before calling this.
Color EmoteEntryUI::BuiltInRarityColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Standard: return Color::FromBytes({0, 200, 0, 255});
        case ItemRarity::Rare: return Color::FromBytes({0, 112, 221, 255});
        case ItemRarity::Valuable: return Color::FromBytes({220, 20, 60, 255});
        default: return Color::FromBytes({174, 174, 174, 255});
    }
}

void EmoteEntryUI::Refresh(const EmoteCatalogAsset::Entry* entry) {
    // Without a catalogue entry the card is only made unclickable; its texts and colours stay as
    // they were.
    if (!entry) {
        if (button) button->SetInteractable(false);
        return;
    }
    const bool unlocked = EmoteUnlockState::IsUnlocked(kind);
    if (button) button->SetInteractable(unlocked);
    Bind(title, entry->titleKey);
    // A locked card shows the unlock hint in place of its description, while its title and rarity
    // remain visible.
    Bind(description, unlocked ? std::string_view(entry->descriptionKey) : "emote.unlock.row");
    Bind(rarityLabel, "emote.rarity." + std::string(RarityName(entry->rarity)));
    if (Image* stripe = rarityStripe.Get()) {
        // White is kept for legendary, whose glow is switched on below; the other rarities replace
        // it.
        Color color{1, 1, 1, 1};
        if (entry->rarity != ItemRarity::Legendary) {
            color =
                InventoryUI::Instance ? InventoryUI::GetRarityColor(entry->rarity) : BuiltInRarityColor(entry->rarity);
        }
        stripe->SetColor(color.WithAlpha(1));
    }
    // Set in both directions, so a card refreshed with a lesser rarity also loses its glow.
    if (UILegendaryGlow* glow = legendaryGlow.Get()) glow->SetEnabled(entry->rarity == ItemRarity::Legendary);
}

// The panel

void EmoteUI::Describe(TypeBuilder<EmoteUI>& type) {
    type.Field("window", &EmoteUI::window);
    type.Field("handstandButton", &EmoteUI::handstandButton);
    type.Field("squatButton", &EmoteUI::squatButton);
    type.Field("jumpButton", &EmoteUI::jumpButton);
    type.Field("stopButton", &EmoteUI::stopButton);
    type.Field("closeButton", &EmoteUI::closeButton);
    type.Field("shushButton", &EmoteUI::shushButton);
    type.Field("followMeButton", &EmoteUI::followMeButton);
    type.Field("surrenderButton", &EmoteUI::surrenderButton);
    type.Field("zombieButton", &EmoteUI::zombieButton);
    type.Field("catalog", &EmoteUI::catalog);
    type.Field("entries", &EmoteUI::entries);
    type.Field("emoteScroll", &EmoteUI::emoteScroll);
    type.Field("panelsToClose", &EmoteUI::panelsToClose);
    type.Method("Close", &EmoteUI::Close);
}

void EmoteUI::OnCreate() {
    // Set before the configuration check, so that OpenPanel can find even an incomplete panel and
    // log the problem.
    Instance = *this;
    if (!IsConfigured()) return;
    for (const Ref<EmoteEntryUI>& card : entries) {
        // The kind is copied at subscription, so the click sends what the card held at that
        // moment.
        card->button->OnClick.Subscribe(*this, [this, kind = card->kind] { PlayEmote(kind); });
    }
    stopButton->OnClick.Subscribe(*this, [this] { PlayEmote(EmoteKind::None); });
    closeButton->OnClick.Subscribe(*this, [this] { Close(); });
}

void EmoteUI::OnEnable() {
    Instance = *this;
    // Listening starts before the request, so a change that the request brings about is not
    // missed. The refresh below shows the state known so far without waiting for an answer.
    Listen(EmoteUnlockState::Changed(), [this] { RefreshCatalog(); });
    EmoteUnlockState::Request();
    RefreshCatalog();
    Fit();
    UiTheme::RequestScan();
}

void EmoteUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

bool EmoteUI::IsConfigured() const {
    // The empty list is refused explicitly, because all_of would accept it. A card's labels,
    // stripe and glow are not demanded, since Refresh copes without them.
    if (!window || !handstandButton || !squatButton || !jumpButton || !stopButton || !closeButton || !shushButton ||
        !followMeButton || !surrenderButton || !zombieButton || !catalog || !emoteScroll || entries.empty())
        return false;
    // The check that each card's kind is in the catalogue is what lets RefreshCatalog dereference
    // the result of Find while sorting.
    return std::ranges::all_of(
        entries, [this](const Ref<EmoteEntryUI>& card) { return card && card->button && catalog->Find(card->kind); });
}

bool EmoteUI::IsOpen() {
    return Instance && Instance->Owner().IsActive();
}

void EmoteUI::OpenPanel() {
    // Inactive objects are included because a closed panel is an inactive one, and it may not have
    // set Instance yet.
    if (!Instance) Instance = Scenes::FindComponent<EmoteUI>(Include::Inactive);
    EmoteUI* panel = Instance.Get();
    if (!panel || !panel->IsConfigured()) {
        Log::Warning("[Emote] Не назначена панель UI/EmotePanel на Canvas.");
        return;
    }
    panel->Open();
}

void EmoteUI::ClosePanel() {
    if (EmoteUI* panel = Instance.Get()) panel->Close();
}

bool EmoteUI::Closes(const Object& other) const {
    // Leaves out the panel itself and the objects that contain it, since turning off a parent
    // would hide the panel too. If the list names the canvas that holds the panel, the canvas is
    // passed over.
    return &other != &Owner() && !Owner().IsWithin(other);
}

void EmoteUI::Open() {
    if (HudLayoutEditor* editor = HudLayoutEditor::Instance()) editor->Close(false);
    if (UiThemePanel* theme = UiThemePanel::Instance.Get()) theme->Close();
    if (KeyBindingsPanel* keys = KeyBindingsPanel::Instance.Get()) keys->Close();
    if (ItemInfoPopup* popup = ItemInfoPopup::Instance.Get()) popup->Close();
    if (ReputationUI* reputation = ReputationUI::Instance.Get()) reputation->Close();
    Service<ProgressionOutlet>().HidePlayerContextMenu();
    Service<EconomyOutlet>().HideTraderShop();
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryForEmote();
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->CloseJournalForCombat();
    if (CraftUI* craft = CraftUI::Instance.Get(); craft && craft->panel_craft) craft->Close();
    // The listed panels are turned off before this one is turned on. One left active would make
    // OnLateFrame close the emotes again.
    for (const Ref<Object>& other : panelsToClose) {
        if (other && Closes(*other)) other->SetActive(false);
    }
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    Fit();
}

void EmoteUI::Close() {
    Owner().SetActive(false);
}

void EmoteUI::PlayEmote(EmoteKind kind) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Service<NotificationOutlet>().Say("emote.no_connection");
    // Stopping is sent as None and needs no unlock, so it goes out whenever there is a connection.
    if (kind == EmoteKind::None || EmoteUnlockState::IsUnlocked(kind)) {
        client->Send(EmotePlayRequestMsg{.emote = kind});
        return;
    }
    Service<NotificationOutlet>().Say("emote.unlock.required");
    // Asking again lets an outdated lock correct itself: a change reaches RefreshCatalog through
    // the subscription made in OnEnable.
    EmoteUnlockState::Request();
}

void EmoteUI::RefreshCatalog() {
    if (!IsConfigured()) return;
    std::vector<EmoteEntryUI*> sorted;
    for (const Ref<EmoteEntryUI>& card : entries) sorted.push_back(card.Get());
    std::ranges::stable_sort(sorted, [this](const EmoteEntryUI* a, const EmoteEntryUI* b) {
        const auto rank = [this](const EmoteEntryUI* card) {
            // Orders by rarity first and by kind within a rarity. The pairs (2,3), (0,5), (2,1)
            // come out as (0,5), (2,1), (2,3), and cards with equal pairs keep their listed order.
            return std::pair(static_cast<int32_t>(catalog->Find(card->kind)->rarity), static_cast<int32_t>(card->kind));
        };
        return rank(a) < rank(b);
    });
    for (EmoteEntryUI* card : sorted) {
        card->Refresh(catalog->Find(card->kind));
        // Moving each card to the end in sorted order leaves the siblings in that order: B, C, A
        // with the sorting A, B, C becomes B, C, A, then C, A, B, then A, B, C.
        card->Owner().SetAsLastSibling();
    }
    // The movement is stopped first, so that leftover scrolling does not carry the list away from
    // the position set next.
    emoteScroll->StopMovement();
    emoteScroll->SetVerticalPosition(1);
}

void EmoteUI::Fit() {
    const UiRect* own = Owner().Get<UiRect>();
    const UiRect* shown = window ? window->Get<UiRect>() : nullptr;
    if (!own || !shown) return;
    const Vec2 authored = shown->RequestedSize();
    // Sizes can still be zero before the layout has run. Nothing is fitted then, and OnLateFrame
    // tries again on a later frame, which also follows a change of the available size.
    if (authored.x <= 0 || authored.y <= 0 || own->Width() <= 0 || own->Height() <= 0) return;
    fitCache.Apply(*window, {.available = own->Size(), .authored = authored, .portion = {0.42f, 0.85f}});
}

void EmoteUI::OnLateFrame() {
    Fit();
    for (const Ref<Object>& other : panelsToClose) {
        // Uses the same filter as Open. Without it a listed parent, which is active whenever the
        // panel is showing, would close the panel at once.
        if (other && Closes(*other) && other->IsActive()) return Close();
    }
}

}  // namespace cinder
