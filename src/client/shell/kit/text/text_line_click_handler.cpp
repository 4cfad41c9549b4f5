/*
 * Turns a click on a label into a line number: it finds the wrapped row at the pointer's height,
 * then counts the line feeds before that row.
 */
#include "client/shell/kit/text/text_line_click_handler.h"

#include <algorithm>

#include "engine/ui/graphics/label.h"

namespace cinder {

TextLineClickHandler& TextLineClickHandler::Attach(Label& label, std::function<void(int line)> onLineClicked) {
    auto& handler = label.Owner().GetOrAdd<TextLineClickHandler>();
    handler._onLineClicked = std::move(onLineClicked);
    label.SetHitTarget(true);
    return handler;
}

void TextLineClickHandler::OnPointerClick(const PointerEvent& event) {
    if (const auto line = LineAt(event.position); line && _onLineClicked) _onLineClicked(*line);
}

std::optional<int> TextLineClickHandler::LineAt(Vec2 screenPoint) const {
    const auto* label = Owner().Get<Label>();
    if (!label || label->Text().empty()) return std::nullopt;

    const TextLayout& layout = label->Arranged();
    const auto lines = layout.Lines();
    const float y = label->GetRect().ScreenToLocal(screenPoint).y - label->TextCorner().y;
    // Heights grow upwards, so the tops fall from row to row; a point above the first row or under
    // the last has no line.
    if (y > lines.front().top || y < lines.back().top - lines.back().height) return std::nullopt;

    // The row before the first one that starts below the point holds it. With tops 0, -20 and -40,
    // a `y` of -25 stops at -40 and gives the row at -20. In the last row the search reaches the
    // end, and `std::prev` still gives that row.
    const auto below = std::ranges::find_if(lines, [y](const TextLayout::Line& line) { return line.top < y; });
    const std::string_view before =
        std::string_view(label->Text()).substr(0, layout.ByteOffsetOf(std::prev(below)->first));
    return static_cast<int>(std::ranges::count(before, '\n'));
}

}  // namespace cinder
