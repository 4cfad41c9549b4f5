/*
 * Builds the pieces that weather overlays have in common: a one-unit white sprite held in a
 * service, the camera's height in world units, and a particle system that is set up but left
 * stopped.
 */
#include "client/world/weather/weather_overlay.h"

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder::WeatherOverlay {
namespace {

struct WhiteSquareSprite {
    // As many pixels to the unit as the texture is wide, so a 4-pixel texture would still come out
    // one unit wide.
    Asset<Sprite> sprite = Sprite::Create(
        Texture::White(), {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(Texture::White()->Width())});
};

}  // namespace

Asset<Sprite> WhiteSquare() {
    return Service<WhiteSquareSprite>().sprite;
}

float ViewHeight(const Camera& camera) {
    // The camera's size is half the height: 5 gives 10.
    return 2 * camera.Size();
}

ParticleSystem& NewParticles(std::string name, Object& parent, std::string_view layer, int order) {
    auto& system = Object::Create(std::move(name), &parent).Add<ParticleSystem>();
    ParticleSettings& settings = system.settings;
    settings.loop = true;
    settings.playOnEnable = false;
    settings.prewarm = true;
    settings.space = ParticleSpace::Local;
    settings.speed = 0;
    settings.shape = EmitterShape::Box;
    system.SetSortingLayer(layer);
    system.SetSortingOrder(order);
    system.Stop();
    system.Clear();
    return system;
}

}  // namespace cinder::WeatherOverlay
