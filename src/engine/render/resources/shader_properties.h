#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"

namespace cinder {

class Texture;

/// The texture that a mesh is drawn with; a sprite or a window's image brings its own.
inline constexpr std::string_view kMainTextureProperty = "_MainTex";
/// The tint of the built-in shaders.
inline constexpr std::string_view kColorProperty = "_Color";

/// Values for a shader's uniforms, by name. A uniform takes its value from the first of these that has one:
/// the renderer's properties, the material, the globals, the shader's own default.
class ShaderProperties {
public:
    struct Property {
        std::string name;
        /// One element, or several for an array. Narrower uniforms read the leading components.
        std::vector<Vec4> values;
        Asset<Texture> texture;
    };

    /// The values that every shader sees.
    static ShaderProperties& Globals();

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetVectors(std::string_view name, std::span<const Vec4> values);
    void SetColor(std::string_view name, Color color);
    void SetTexture(std::string_view name, Asset<Texture> texture);
    void Clear() { _properties.clear(); }

    bool Empty() const { return _properties.empty(); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const Property* Find(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    Vec4 GetVector(std::string_view name, Vec4 fallback = Vec4(0)) const;
    Color GetColor(std::string_view name, Color fallback = colors::kWhite) const;
    Asset<Texture> GetTexture(std::string_view name) const;

private:
    Property& FindOrAdd(std::string_view name);

    std::vector<Property> _properties;
};

}  // namespace cinder
