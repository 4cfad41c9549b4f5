/*
 * Keeps shader values in a plain list that is searched by name from the front. The setters all end
 * in `FindOrAdd`, so a name has one entry, which can hold vectors and a texture side by side. The
 * getters go through `Find` and give their fallback, or null for a texture, when the wanted part
 * is missing.
 */
#include "engine/render/resources/shader_properties.h"

#include <algorithm>
#include <utility>

#include "engine/scene/service.h"

namespace cinder {
namespace {

struct GlobalShaderProperties : ShaderProperties {};

}  // namespace

ShaderProperties& ShaderProperties::Globals() {
    return Service<GlobalShaderProperties>();
}

void ShaderProperties::SetFloat(std::string_view name, float value) {
    SetVector(name, {value, 0, 0, 0});
}

void ShaderProperties::SetVector(std::string_view name, Vec4 value) {
    SetVectors(name, {&value, 1});
}

void ShaderProperties::SetVectors(std::string_view name, std::span<const Vec4> values) {
    // Replaces the whole array: three values followed by one leave one. An empty span leaves an
    // entry that `Has` reports but `GetVector` answers with its fallback.
    FindOrAdd(name).values.assign(values.begin(), values.end());
}

void ShaderProperties::SetColor(std::string_view name, Color color) {
    SetVector(name, {color.r, color.g, color.b, color.a});
}

void ShaderProperties::SetTexture(std::string_view name, Asset<Texture> texture) {
    FindOrAdd(name).texture = std::move(texture);
}

const ShaderProperties::Property* ShaderProperties::Find(std::string_view name) const {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    // Points into the vector, so adding another property or calling `Clear` may leave it dangling.
    return found == _properties.end() ? nullptr : &*found;
}

float ShaderProperties::GetFloat(std::string_view name, float fallback) const {
    return GetVector(name, Vec4(fallback)).x;
}

Vec4 ShaderProperties::GetVector(std::string_view name, Vec4 fallback) const {
    const Property* property = Find(name);
    // An entry made by `SetTexture` alone has no values, hence the second test.
    return property && !property->values.empty() ? property->values.front() : fallback;
}

Color ShaderProperties::GetColor(std::string_view name, Color fallback) const {
    const Vec4 value = GetVector(name, {fallback.r, fallback.g, fallback.b, fallback.a});
    return {value.x, value.y, value.z, value.w};
}

Asset<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    const Property* property = Find(name);
    return property ? property->texture : nullptr;
}

ShaderProperties::Property& ShaderProperties::FindOrAdd(std::string_view name) {
    const auto found = std::ranges::find(_properties, name, &Property::name);
    if (found != _properties.end()) {
        return *found;
    }
    Property& added = _properties.emplace_back();
    added.name = name;
    return added;
}

}  // namespace cinder
