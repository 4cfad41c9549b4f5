#pragma once

#include "engine/render/painter.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"

namespace cinder {

class Camera;
class Light;

namespace gl {
class Device;
struct Lighting;
}  // namespace gl

/// Works out the light that a camera sees. Point lights are summed in a small map, which lit shaders then
/// read once a pixel however many lights there are; with none in view there is no map and no such cost.
class LightPass {
public:
    LightPass();

    gl::Lighting Draw(gl::Device& device, const Camera& camera, const View& view);

private:
    void AddPointLight(const Light& light);

    Painter _painter;
    Asset<Material> _material;
    Asset<Texture> _map;
};

}  // namespace cinder
