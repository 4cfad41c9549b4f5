/*
 * Writes a server's text into a label and keeps a copy beside it; comparing the two tells whether
 * the label still shows it, so a different text written later ends the mark by itself.
 */
#include "client/shell/kit/text/server_text.h"

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ServerText::Describe(TypeBuilder<ServerText>& type) {
    type.Field("shown", &ServerText::_shown);
}

void ServerText::Show(Label& label, std::string_view text) {
    label.Owner().GetOrAdd<ServerText>()._shown = text;
    label.SetText(text);
}

bool ServerText::IsShownIn(const Label& label) {
    const auto* mark = label.Owner().Get<ServerText>();
    return mark && label.Text() == mark->_shown;
}

}  // namespace cinder
