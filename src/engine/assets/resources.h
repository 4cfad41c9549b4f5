#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/pack/entry.h"

/// Finds the resources of the mounted packs by key ("Prefabs/Объекты/Куст"). They load on first use. Main thread only.
namespace cinder::Resources {

namespace detail {

/// A `Loadable` class with its type erased.
struct AssetClass {
    std::type_index type;
    EntryKind kind;
    std::shared_ptr<void> (*make)(Entry entry);
};

template <Loadable T>
AssetClass ClassOf() {
    return {typeid(T), T::kKind, [](Entry entry) -> std::shared_ptr<void> { return T::FromEntry(std::move(entry)); }};
}

std::shared_ptr<void> Find(const AssetClass& type, std::string_view key, bool required);
void Prefetch(const AssetClass& type, std::string_view key);

}  // namespace detail

/// A resource that must exist: a miss logs an error and gives null.
template <Loadable T>
Asset<T> Load(std::string_view key) {
    return std::static_pointer_cast<T>(detail::Find(detail::ClassOf<T>(), key, true));
}

/// A resource that may be absent: a miss silently gives null. A damaged one still logs an error.
template <Loadable T>
Asset<T> Probe(std::string_view key) {
    return std::static_pointer_cast<T>(detail::Find(detail::ClassOf<T>(), key, false));
}

/// Starts reading and making a resource on the worker thread, so that a `Load` soon after waits only for what is
/// left. For classes whose `FromEntry` touches nothing but the entry, as sounds. A miss is silent until the `Load`.
template <Loadable T>
void Prefetch(std::string_view key) {
    detail::Prefetch(detail::ClassOf<T>(), key);
}

bool Contains(EntryKind kind, std::string_view key);

/// Changes whenever a pack is mounted or unmounted, after which a key may name another resource than before, or
/// one that was missing. What keeps resources that it found by key finds them again once this has changed.
uint64_t Mounts();

/// The keys below a folder or sheet, at any depth, in the order of their bytes.
std::vector<std::string> List(EntryKind kind, std::string_view folder);

template <Loadable T>
std::vector<std::string> List(std::string_view folder) {
    return List(T::kKind, folder);
}

/// Everything that `List` names, in its order.
template <Loadable T>
std::vector<Asset<T>> LoadAll(std::string_view folder) {
    std::vector<Asset<T>> assets;
    for (const std::string& key : List<T>(folder)) {
        if (auto asset = Load<T>(key)) assets.push_back(std::move(asset));
    }
    return assets;
}

/// An entry as it is stored, for what is parsed once and needs no keeping. Silent on a miss.
std::optional<Entry> Read(EntryKind kind, std::string_view key);

/// The contents of a text or JSON resource. Silent on a miss.
std::optional<std::string> ReadText(std::string_view key);

/// Frees the loaded resources that nobody holds.
void ReleaseUnused();

}  // namespace cinder::Resources
