#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/resources/shader_properties.h"

namespace cinder {

/// Built in: the texture times the vertex colour times `_Color`, ignoring lights.
inline constexpr std::string_view kUnlitShader = "Sprites/Default";
/// Built in: the same under the 2D lights.
inline constexpr std::string_view kLitShader = "Sprites/Lit";

enum class BlendMode : uint8_t { Alpha, Additive, Opaque };

/// How the pixels of a surface get their colour: a GLSL function `vec4 Shade()` and a few `#pragma` settings,
/// described in docs/rendering.md. It is compiled when first drawn.
class Shader : public std::enable_shared_from_this<Shader> {
public:
    static constexpr EntryKind kKind = EntryKind::Shader;
    static Asset<Shader> FromEntry(Entry entry);

    /// A built-in shader or the resource with this key; null, silently, when there is neither.
    static Asset<Shader> Find(std::string_view name);
    static Asset<Shader> Create(std::string name, std::string source);

    const std::string& Name() const { return _name; }
    const std::string& Source() const { return _source; }
    /// False for a source of settings only, which draws as the built-in shaders do.
    bool HasShadeFunction() const { return _hasShadeFunction; }
    bool IsLit() const { return _isLit; }
    BlendMode Blend() const { return _blend; }
    const ShaderProperties& Defaults() const { return _defaults; }

    /// False once the shader has failed to compile. What uses it is then left out of the picture.
    bool IsSupported() const { return _isSupported; }
    /// Logs the problem under the shader's name and marks it unsupported.
    void Reject(std::string_view problem) const;

private:
    Shader(std::string name, std::string source);
    void ReadSetting(const std::string& line);

    std::string _name;
    std::string _source;
    bool _hasShadeFunction = false;
    bool _isLit = false;
    BlendMode _blend = BlendMode::Alpha;
    ShaderProperties _defaults;
    mutable bool _isSupported = true;
};

}  // namespace cinder
