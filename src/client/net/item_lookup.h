#pragma once

#include <string_view>

#include "client/items/catalog/item_scriptbl_objects_online.h"

namespace cinder {

/// The item asset of that name in the connection's catalogue, or null for an empty or unknown name and while there is
/// no connection.
ItemAsset FindItem(std::string_view name);

}  // namespace cinder
