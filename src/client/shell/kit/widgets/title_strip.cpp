#include "client/shell/kit/widgets/title_strip.h"

#include <algorithm>
#include <vector>

#include "engine/scene/service.h"

namespace cinder {
namespace {

/// The application's, so that a new game begins with no window open.
struct ShownTitleStrips {
    std::vector<TitleStrip*> shown;
};

std::vector<TitleStrip*>& Strips() {
    return Service<ShownTitleStrips>().shown;
}

}  // namespace

std::span<TitleStrip* const> TitleStrip::Shown() {
    return Strips();
}

void TitleStrip::OnEnable() {
    Strips().push_back(this);
}

void TitleStrip::OnDisable() {
    std::erase(Strips(), this);
}

}  // namespace cinder
