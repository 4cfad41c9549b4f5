/*
 * Gives an image its sprite together with the matching pivot, and picks the sprite that an item
 * shows on a head.
 */
#include "client/player/view/doll/ui_rig_fit.h"

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder::UiRigFit {
namespace {

bool HasArea(const Sprite& sprite) {
    return sprite.Area().width > 0 && sprite.Area().height > 0;
}

}  // namespace

void Set(Image* image, Asset<Sprite> sprite) {
    if (!image) return;
    // Without a sprite or an area the old pivot stays, so emptying an image does not move it.
    if (sprite && HasArea(*sprite)) image->GetRect().SetPivot(sprite->Pivot());
    image->SetSprite(std::move(sprite));
}

void SetHeldWeapon(Image* image, Asset<Sprite> sprite, Vec2 offsetPixels) {
    if (!image) return;
    if (!sprite) {
        image->GetRect().SetPivot(Vec2(0.5f));
    } else if (HasArea(*sprite)) {
        const Vec2 size(sprite->Area().width, sprite->Area().height);
        // The pivot is a share of the size: pivot pixel 30 less an offset of 10, in a picture 100
        // wide, gives 0.2.
        image->GetRect().SetPivot((sprite->PivotPixels() - offsetPixels) / size);
    }
    image->SetSprite(std::move(sprite));
}

Asset<Sprite> HeadSprite(const ItemScriptblObjectsOnline* item) {
    if (!item) return nullptr;
    if (item->image_head) return item->image_head.Get();
    return item->icon.Get();
}

}  // namespace cinder::UiRigFit
