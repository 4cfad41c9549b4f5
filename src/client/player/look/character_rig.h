#pragma once

#include <optional>

#include "base/color.h"
#include "client/player/view/figure/figure_parts.h"
#include "engine/assets/asset.h"

namespace cinder {

struct ItemScriptblObjectsOnline;
class Sprite;
class SpriteRenderer;
struct CharacterLook;

/// Puts a look on a human figure in the world. Capture a figure once, and keep the rig.
class CharacterRig {
public:
    using Item = ItemScriptblObjectsOnline;

    /// Adds layers for face, beard and hair to the head. Nothing for a figure without a head or a hat.
    static std::optional<CharacterRig> Capture(Object& instance, bool clearWeapons);

    const FigureParts<SpriteRenderer>& Figure() const { return _figure; }

    /// The whole look, with its clothes.
    void Apply(const CharacterLook& look);
    /// The look over whatever the figure wears now. Nothing restores the figure as it was authored.
    void ApplyOverWorn(const std::optional<CharacterLook>& look);
    /// Only clothes, on a plain figure. Any item may be null.
    void WearItems(const Item* hat, const Item* torso, const Item* legs, const Item* boots);

private:
    explicit CharacterRig(FigureParts<SpriteRenderer> figure);

    void WearClothes(const Item* torso, const Item* legs, const Item* boots, Color skin);
    void Wear(BodyPart part, Asset<Sprite> cloth, Color skin);
    /// Null gives the authored head.
    void ApplyHead(const CharacterLook* look);

    FigureParts<SpriteRenderer> _figure;
    Ref<SpriteRenderer> _face;
    Ref<SpriteRenderer> _beard;
    Ref<SpriteRenderer> _hair;
    PerBodyPart<Asset<Sprite>> _authoredBody;
    Asset<Sprite> _authoredHead;
};

}  // namespace cinder
