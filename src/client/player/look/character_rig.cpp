/*
 * Dresses one captured figure by rewriting the sprites and colours of its renderers. Capture
 * records the authored sprites and adds the face, beard and hair layers; later calls fall back on
 * those records for what stays bare. The hat is set before the head, because its height decides
 * which head layers show. Fitting comes last, since it reads back the sprites that the renderers
 * hold by then. Its copies sit in a table outside the rig that also leads back to their sources.
 */
#include "client/player/look/character_rig.h"

#include <string>
#include <unordered_map>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/derived_sprites.h"
#include "client/player/look/seasonal_character_style.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/player/view/figure/figure_ink.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {
namespace {

/// A hat at least this share of the head's height is a helmet, and hides the face too.
constexpr float kHelmetShare = 0.95f;

// The order matches kTorsoSprites in WearClothes: index 1 pairs the left upper arm with
// image_body_lp. Reordering one list alone puts sleeves on the wrong limbs.
constexpr BodyPart kTorsoGroup[] = {BodyPart::Torso, BodyPart::LeftUpperArm, BodyPart::RightUpperArm,
                                    BodyPart::LeftForearm, BodyPart::RightForearm};
constexpr BodyPart kLegsGroup[] = {BodyPart::Pelvis, BodyPart::LeftThigh, BodyPart::RightThigh, BodyPart::LeftShin,
                                   BodyPart::RightShin};

// Matches by object name, so a renamed hand or neck drops out of the skin list without an error.
bool IsSkinPart(const Object& object) {
    return object.Name().ends_with("кисть") || object.Name() == Bones::kNeck;
}

void Show(SpriteRenderer* renderer, const Asset<Sprite>& sprite, Color tint) {
    if (!renderer) return;
    renderer->SetSprite(sprite);
    renderer->SetColor(tint);
}

/// A layer is drawn only while it has a sprite.
void SetLayer(SpriteRenderer* layer, const Asset<Sprite>& sprite, Color tint) {
    if (!layer) return;
    Show(layer, sprite, tint);
    layer->SetEnabled(sprite != nullptr);
}

/// Hair and beards take the hair colour; without one they stay as drawn.
void SetHairLayer(SpriteRenderer* layer, const Asset<Sprite>& sprite, Color hair) {
    Color tint;
    const Asset<Sprite> shown = CharacterRig::HairLayerSprite(sprite, hair, tint);
    SetLayer(layer, shown, tint);
}

// The layer shares the head's origin, sorting layer and material, so the given order decides what
// covers what. It stays disabled until SetLayer gives it a sprite.
SpriteRenderer* AddLayer(SpriteRenderer& head, std::string name, int order) {
    Object& object = Object::Create(std::move(name), &head.Owner());
    object.SetLocalPosition(Vec3(0));
    auto& layer = object.Add<SpriteRenderer>();
    layer.SetSortingLayerId(head.SortingLayerId());
    layer.SetSortingOrder(order);
    layer.SetMaterial(head.GetMaterial());
    layer.SetEnabled(false);
    FigureInk::Follow(layer);
    return &layer;
}

/// Seasonal boots bring calves of their own.
bool AreSeasonalBoots(int32_t id) {
    const SeasonalCharacterStyle* style = CharacterSeasonalStyles::Find(id);
    return style && style->boots.Get() && style->boots.Get()->id == id;
}

}  // namespace

// The head is found as the renderer on the hat's parent object. The checks come before the writes
// here, so a rejected figure gains no layers and keeps its weapons.
std::optional<CharacterRig> CharacterRig::Capture(Object& instance, bool clearWeapons) {
    auto* view = instance.FindInChildren<PlayerView>(Include::Inactive);
    if (!view) return std::nullopt;
    const auto figure = FigureParts<SpriteRenderer>::Find(view->Owner());
    SpriteRenderer* hat = figure.hat.Get();
    Object* hatParent = hat ? hat->Owner().Parent() : nullptr;
    SpriteRenderer* head = hatParent ? hatParent->Get<SpriteRenderer>() : nullptr;
    if (!head) return std::nullopt;

    CharacterRig rig;
    rig._hat = hat;
    rig._head = head;
    rig._body = figure.body;
    rig.Weapon = figure.weapon;
    rig.Weapon2 = figure.secondWeapon;
    if (clearWeapons) {
        Show(rig.Weapon.Get(), nullptr, colors::kWhite);
        Show(rig.Weapon2.Get(), nullptr, colors::kWhite);
    }
    // These sprites become the bare body, so capture must come before dressing: clothing worn now
    // would be recorded as skin and tinted later.
    for (const BodyPart part : kBodyParts) {
        if (SpriteRenderer* renderer = rig._body[part].Get()) rig._default[renderer] = renderer->GetSprite();
    }
    rig._default[head] = head->GetSprite();
    for (SpriteRenderer* renderer : instance.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        if (IsSkinPart(renderer->Owner())) rig._skin.emplace_back(renderer);
    }
    // With the head at order 10 the face gets 11, the beard 12, the hair 13 and the hat 14. A
    // second capture of the same figure would add three more layers.
    const int order = head->SortingOrder();
    rig._face = AddLayer(*head, "Лицо", order + 1);
    rig._beard = AddLayer(*head, "Борода", order + 2);
    rig._hair = AddLayer(*head, "Причёска", order + 3);
    hat->SetSortingOrder(order + 4);
    return rig;
}

std::array<SpriteRenderer*, kBodyPartCount> CharacterRig::BodyParts() const {
    std::array<SpriteRenderer*, kBodyPartCount> parts{};
    for (const BodyPart part : kBodyParts) parts[static_cast<size_t>(part)] = _body[part].Get();
    return parts;
}

Asset<Sprite> CharacterRig::Authored(const SpriteRenderer* renderer) const {
    const auto found = _default.find(renderer);
    return found == _default.end() ? nullptr : found->second;
}

// Bare parts take _skinColor as it stands, so callers set it before dressing. Clothes are shown in
// white to keep their own colours.
void CharacterRig::Wear(SpriteRenderer* renderer, const Asset<Sprite>& cloth) {
    if (!renderer) return;
    if (cloth) {
        Show(renderer, cloth, colors::kWhite);
    } else {
        Show(renderer, Authored(renderer), _skinColor);
    }
}

// A null item, or one without a picture for a part, turns that part bare, so clothes from an
// earlier call do not linger.
void CharacterRig::WearClothes(const Item* torso, const Item* legs, const Item* boots) {
    const auto sprite = [](const Item* item, LazyAsset<Sprite> Item::* field) -> Asset<Sprite> {
        return item ? (item->*field).Get() : nullptr;
    };
    constexpr LazyAsset<Sprite> Item::* kTorsoSprites[] = {
        &Item::image_body, &Item::image_body_lp, &Item::image_body_pp, &Item::image_body_lpp, &Item::image_body_ppp};
    constexpr LazyAsset<Sprite> Item::* kLegsSprites[] = {
        &Item::image_body_t, &Item::image_body_ll, &Item::image_body_pl, &Item::image_body_lg, &Item::image_body_pg};
    for (size_t index = 0; index < std::size(kTorsoGroup); ++index) {
        Wear(_body[kTorsoGroup[index]].Get(), sprite(torso, kTorsoSprites[index]));
    }
    for (size_t index = 0; index < std::size(kLegsGroup); ++index) {
        Wear(_body[kLegsGroup[index]].Get(), sprite(legs, kLegsSprites[index]));
    }
    // Runs after the legs because it overwrites the shins that the trousers have just set.
    if (const int32_t id = boots ? boots->id : 0; AreSeasonalBoots(id)) {
        Wear(_body[BodyPart::LeftShin].Get(), CharacterSeasonalStyles::BootCalf(id, true));
        Wear(_body[BodyPart::RightShin].Get(), CharacterSeasonalStyles::BootCalf(id, false));
    }
    Wear(_body[BodyPart::LeftBoot].Get(), sprite(boots, &Item::image_body_lb));
    Wear(_body[BodyPart::RightBoot].Get(), sprite(boots, &Item::image_body_pb));
    // Footwear goes on the boot parts; the feet return to their authored sprites in skin colour.
    Wear(_body[BodyPart::LeftFoot].Get(), nullptr);
    Wear(_body[BodyPart::RightFoot].Get(), nullptr);
}

void CharacterRig::Apply(const CharacterLook* given) {
    const CharacterLook look = given ? *given : CharacterLook{};
    // Alpha is forced to 1, so a stored transparent colour cannot make the body invisible.
    const Color skin = look.skinColor.WithAlpha(1);
    _skinColor = skin;
    const auto torso = CharacterParts::Item(look.torso);
    const auto legs = CharacterParts::Item(look.legs);
    const auto boots = CharacterParts::Item(look.boots);
    const auto hat = CharacterParts::Item(look.hat);
    WearClothes(torso.get(), legs.get(), boots.get());
    SpriteRenderer* body = _body[BodyPart::Torso].Get();
    // A torso item without a body picture counts as bare. This must follow WearClothes, which
    // would put the authored torso back over the female one.
    if (look.female && (!torso || !torso->image_body) && CharacterParts::FemaleTorso() && body) {
        Show(body, CharacterParts::FemaleTorso(), skin);
    }
    Show(_hat.Get(), UiRigFit::HeadSprite(hat.get()), colors::kWhite);
    ApplyHead(&look, skin, look.hairColor);
}

void CharacterRig::ApplyOverWorn(const CharacterLook* look, const BareTest& isBare, const Asset<Sprite>& bareTorso) {
    SpriteRenderer* body = _body[BodyPart::Torso].Get();
    const auto& femaleTorso = CharacterParts::FemaleTorso();
    // The female torso is recognised separately, since an earlier look may have put it there and
    // isBare may not know it. The answer is taken before the sprite changes and reused for the
    // torso below.
    const bool showsFemaleTorso = body && femaleTorso && body->GetSprite() == femaleTorso;
    const bool bodyIsBare = body && (isBare(*body) || showsFemaleTorso);
    if (!look) {
        if (showsFemaleTorso) body->SetSprite(bareTorso);
        return ShowAsAuthored();
    }
    const Color skin = look->skinColor.WithAlpha(1);
    _skinColor = skin;
    if (bodyIsBare) body->SetSprite(look->female && femaleTorso ? femaleTorso : bareTorso);
    for (const BodyPart part : kBodyParts) {
        SpriteRenderer* renderer = _body[part].Get();
        if (!renderer) continue;
        const bool bare = part == BodyPart::Torso ? bodyIsBare : isBare(*renderer);
        renderer->SetColor(bare ? skin : colors::kWhite);
    }
    ApplyHead(look, skin, look->hairColor);
}

void CharacterRig::ShowAsAuthored() {
    for (SpriteRenderer* renderer : BodyParts()) {
        if (renderer) renderer->SetColor(colors::kWhite);
    }
    for (const auto& skin : _skin) {
        if (skin) skin->SetColor(colors::kWhite);
    }
    Show(_head.Get(), Authored(_head.Get()), colors::kWhite);
    EmptyLayers();
    // Fitting with no look gives back the sources, which raises a hat or neck that an earlier
    // seasonal face had lowered.
    FitHead(nullptr);
}

void CharacterRig::WearItems(const Item* hat, const Item* torso, const Item* legs, const Item* boots) {
    // White makes WearClothes show bare parts as drawn, not in the tint of an earlier look.
    _skinColor = colors::kWhite;
    WearClothes(torso, legs, boots);
    Show(_head.Get(), Authored(_head.Get()), colors::kWhite);
    for (const auto& skin : _skin) {
        if (skin) skin->SetColor(colors::kWhite);
    }
    Show(_hat.Get(), UiRigFit::HeadSprite(hat), colors::kWhite);
    EmptyLayers();
    FitHead(nullptr);
}

void CharacterRig::ApplyHead(const CharacterLook* look, Color skin, Color hair) {
    const Asset<Sprite> authored = Authored(_head.Get());
    const Asset<Sprite> composed = CharacterParts::ComposeFace(ResolveHead(*look, authored), look);
    // A recoloured head carries the skin in its pixels, so a skin tint on top would colour it
    // twice. Without such a copy the tint covers the whole sprite.
    if (const auto recoloured = CharacterRig::Recolor(composed, skin, hair)) {
        Show(_head.Get(), recoloured, colors::kWhite);
    } else {
        Show(_head.Get(), composed, skin);
    }
    for (const auto& part : _skin) {
        if (part) part->SetColor(skin);
    }
    const Asset<Sprite> hatSprite = _hat ? CharacterHeadFit::SourceOf(_hat->GetSprite()) : nullptr;
    const bool hatHidesHair = hatSprite && !CharacterSeasonalStyles::IsHat(look->hat);
    // With an authored head 40 pixels high the limit is 38: a hat of 39 hides face, beard and
    // hair, while one of 37 hides just the hair. Seasonal hats hide none of them.
    if (hatHidesHair && authored && hatSprite->Area().height >= kHelmetShare * authored->Area().height) {
        EmptyLayers();
        FitHead(look);
        return;
    }
    // ResolveHead has already used a seasonal face as the head itself, so its layer stays empty.
    const bool seasonalFace = CharacterSeasonalStyles::IsFace(look->face);
    SetLayer(_face.Get(), seasonalFace ? nullptr : CharacterParts::Find(CharacterParts::HeadPart::Face, look->face),
             colors::kWhite);
    SetHairLayer(_beard.Get(), CharacterParts::Find(CharacterParts::HeadPart::Beard, look->beard), hair);
    SetHairLayer(_hair.Get(), hatHidesHair ? nullptr : CharacterParts::Find(CharacterParts::HeadPart::Hair, look->hair),
                 hair);
    FitHead(look);
}

void CharacterRig::EmptyLayers() {
    SetLayer(_face.Get(), nullptr, colors::kWhite);
    SetLayer(_beard.Get(), nullptr, colors::kWhite);
    SetLayer(_hair.Get(), nullptr, colors::kWhite);
}

// Replaces sprites in place, so it must follow whatever assigns them. Of the skin parts the neck
// moves with the head and the hands stay.
void CharacterRig::FitHead(const CharacterLook* look) {
    const auto fit = [look](SpriteRenderer* renderer) {
        if (renderer) renderer->SetSprite(CharacterHeadFit::Fit(renderer->GetSprite(), look));
    };
    fit(_head.Get());
    fit(_hat.Get());
    fit(_face.Get());
    fit(_beard.Get());
    fit(_hair.Get());
    for (const auto& part : _skin) {
        if (part && part->Owner().Name() == Bones::kNeck) fit(part.Get());
    }
}

// An unknown name gives null from Find and falls through to the next choice: seasonal face, named
// head, base head, then the caller's fallback.
Asset<Sprite> CharacterRig::ResolveHead(const CharacterLook& look, const Asset<Sprite>& fallback) {
    if (CharacterSeasonalStyles::IsFace(look.face)) {
        if (auto face = CharacterParts::Find(CharacterParts::HeadPart::Face, look.face)) return face;
    }
    if (auto head = CharacterParts::Find(CharacterParts::HeadPart::Head, look.head)) return head;
    if (auto base = CharacterParts::BaseHeadSprite()) return base;
    return fallback;
}

// Follows the steps of ApplyHead without touching a renderer. The tint is written even when the
// result is null, and is white when the skin is already in the pixels.
Asset<Sprite> CharacterRig::HeadBase(const CharacterLook* given, const Asset<Sprite>& fallback, Color& tint) {
    const CharacterLook look = given ? *given : CharacterLook{};
    const Color skin = look.skinColor.WithAlpha(1);
    tint = skin;
    const auto head = ResolveHead(look, fallback);
    if (!head) return nullptr;
    const auto composed = CharacterParts::ComposeFace(head, &look);
    if (auto recoloured = Recolor(composed, skin, look.hairColor)) {
        tint = colors::kWhite;
        return recoloured;
    }
    return composed;
}

Asset<Sprite> CharacterRig::HeadPreview(const CharacterLook* look) {
    Color tint;
    return HeadBase(look, nullptr, tint);
}

namespace CharacterHeadFit {
namespace {

// The maps keep each other's keys alive: sources holds the sprite whose address keys fitted, and
// fitted holds the copy whose address keys sources. Erasing from one alone could let another
// sprite reuse an address still in the other.
struct Fits {
    std::unordered_map<const Sprite*, Asset<Sprite>> fitted;
    std::unordered_map<const Sprite*, Asset<Sprite>> sources;
};

Fits& TheFits() {
    return Service<Fits>();
}

}  // namespace

bool Applies(const CharacterLook* look) {
    return look && CharacterSeasonalStyles::IsFace(look->face);
}

Asset<Sprite> SourceOf(const Asset<Sprite>& sprite) {
    if (!sprite) return nullptr;
    const auto& sources = TheFits().sources;
    const auto found = sources.find(sprite.get());
    return found == sources.end() ? sprite : found->second;
}

// Starts from the source, so fitting a lowered sprite again still drops it 3 pixels and not 6, and
// a look without a seasonal face undoes the drop.
Asset<Sprite> Fit(const Asset<Sprite>& sprite, const CharacterLook* look) {
    const Asset<Sprite> source = SourceOf(sprite);
    if (!source || !Applies(look)) return source;
    Fits& fits = TheFits();
    if (const auto found = fits.fitted.find(source.get()); found != fits.fitted.end()) return found->second;
    const Rect& area = source->Area();
    // The pivot goes up, so the picture comes down.
    const Vec2 pivotPixels = source->PivotPixels() + Vec2(0, kDropPixels);
    // The layout takes the pivot as a share of the area: on a 32 by 32 sprite a pivot at (16, 8)
    // moves to (16, 11), which is (0.5, 0.34375).
    SpriteLayout layout{.pivot = pivotPixels / Vec2(area.width, area.height),
                        .pixelsPerUnit = source->PixelsPerUnit(),
                        .border = source->Border()};
    auto fitted = std::make_shared<Sprite>(source->Name() + " (посадка головы)", source->GetTexture(), area, layout);
    fits.fitted[source.get()] = fitted;
    fits.sources[fitted.get()] = source;
    NoteCopy(fitted, source);
    return fitted;
}

}  // namespace CharacterHeadFit
}  // namespace cinder
