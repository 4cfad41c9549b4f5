#pragma once

#include "engine/render/resources/material.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

/// A shader's name stands for its shared material, and empty text for none.
template <>
struct FieldCodec<Asset<Material>> {
    static void Read(const Json& data, Asset<Material>& material, const FieldContext&) {
        std::string shaderName;
        ReadField(data, shaderName);
        material = Material::Shared(shaderName);
        if (!material && !shaderName.empty()) throw FieldError("there is no shader '" + shaderName + "'");
    }
};

}  // namespace cinder
