#include "editor/core/kit/kit_texts.h"

#include "engine/text/rich_text.h"

namespace cinder::KitTexts {

std::string Player(std::string_view text) {
    return EscapeRichText(text);
}

Text Plain(std::string text) {
    return [text = std::move(text)] { return text; };
}

Text Said(std::string text) {
    return [text = std::move(text)] { return L::Srv(text); };
}

}  // namespace cinder::KitTexts
