#include "client/player/view/doll/ui_rig_fit.h"

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/render/resources/sprite.h"

namespace cinder::UiRigFit {

Asset<Sprite> HeadSprite(const ItemScriptblObjectsOnline* item) {
    if (!item) return nullptr;
    if (item->image_head) return item->image_head.Get();
    return item->icon.Get();
}

}  // namespace cinder::UiRigFit
