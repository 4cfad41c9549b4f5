/*
 * Keeps one shared list of targets, joined on enabling and left on disabling, through which other
 * code can reach the images that each target covers.
 */
#include "client/shell/theme/bindings/ui_theme_target.h"

#include "client/shell/theme/ui_theme.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

struct EnabledTargets : std::vector<UiThemeTarget*> {};

}  // namespace

void UiThemeTarget::Describe(TypeBuilder<UiThemeTarget>& type) {
    type.Field("includeChildren", &UiThemeTarget::_includeChildren);
}

std::span<UiThemeTarget* const> UiThemeTarget::All() {
    // The span views the live list, so a target enabled or disabled during a walk over it can
    // invalidate it.
    return Service<EnabledTargets>();
}

std::vector<Image*> UiThemeTarget::Images() const {
    return _includeChildren ? Owner().FindAllInChildren<Image>(Include::Inactive) : Owner().GetAll<Image>();
}

void UiThemeTarget::OnEnable() {
    // Joining comes first, so that the requested scan finds this target listed.
    Service<EnabledTargets>().push_back(this);
    UiTheme::RequestScan();
}

void UiThemeTarget::OnDisable() {
    std::erase(Service<EnabledTargets>(), this);
}

}  // namespace cinder
