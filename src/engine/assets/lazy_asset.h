#pragma once

#include <string>
#include <utility>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

/// A resource that is named now and loaded when first used: for large tables of which a run needs few entries.
template <class T>
class LazyAsset {
public:
    LazyAsset() = default;
    explicit LazyAsset(std::string key) : _key(std::move(key)) {}
    LazyAsset(Asset<T> asset) : _asset(std::move(asset)) {}

    /// Whether it names anything.
    explicit operator bool() const { return _asset || !_key.empty(); }
    const std::string& Key() const { return _key; }

    /// Null when it names nothing, or, with an error in the log, nothing that exists.
    const Asset<T>& Get() const {
        if (!_asset && !_key.empty()) _asset = Resources::Load<T>(_key);
        return _asset;
    }
    operator const Asset<T>&() const { return Get(); }

private:
    std::string _key;
    mutable Asset<T> _asset;
};

template <class T>
struct FieldCodec<LazyAsset<T>> {
    static void Read(const Json& data, LazyAsset<T>& asset, const FieldContext&) {
        std::string key;
        if (!data.IsNull()) ReadField(data, key);
        asset = LazyAsset<T>(std::move(key));
    }
};

}  // namespace cinder
