/*
 * Remembers the requested screen orientation in a service and hands SDL the matching list of
 * allowed sides.
 */
#include "engine/render/orientation.h"

#include <SDL_hints.h>

#include "engine/scene/service.h"

namespace cinder::Screen {
namespace {

struct RequestedOrientation {
    ScreenOrientation value = ScreenOrientation::LandscapeLeft;
};

const char* AllowedSides(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::Automatic: break;
    }
    // Automatic breaks out of the switch to here, as would a value outside the enum, and gets all
    // four sides.
    return "Portrait PortraitUpsideDown LandscapeLeft LandscapeRight";
}

}  // namespace

void SetOrientation(ScreenOrientation orientation) {
    Service<RequestedOrientation>().value = orientation;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, AllowedSides(orientation));
}

}  // namespace cinder::Screen
