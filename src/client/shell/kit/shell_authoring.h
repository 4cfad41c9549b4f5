#pragma once

#include "engine/ui/elements/ui_authoring.h"

namespace cinder {

/// Makes `text="@key"` follow the player's language and `role="..."` the theme, in every template.
class ShellAuthoring final : public UiAuthoring {
public:
    void BindCaption(Label& label, std::string_view key) override;
    void BindRole(Element& element, Graphic& graphic, std::string_view role) override;
};

/// Registers `libraryTemplate="key"` and `libraryControl="key"`.
void RegisterLibraryAttributes();

}  // namespace cinder
