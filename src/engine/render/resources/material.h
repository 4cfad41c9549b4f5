#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/resources/shader.h"
#include "engine/render/resources/shader_properties.h"

namespace cinder {

/// A shader with values for its uniforms. Everything that shares a material follows its changes.
class Material : public ShaderProperties {
public:
    /// Throws std::invalid_argument without a shader.
    Material(std::string name, Asset<Shader> shader);

    /// A new material on the shader of that name; null, silently, when there is no such shader.
    static Asset<Material> Create(std::string name, std::string_view shaderName);
    /// The one shared material of that shader; null, silently, when there is no such shader.
    static Asset<Material> Shared(std::string_view shaderName);
    /// The shared material of sprites that name none.
    static const Asset<Material>& Lit();
    /// The shared material of everything else that names none.
    static const Asset<Material>& Unlit();

    /// A copy that can be changed without affecting this material.
    Asset<Material> Copy() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const Asset<Shader>& GetShader() const { return _shader; }
    /// Whether it leaves the pixels under the wholly transparent texels of its texture as they were: it draws the
    /// texture times the colour, over what lies behind.
    bool DrawsNothingWhereClear() const;
    /// Keeps the values. Throws std::invalid_argument without a shader.
    void SetShader(Asset<Shader> shader);

    Asset<Texture> MainTexture() const { return GetTexture(kMainTextureProperty); }
    void SetMainTexture(Asset<Texture> texture) { SetTexture(kMainTextureProperty, std::move(texture)); }
    Color Tint() const { return GetColor(kColorProperty); }
    void SetTint(Color color) { SetColor(kColorProperty, color); }

private:
    std::string _name;
    Asset<Shader> _shader;
};

}  // namespace cinder
