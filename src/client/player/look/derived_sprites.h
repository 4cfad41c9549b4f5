#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <utility>

#include "engine/assets/asset.h"

namespace cinder {

class Sprite;
struct Bitmap;

/// A sprite of `pixels` with the pivot and scale of `source`, named after it with `suffix`, sampled by the pixel.
Asset<Sprite> SpriteLike(const Asset<Sprite>& source, const Bitmap& pixels, std::string_view suffix);

/// Notes that `copy` shows what `source` does, with other colours or another fit but the same outline.
void NoteCopy(const Asset<Sprite>& copy, const Asset<Sprite>& source);
/// The sprite that `sprite` was copied from, through any number of copies: a resource, unless it was made at run time
/// from nothing. The sprite itself when it is no copy.
Asset<Sprite> OriginalOf(const Asset<Sprite>& sprite);

/// Copies of sprites whose pixels were changed, found by their source and a key that says what was done to it.
/// Holding the source keeps its address from being reused; past `kMost` copies the cache starts again.
template <class Key>
class DerivedSprites {
public:
    static constexpr size_t kMost = 256;

    Asset<Sprite> Find(const Asset<Sprite>& source, const Key& key) const {
        const auto found = _copies.find({source.get(), key});
        return found == _copies.end() ? nullptr : found->second.second;
    }

    Asset<Sprite> Add(const Asset<Sprite>& source, Key key, const Bitmap& pixels, std::string_view suffix) {
        auto copy = SpriteLike(source, pixels, suffix);
        if (_copies.size() > kMost) _copies.clear();
        _copies[{source.get(), std::move(key)}] = {source, copy};
        return copy;
    }

private:
    std::map<std::pair<const Sprite*, Key>, std::pair<Asset<Sprite>, Asset<Sprite>>> _copies;
};

}  // namespace cinder
