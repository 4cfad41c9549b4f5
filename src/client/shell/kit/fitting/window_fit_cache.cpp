#include "client/shell/kit/fitting/window_fit_cache.h"

#include "engine/scene/object.h"

namespace cinder {

bool WindowFitCache::Apply(Object& window, const Inputs& inputs) {
    if (_target == &window && _inputs == inputs && window.LocalScale() == _scale) return false;

    const Vec2 fit = (inputs.available * inputs.portion - inputs.inset) / inputs.authored;
    _target = window;
    _inputs = inputs;
    _scale = Vec3(Clamp(std::min(fit.x, fit.y), inputs.minimum, inputs.maximum));
    window.SetLocalScale(_scale);
    return true;
}

}  // namespace cinder
