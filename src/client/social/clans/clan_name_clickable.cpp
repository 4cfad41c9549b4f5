/*
 * Finds where a clan's name stands inside a label by measuring text widths, draws a thin line
 * under that stretch and turns a tap on it into a request for the clan's page. Setup stores the
 * label, the trimmed name and the text before it; the underline and the tap test both work from
 * the one span computed from these. Building is put off through a routine that enabling, a theme
 * change and Setup can all start and that disabling stops. Setup has to run again when the label's
 * text changes, because the prefix is taken only there.
 */
#include "client/social/clans/clan_name_clickable.h"

#include <algorithm>

#include "base/text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kUnderlineTemplate = "NameUnderline";
// Thickness follows the font size within limits: size 14 gives 0.84 and is raised to 1, size 30
// gives 1.8, size 60 gives 3.6 and is cut to 3.
constexpr float kThicknessPerFontUnit = 0.06f;
constexpr float kThinnest = 1;
constexpr float kThickest = 3;
constexpr float kUnderlineAlpha = 0.9f;

}  // namespace

TextLayout& ClanNameClickable::MeasureGen() {
    static TextLayout _measureGen;
    return _measureGen;
}

float ClanNameClickable::WidthOf(std::string_view text, const Label& label) {
    if (text.empty()) return 0;
    // The measurer is shared and reshaped on each call, so its width has to be read before the
    // next measurement.
    TextLayout& measurer = MeasureGen();
    measurer.Shape(text, label.Style());
    return measurer.PreferredWidth();
}

void ClanNameClickable::Describe(TypeBuilder<ClanNameClickable>&) {}

void ClanNameClickable::SetupOn(Label& text, std::string_view clanName) {
    text.Owner().GetOrAdd<ClanNameClickable>().Setup(&text, clanName);
}

void ClanNameClickable::Setup(Label* text, std::string_view clanName) {
    _text = text;
    _clanName = Trim(clanName);
    if (text) text->SetHitTarget(!_clanName.empty());
    if (_underlineGO) _underlineGO->Destroy();
    _underlineGO = nullptr;
    _prefixText.clear();
    if (!text || _clanName.empty()) return;
    const std::string& shown = text->Text();
    // The last occurrence counts: in "Wolf: Wolf" the name is found at 6 and the prefix is "Wolf:
    // ". A name at 0, or one not found, leaves the prefix empty, and the span then starts at the
    // label's left edge.
    const size_t at = shown.rfind(_clanName);
    if (at != std::string::npos && at >= 1) _prefixText = shown.substr(0, at);
    if (IsActiveAndEnabled() && UnderlineEnabled) BuildUnderlineNextFrame();
}

std::optional<ClanNameClickable::Span> ClanNameClickable::TryGetNameSpan() const {
    if (!_text) return std::nullopt;
    const TextLayout& arranged = _text->Arranged();
    if (arranged.Lines().empty()) return std::nullopt;
    const float nameWidth = WidthOf(_clanName, *_text);
    if (nameWidth <= 0) return std::nullopt;
    const Rect area = _text->GetRect().Area();
    const TextLayout::Line& first = arranged.Lines().front();
    Span span;
    span.left = area.x + WidthOf(_prefixText, *_text);
    span.right = span.left + nameWidth;
    // Y grows upward here: with an area top of 20, a line top of 2 and a height of 16, the span
    // runs from 18 down to 2.
    span.top = area.Top() - first.top;
    span.bottom = span.top - first.height;
    return span;
}

void ClanNameClickable::BuildUnderline() {
    if (!_text || _clanName.empty()) return;
    // The former line goes before the span is checked, so a name that can't be measured ends up
    // with no underline instead of an outdated one.
    if (_underlineGO) _underlineGO->Destroy();
    _underlineGO = nullptr;
    const std::optional<Span> span = TryGetNameSpan();
    if (!span || span->right <= span->left) return;
    const float thickness = std::clamp(_text->FontSize() * kThicknessPerFontUnit, kThinnest, kThickest);
    Object& line = UiPrefabLibrary::Create(kUnderlineTemplate, &_text->Owner());
    line.SetActive(true);
    const Rect area = _text->GetRect().Area();
    if (UiRect* rect = line.Get<UiRect>()) {
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSize({span->right - span->left, thickness});
        // The anchor is the area's lower left corner, so its origin is subtracted. With area.x
        // -100 and a span from -40 to 20, the line is 60 wide and its centre sits at 90.
        rect->SetAnchoredPosition({(span->left + span->right) / 2 - area.x, span->bottom + thickness - area.y});
    }
    if (Image* image = line.Get<Image>()) {
        const UIThemeBinding* binding = _text->Owner().Get<UIThemeBinding>();
        const UIThemeColor role =
            binding && binding->ColorRole() != UIThemeColor::Preserve ? binding->ColorRole() : UIThemeColor::Text;
        UIThemeCatalog::SetColor(*image, role, kUnderlineAlpha);
        image->SetHitTarget(false);
    }
    _underlineGO = line;
}

void ClanNameClickable::BuildUnderlineNextFrame() {
    // A new request replaces the waiting one, so several calls in a row build the line once.
    _pending.Stop();
    _pending = After(Seconds{0}, [this] { BuildUnderline(); });
}

void ClanNameClickable::OnPointerClick(const PointerEvent& event) {
    if (!_text || _clanName.empty()) return;
    const Vec2 local = _text->GetRect().ScreenToLocal(event.position);
    const std::optional<Span> span = TryGetNameSpan();
    if (!span) return;
    if (local.x < span->left || local.x > span->right || local.y < span->bottom || local.y > span->top) return;
    if (ClansUI* clans = ClansUI::Instance.Get()) clans->ClanInfo(_clanName);
}

void ClanNameClickable::OnEnable() {
    Listen(UIThemeCatalog::Changed(), [this] { RefreshTheme(); });
    // Setup on an inactive label builds nothing, so the missing line is made up for here.
    if (!_underlineGO && _text && !_clanName.empty() && UnderlineEnabled) BuildUnderlineNextFrame();
}

void ClanNameClickable::OnDisable() {
    _pending.Stop();
}

void ClanNameClickable::RefreshTheme() {
    if (_text && UnderlineEnabled) BuildUnderlineNextFrame();
}

}  // namespace cinder
