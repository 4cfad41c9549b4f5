/*
 * Describes the component's item and amount to the type builder under their own names.
 */
#include "client/items/catalog/item_online.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {

void Item_online::Describe(TypeBuilder<Item_online>& type) {
    type.Field("item", &Item_online::item);
    type.Field("amount", &Item_online::amount);
}

}  // namespace cinder
