#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "editor/core/document/custom_item.h"

namespace cinder {

/// The player's library of custom items, a file for each in the data folder: their own drawings in "Предметы", and
/// those downloaded from other players in "Скачанные" inside it. A file is named after the item's id and holds its
/// JSON text; whatever a file holds is normalised on reading, and a file that is not a usable item is passed over.
namespace CustomItemStorage {

inline constexpr std::string_view kOwnFolder = "Предметы";
inline constexpr std::string_view kDownloadedFolder = "Скачанные";
/// A larger file is no item: a picture of 64 by 64 pixels takes a small part of it.
inline constexpr size_t kLargestFile = size_t{1} << 20;

std::filesystem::path Dir();
std::filesystem::path DownloadedDir();
/// The file of an item; none for an id that an item may not have, such as "../x", which could lead anywhere.
std::optional<std::filesystem::path> PathOf(std::string_view id, bool downloaded);

/// Every usable item of the folder, the newest file first; none when the folder is missing.
std::vector<CustomItem> List(bool downloaded);
/// The item kept under `id`, normalised; none for an unsafe id, a missing file or one that holds no usable item.
std::optional<CustomItem> Find(std::string_view id, bool downloaded);
/// Writes the item's file, in place of an older one; the error is the failure's message, or the text key
/// "mapeditor.items.bad_id" for an id that may name no file.
Result<void> Save(const CustomItem& item, bool downloaded);
/// A missing file is no failure; a failure is only logged.
void Delete(std::string_view id, bool downloaded);

}  // namespace CustomItemStorage
}  // namespace cinder
