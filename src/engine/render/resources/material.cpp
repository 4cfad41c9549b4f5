/*
 * Pairs a shader with uniform values and hands out one shared material per shader name. `Lit` and
 * `Unlit` come through `Shared` as well, so changing them changes what `Shared` returns for those
 * shaders. The constructor and `SetShader` refuse null, which lets other methods use `_shader`
 * unchecked.
 */
#include "engine/render/resources/material.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/scene/service.h"

namespace cinder {
namespace {

struct SharedMaterials {
    std::map<std::string, Asset<Material>, std::less<>> byShader;
};

struct BuiltInMaterials {
    Asset<Material> lit = Material::Shared(kLitShader);
    Asset<Material> unlit = Material::Shared(kUnlitShader);
};

}  // namespace

Material::Material(std::string name, Asset<Shader> shader) : _name(std::move(name)) {
    SetShader(std::move(shader));
}

Asset<Material> Material::Create(std::string name, std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    return shader ? std::make_shared<Material>(std::move(name), std::move(shader)) : nullptr;
}

Asset<Material> Material::Shared(std::string_view shaderName) {
    Asset<Material>& material = Service<SharedMaterials>().byShader[std::string(shaderName)];
    // An unknown shader leaves a null entry, so the next call with that name looks for it again.
    if (!material) material = Create(std::string(shaderName), shaderName);
    return material;
}

const Asset<Material>& Material::Lit() {
    return Service<BuiltInMaterials>().lit;
}

const Asset<Material>& Material::Unlit() {
    return Service<BuiltInMaterials>().unlit;
}

void Material::SetShader(Asset<Shader> shader) {
    if (!shader) throw std::invalid_argument("The material " + _name + " needs a shader");
    _shader = std::move(shader);
}

bool Material::DrawsNothingWhereClear() const {
    // Plain texture times colour with blending adds nothing at zero alpha; an opaque blend would
    // overwrite the pixel, and a shade function could draw anything.
    return !_shader->HasShadeFunction() && _shader->Blend() != BlendMode::Opaque;
}

}  // namespace cinder
