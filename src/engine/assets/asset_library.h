#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "engine/assets/pack/pack.h"
#include "engine/assets/resources.h"

namespace cinder {

/// The mounted packs and the assets loaded from them: the service behind `Resources`.
class AssetLibrary {
public:
    /// The pack that holds everything not set aside for another one.
    static constexpr std::string_view kMainPack = "main";

    /// Where the packs that ship with the program lie: "data" beside it, or its installed data folder.
    static std::filesystem::path ShippedFolder();
    /// The file of a shipped pack, if the program came with one of this name.
    static std::optional<std::filesystem::path> FindShipped(std::string_view name);

    /// Adds a pack, or replaces the one of this name. Where packs share a key, the one mounted last wins.
    void Mount(std::string name, Pack pack);
    /// False if no such pack ships with the program. Throws `PackError` if it is damaged.
    bool MountShipped(std::string_view name);
    /// The pack's keys become misses. Assets already taken from it stay valid for those who hold them.
    void Unmount(std::string_view name);
    bool IsMounted(std::string_view name) const;
    /// Counts the packs mounted and unmounted, so that what keeps assets that it found by key, or found missing, can
    /// tell when a key may name another asset.
    uint64_t Mounts() const { return _mounts; }

    bool Contains(EntryKind kind, std::string_view key) const;
    std::vector<std::string> List(EntryKind kind, std::string_view folder) const;
    std::optional<Entry> Read(EntryKind kind, std::string_view key) const;
    std::shared_ptr<void> Find(const Resources::detail::AssetClass& type, std::string_view key, bool required);
    void Prefetch(const Resources::detail::AssetClass& type, std::string_view key);
    void ReleaseUnused();

private:
    using AssetsByKey = std::map<std::string, std::shared_ptr<void>, std::less<>>;

    struct Mounted {
        std::string name;
        Pack pack;
        std::map<std::type_index, AssetsByKey> loaded;
        /// Assets being made on the worker, until they are first found.
        std::map<std::pair<std::type_index, std::string>, std::future<std::shared_ptr<void>>, std::less<>> prefetched;
    };

    std::shared_ptr<Mounted> PackWith(EntryKind kind, std::string_view key) const;
    /// Forgets where assets were found, when a pack comes or goes or assets are freed.
    void ForgetFound();

    std::vector<std::shared_ptr<Mounted>> _packs;  ///< The newest first.
    /// The slot in `Mounted::loaded` where `Find` found each class and key, so that finding it again searches no
    /// pack. It holds no asset, so that what nobody else holds can still be freed.
    std::unordered_map<std::type_index,
                       std::unordered_map<std::string, const std::shared_ptr<void>*, TextHash, std::equal_to<>>>
        _found;
    /// Counts the times that `_found` was emptied.
    uint64_t _forgotten = 0;
    uint64_t _mounts = 0;
};

}  // namespace cinder
