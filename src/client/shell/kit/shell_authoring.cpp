/*
 * Connects template attributes to the shell's components: captions to LocalizedText, roles to
 * UIThemeBinding, and library keys to a UiPrefabLibrary among the element's parents.
 */
#include "client/shell/kit/shell_authoring.h"

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/templates/elements.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

void RegisterLibraryAttribute(std::string name, void (UiPrefabLibrary::*add)(std::string, Object&)) {
    // The member pointer is captured, so one handler serves both attributes, which differ only in
    // the method they call.
    Elements::RegisterAttribute(std::move(name), [add](Element& element, const std::string& key) {
        // A piece of a canvas may also be built by itself, with no library around it.
        auto* library = element.Target().FindInParents<UiPrefabLibrary>(Include::Inactive);
        if (library) (library->*add)(key, element.Target());
    });
}

}  // namespace

void ShellAuthoring::BindCaption(Label& label, std::string_view key) {
    LocalizedText::Bind(label, key);
}

void ShellAuthoring::BindRole(Element& element, Graphic& graphic, std::string_view role) {
    UIThemeColor colorRole{};
    ReadField(Json(role), colorRole);

    auto& binding = graphic.Owner().GetOrAdd<UIThemeBinding>();
    binding.AuthorRole(colorRole);
    // The role is set before the element's own fields are read into the binding, and the shape is
    // left to the deferred call, when those fields are in place.
    element.TakeFields(binding);
    element.Defer([&binding] { binding.AuthorShape(); });

    // The caption is coloured from the graphic's colour as it stands after the role was set;
    // Preserve leaves the caption alone.
    if (auto* button = graphic.Owner().Get<Button>(); button && colorRole != UIThemeColor::Preserve) {
        ColorCaption(*button, graphic.GetColor());
    }
}

void RegisterLibraryAttributes() {
    RegisterLibraryAttribute("libraryTemplate", &UiPrefabLibrary::AddTemplate);
    RegisterLibraryAttribute("libraryControl", &UiPrefabLibrary::AddControl);
}

}  // namespace cinder
