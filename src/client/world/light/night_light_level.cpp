/*
 * Turns the intensity of the scene's global light into a night strength that lamp code can scale
 * by.
 */
#include "client/world/light/night_light_level.h"

#include <algorithm>

#include "base/math.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/scenes.h"

namespace cinder::NightLightLevel {

Light* FindDaylight() {
    if (SceneLoader::Instatnce && SceneLoader::Instatnce->lightObj)
        if (Light* light = SceneLoader::Instatnce->lightObj->Get<Light>()) return light;
    Light* found = nullptr;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        const Light* light = object.Get<Light>();
        if (light && light->kind == LightKind::Global) found = object.Get<Light>();
        return found != nullptr;
    });
    return found;
}

float Ambient(const Light* daylight) {
    return daylight ? daylight->intensity : 1;
}

// An ambient level of 0.45 gives 1 - 0.3 / 0.6 = 0.5; the clamp holds levels outside the 0.15 to
// 0.75 band at exactly 1 or 0.
float NightFactor(float ambient) {
    return 1 - Clamp01((ambient - 0.15f) / 0.6f);
}

}  // namespace cinder::NightLightLevel
