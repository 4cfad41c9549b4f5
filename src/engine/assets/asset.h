#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/assets/pack/entry.h"

namespace cinder {

/// A shared resource. While any holder keeps it, its key gives this same object, so assets compare by address.
template <class T>
using Asset = std::shared_ptr<T>;

/// How a class becomes loadable: it names the kind of entry it is made from, and makes itself from one.
///
///     class Font {
///     public:
///         static constexpr EntryKind kKind = EntryKind::Font;
///         static Asset<Font> FromEntry(Entry entry);
///     };
///
/// `FromEntry` may load other assets. It throws, or gives null, for bytes that it cannot use.
template <class T>
concept Loadable = requires(Entry entry) {
    { T::kKind } -> std::convertible_to<EntryKind>;
    { T::FromEntry(std::move(entry)) } -> std::convertible_to<Asset<T>>;
};

}  // namespace cinder
