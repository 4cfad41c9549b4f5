#include "client/shell/kit/text/legacy_runtime_text_localization.h"

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_active_graphics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kScanGap = 0.5;

bool IsExempt(const Label& label) {
    const Object& object = label.Owner();
    if (const auto* caption = object.Get<LocalizedText>(); caption && caption->ShowsItsText()) return true;
    if (const auto* field = object.FindInParents<InputField>(Include::Inactive); field && field->TextLabel() == &label)
        return true;
    return object.FindInParents<PlayerWrittenText>(Include::Inactive) != nullptr;
}

}  // namespace

void LegacyRuntimeTextLocalization::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), &LegacyRuntimeTextLocalization::RefreshAll);
    Listen(Scenes::OnLoaded(), &LegacyRuntimeTextLocalization::RefreshAll);
    RefreshAll();
}

void LegacyRuntimeTextLocalization::OnFrame() {
    if (!LocalizationManager::IsEnglish() || Time::UnscaledNow() < _nextRefresh) return;
    _nextRefresh = Time::UnscaledNow() + kScanGap;

    const auto watch = [this](Graphic& graphic) {
        if (auto* label = dynamic_cast<Label*>(&graphic)) _lastText.try_emplace(label);
    };
    UiActiveGraphics::Visit(watch, UiActiveGraphics::Space::ScreenAndWorld);
    RefreshRegistered(false);
}

void LegacyRuntimeTextLocalization::RefreshRegistered(bool force) {
    std::erase_if(_lastText, [](const auto& entry) { return !entry.first; });
    for (auto& [label, last] : _lastText) {
        if (force || last != label->Text()) Refresh(*label);
    }
}

void LegacyRuntimeTextLocalization::RefreshAll() {
    for (Label* label : Scenes::FindComponents<Label>(Include::Inactive)) _lastText.try_emplace(label);
    RefreshRegistered(true);
}

void LegacyRuntimeTextLocalization::Refresh(Label& label) {
    const std::string& text = label.Text();
    if (!text.empty() && !IsExempt(label)) {
        label.SetText(LocalizationManager::IsEnglish() ? _phrases.ToEnglish(text)
                                                       : _phrases.TranslateBackToRussian(text));
    }
    _lastText[label] = label.Text();
}

}  // namespace cinder
