/*
 * Dresses, tints and paints a figure built from one UI image per body part. The setters put an
 * item's sprites on the parts and fall back to the bare body's sprite for torso and leg pieces the
 * item lacks. SetLook then tints what shows bare and builds face, beard and hair layers on the
 * head, and SetPaints comes last because it tells cloth from skin by comparing sprites. Everything
 * works on the parts that Figure finds and lays out once, on first use, so a caller needs no
 * set-up step.
 */
#include "client/player/view/doll/doll.h"

#include <span>
#include <vector>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/doll/doll_ink.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/parts/player_equipment.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {
namespace {

using ItemRecord = ItemScriptblObjectsOnline;

/// A hat at least this share of the head's height is a helmet, and hides the face too.
constexpr float kHelmetShare = 0.95f;

/// Shows a sprite at its own size about its own pivot; an image without one is not drawn.
void Show(Image* image, const Asset<Sprite>& sprite, Color color = colors::kWhite) {
    if (!image) return;
    UiRigFit::Set(image, sprite);
    // The native size is taken from the sprite set just above, so this cannot move before it.
    if (sprite) image->SetNativeSize();
    image->SetColor(color);
    image->SetEnabled(sprite != nullptr);
}

/// Children hang from the pivot of their parent, wherever the parent's picture puts it.
void HangChildren(const Image& parent) {
    for (Object& child : parent.Owner().Children()) {
        // Both anchors become the same point, so a child keeps its distance from the parent's
        // pivot when another sprite resizes the parent.
        if (auto* rect = child.Get<UiRect>()) rect->SetAnchors(parent.GetRect().Pivot(), parent.GetRect().Pivot());
    }
}

/// Replaces the head's picture without moving what sits on it.
void ShowHead(Image& head, const Asset<Sprite>& sprite, Color color) {
    // A new sprite changes the head's size and pivot, which would shift everything anchored to it.
    // The positions are noted first and put back once the new sprite is in place.
    std::vector<std::pair<Object*, Vec3>> placed;
    for (Object& child : head.Owner().Children()) placed.emplace_back(&child, child.LocalPosition());
    Show(&head, sprite, color);
    for (const auto& [child, position] : placed) child->SetLocalPosition(position);
}

// A null item and an item without a sprite for this field both give null, so callers need one
// fallback for the two cases.
Asset<Sprite> PieceOf(const ItemRecord* item, LazyAsset<Sprite> ItemRecord::* field) {
    return item ? (item->*field).Get() : nullptr;
}

}  // namespace

Doll* Doll::Of(const Image* part) {
    return part ? part->Owner().FindInParents<Doll>(Include::Inactive) : nullptr;
}

Doll* Doll::Of(const TextureUI& ui, bool profile) {
    const auto slot = TextureUI::Slot::Body;
    return Of(profile ? ui.Profile(slot) : ui.Inventory(slot));
}

const FigureParts<Image>& Doll::Figure() {
    // Later calls return here, so the layout pass below runs once and does not undo clothes or
    // colours set since.
    if (_figure) return *_figure;
    _figure = FigureParts<Image>::Find(Owner());
    // Parts take their sprites' size and pivot, parents first, so that each child can hang from its parent's pivot.
    Owner().VisitTree(Include::Inactive, [](Object& object) {
        Image* image = object.Get<Image>();
        if (!image) return false;
        // Show also resets the colour to white, so a tint that an image had before the first use
        // of the figure does not last.
        if (image->GetSprite())
            Show(image, image->GetSprite());
        else
            image->SetEnabled(false);
        HangChildren(*image);
        return false;
    });
    return *_figure;
}

Image* Doll::Part(TextureUI::Slot slot) {
    using Slot = TextureUI::Slot;
    const FigureParts<Image>& figure = Figure();
    switch (slot) {
        case Slot::Heade: return figure.hat.Get();
        case Slot::Lk: return figure.leftHand.Get();
        case Slot::Pk: return figure.rightHand.Get();
        case Slot::W: return figure.weapon.Get();
        case Slot::W2: return figure.secondWeapon.Get();
        // Slot::Body minus itself gives body part 0, the slot after it body part 1, and so on. A
        // slot added to one enum must therefore be added at the same place in the other.
        default:
            // The body's slots follow the heade's in the order of the body parts.
            return figure[static_cast<BodyPart>(static_cast<size_t>(slot) - static_cast<size_t>(Slot::Body))];
    }
}

// Only the hat's image changes here. Whether the hat hides hair, beard or face is decided in
// PaintHead, so hair stays as it was until the next SetLook.
void Doll::SetHead(const Item& item) {
    Show(Figure().hat.Get(), UiRigFit::HeadSprite(item.get()));
}

void Doll::SetBody(const Item& item) {
    // Entry n belongs to kTorsoParts[n]. The order must match, and kTorsoParts may not grow beyond
    // these five entries without a new one here.
    constexpr LazyAsset<Sprite> ItemRecord::* kPieces[] = {&ItemRecord::image_body, &ItemRecord::image_body_lp,
                                                           &ItemRecord::image_body_pp, &ItemRecord::image_body_lpp,
                                                           &ItemRecord::image_body_ppp};
    for (size_t index = 0; index < kTorsoParts.size(); ++index) {
        const BodyPart part = kTorsoParts[index];
        const auto piece = PieceOf(item.get(), kPieces[index]);
        // A piece the item lacks shows bare skin instead of a gap. Show leaves it white, which is
        // why the look has to be applied again after dressing.
        Show(Figure()[part], piece ? piece : BareBody::Current(part));
    }
}

void Doll::SetLegs(const Item& item) {
    // Paired by index with kLegParts, under the same rule as the torso's list.
    constexpr LazyAsset<Sprite> ItemRecord::* kPieces[] = {&ItemRecord::image_body_t, &ItemRecord::image_body_ll,
                                                           &ItemRecord::image_body_pl, &ItemRecord::image_body_lg,
                                                           &ItemRecord::image_body_pg};
    for (size_t index = 0; index < kLegParts.size(); ++index) {
        const BodyPart part = kLegParts[index];
        const auto piece = PieceOf(item.get(), kPieces[index]);
        Show(Figure()[part], piece ? piece : BareBody::Current(part));
    }
}

void Doll::SetBoots(const Item& item) {
    struct Side {
        BodyPart foot;
        BodyPart boot;
        LazyAsset<Sprite> ItemRecord::* piece;
    };
    for (const Side side : {Side{BodyPart::LeftFoot, BodyPart::LeftBoot, &ItemRecord::image_body_lb},
                            Side{BodyPart::RightFoot, BodyPart::RightBoot, &ItemRecord::image_body_pb}}) {
        if (!item) {
            Show(Figure()[side.boot], BareBody::Current(side.boot));
            continue;
        }
        const auto boot = PieceOf(item.get(), side.piece);
        if (!boot) continue;
        // With itemPoverhTela set, the bare foot stays visible together with the boot; otherwise
        // the foot's image is emptied and the boot stands in for it.
        Show(Figure()[side.foot], item->itemPoverhTela ? BareBody::Current(side.foot) : nullptr);
        Show(Figure()[side.boot], boot);
    }
}

void Doll::SetWeapon(const Item& item) {
    // Bind sets the sprite, pivot and size of the weapon's image itself, so Show is not used here.
    // It also starts or ends the two-handed grip.
    UiWeaponGrip::Bind(*this, item, PlayerEquipment::HeldSprite(item.get()));
}

// The second weapon is only shown about its own pivot; it never changes the pose of the arms.
void Doll::SetSecondaryWeapon(const Item& item) {
    Show(Figure().secondWeapon.Get(), PlayerEquipment::HeldSprite(item.get()));
}

void Doll::SetLook(const std::optional<CharacterLook>& look) {
    // The pointer refers into the caller's optional and is used only during these two calls.
    PaintBody(look ? &*look : nullptr);
    PaintHead(look ? &*look : nullptr);
}

void Doll::SetPaints(const Paints& paints) {
    const FigureParts<Image>& figure = Figure();
    const auto paintWorn = [&](std::span<const BodyPart> parts, int paint) {
        for (const BodyPart part : parts) {
            Image* image = figure[part];
            if (!image) continue;
            // A part that shows the bare body's sprite gets paint 0. With body paint 3 and an item
            // that has no forearm piece, the torso gets 3 and the forearm 0. This also clears
            // paint left by a piece since taken off.
            const bool bare = image->GetSprite() == BareBody::Current(part);
            EquipmentPaintVisuals::Apply(image, bare ? 0 : paint);
        }
    };
    // The hat and the weapons have no bare sprite to fall back on, so their paint is applied
    // without that test.
    EquipmentPaintVisuals::Apply(figure.hat.Get(), paints.head);
    paintWorn(kTorsoParts, paints.body);
    paintWorn(kLegParts, paints.legs);
    paintWorn(kBootParts, paints.boots);
    EquipmentPaintVisuals::Apply(figure.weapon.Get(), paints.weapon);
    EquipmentPaintVisuals::Apply(figure.secondWeapon.Get(), paints.secondWeapon);
}

void Doll::PaintBody(const CharacterLook* look) {
    // Skin is made opaque whatever alpha the look carries. Without a look it is white, which
    // removes an earlier tint.
    const Color skin = look ? look->skinColor.WithAlpha(1) : colors::kWhite;
    const auto& femaleTorso = CharacterParts::FemaleTorso();
    for (const BodyPart part : kBodyParts) {
        Image* image = Figure()[part];
        if (!image) continue;
        const auto& bare = BareBody::Current(part);
        const bool isTorso = part == BodyPart::Torso;
        // The female torso counts as bare too. Otherwise a doll that once showed it would be taken
        // as clothed, and could not change back for another look.
        const bool showsBare =
            image->GetSprite() == bare || (isTorso && femaleTorso && image->GetSprite() == femaleTorso);
        if (showsBare && isTorso) Show(image, look && look->female && femaleTorso ? femaleTorso : bare);
        // This has to follow Show, which resets the colour to white. Clothed parts are set to
        // white as well, so that skin colour from a time when they were bare does not stay on the
        // cloth.
        image->SetColor((showsBare && look ? skin : colors::kWhite).WithAlpha(1));
    }
    // The search starts at the torso's parent so that it reaches the torso's siblings, and at the
    // doll itself when there is no such parent.
    const Image* torso = Figure()[BodyPart::Torso];
    const Object* figure = torso && torso->Owner().Parent() ? torso->Owner().Parent() : &Owner();
    for (Image* image : figure->FindAllInChildren<Image>(Include::Inactive)) {
        const std::string& name = image->Owner().Name();
        // Hands and neck are recognised by object name and take the skin colour whatever sprite
        // they show. Renaming these objects would leave them untinted.
        if (name.ends_with("кисть") || name == Bones::kNeck) image->SetColor(skin);
    }
}

Image& Doll::HeadLayer(Ref<Image>& layer, std::string_view name) {
    // A layer is made once and reused by later looks; a reference that has become empty leads to a
    // new one.
    if (layer) return *layer;
    Image& head = *Figure().head;
    auto& image = UiPrefabLibrary::Create<Image>(kLookLayerTemplate, &head.Owner());
    Object& object = image.Owner();
    object.SetName(std::string(name));
    // The new layer missed the layout pass in Figure, so it is hung from the head's pivot here.
    image.GetRect().SetAnchors(head.GetRect().Pivot(), head.GetRect().Pivot());
    image.SetEnabled(false);
    // Just under the hat, so that the layers end in the order face, beard, hair, hat.
    if (Image* hat = Figure().hat.Get()) object.SetSiblingIndex(hat->Owner().SiblingIndex());
    object.SetActive(true);
    layer = image;
    // The layer must already be under the head, because Follow finds the ink by climbing from the
    // part's parent.
    DollInk::Follow(image);
    return image;
}

void Doll::PaintHead(const CharacterLook* look) {
    Image* hat = Figure().hat.Get();
    Image* head = Figure().head.Get();
    if (!hat || !head) return;
    // Saved before the head is first changed. Later looks start from this sprite rather than from
    // the last look's result, and its height serves the helmet test.
    if (!_plainHead) _plainHead = PlainHead{head->GetSprite(), head->GetColor()};
    const auto fitHat = [&] {
        if (hat->GetSprite()) Show(hat, CharacterHeadFit::Fit(hat->GetSprite(), look));
        if (Image* neck = Figure().neck.Get(); neck && neck->GetSprite()) {
            // Show would turn the neck white, so the skin colour that PaintBody gave it is read
            // first and passed back in.
            const Color color = neck->GetColor();
            Show(neck, CharacterHeadFit::Fit(neck->GetSprite(), look), color);
        }
    };
    if (!look) {
        ShowHead(*head, _plainHead->sprite, _plainHead->color);
        fitHat();
        for (Ref<Image>* layer : {&_face, &_beard, &_hair}) {
            // The layers are emptied, not destroyed, so the next look can fill them again.
            if (*layer) Show(layer->Get(), nullptr);
        }
        return;
    }
    Color tint;
    const auto sprite = CharacterRig::HeadBase(look, _plainHead->sprite, tint);
    ShowHead(*head, CharacterHeadFit::Fit(sprite, look), tint);
    fitHat();
    // The order of these three calls sets the drawing order, as each new layer takes the hat's
    // index and pushes the hat up. With the hat at 0, the face goes to 0, the beard to 1 and the
    // hair to 2, leaving the hat at 3.
    Image& face = HeadLayer(_face, "Лицо");
    Image& beard = HeadLayer(_beard, "Борода");
    Image& hair = HeadLayer(_hair, "Причёска");
    // The hat now shows a sprite fitted to this look. The helmet test needs its source, to compare
    // it with the plain head's own sprite.
    const Asset<Sprite> hatSprite = CharacterHeadFit::SourceOf(hat->GetSprite());
    const bool hatShown = hatSprite && hat->IsEnabled() && hat->Owner().IsActiveSelf();
    // With a plain head 100 high, a hat 96 high hides the face and one 90 high does not.
    const bool faceShown = !(hatShown && _plainHead->sprite &&
                             hatSprite->Area().height >= kHelmetShare * _plainHead->sprite->Area().height);
    using CharacterParts::HeadPart;
    // A seasonal face leaves the face layer empty, but the beard does not depend on it.
    const bool seasonal = CharacterSeasonalStyles::IsFace(look->face);
    Show(&face, faceShown && !seasonal ? CharacterHeadFit::Fit(CharacterParts::Find(HeadPart::Face, look->face), look)
                                       : nullptr);
    const auto showHair = [&](Image& layer, const Asset<Sprite>& source) {
        Color tint;
        const auto sprite = CharacterRig::HairLayerSprite(source, look->hairColor, tint);
        Show(&layer, CharacterHeadFit::Fit(sprite, look), tint);
    };
    // The beard goes with the face, while any shown hat removes the hair. A low cap thus hides
    // hair alone, and a helmet hides face, beard and hair.
    showHair(beard, faceShown ? CharacterParts::Find(HeadPart::Beard, look->beard) : nullptr);
    showHair(hair, hatShown ? nullptr : CharacterParts::Find(HeadPart::Hair, look->hair));
}

}  // namespace cinder
