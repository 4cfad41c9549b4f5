/*
 * Reads and writes single settings through the Preferences service, with nothing cached here.
 * Numbers are clamped both when read and when stored, so an out-of-range entry never reaches the
 * caller.
 */
#include "client/shell/settings/settings.h"

#include <type_traits>

#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {

bool FlagSetting::IsOn() const {
    // With no entry the fallback decides; any stored number other than 1 reads as off.
    return Service<Preferences>().GetInt(key, fallback ? 1 : 0) == 1;
}

void FlagSetting::Store(bool on) const {
    Service<Preferences>().SetBool(key, on);
}

template <class Number>
Number NumberSetting<Number>::Value() const {
    if constexpr (std::is_integral_v<Number>) {
        return Fit(Service<Preferences>().GetInt(key, fallback));
    } else {
        return Fit(Service<Preferences>().GetFloat(key, fallback));
    }
}

template <class Number>
Number NumberSetting<Number>::Store(Number value) const {
    // Clamped before writing, so kFps.Store(240) writes and returns 120.
    value = Fit(value);
    if constexpr (std::is_integral_v<Number>) {
        Service<Preferences>().SetInt(key, value);
    } else {
        Service<Preferences>().SetFloat(key, value);
    }
    return value;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A further number type needs its own line.
template struct NumberSetting<int>;
template struct NumberSetting<float>;

}  // namespace cinder
