/*
 * Keeps the enabled title strips in a shared list, which they join and leave as they are switched.
 */
#include "client/shell/kit/widgets/title_strip.h"

#include "engine/scene/enabled_list.h"

namespace cinder {

std::span<TitleStrip* const> TitleStrip::Shown() {
    return EnabledList<TitleStrip>::All();
}

void TitleStrip::OnEnable() {
    EnabledList<TitleStrip>::Join(*this);
}

void TitleStrip::OnDisable() {
    EnabledList<TitleStrip>::Leave(*this);
}

}  // namespace cinder
