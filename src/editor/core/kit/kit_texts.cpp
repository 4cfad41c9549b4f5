#include "editor/core/kit/kit_texts.h"

#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/text/rich_text.h"

namespace cinder::KitTexts {

std::string ForPointer(std::string_view key) {
    return Service<Platform>().isMobile ? std::string(key) : std::string(key) + "_mouse";
}

std::string Player(std::string_view text) {
    return EscapeRichText(text);
}

Text Plain(std::string text) {
    return [text = std::move(text)] { return text; };
}

Text Failure(std::string error) {
    // A text that no key names comes back from `L::T` as it is.
    return [error = std::move(error)] { return L::T(error); };
}

Text Said(std::string text) {
    return [text = std::move(text)] { return L::Srv(text); };
}

}  // namespace cinder::KitTexts
