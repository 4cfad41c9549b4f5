/*
 * Computes one even scale from the available and authored sizes, and remembers the window, inputs
 * and result to skip repeated work.
 */
#include "client/shell/kit/fitting/window_fit_cache.h"

#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {

bool WindowFitCache::Apply(Object& window, const Inputs& inputs) {
    // The window's own scale is compared too, so a scale that other code has changed is set again.
    if (_target == &window && _inputs == inputs && window.LocalScale() == _scale) return false;

    // With 1000 x 800 available, portion 0.9, inset 20 and a window of 1100 x 700, this gives 0.8
    // and 1, and the smaller is used.
    const Vec2 fit = (inputs.available * inputs.portion - inputs.inset) / inputs.authored;
    _target = window;
    _inputs = inputs;
    _scale = Vec3(Clamp(std::min(fit.x, fit.y), inputs.minimum, inputs.maximum));
    window.SetLocalScale(_scale);
    return true;
}

bool WindowFitCache::FitInto(const Object& area, Object& window, Inputs inputs) {
    const UiRect* available = area.Get<UiRect>();
    const UiRect* shown = window.Get<UiRect>();
    if (!available || !shown) return false;
    inputs.available = available->Size();
    inputs.authored = shown->RequestedSize();
    if (inputs.authored.x <= 0 || inputs.authored.y <= 0) return false;
    return Apply(window, inputs);
}

}  // namespace cinder
