#include "client/world/weather/weather_overlay.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder::WeatherOverlay {

Asset<Sprite> WhiteSquare() {
    const Asset<Texture>& white = Texture::White();
    return Sprite::Create(white, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(white->Width())});
}

float ViewHeight(const Camera& camera) {
    return 2 * camera.Size();
}

float Approach(float level, float target, float step) {
    if (std::abs(target - level) <= step) return target;
    return level + (target > level ? step : -step);
}

}  // namespace cinder::WeatherOverlay
