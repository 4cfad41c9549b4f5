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
