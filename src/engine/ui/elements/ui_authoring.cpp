/*
 * Sends authored text to a label, either directly or as a caption key through the `UiAuthoring`
 * service.
 */
#include "engine/ui/elements/ui_authoring.h"

#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void UiAuthoring::BindCaption(Label& label, std::string_view key) {
    label.SetText(key);
}

void SetAuthoredText(Label& label, std::string_view text) {
    if (text.starts_with("@@")) {
        // Drops only one "@", so "@@home" shows "@home".
        label.SetText(text.substr(1));
    } else if (text.starts_with('@')) {
        Service<UiAuthoring>().BindCaption(label, text.substr(1));
    } else {
        label.SetText(text);
    }
}

}  // namespace cinder
