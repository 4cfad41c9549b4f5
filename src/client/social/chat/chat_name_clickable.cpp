/*
 * Finds the sender's name inside a laid-out chat row, underlines it and turns a click on it into a
 * call for that player's profile. Setup stores the label, name and prefix; a routine then waits
 * one frame and BuildUnderline places the line. Underline and click both take their area from
 * TryGetNameSpan, so what is underlined is also what reacts. The built flag and the routine handle
 * are reset together whenever the row, the theme or the enabled state changes.
 */
#include "client/social/chat/chat_name_clickable.h"

#include <algorithm>

#include "base/text.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr float kUnderlineAlpha = 0.9f;

/// The width of a text in the label's font and size, read as it is written.
float PlainWidth(const Label& label, std::string_view text) {
    // The size comes from the arranged layout rather than the style, so a label whose text was
    // fitted to its box is measured at the size it really shows. With rich text off, a name that
    // contains tag-like characters counts each of them.
    TextStyle style = label.Style();
    style.size = label.Arranged().FontSize();
    style.richText = false;
    style.wrap = false;
    style.bestFit = false;
    return MeasureText(text, style).x;
}

}  // namespace

void ChatNameClickable::Describe(TypeBuilder<ChatNameClickable>& type) {
    type.Method("BuildUnderline", &ChatNameClickable::BuildUnderline);
}

void ChatNameClickable::Setup(Label& text, std::string_view playerName, std::string_view prefixText) {
    // A routine left from the row's former use would otherwise build the underline for the old
    // text. The image itself is kept and only hidden, for BuildUnderline to place again.
    _underlineRoutine.Stop();
    HideUnderline();
    _text = text;
    _playerName = std::string(playerName);
    _prefixText = std::string(prefixText);
    _underlineBuilt = false;
    // A row filled while inactive starts nothing here; OnEnable starts the routine once the row is
    // shown.
    if (IsActiveAndEnabled() && UnderlineEnabled) StartUnderline();
}

void ChatNameClickable::OnEnable() {
    Listen(UIThemeCatalog::Changed(), [this] { RefreshTheme(); });
    if (!_underlineBuilt && _text && UnderlineEnabled) StartUnderline();
}

void ChatNameClickable::OnDisable() {
    _underlineRoutine.Stop();
    _underlineBuilt = false;
    HideUnderline();
}

void ChatNameClickable::RefreshTheme() {
    // BuildUnderline returns at once while this flag is set, so it must fall before the new colour
    // can be applied.
    _underlineBuilt = false;
    _underlineRoutine.Stop();
    if (_text && UnderlineEnabled) StartUnderline();
}

void ChatNameClickable::StartUnderline() {
    _underlineRoutine = StartRoutine([this]() -> Routine {
        co_await NextFrame();
        BuildUnderline();
    });
}

void ChatNameClickable::HideUnderline() {
    if (Image* underline = _underlineImage.Get()) underline->Owner().SetActive(false);
}

std::optional<ChatNameClickable::NameSpan> ChatNameClickable::TryGetNameSpan() const {
    const Label* text = _text.Get();
    if (!text || text->Text().empty()) return std::nullopt;
    const TextLayout& layout = text->Arranged();
    if (layout.Lines().empty()) return std::nullopt;
    // Both widths add up from the left edge of the label's area. With the edge at -100, a prefix
    // 60 wide and a name 40 wide, the span runs from -40 to 0.
    const float prefixWidth = _prefixText.empty() ? 0 : PlainWidth(*text, _prefixText);
    const float nameWidth = PlainWidth(*text, _playerName);
    if (nameWidth <= 0) return std::nullopt;
    const Rect& area = text->GetRect().Area();
    const TextLayout::Line& first = layout.Lines().front();
    NameSpan span;
    span.left = area.x + prefixWidth;
    span.right = span.left + nameWidth;
    span.top = text->TextCorner().y + first.top;
    // The y axis points up, so the bottom is the smaller value.
    span.bottom = span.top - first.height;
    return span;
}

void ChatNameClickable::OnPointerClick(const PointerEvent& event) {
    const Label* text = _text.Get();
    if (!text || _playerName.empty()) return;
    const Vec2 local = text->GetRect().ScreenToLocal(event.position);
    const std::optional<NameSpan> span = TryGetNameSpan();
    if (!span) return;
    if (local.x >= span->left && local.x <= span->right && local.y >= span->bottom && local.y <= span->top)
        OpenProfile(_playerName);
}

void ChatNameClickable::OpenProfile(std::string_view playerName) {
    if (IsBlank(playerName)) return;
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ButtonJournalEn();
    Service<ProgressionOutlet>().ShowPlayerProfile(playerName);
}

void ChatNameClickable::BuildUnderline() {
    Label* text = _text.Get();
    if (_underlineBuilt || !text || _playerName.empty()) return;
    const std::optional<NameSpan> span = TryGetNameSpan();
    if (!span || span->right <= span->left) return;
    // Six hundredths of the font size, held between 1 and 3: size 10 gives 1, size 30 gives 1.8,
    // size 60 gives 3.
    const float thickness = std::clamp(text->FontSize() * 0.06f, 1.0f, 3.0f);
    if (!_underlineImage) {
        Object& made = UiPrefabLibrary::Create("NameUnderline", &text->Owner());
        _underlineImage = made.Get<Image>();
        if (!_underlineImage) return;
    }
    Image& underline = *_underlineImage;
    UiRect& rect = underline.GetRect();
    const Rect& area = text->GetRect().Area();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize({span->right - span->left, thickness});
    // The span is in the label's coordinates, while the position counts from the anchor at the
    // area's lower left corner, hence the subtraction of the corner. The line's centre lies one
    // thickness above the bottom of the text line.
    rect.SetAnchoredPosition({(span->left + span->right) / 2 - area.x, thickness + span->bottom - area.y});
    UIThemeCatalog::SetColor(underline, UIThemeColor::Title, 1);
    underline.SetAlpha(kUnderlineAlpha);
    // Clicks on the line must go on to the row's text instead of stopping at the image.
    underline.SetHitTarget(false);
    underline.Owner().SetActive(true);
    _underlineBuilt = true;
}

}  // namespace cinder
