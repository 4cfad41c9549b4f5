#pragma once

#include "shared/records/emote_kind.h"

namespace cinder::standin {

/// The emote that a player performs while he stands; walking ends it.
struct Emoting {
    EmoteKind kind = EmoteKind::None;
};

}  // namespace cinder::standin
