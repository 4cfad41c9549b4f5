#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

/// Lets a described field hold a resource, which data names by its key; an empty key means none.
/// Include this header beside `type_builder.h`.
template <Loadable T>
struct FieldCodec<Asset<T>> {
    static void Read(const Json& data, Asset<T>& asset, const FieldContext&) {
        std::string key;
        if (!data.IsNull()) ReadField(data, key);
        asset = key.empty() ? nullptr : Resources::Probe<T>(key);
        if (!asset && !key.empty()) throw FieldError("there is no resource '" + key + "'");
    }
};

}  // namespace cinder
