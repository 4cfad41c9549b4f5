/*
 * Keeps the enabled instances in a shared list, joined on enable and left on disable, which Shown
 * hands out.
 */
#include "client/shell/hud/notices_keep_off.h"

#include "engine/scene/enabled_list.h"

namespace cinder {

std::span<NoticesKeepOff* const> NoticesKeepOff::Shown() {
    return EnabledList<NoticesKeepOff>::All();
}

void NoticesKeepOff::OnEnable() {
    EnabledList<NoticesKeepOff>::Join(*this);
}

void NoticesKeepOff::OnDisable() {
    EnabledList<NoticesKeepOff>::Leave(*this);
}

}  // namespace cinder
