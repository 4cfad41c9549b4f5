#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Marks the label beside it as showing a text that a server sent in the player's language, which no key of ours
/// makes and so nothing can say again in another: for as long as the label shows that text.
class ServerText final : public Component {
public:
    static void Describe(TypeBuilder<ServerText>& type);

    /// Writes a server's text into the label, marked as the server's.
    static void Show(Label& label, std::string_view text);
    /// Whether the label shows what `Show` wrote into it last.
    static bool IsShownIn(const Label& label);

private:
    std::string _shown;
};

}  // namespace cinder
