#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Label;
class TextLayout;

/// Makes the clan's name inside a text, as the profile's clan line, a link: a thin line under the name alone, and a
/// tap on the name, and only there, opens that clan's page.
class ClanNameClickable final : public Component, public ClickHandler {
public:
    /// Underlines are drawn.
    static inline bool UnderlineEnabled = true;

    static void Describe(TypeBuilder<ClanNameClickable>& type);

    /// Binds the component on the label, adding it when missing, to the name; an empty name ends the link.
    static void SetupOn(Label& text, std::string_view clanName);
    void Setup(Label* text, std::string_view clanName);
    const std::string& ClanName() const { return _clanName; }

    struct Span {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };
    /// Where the name lies in the text's local space, on its first line.
    std::optional<Span> TryGetNameSpan() const;
    void BuildUnderline();
    const Ref<Object>& Underline() const { return _underlineGO; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshTheme();
    void BuildUnderlineNextFrame();

    /// The one measurer of names' widths.
    static TextLayout& MeasureGen();
    static float WidthOf(std::string_view text, const Label& label);

    Ref<Label> _text;
    std::string _clanName;
    std::string _prefixText;
    Ref<Object> _underlineGO;
    RoutineHandle _pending;
};

}  // namespace cinder
