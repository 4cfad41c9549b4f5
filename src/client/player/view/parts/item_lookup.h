#pragma once

#include <string_view>

#include "client/items/catalog/item_scriptbl_objects_online.h"

namespace cinder {

/// The item asset of that name, or null for an empty or unknown name.
ItemAsset FindItem(std::string_view name);

}  // namespace cinder
