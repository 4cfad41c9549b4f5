#include "client/shell/hud/notices_keep_off.h"

#include <algorithm>
#include <vector>

#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The application's, so that a new game begins with none.
struct ShownKeptOff {
    std::vector<NoticesKeepOff*> shown;
};

std::vector<NoticesKeepOff*>& KeptOff() {
    return Service<ShownKeptOff>().shown;
}

}  // namespace

std::span<NoticesKeepOff* const> NoticesKeepOff::Shown() {
    return KeptOff();
}

void NoticesKeepOff::OnEnable() {
    KeptOff().push_back(this);
}

void NoticesKeepOff::OnDisable() {
    std::erase(KeptOff(), this);
}

}  // namespace cinder
