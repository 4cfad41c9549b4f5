#pragma once

#include <cstdint>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

/// Marks an authored object as an amount of an item.
class Item_online final : public Component {
public:
    static void Describe(TypeBuilder<Item_online>& type);

    LazyAsset<ItemScriptblObjectsOnline> item;
    int32_t amount = 0;
};

}  // namespace cinder
