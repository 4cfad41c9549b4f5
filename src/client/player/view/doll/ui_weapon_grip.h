#pragma once

#include <optional>

#include "client/player/view/figure/arm.h"
#include "client/player/view/figure/figure_parts.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Doll;
class Image;
struct ItemScriptblObjectsOnline;
class Sprite;
class TextureUI;

/// Has a doll hold a gun with both hands, as `PlayerSupportArm` does in the world.
class UiWeaponGrip final : public Component {
public:
    static void Describe(TypeBuilder<UiWeaponGrip>& type);

    /// Shows `displayed` in the doll's hand, and takes the grip if that is the held sprite of a gun.
    static void Bind(Doll& doll, const Asset<ItemScriptblObjectsOnline>& equipped, const Asset<Sprite>& displayed);
    static void Bind(const TextureUI& ui, bool profile, const Asset<ItemScriptblObjectsOnline>& equipped,
                     const Asset<Sprite>& displayed);

private:
    /// Where the support arm's images stood among their siblings.
    struct Layering {
        int palmOrder = 0;
        std::optional<int> foreOrder;
    };

    void OnEnable() override;
    void OnFrame() override { RestorePose(); }
    void OnLateFrame() override;
    void OnDisable() override;

    void Wire(const FigureParts<Image>& figure);
    void Grip(Asset<ItemScriptblObjectsOnline> item);
    void Clear();
    void ShowPrimaryPalm();
    void Layer();
    void Unlayer();
    void RestorePose();

    FigureParts<Image> _figure;
    Arm _mainArm;
    Arm _supportArm;
    Placement _socketHome;
    Ref<Image> _gripOverlay;

    Asset<ItemScriptblObjectsOnline> _item;
    bool _handsTogether = false;
    std::optional<Layering> _layering;
};

}  // namespace cinder
