/*
 * Keeps the mounted packs, newest first, and finds assets in them by class and key. Find looks in
 * the _found shortcut, then among the assets loaded from the first pack with the key, and only
 * then makes the asset or takes a prefetched one. The shortcut points straight at slots inside the
 * packs, so whatever mounts, unmounts or frees must empty it. No lock guards these tables, so
 * calls must not overlap; only the making of a prefetched asset runs on the worker.
 */
#include "engine/assets/asset_library.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/log.h"
#include "base/worker.h"
#include "engine/scene/service.h"

namespace cinder {

namespace fs = std::filesystem;

// On Linux the link names the running program. For one in /usr/bin without a data folder beside
// it, the result is /usr/share/cinderbarrow.
fs::path AssetLibrary::ShippedFolder() {
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = programFolder / "data";
    return fs::is_directory(beside, error) ? beside : programFolder.parent_path() / "share" / "cinderbarrow";
}

std::optional<fs::path> AssetLibrary::FindShipped(std::string_view name) {
    // The name may come from a server, so it is compared with what is there and never made into a path.
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& file : fs::directory_iterator(ShippedFolder(), error)) {
        if (file.path().extension() == kPackExtension && file.path().stem() == name) return file.path();
    }
    return std::nullopt;
}

void AssetLibrary::Mount(std::string name, Pack pack) {
    Unmount(name);
    // Needed even if Unmount found nothing, since the new pack may hide keys of older ones.
    // Replacing a pack raises _mounts by two, adding one by one.
    ForgetFound();
    ++_mounts;
    _packs.insert(_packs.begin(), std::make_shared<Mounted>(Mounted{std::move(name), std::move(pack), {}}));
}

bool AssetLibrary::MountShipped(std::string_view name) {
    const auto file = FindShipped(name);
    // The file is opened before Mount runs, so a damaged one leaves a mounted pack of this name in
    // place.
    if (file) Mount(std::string(name), Pack::Open(*file));
    return file.has_value();
}

void AssetLibrary::Unmount(std::string_view name) {
    if (std::erase_if(_packs, [&](const auto& mounted) { return mounted->name == name; }) == 0) return;
    ForgetFound();
    ++_mounts;
}

bool AssetLibrary::IsMounted(std::string_view name) const {
    return std::ranges::any_of(_packs, [&](const auto& mounted) { return mounted->name == name; });
}

bool AssetLibrary::Contains(EntryKind kind, std::string_view key) const {
    return PackWith(kind, key) != nullptr;
}

std::vector<std::string> AssetLibrary::List(EntryKind kind, std::string_view folder) const {
    std::vector<std::string> keys;
    for (const auto& mounted : _packs) std::ranges::move(mounted->pack.List(kind, folder), std::back_inserter(keys));
    // Packs can share keys, and unique only drops neighbours.
    std::ranges::sort(keys);
    keys.erase(std::ranges::unique(keys).begin(), keys.end());
    return keys;
}

std::optional<Entry> AssetLibrary::Read(EntryKind kind, std::string_view key) const {
    const auto mounted = PackWith(kind, key);
    if (!mounted) return std::nullopt;
    try {
        // Only the newest pack with the key is tried; a damaged entry does not fall back to an
        // older pack.
        return mounted->pack.Read(kind, key);
    } catch (const PackError& error) {
        Log::Error("[Resources] Cannot read the {} \"{}\": {}", KindName(kind), key, error.what());
        return std::nullopt;
    }
}

std::shared_ptr<void> AssetLibrary::Find(const Resources::detail::AssetClass& type, std::string_view key,
                                         bool required) {
    if (const auto known = _found.find(type.type); known != _found.end()) {
        // The slot may hold null for an asset that failed, which is then neither retried nor
        // logged again.
        if (const auto slot = known->second.find(key); slot != known->second.end()) return *slot->second;
    }
    // This shared pointer keeps the pack and its slots alive even if making the asset unmounts it.
    const auto mounted = PackWith(type.kind, key);
    if (!mounted) {
        if (required) Log::Error("[Resources] Missing {} \"{}\"", KindName(type.kind), key);
        return nullptr;
    }

    AssetsByKey& loaded = mounted->loaded[type.type];
    if (const auto known = loaded.find(key); known != loaded.end()) {
        _found[type.type].emplace(key, &known->second);
        return known->second;
    }

    // The empty slot stops an asset that names itself from loading for ever, and a bad one from being retried.
    const auto slot = loaded.emplace(key, nullptr).first;
    const uint64_t forgotten = _forgotten;
    // Taking the node out means that the result is used once. Its get waits for the worker and
    // throws here what the job threw, so both ways of making share one handler.
    auto prefetched = mounted->prefetched.extract(std::pair(type.type, std::string(key)));
    try {
        auto asset = prefetched ? prefetched.mapped().get() : type.make(mounted->pack.Read(type.kind, key).value());
        if (!asset) throw PackError("it is not of the class asked for");
        slot->second = std::move(asset);
    } catch (const std::exception& error) {
        Log::Error("[Resources] Cannot load the {} \"{}\": {}", KindName(type.kind), key, error.what());
    }
    // Unless making the asset mounted or unmounted a pack or freed assets, after which this slot may not be the one.
    if (_forgotten == forgotten) _found[type.type].emplace(key, &slot->second);
    return slot->second;
}

void AssetLibrary::Prefetch(const Resources::detail::AssetClass& type, std::string_view key) {
    const auto mounted = PackWith(type.kind, key);
    // An asset that was loaded, or failed to, needs no job, nor does one already pending.
    if (!mounted || mounted->loaded[type.type].contains(key)) return;
    auto [pending, added] = mounted->prefetched.try_emplace(std::pair(type.type, std::string(key)));
    if (!added) return;
    // A copy of the pack, which shares its file and index, is all that the job touches.
    pending->second =
        Service<Worker>().Run([pack = mounted->pack, make = type.make, kind = type.kind, key = pending->first.second] {
            return make(pack.Read(kind, key).value());
        });
}

void AssetLibrary::ReleaseUnused() {
    // In the worst order a sprite and its page take three passes: one frees the sprite, one the
    // page, and the last frees nothing and ends the loop.
    ForgetFound();
    // Freeing one asset can leave another unused: a sprite holds its page.
    for (size_t freed = 1; freed > 0;) {
        freed = 0;
        for (const auto& mounted : _packs) {
            for (auto& [type, loaded] : mounted->loaded) {
                // A count of 1 means that only this slot holds the asset. Failed assets are null
                // and count 0, so they stay and are still not retried.
                freed += std::erase_if(loaded, [](const auto& slot) { return slot.second.use_count() == 1; });
            }
        }
    }
}

void AssetLibrary::ForgetFound() {
    _found.clear();
    // Lets a Find that is under way notice that the shortcut was emptied meanwhile.
    ++_forgotten;
}

std::shared_ptr<AssetLibrary::Mounted> AssetLibrary::PackWith(EntryKind kind, std::string_view key) const {
    const auto found =
        std::ranges::find_if(_packs, [&](const auto& mounted) { return mounted->pack.Contains(kind, key); });
    return found != _packs.end() ? *found : nullptr;
}

}  // namespace cinder
