// The walker's things on screen: the bag of custom items with its pick-up button, and the play HUD's inventory window
// with its slots, the selected thing's card and actions, and the dressed figures.

#include "editor/maps/play/hud/play_inventory.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/player/look/character_parts.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/naming.h"
#include "editor/core/document/custom_item.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/animation/animator.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Gear slot numbers of the weapon in hand and the second weapon. Slots 0 to 3 below are the head,
// body, legs and boots, and a gear slot's number is also its position in _playGearSlots.
constexpr int32_t kWeaponSlot = 4;
constexpr int32_t kSecondWeaponSlot = 6;
// The rarities FillRarityPalette asks a colour for. One left out here would be drawn in the Common
// colour by RarityColor.
constexpr std::array kRarities{ItemRarity::Common, ItemRarity::Standard, ItemRarity::Rare, ItemRarity::Valuable,
                               ItemRarity::Legendary};

void SetShownIf(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The sprite of a body part that a worn item draws there.
using PartSprite = Asset<Sprite> (*)(const ItemScriptblObjectsOnline&);

}  // namespace

// Keeps a reference to the walk, so the walk must outlive this object. Most of the state used
// here, such as the hero copy, the HUD and the simulation, is read through it at each call.
PlayInventory::PlayInventory(MapTestWalk& walk) : _walk(walk) {}

// The bag of custom items

void PlayInventory::BuildItemsTestUi(bool resetBag) {
    // With `resetBag` false only the controls are made anew, and RefreshBag at the end fills the
    // new row from the counts already held.
    if (resetBag) {
        _bag.clear();
        _bagOrder.clear();
        _walk._pickedUp.clear();
    }
    // A target found before the rebuild must not be picked through the new button.
    _walk._pickTarget = nullptr;
    Object& pick = UiPrefabLibrary::Create("MapPickButton", _walk._testUi.Get());
    auto& view = pick.Require<JournalWindowControls>();
    Button& button = view.Part<Button>("Button");
    _walk._pickButton = button;
    _walk._pickText = view.Part<Label>("Button/Label");
    // The button is passed as the owner of its own subscription, and the nearest thing is looked
    // up at the click, so the handler holds no target.
    button.OnClick.Subscribe(button, [this] { PickUpNearest(); });
    pick.SetActive(true);
    // Only the button is hidden while its view stays active. It has no target yet, and showing it
    // later takes just this one object.
    button.Owner().SetActive(false);

    Object& row = UiPrefabLibrary::Create("MapBag", _walk._testUi.Get());
    _walk._bagRow = row.Require<UiRect>();
    row.SetActive(true);
    RefreshBag();
}

// Rebuilds the row from nothing: one entry per id in _bagOrder, so icons stand in the order of
// first pick-up. Does nothing before BuildItemsTestUi has made the row.
void PlayInventory::RefreshBag() {
    if (!_walk._bagRow) return;
    Object& row = _walk._bagRow->Owner();
    MapEditorUI::Clear(row);
    const MapEditorMap& map = _walk._editor.Map();
    for (const std::string& id : _bagOrder) {
        const CustomItem* item = map.FindCustom(std::string(CustomItem::kKeyPrefix) + id);
        // An id the map no longer defines gets no icon, but its count stays in _bag.
        if (!item) continue;
        Object& entry = UiPrefabLibrary::Create("MapBagItem", &row);
        auto& view = entry.Require<JournalWindowControls>();
        Button& button = entry.Require<Button>();
        // Captures the id by value and finds the item again at the click, because the pointer
        // found here belongs to the map and need not last as long as the button.
        button.OnClick.Subscribe(button, [this, id] {
            if (const CustomItem* picked = _walk._editor.Map().FindCustom(std::string(CustomItem::kKeyPrefix) + id))
                ShowBagItem(*picked);
        });
        auto& icon = view.Part<Image>("Icon");
        Asset<Sprite> sprite = item->GetSprite();
        icon.SetSprite(sprite);
        icon.SetEnabled(sprite != nullptr);
        const int count = BagCount(id);
        // A single thing shows no number: a count of 1 gives an empty text, a count of 3 gives
        // "×3".
        view.Part<Label>("Amount").SetText(count > 1 ? fmt::format("×{}", count) : "");
        entry.SetActive(true);
    }
}

int PlayInventory::BagCount(const std::string& id) const {
    const auto found = _bag.find(id);
    return found == _bag.end() ? 0 : found->second;
}

// A custom item in reach goes first. Without one the press is handed to the simulation. An open
// modal blocks both, and in that case the target is kept, so the press can be repeated once the
// modal closes.
void PlayInventory::PickUpNearest() {
    MapTestWalk::Placed* target = _walk._pickTarget;
    const bool modal = _walk._editor.Ui()->ModalOpen();
    if (!target) {
        // A dropped thing in reach, which the simulation keeps.
        if (PlaySimulation* sim = _walk.Simulation(); sim && !modal) sim->PickUpDrop();
        return;
    }
    if (modal) return;
    const MapEditorMap& map = _walk._editor.Map();
    const CustomItem* item = map.FindCustom(target->data->k);
    // The target is let go before the item is checked, so a placed object whose custom item is not
    // found leaves no stale target or button behind.
    _walk._pickTarget = nullptr;
    if (_walk._pickButton) _walk._pickButton->Owner().SetActive(false);
    if (!item) return;
    // The object is only hidden and noted in _pickedUp, not removed from the map, since the walk
    // changes nothing in the edited document here.
    if (target->go) target->go->SetActive(false);
    _walk._pickedUp.push_back(target);
    const int count = BagCount(item->id);
    // Only the first pick-up adds to the order. For a third thing of the same id the count goes
    // from 2 to 3 and _bagOrder stays as it is, so the row holds no duplicate icons.
    if (count == 0) _bagOrder.push_back(item->id);
    _bag[item->id] = count + 1;
    RefreshBag();
    _walk._editor.Toast(KitTexts::Of("mapplay.in_backpack", item->name), 2.5f);
}

// Shows the item in a dialog with a single button. The title carries the count from 2 upwards, as
// in "Key ×2", and a description of nothing but blanks is replaced by a general text.
void PlayInventory::ShowBagItem(const CustomItem& item) {
    MapEditorUI& kit = *_walk._editor.Ui();
    if (kit.ModalOpen()) return;
    // The joystick is let go first: the pointer, the direction and the visible base are all reset,
    // so that the walker does not keep moving under the dialog.
    _walk._joyPointer = MapTestWalk::NoPointer;
    _walk._joyDir = Vec2(0);
    if (_walk._joyBase) _walk._joyBase->Owner().SetActive(false);
    _walk.SetTestAnim(false);
    const int count = BagCount(item.id);
    const std::string title = count > 1 ? fmt::format("{} ×{}", item.name, count) : item.name;
    kit.Ask(KitTexts::Plain(title),
            Trim(item.desc).empty() ? KitTexts::Of("mapplay.backpack_item") : KitTexts::Plain(item.desc),
            {{KitTexts::Of("mapplay.ok"), nullptr}});
}

// Clears the counts and the order together, as each id in the order is expected to have a count.
// The row on screen is not repainted.
void PlayInventory::EmptyBag() {
    _bag.clear();
    _bagOrder.clear();
}

// The inventory window

void PlayInventory::CapturePlaySlots(Object* parent, std::vector<PlaySlot>& target) {
    target.clear();
    if (!parent) return;
    for (Object& child : parent->Children()) {
        const SlotCanvas* widget = child.Get<SlotCanvas>();
        if (!widget) continue;
        PlaySlot slot;
        slot.root = child;
        slot.selection = widget->selectedOutline;
        slot.background = child.Get<Image>();
        if (widget->iconGo) slot.icon = widget->iconGo->Get<Image>();
        slot.count = widget->itemAmountText;
        slot.upgrade = widget->upgradeLevelText;
        // The lock, shop outline and progress bar are hidden once here, because PaintPlaySlot does
        // not touch them.
        SetShownIf(widget->zamok.Get(), false);
        SetShownIf(widget->lockOverlay.Get(), false);
        SetShownIf(widget->shopSelectedOutline.Get(), false);
        if (widget->boxProgressBar) widget->boxProgressBar->Owner().SetActive(false);
        target.push_back(std::move(slot));
    }
}

void PlayInventory::FillRarityPalette() {
    for (const ItemRarity rarity : kRarities) _playRarity[rarity] = InventoryUI::GetRarityColor(rarity);
}

// Falls back to the Common colour for a rarity not in the palette, and to white while the palette
// is still empty, so it can be called before FillRarityPalette.
Color PlayInventory::RarityColor(ItemRarity rarity) const {
    const auto found = _playRarity.find(rarity);
    if (found != _playRarity.end()) return found->second;
    const auto common = _playRarity.find(ItemRarity::Common);
    return common != _playRarity.end() ? common->second : colors::kWhite;
}

// Builds the list of refreshers that RefreshPlayClothes runs, each tied to one image or to the
// pair of hand weapons. They ask the hero copy for its gear at every run, so a change of clothes
// needs no new capture, while a new TextureUI does.
void PlayInventory::CapturePlayClothes(TextureUI* texture) {
    _playDress.clear();
    if (!texture) return;
    using Slot = TextureUI::Slot;
    const auto part = [this](Image* image, int32_t gearSlot, PartSprite worn, bool keepOwn) {
        if (!image) return;
        // A body part without clothes keeps what the template shows there.
        Asset<Sprite> own = keepOwn ? image->GetSprite() : nullptr;
        // The image is held by Ref and tested at each run, because the refresher may still be in
        // the list when the image is gone.
        _playDress.push_back([this, target = Ref<Image>(*image), gearSlot, worn, own] {
            if (!target) return;
            const ItemAsset asset = _walk._visit ? _walk._visit->InSlot(gearSlot) : nullptr;
            Asset<Sprite> sprite = asset ? worn(*asset) : nullptr;
            // Reached both with an empty slot and with an item that has no sprite for this part.
            // For the head `own` is null, so a bare head gets no substitute.
            if (!sprite) sprite = own;
            UiRigFit::Set(target.Get(), sprite);
            target->SetEnabled(target->GetSprite() != nullptr);
        });
    };
    // One body part: the image slot, the gear slot that dresses it, how to take its sprite from
    // the item, and whether the template's sprite stands in when there is none.
    struct Row {
        Slot slot;
        int32_t gear;
        PartSprite worn;
        bool keepOwn;
    };
    // One worn item covers several images: gear slot 1 feeds five parts, slot 2 five and slot 3
    // two. Only the head goes without a sprite of its own.
    const std::array rows{
        Row{Slot::Heade, 0, [](const ItemScriptblObjectsOnline& it) { return UiRigFit::HeadSprite(&it); }, false},
        Row{Slot::Body, 1, [](const ItemScriptblObjectsOnline& it) { return it.image_body.Get(); }, true},
        Row{Slot::Lp, 1, [](const ItemScriptblObjectsOnline& it) { return it.image_body_lp.Get(); }, true},
        Row{Slot::Pp, 1, [](const ItemScriptblObjectsOnline& it) { return it.image_body_pp.Get(); }, true},
        Row{Slot::Lpp, 1, [](const ItemScriptblObjectsOnline& it) { return it.image_body_lpp.Get(); }, true},
        Row{Slot::Ppp, 1, [](const ItemScriptblObjectsOnline& it) { return it.image_body_ppp.Get(); }, true},
        Row{Slot::T, 2, [](const ItemScriptblObjectsOnline& it) { return it.image_body_t.Get(); }, true},
        Row{Slot::Ll, 2, [](const ItemScriptblObjectsOnline& it) { return it.image_body_ll.Get(); }, true},
        Row{Slot::Pl, 2, [](const ItemScriptblObjectsOnline& it) { return it.image_body_pl.Get(); }, true},
        Row{Slot::Lg, 2, [](const ItemScriptblObjectsOnline& it) { return it.image_body_lg.Get(); }, true},
        Row{Slot::Pg, 2, [](const ItemScriptblObjectsOnline& it) { return it.image_body_pg.Get(); }, true},
        Row{Slot::Lb, 3, [](const ItemScriptblObjectsOnline& it) { return it.image_body_lb.Get(); }, true},
        Row{Slot::Pb, 3, [](const ItemScriptblObjectsOnline& it) { return it.image_body_pb.Get(); }, true},
    };
    // Every row is applied to both figures, so the 13 rows give up to 26 refreshers, fewer where
    // an image is absent.
    for (const Row& row : rows) {
        part(texture->Inventory(row.slot), row.gear, row.worn, row.keepOwn);
        part(texture->Profile(row.slot), row.gear, row.worn, row.keepOwn);
    }

    // The weapon in hand, placed in both figures' hands by the figure's grip, which outlives the holder.
    Ref<Doll> inventoryDoll;
    Ref<Doll> profileDoll;
    if (Doll* doll = Doll::Of(*texture, false)) inventoryDoll = *doll;
    if (Doll* doll = Doll::Of(*texture, true)) profileDoll = *doll;
    Ref<Image> inventoryWeapon;
    Ref<Image> profileWeapon;
    if (Image* image = texture->Inventory(Slot::W)) inventoryWeapon = *image;
    if (Image* image = texture->Profile(Slot::W)) profileWeapon = *image;
    // One refresher serves both figures, since they show the same weapon. Each doll and image is
    // optional and tested on its own.
    if (inventoryWeapon || profileWeapon) {
        _playDress.push_back([this, inventoryDoll, profileDoll, inventoryWeapon, profileWeapon] {
            const ItemAsset asset = _walk._visit ? _walk._visit->InSlot(kWeaponSlot) : nullptr;
            const Asset<Sprite> sprite = MapTestWalk::HandSprite(asset);
            if (inventoryDoll) UiWeaponGrip::Bind(*inventoryDoll, asset, sprite);
            if (profileDoll) UiWeaponGrip::Bind(*profileDoll, asset, sprite);
            if (inventoryWeapon) inventoryWeapon->SetEnabled(sprite != nullptr);
            if (profileWeapon) profileWeapon->SetEnabled(sprite != nullptr);
        });
    }
    // The second weapon is fitted like a body part, without a grip, and its image is switched off
    // when the slot is empty.
    for (Image* image : {texture->Inventory(Slot::W2), texture->Profile(Slot::W2)}) {
        if (!image) continue;
        _playDress.push_back([this, target = Ref<Image>(*image)] {
            if (!target) return;
            const ItemAsset asset = _walk._visit ? _walk._visit->InSlot(kSecondWeaponSlot) : nullptr;
            UiRigFit::Set(target.Get(), MapTestWalk::HandSprite(asset));
            target->SetEnabled(target->GetSprite() != nullptr);
        });
    }
}

// Dresses both figures, then sets their pose. It relies on _visitRanged, which
// MapTestWalk::DressHero sets, so after a weapon change DressHero must come first or the figures
// keep the old hold.
void PlayInventory::RefreshPlayClothes() {
    for (const auto& refresh : _playDress) refresh();
    PlayHud& hud = *_walk._hud;
    for (const Ref<Animator>& animator : {hud._playInventoryAnimator, hud._playProfileAnimator}) {
        if (!animator || !animator->Controller()) continue;
        // Unscaled time keeps the figures moving when the game's time scale is lowered or zero.
        animator->unscaledTime = true;
        animator->SetInt(MapTestWalk::TestLegsHash, 0);
        animator->SetInt(MapTestWalk::TestBodyHash, _walk._visitRanged ? MapTestWalk::VisitRangedHoldAnim : 0);
    }
}

// Repaints the whole window from the hero copy. Without a copy every slot is painted empty. Things
// in the bag beyond the number of slots are not shown.
void PlayInventory::RefreshPlayInventory() {
    const MapVisitHero* hero = _walk._visit.get();
    for (size_t i = 0; i < _playBagSlots.size(); ++i) {
        const bool has = hero && i < hero->bag.size();
        PaintPlaySlot(_playBagSlots[i], has ? hero->bag[i] : nullptr, false);
    }
    for (size_t i = 0; i < _playGearSlots.size(); ++i) {
        MapVisitHero::ItemRef worn;
        if (hero) {
            // Gear is matched by the item's slot number, not by its place in the list. If two
            // items claim the same slot, the first one is shown.
            const auto found =
                std::ranges::find(hero->items, static_cast<int32_t>(i), [](const auto& it) { return it->slot; });
            if (found != hero->items.end()) worn = *found;
        }
        PaintPlaySlot(_playGearSlots[i], worn, true);
    }
    // The selection is dropped on each repaint, because the item may just have been used up,
    // dropped or moved between bag and gear.
    SelectPlayItem(nullptr, false);
    RefreshPlayClothes();
    _walk._hud->RefreshPlayStatus();
}

// Paints one slot and binds its click. `slot` must be an element of _playGearSlots when `worn` is
// true and of _playBagSlots otherwise, since its index is worked out from its address. A null item
// paints an empty slot.
void PlayInventory::PaintPlaySlot(PlaySlot& slot, const MapVisitHero::ItemRef& item, bool worn) {
    slot.item = item;
    const ItemDef* def = item && item->so ? &item->so->itemInfo : nullptr;
    const bool legendary = def && def->itemRarity == ItemRarity::Legendary;
    if (Image* background = slot.background.Get()) {
        // A legendary background stays white under its glow. An empty slot takes the Common
        // colour.
        background->SetColor(legendary ? colors::kWhite : RarityColor(def ? def->itemRarity : ItemRarity::Common));
        auto* glow = background->Owner().Get<UILegendaryGlow>();
        // The glow is added the first time a legendary item lands here and then only switched, so
        // repaints do not pile up components.
        if (legendary && !glow) glow = &background->Owner().Add<UILegendaryGlow>();
        if (glow) glow->SetEnabled(legendary);
    }
    if (Image* icon = slot.icon.Get()) {
        icon->SetSprite(item && item->so ? item->so->icon.Get() : nullptr);
        icon->SetColor(colors::kWhite);
        icon->Owner().SetActive(item != nullptr);
    }
    // Small values are left out: a quantity of 1 shows nothing and 12 shows "12", an upgrade of 0
    // shows nothing and 3 shows "+3".
    if (slot.count) slot.count->SetText(item && item->quantity > 1 ? fmt::format("{}", item->quantity) : "");
    if (slot.upgrade) slot.upgrade->SetText(item && item->upgrade > 0 ? fmt::format("+{}", item->upgrade) : "");
    SetShownIf(slot.selection.Get(), false);
    if (!slot.button && slot.root) {
        if (Button* button = slot.root->Get<Button>()) slot.button = *button;
    }
    if (Button* button = slot.button.Get()) {
        button->SetEnabled(true);
        // The item of the slot when it is clicked, not when it was painted.
        std::vector<PlaySlot>& list = worn ? _playGearSlots : _playBagSlots;
        // The click keeps this index and the member list, not the slot itself. The bounds test in
        // the handler covers a list that has been emptied or shortened since.
        const size_t index = static_cast<size_t>(&slot - list.data());
        PlayHud::SetPlayClick(button, [this, &list, index, worn] {
            if (index < list.size()) SelectPlayItem(list[index].item, worn);
        });
    }
}

// Fills the card and the action buttons for one item. A null item clears the selection and brings
// back the empty card.
void PlayInventory::SelectPlayItem(const MapVisitHero::ItemRef& item, bool worn) {
    _playSelected = item;
    _playSelectedWorn = worn;
    for (std::vector<PlaySlot>* slots : {&_playBagSlots, &_playGearSlots}) {
        // Slots are compared by item identity, so two equal things do not light up together. The
        // test for a null item keeps empty slots from matching it.
        for (PlaySlot& slot : *slots) SetShownIf(slot.selection.Get(), item && slot.item == item);
    }
    PlayHud& hud = *_walk._hud;
    const ItemDef* def = item && item->so ? &item->so->itemInfo : nullptr;
    // Both follow the player's language.
    if (Label* name = hud._playItemName.Get())
        LocalizedText::Show(*name, [item] { return item ? PlaySimulation::ItemLabel(*item) : std::string(); });
    if (Label* description = hud._playItemDescription.Get()) {
        LocalizedText::Show(*description, [item] {
            return item && item->so ? ItemNaming::GetDescription(item->so->itemInfo) : std::string();
        });
    }
    if (hud._playItemDescription) PlayHud::SetPlayActive(hud._playItemDescriptionObject.Get(), item != nullptr);
    // The card stands for a picked thing; without one the window's own hint takes its place, as online.
    PlayHud::SetPlayActive(hud._playItemCard.Get(), item != nullptr);
    PlayHud::SetPlayActive(hud._playEmptyCard.Get(), item == nullptr);
    if (Image* picture = hud._playItemIcon.Get()) {
        picture->SetSprite(item && item->so ? item->so->icon.Get() : nullptr);
        picture->SetColor(colors::kWhite);
        picture->Owner().SetActive(item != nullptr);
    }
    // Everything in the row of actions is hidden first, then the fitting buttons are shown again
    // below.
    if (Object* use = hud._playUse.Get()) {
        if (Object* row = use->Parent()) {
            for (Object& child : row->Children()) child.SetActive(false);
        }
    }
    // No action is offered until the hero copy is loaded. After that a medicine in the bag offers
    // use and drop, while a ranged weapon worn in slot 6 offers unequip and drop but no reload,
    // which needs slot 4.
    const bool offered = item && _walk.HeroLoaded();
    const auto type = def ? def->itemType : ItemTypeOnline::Defoult;
    const auto cloth = def ? static_cast<int>(def->clothType) : 0;
    PlayHud::SetPlayActive(hud._playUse.Get(),
                           offered && !worn && (type == ItemTypeOnline::Food || type == ItemTypeOnline::Medicine));
    // Only cloth types 1 to 5 can be put on. An item without a definition counts as 0 and gets no
    // such button.
    PlayHud::SetPlayActive(hud._playEquip.Get(), offered && !worn && cloth >= 1 && cloth <= 5);
    PlayHud::SetPlayActive(hud._playUnequip.Get(), offered && worn);
    PlayHud::SetPlayActive(hud._playDrop.Get(), offered);
    PlayHud::SetPlayActive(hud._playReload.Get(),
                           offered && worn && item->slot == kWeaponSlot && def && def->dist_damage);
}

void PlayInventory::ChangePlayItem(const ItemAction& action) {
    if (!_playSelected || !_walk.HeroLoaded()) return;
    // Copied so that the action keeps a valid item even if it changes the selection. The repaint
    // afterwards clears _playSelected.
    const MapVisitHero::ItemRef selected = _playSelected;
    action(selected);
    RefreshPlayInventory();
    _walk._hud->ApplyPlayControlVisibility();
}

// Exchanges slots 4 and 6 by renumbering the items in place. With a single weapon it just moves to
// the other slot, which leaves its old one empty.
void PlayInventory::SwapPlayWeapons() {
    if (!_walk._testMode || !_walk.HeroLoaded()) return;
    for (const MapVisitHero::ItemRef& worn : _walk._visit->items) {
        // The `else` matters: a weapon just moved from 4 to 6 must not be sent back in the same
        // pass.
        if (worn->slot == kWeaponSlot)
            worn->slot = kSecondWeaponSlot;
        else if (worn->slot == kSecondWeaponSlot)
            worn->slot = kWeaponSlot;
    }
    // A reload of the weapon that left the hand goes no further.
    if (PlaySimulation* sim = _walk.Simulation()) sim->CancelReload();
    // Comes before RefreshPlayInventory, because dressing the rig updates _visitRanged, which the
    // figures' pose depends on.
    if (_walk._heroRig) _walk.DressHero(*_walk._heroRig);
    _walk._testAnimState = -1;
    _walk.RefreshStatus();
    RefreshPlayInventory();
    _walk._hud->ApplyPlayControlVisibility();
}

// Clears what refers to the HUD's controls. The bag of custom items and the rarity palette stay.
void PlayInventory::ForgetPlayWindow() {
    _playDress.clear();
    _playBagSlots.clear();
    _playGearSlots.clear();
    _playSelected = nullptr;
}

}  // namespace cinder
