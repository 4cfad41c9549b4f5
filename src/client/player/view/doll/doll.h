#pragma once

#include <optional>
#include <string_view>

#include "base/color.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
struct ItemScriptblObjectsOnline;
class Sprite;
struct CharacterLook;

/// A human figure in a window: the widget "Doll". It may be dressed while it is hidden.
/// In all of these a null item takes off what was worn; call `SetLook` afterwards to colour what is bare.
class Doll final : public Component {
public:
    using Item = Asset<ItemScriptblObjectsOnline>;
    /// The image that a face, beard or hair layer of the head is made from.
    static constexpr std::string_view kLookLayerTemplate = "CharacterLookLayer";

    /// The paint of each worn piece, by what it covers; 0 leaves it unpainted.
    struct Paints {
        int head = 0;
        int body = 0;
        int legs = 0;
        int boots = 0;
        int weapon = 0;
        int secondWeapon = 0;
    };

    /// The doll that an image is part of, or null.
    static Doll* Of(const Image* part);
    /// The inventory's doll or the profile's, or null.
    static Doll* Of(const TextureUI& ui, bool profile);

    /// Each part turns about its sprite's pivot and hangs by it from the part before.
    const FigureParts<Image>& Figure();
    /// The image that stands for a slot of the figures' holder, or null.
    Image* Part(TextureUI::Slot slot);

    void SetHead(const Item& item);
    void SetBody(const Item& item);
    void SetLegs(const Item& item);
    void SetBoots(const Item& item);
    /// Shows its held sprite, and holds a gun with both hands.
    void SetWeapon(const Item& item);
    void SetSecondaryWeapon(const Item& item);
    /// Paints skin, face and hair over the present clothes. Nothing restores the plain doll.
    void SetLook(const std::optional<CharacterLook>& look);
    /// Gives the worn pieces their paint; what shows bare skin stays as it is. Call it once dressed and coloured.
    void SetPaints(const Paints& paints);

private:
    struct PlainHead {
        Asset<Sprite> sprite;
        Color color;
    };

    void PaintBody(const CharacterLook* look);
    void PaintHead(const CharacterLook* look);
    Image& HeadLayer(Ref<Image>& layer, std::string_view name);

    std::optional<FigureParts<Image>> _figure;
    std::optional<PlainHead> _plainHead;
    Ref<Image> _face;
    Ref<Image> _beard;
    Ref<Image> _hair;
};

}  // namespace cinder
