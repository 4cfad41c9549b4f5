/*
 * Passes resource calls on to the AssetLibrary service and keeps no state here. The header's typed
 * templates arrive through the two detail functions with their class erased to an AssetClass, and
 * Load and Probe cast the result back.
 */
#include "engine/assets/resources.h"

#include "engine/assets/asset_library.h"
#include "engine/scene/service.h"

namespace cinder::Resources {

std::shared_ptr<void> detail::Find(const AssetClass& type, std::string_view key, bool required) {
    return Service<AssetLibrary>().Find(type, key, required);
}

void detail::Prefetch(const AssetClass& type, std::string_view key) {
    Service<AssetLibrary>().Prefetch(type, key);
}

bool Contains(EntryKind kind, std::string_view key) {
    return Service<AssetLibrary>().Contains(kind, key);
}

uint64_t Mounts() {
    return Service<AssetLibrary>().Mounts();
}

std::vector<std::string> List(EntryKind kind, std::string_view folder) {
    return Service<AssetLibrary>().List(kind, folder);
}

std::optional<Entry> Read(EntryKind kind, std::string_view key) {
    return Service<AssetLibrary>().Read(kind, key);
}

std::optional<std::string> ReadText(std::string_view key) {
    auto entry = Read(EntryKind::Text, key);
    // The entry is a local, so its text is moved out. An empty text gives an empty string, not
    // nullopt.
    return entry ? std::optional(std::move(entry->bytes)) : std::nullopt;
}

void ReleaseUnused() {
    Service<AssetLibrary>().ReleaseUnused();
}

}  // namespace cinder::Resources
