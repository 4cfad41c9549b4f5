/*
 * Keeps custom items as JSON files named after their ids, in one folder for the player's own and
 * another for downloaded ones. `Find`, `Save` and `Delete` get their path from `PathOf`, which
 * refuses an invalid id before the disk is touched. `List` and `Find` both load through `Read`, so
 * an item from either has passed the same checks.
 */
#include "editor/maps/items/custom_item_storage.h"

#include <system_error>

#include "base/json.h"
#include "base/log.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"

namespace cinder::CustomItemStorage {
namespace {

constexpr std::string_view kSuffix = ".json";

/// The item of a file, normalised; none for a file too large, unreadable or holding no usable item.
std::optional<CustomItem> Read(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The size is asked before the text is read, so a huge file is never loaded into memory. A
    // file of exactly `kLargestFile` bytes still passes.
    if (error || size > kLargestFile) return std::nullopt;
    const auto text = ReadFileText(file);
    if (!text) return std::nullopt;
    auto item = FromJson<CustomItem>(*text);
    if (!item || !item->Normalize()) return std::nullopt;
    return *std::move(item);
}

}  // namespace

std::filesystem::path Dir() {
    return Service<Folders>().Data() / std::string(kOwnFolder);
}

std::filesystem::path DownloadedDir() {
    return Dir() / std::string(kDownloadedFolder);
}

std::optional<std::filesystem::path> PathOf(std::string_view id, bool downloaded) {
    // An invalid id is refused, not cleaned as a map name is, so a file's name is exactly its
    // item's id and suffix.
    if (!CustomItem::IsValidId(id)) return std::nullopt;
    return (downloaded ? DownloadedDir() : Dir()) / (std::string(id) + std::string(kSuffix));
}

std::vector<CustomItem> List(bool downloaded) {
    std::vector<CustomItem> items;
    std::error_code error;
    for (const std::filesystem::path& path :
         ListFilesNewestFirst(downloaded ? DownloadedDir() : Dir(), kSuffix, error)) {
        // An unusable file is left out and the rest are still listed.
        if (auto item = Read(path)) items.push_back(*std::move(item));
    }
    if (error) Log::Warning("[Редактор карт] Список предметов: {}", error.message());
    return items;
}

std::optional<CustomItem> Find(std::string_view id, bool downloaded) {
    const auto path = PathOf(id, downloaded);
    if (!path) return std::nullopt;
    return Read(*path);
}

Result<void> Save(const CustomItem& item, bool downloaded) {
    const auto path = PathOf(item.id, downloaded);
    if (!path) return Fail("mapeditor.items.bad_id");
    return ReplaceFile(*path, ToJson(item));
}

void Delete(std::string_view id, bool downloaded) {
    const auto path = PathOf(id, downloaded);
    // An invalid id names no file, so there is nothing to delete and nothing is logged.
    if (!path) return;
    if (auto removed = RemoveFile(*path); !removed)
        Log::Warning("[Редактор карт] Удаление предмета: {}", removed.error());
}

}  // namespace cinder::CustomItemStorage
