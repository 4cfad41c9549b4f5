/*
 * Dresses one player's figure from item names, and for the local player repeats the change in the
 * inventory window and the HUD. Each setter looks its item up, puts the sprites on the figure's
 * layers and, when `HasLocalMirror` allows, passes the item on to the inventory's doll, buttons
 * and slots. The look (hair, face and the like) goes over the worn clothes, and paint comes last,
 * because it depends on what each layer shows by then. `ApplyPublicAppearance` runs the whole
 * sequence; `SetLook` repeats just its last two stages.
 */
#include "client/player/view/parts/player_equipment.h"

#include <span>

#include "client/combat/attack/attack_ui.h"
#include "client/combat/attack/weapon_range_indicator.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_doll.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/parts/player_pose.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

using Item = ItemScriptblObjectsOnline;
using SpriteField = LazyAsset<Sprite> Item::*;

/// The inventory's equipment slots that the local view mirrors.
constexpr int kHeadSlot = 0;
constexpr int kBodySlot = 1;
constexpr int kLegsSlot = 2;
constexpr int kBootsSlot = 3;
constexpr int kWeaponSlot = 4;
// Index 5 is left out on purpose of this list: no setter here mirrors that slot.
constexpr int kSecondWeaponSlot = 6;

// Runs parallel to `kTorsoParts`, index by index: `LeftForearm` is fourth there and takes
// `image_body_lpp`, fourth here. Reordering one list without the other puts sleeves on the wrong
// arm.
constexpr SpriteField kTorsoSprites[] = {&Item::image_body, &Item::image_body_lp, &Item::image_body_pp,
                                         &Item::image_body_lpp, &Item::image_body_ppp};
// Parallel to `kLegParts` in the same way: pelvis, left and right thigh, left and right shin.
constexpr SpriteField kLegsSprites[] = {&Item::image_body_t, &Item::image_body_ll, &Item::image_body_pl,
                                        &Item::image_body_lg, &Item::image_body_pg};

/// The sprite that an item puts on a body part, or null.
Asset<Sprite> ItemSpriteFor(const Item* item, BodyPart part) {
    if (!item) return nullptr;
    for (size_t index = 0; index < kTorsoParts.size(); ++index) {
        if (kTorsoParts[index] == part) return (item->*kTorsoSprites[index]).Get();
    }
    for (size_t index = 0; index < kLegParts.size(); ++index) {
        if (kLegParts[index] == part) return (item->*kLegsSprites[index]).Get();
    }
    if (part == BodyPart::LeftBoot) return item->image_body_lb.Get();
    if (part == BodyPart::RightBoot) return item->image_body_pb.Get();
    // Reached for the two bare feet, which no item has a sprite for; `SetBoots` decides what they
    // show.
    return nullptr;
}

void ShowSprite(SpriteRenderer* renderer, Asset<Sprite> sprite) {
    if (renderer) renderer->SetSprite(std::move(sprite));
}

}  // namespace

// An item without a sprite made for the hand is held as its inventory icon.
Asset<Sprite> PlayerEquipment::HeldSprite(const Item* item) {
    if (!item) return nullptr;
    if (item->image_body_w) return item->image_body_w.Get();
    return item->icon.Get();
}

PlayerEquipment::PlayerEquipment(PlayerView& view) : _view(view) {}

// A field that is absent counts as an empty name, which finds no item and so takes that piece off.
void PlayerEquipment::ApplyPublicAppearance(const PlayerPublicAppearanceState& appearance) {
    // Stored before anything else, since the paint at the end of `RefreshLook` reads item names
    // and colours from it.
    _paintAppearance = appearance;
    SetHead(appearance.head.value_or(""));
    SetBody(appearance.body.value_or(""));
    SetLegs(appearance.legs.value_or(""));
    SetBoots(appearance.boots.value_or(""));
    SetWepon(appearance.wepon.value_or(""));
    SetWepon_2(appearance.wepon_2.value_or(""));
    _lookString = appearance.look.value_or("");
    // Parsed and applied even when the string is the same as before, unlike in `SetLook`: the
    // setters above have just put plain sprites on the layers, and the look has to go over them
    // again.
    _look = CharacterLook::FromNetString(_lookString);
    RefreshLook();
    // The transport, companion and quick slots are not drawn on the figure; they go to the
    // registry, and for the local player alone.
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get(); registry && _view.IsLocal()) {
        registry->SetTransportSlot(appearance.transportSlot.value_or(""));
        registry->SetCompanionSlot(appearance.companionSlot.value_or(""));
        registry->SetSlotFast_1(appearance.slot_fast.value_or(""));
        registry->SetSlotFast_2(appearance.slot_fast_2.value_or(""));
        registry->SetSlotFast_3(appearance.slot_fast_3.value_or(""));
        registry->SetSlotFast_4(appearance.slot_fast_4.value_or(""));
    }
}

void PlayerEquipment::SetHead(std::string_view name) {
    const auto item = FindItem(name);
    ShowSprite(_view.Figure().hat.Get(), UiRigFit::HeadSprite(item.get()));
    // What follows concerns the local player's own windows; another player's figure is complete at
    // this point.
    if (!HasLocalMirror()) return;
    if (Doll* doll = InventoryDoll()) doll->SetHead(item);
    if (!item) MirrorEmptySlot(kHeadSlot);
}

void PlayerEquipment::WearLayer(std::span<const BodyPart> parts, const Item* item) {
    for (const BodyPart part : parts) {
        SpriteRenderer* renderer = _view.Figure()[part];
        if (!renderer) continue;
        // The bare sprite goes on first, so that a part the new item does not cover loses the
        // previous item's piece. A vest with nothing but `image_body` changes the torso and leaves
        // both arms bare.
        renderer->SetSprite(BareBody::Current(part));
        if (auto sprite = ItemSpriteFor(item, part)) renderer->SetSprite(std::move(sprite));
    }
}

void PlayerEquipment::SetBody(std::string_view name) {
    const auto item = FindItem(name);
    WearLayer(kTorsoParts, item.get());
    if (!HasLocalMirror()) return;
    if (Doll* doll = InventoryDoll()) doll->SetBody(item);
    if (!item) MirrorEmptySlot(kBodySlot);
}

void PlayerEquipment::SetLegs(std::string_view name) {
    const auto item = FindItem(name);
    WearLayer(kLegParts, item.get());
    if (!HasLocalMirror()) return;
    if (Doll* doll = InventoryDoll()) doll->SetLegs(item);
    if (!item) MirrorEmptySlot(kLegsSlot);
}

void PlayerEquipment::SetBoots(std::string_view name) {
    const auto item = FindItem(name);
    const auto& figure = _view.Figure();
    // Each leg has two layers, the foot and the boot over it, and what the foot shows depends on
    // the boot, so `WearLayer` does not fit here.
    struct Side {
        BodyPart foot;
        BodyPart boot;
    };
    for (const Side side :
         {Side{BodyPart::LeftFoot, BodyPart::LeftBoot}, Side{BodyPart::RightFoot, BodyPart::RightBoot}}) {
        if (!item) {
            ShowSprite(figure[side.boot], BareBody::Current(side.boot));
            continue;
        }
        auto boot = ItemSpriteFor(item.get(), side.boot);
        if (!boot) continue;
        // Boots drawn over the feet leave the bare foot under them; others replace it.
        ShowSprite(figure[side.foot], item->itemPoverhTela ? BareBody::Current(side.foot) : nullptr);
        ShowSprite(figure[side.boot], std::move(boot));
    }
    if (!HasLocalMirror()) return;
    if (Doll* doll = InventoryDoll()) doll->SetBoots(item);
    if (!item) MirrorEmptySlot(kBootsSlot);
}

// Puts a sprite in the hand, shifted by an offset in the sprite's own pixels. With a null sprite
// the socket goes back to its resting place.
void PlayerEquipment::SetHeldSprite(const Asset<Sprite>& sprite, Vec2 offsetPixels) {
    SpriteRenderer* renderer = _view.Figure().weapon.Get();
    if (!renderer) return;
    Object& socket = renderer->Owner();
    // The resting place is taken once, before the first shift. Each weapon is then placed from it,
    // so the offsets of successive weapons do not add up.
    if (!weaponSocketHome) weaponSocketHome = socket.LocalPosition();
    Vec3 position = *weaponSocketHome;
    if (sprite && !IsNearlyZero(offsetPixels)) {
        // Pixels become units in the parent's space: 10 pixels at 100 pixels per unit and a scale
        // of 2 make 10 / 100 * 2 = 0.2. The socket's rotation then turns the shift, so it follows
        // the weapon's own axes.
        const Vec3 scale = socket.LocalScale();
        const Vec3 offset(offsetPixels.x / sprite->PixelsPerUnit() * scale.x,
                          offsetPixels.y / sprite->PixelsPerUnit() * scale.y, 0);
        position += socket.LocalRotation() * offset;
    }
    socket.SetLocalPosition(position);
    renderer->SetSprite(sprite);
}

void PlayerEquipment::SetWepon(std::string_view name) {
    _wepon = name;
    const auto item = FindItem(name);
    SetHeldSprite(HeldSprite(item.get()), item ? item->heldSpriteOffsetPixels : Vec2(0));
    item_wepon = item;
    HoldWithSupportArm(item);
    _view.WeaponChanged();
    // Comes after `SetHeldSprite`, because it hands the sprite now in the hand to the inventory's
    // grip, and before the rod is shown, which would otherwise be taken for the weapon.
    MirrorWeapon(item);
    // The inventory shows the weapon, and the hand keeps the rod while the player fishes.
    if (_view.IsFishing()) _view._pose->ShowFishingRod();
}

// The gate for everything that touches the windows. The mirror methods dereference
// `TextureUI::Instance`, `AmmunitionUI::instance` and `InventoryUI::Instance` without further
// checks, so a condition dropped here turns into a null access there.
bool PlayerEquipment::HasLocalMirror() const {
    const InventoryUI* window = InventoryUI::Instance.Get();
    return _view.IsLocal() && TextureUI::Instance && window && AmmunitionUI::instance &&
           !window->EquipmentSlots().empty();
}

void PlayerEquipment::MirrorWeapon(const ItemAsset& item) {
    if (!HasLocalMirror()) return;
    if (Object* reload = AmmunitionUI::instance->button_perezaridka.Get())
        reload->SetActive(item && item->itemInfo.dist_damage);
    const SpriteRenderer* hand = _view.Figure().weapon.Get();
    // An empty hand passes null for both item and sprite; the hand's sprite counts only together
    // with an item.
    UiWeaponGrip::Bind(*TextureUI::Instance, false, item, item && hand ? hand->GetSprite() : nullptr);
    // Without a weapon the attack distance falls back to the view's `dist_standart_atak`.
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get())
        registry->SetDistAtak(item ? static_cast<float>(item->itemInfo.radius_damag) : _view.dist_standart_atak);
    if (PlayerInputClient* input = _view.inputClient.Get()) input->item_wepon = item;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ApplyInventoryPreviewCombatPose(item != nullptr);
    if (AttackUI* attack = AttackUI::Instance()) attack->UpdateReloadText();
    if (!item) MirrorEmptySlot(kWeaponSlot);
    WeaponRangeIndicator::RefreshLocal();
}

// Called by `SetWepon_2`; the swap button is active just while there is a spare weapon to swap to.
void PlayerEquipment::MirrorSecondWeapon(const ItemAsset& item) {
    if (!HasLocalMirror()) return;
    AmmunitionUI& panel = *AmmunitionUI::instance;
    if (Object* swap = panel.button_smena_wepon.Get()) swap->SetActive(item != nullptr);
    if (Image* image = panel.iamge_smena_wepon.Get())
        WeaponIconPixelGrid::SetSprite(image, item ? item->icon.Get() : nullptr);
    if (Doll* doll = InventoryDoll()) doll->SetSecondaryWeapon(item);
    if (!item) MirrorEmptySlot(kSecondWeaponSlot);
}

Doll* PlayerEquipment::InventoryDoll() {
    return TextureUI::Instance ? Doll::Of(*TextureUI::Instance, false) : nullptr;
}

// Puts the placeholder picture back into an equipment slot that lost its item. Call it after
// `HasLocalMirror` has returned true, as it dereferences the inventory window at once.
void PlayerEquipment::MirrorEmptySlot(int slotId) {
    const InventoryUI& window = *InventoryUI::Instance;
    const std::vector<SlotCanvas*>& slots = window.EquipmentSlots();
    // A window with fewer slots than `slotId` gives null here, and the method then does nothing.
    SlotCanvas* slot = slotId < std::ssize(slots) ? slots[slotId] : nullptr;
    Image* icon = slot && slot->iconGo ? slot->iconGo->Get<Image>() : nullptr;
    if (!icon) return;
    icon->SetSprite(window.GetEmptyEquipmentSlotSprite(slot));
    // White leaves the placeholder in its own colours, whatever tint the icon had.
    icon->SetColor(colors::kWhite);
}

// A second hand is needed for a ranged weapon that has a sprite for the hand and a grip point on
// it. A grip of about (0, 0) counts as not set, and a weapon held as its icon does not qualify.
bool PlayerEquipment::NeedsSupportArm(const ItemScriptblObjectsOnline* item) {
    return item && item->itemInfo.dist_damage && item->image_body_w && !IsNearlyZero(item->supportGripPixel);
}

void PlayerEquipment::HoldWithSupportArm(const ItemAsset& item) {
    const auto& figure = _view.Figure();
    // The arm is equipped on a figure that has the torso and both arms complete; with one of these
    // five layers missing, it is released as for a weapon that needs no support.
    const bool figureHasArms = figure[BodyPart::RightUpperArm] && figure[BodyPart::RightForearm] &&
                               figure[BodyPart::Torso] && figure[BodyPart::LeftUpperArm] &&
                               figure[BodyPart::LeftForearm];
    PlayerSupportArm* arm = _view.supportArm.Get();
    if (!NeedsSupportArm(item.get()) || !figureHasArms) {
        if (arm) arm->Release();
        return;
    }
    // A component already on the object is used before a new one is added, and the view keeps the
    // reference, so changing weapons does not pile up arms.
    if (!arm) {
        arm = _view.Owner().Get<PlayerSupportArm>();
        if (!arm) arm = &_view.Owner().Add<PlayerSupportArm>();
        _view.supportArm = *arm;
    }
    arm->Equip(_view, item);
}

void PlayerEquipment::SetWepon_2(std::string_view name) {
    _wepon2 = name;
    const auto item = FindItem(name);
    ShowSprite(_view.Figure().secondWeapon.Get(), HeldSprite(item.get()));
    MirrorSecondWeapon(item);
}

// Colours a layer provided that it shows the sprite of the item that the colour belongs to.
void PlayerEquipment::Paint(SpriteRenderer* renderer, const Asset<Sprite>& itemSprite, int32_t color) const {
    if (!renderer) return;
    // A seasonal face puts a fitted copy of the hat in place of its sprite; the paint goes by the source.
    const bool showsItem = itemSprite && CharacterHeadFit::SourceOf(renderer->GetSprite()) == itemSprite;
    // Zero stands for unpainted. It is passed on rather than skipped, so a layer that now shows
    // bare skin or another item does not get the colour meant for the item named in the
    // appearance.
    const int32_t applied = showsItem ? color : 0;
    EquipmentPaintVisuals::Apply(renderer, applied);
}

// Goes by the item names of the last appearance, not by those given to single setters since. If
// the hand has meanwhile been given a weapon with another sprite, `Paint` finds the mismatch and
// applies 0 until the next appearance arrives.
void PlayerEquipment::RefreshPaintedEquipment() {
    const std::string paints = _paintAppearance.equipmentPaints.value_or("");
    const auto colorOf = [&](int32_t slot) { return EquipmentPaint::AppearanceColor(paints, slot); };
    const auto& figure = _view.Figure();

    // Headgear without a sprite of its own is worn as its icon, and is painted as that.
    const auto head = FindItem(_paintAppearance.head.value_or(""));
    Paint(figure.hat.Get(), UiRigFit::HeadSprite(head.get()), colorOf(kHeadPaint));

    // Each row ties the layers of one garment to its item name and its paint slot; one colour
    // serves all the parts of a garment.
    const struct {
        std::span<const BodyPart> parts;
        std::optional<std::string> Item;
        int32_t slot;
    } layers[] = {{kTorsoParts, _paintAppearance.body, kBodyPaint},
                  {kLegParts, _paintAppearance.legs, kLegsPaint},
                  {kBootParts, _paintAppearance.boots, kBootsPaint}};
    for (const auto& layer : layers) {
        const auto item = FindItem(layer.Item.value_or(""));
        for (const BodyPart part : layer.parts) {
            Paint(figure[part], ItemSpriteFor(item.get(), part), colorOf(layer.slot));
        }
    }
    // While fishing the hand holds the rod, which stays unpainted.
    const auto weapon = FindItem(_paintAppearance.wepon.value_or(""));
    Paint(figure.weapon.Get(), _view.IsFishing() ? nullptr : HeldSprite(weapon.get()), colorOf(kWeaponPaint));
    const auto second = FindItem(_paintAppearance.wepon_2.value_or(""));
    Paint(figure.secondWeapon.Get(), HeldSprite(second.get()), colorOf(kSecondWeaponPaint));
    // The inventory paints its own figure after the slots' paints; the swap button's icon shows the spare weapon's.
    if (HasLocalMirror()) {
        // The button's icon is an `Image`, so it bypasses `Paint` and its check of the shown
        // sprite; having a spare weapon is enough for the colour.
        EquipmentPaintVisuals::Apply(AmmunitionUI::instance->iamge_smena_wepon.Get(),
                                     second ? colorOf(kSecondWeaponPaint) : 0);
    }
}

// The same string again costs nothing: neither the rig nor the paint is touched.
void PlayerEquipment::SetLook(std::string_view look) {
    if (look == _lookString) return;
    _lookString = look;
    _look = CharacterLook::FromNetString(_lookString);
    RefreshLook();
}

void PlayerEquipment::RefreshLook() {
    // The rig is captured when the first look arrives and kept from then on, so a player without a
    // look does without one.
    if (_look && !_lookRig) {
        _lookRig = CharacterRig::Capture(_view.Owner(), false);
        if (!_lookRig) return;
    }
    if (_lookRig) {
        const auto isBare = [this](const SpriteRenderer& renderer) { return IsBareBodyPart(renderer); };
        const Asset<Sprite> bareTorso =
            PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->Sprite_body : nullptr;
        // Also runs with a null look once a rig exists, so that the rig learns when a look is
        // taken away. `isBare` lets it tell skin from clothes on a layer.
        _lookRig->ApplyOverWorn(_look ? &*_look : nullptr, isBare, bareTorso);
    }
    // After the look, because `Paint` compares what the layers show, and the look may have changed
    // that.
    RefreshPaintedEquipment();
    // The bag's worn pieces may have dressed the inventory's figure before the look was known.
    if (HasLocalMirror()) DressInventoryDoll(InventoryUI::Instance->EquipmentSlots(), _look ? &*_look : nullptr);
}

// Tells whether one of the fourteen body layers shows its bare sprite. The head, the hat and other
// renderers are not among them and give false, as does a missing registry.
bool PlayerEquipment::IsBareBodyPart(const SpriteRenderer& renderer) const {
    if (!PlayerClientRegistry::Instance) return false;
    const auto& figure = _view.Figure();
    for (const BodyPart part : kBodyParts) {
        // Compares the sprite itself, the same one that `WearLayer` puts on, so both have to take
        // it from `BareBody::Current`.
        if (figure[part] == &renderer) return renderer.GetSprite() == BareBody::Current(part);
    }
    return false;
}

}  // namespace cinder
