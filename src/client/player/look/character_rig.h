#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/player/view/figure/figure_parts.h"
#include "engine/assets/asset.h"
#include "engine/assets/pack/bitmap.h"

namespace cinder {

class Object;
struct ItemScriptblObjectsOnline;
class Sprite;
class SpriteRenderer;
struct CharacterLook;

/// Puts a look on a human figure in the world: skin on bare parts, the head with its face, beard and hair, and
/// optionally clothes. Capture a figure once, and keep the rig as long as the figure.
class CharacterRig {
public:
    using Item = ItemScriptblObjectsOnline;
    /// Whether a body part shows its bare sprite, with no item on it.
    using BareTest = std::function<bool(const SpriteRenderer&)>;

    /// Adds layers for face, beard and hair to the head. Nothing for a figure without a view, a hat, or a head
    /// above the hat.
    static std::optional<CharacterRig> Capture(Object& instance, bool clearWeapons);

    /// The whole look, with its clothes; none gives the default look.
    void Apply(const CharacterLook* look);
    /// The look over what the figure wears now. Without one the figure is as it was authored.
    void ApplyOverWorn(const CharacterLook* look, const BareTest& isBare, const Asset<Sprite>& bareTorso);
    /// Only clothes, with white skin and the authored head. Any item may be null.
    void WearItems(const Item* hat, const Item* torso, const Item* legs, const Item* boots);

    /// A head for an icon: resolved, with the look's features, coloured. Null when no head resolves.
    static Asset<Sprite> HeadPreview(const CharacterLook* look);
    /// The head of a look and the tint to show it with.
    static Asset<Sprite> HeadBase(const CharacterLook* look, const Asset<Sprite>& fallback, Color& tint);
    static Asset<Sprite> ResolveHead(const CharacterLook& look, const Asset<Sprite>& fallback);

    // Recoloured copies of the art, shared through one cache. Skin is drawn in light orange and what takes the hair
    // colour in dark reds.
    /// The head with its skin tinted and its hair-coloured details moved to the hair colour; the source itself when
    /// nothing changes.
    static Asset<Sprite> Recolor(const Asset<Sprite>& source, Color skin, Color hair);
    /// A hair or beard sprite moved to the hair colour as a whole, keeping its dark outline.
    static Asset<Sprite> RecolorLayer(const Asset<Sprite>& source, Color hair);
    /// What a hair or beard layer shows, and the tint to show it with.
    static Asset<Sprite> HairLayerSprite(const Asset<Sprite>& source, Color hair, Color& tint);
    static bool IsSkin(Hsv colour);
    static bool IsHair(Hsv colour);
    /// On the picture's border, or beside a transparent pixel.
    static bool IsEdge(const Bitmap& pixels, int x, int y);

    SpriteRenderer* Head() const { return _head.Get(); }
    SpriteRenderer* Hat() const { return _hat.Get(); }
    SpriteRenderer* FaceLayer() const { return _face.Get(); }
    SpriteRenderer* BeardLayer() const { return _beard.Get(); }
    SpriteRenderer* HairLayer() const { return _hair.Get(); }
    SpriteRenderer* Part(BodyPart part) const { return _body[part].Get(); }
    /// The holders of the main and the second weapon in the hands; either may be missing.
    SpriteRenderer* MainWeapon() const { return Weapon.Get(); }
    SpriteRenderer* SecondWeapon() const { return Weapon2.Get(); }
    /// The fourteen body parts in the order of `BodyPart`; missing ones are null.
    std::array<SpriteRenderer*, kBodyPartCount> BodyParts() const;
    const std::vector<Ref<SpriteRenderer>>& Skin() const { return _skin; }

private:
    CharacterRig() = default;

    void Wear(SpriteRenderer* renderer, const Asset<Sprite>& cloth);
    void WearClothes(const Item* torso, const Item* legs, const Item* boots);
    void ApplyHead(const CharacterLook* look, Color skin, Color hair);
    void FitHead(const CharacterLook* look);
    void EmptyLayers();
    /// The body, the skin and the head in white, the head as authored and without its layers.
    void ShowAsAuthored();
    Asset<Sprite> Authored(const SpriteRenderer* renderer) const;

    Ref<SpriteRenderer> _head;
    Ref<SpriteRenderer> _hat;
    Ref<SpriteRenderer> Weapon;
    Ref<SpriteRenderer> Weapon2;
    Ref<SpriteRenderer> _face;
    Ref<SpriteRenderer> _beard;
    Ref<SpriteRenderer> _hair;
    PerBodyPart<Ref<SpriteRenderer>> _body;
    /// Hands and neck, which always show skin.
    std::vector<Ref<SpriteRenderer>> _skin;
    /// The sprites that the template showed when the rig was captured.
    std::map<const SpriteRenderer*, Asset<Sprite>> _default;
    Color _skinColor = colors::kWhite;
};

/// Lowers the head and all on it by 3 pixels when a seasonal face replaces the head.
namespace CharacterHeadFit {

inline constexpr float kDropPixels = 3;

bool Applies(const CharacterLook* look);
/// The sprite to show on the head for this look: its fitted copy, or the source of one.
Asset<Sprite> Fit(const Asset<Sprite>& sprite, const CharacterLook* look);
/// The sprite that a fitted copy was made from; any other sprite is its own source.
Asset<Sprite> SourceOf(const Asset<Sprite>& sprite);

}  // namespace CharacterHeadFit
}  // namespace cinder
