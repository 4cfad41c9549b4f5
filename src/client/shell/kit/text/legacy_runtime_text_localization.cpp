/*
 * Turns labels that hold one of the fixed Russian phrases into English, and back when the language
 * changes. `_lastText` ties the passes together: a timed scan in OnFrame and a look at changed
 * rects in OnLateFrame both pass a label to Refresh only when its text differs from the stored
 * one. Refresh stores the text after its own write, so that write does not count as a change.
 * Outside English both passes stop, and labels are touched only by RefreshAll.
 */
#include "client/shell/kit/text/legacy_runtime_text_localization.h"

#include <utility>

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/ui_active_graphics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kScanGap = 0.5;

bool IsExempt(const Label& label) {
    const Object& object = label.Owner();
    // Exempt only while the binding still owns the text; once other code has overwritten it, the
    // label is open to translation again.
    if (const auto* caption = object.Get<LocalizedText>(); caption && caption->ShowsItsText()) return true;
    // Only the label that shows the typed text is spared; other labels inside the same field are
    // still translated.
    if (const auto* field = object.FindInParents<InputField>(Include::Inactive); field && field->TextLabel() == &label)
        return true;
    return object.FindInParents<PlayerWrittenText>(Include::Inactive) != nullptr;
}

/// Calls `watch` for each shown label of the tree of `object` that changed, or came to be shown, after `generation`.
template <class Watch>
void VisitChanged(const Object& object, uint64_t generation, bool whole, const Watch& watch) {
    if (!object.IsActive()) return;
    if (const auto* rect = object.Get<UiRect>()) {
        // A false answer ends the walk for the whole subtree, so ChangedSince has to cover what
        // lies below the rect too.
        if (!whole && !rect->ChangedSince(generation)) return;
        // Shown again, what it holds may have changed while it was hidden.
        whole = whole || rect->ChangedItselfSince(generation);
        if (auto* label = dynamic_cast<Label*>(rect->GetParts().graphic)) watch(*label);
    }
    for (const Object& child : object.Children()) VisitChanged(child, generation, whole, watch);
}

}  // namespace

void LegacyRuntimeTextLocalization::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), &LegacyRuntimeTextLocalization::RefreshAll);
    Listen(Scenes::OnLoaded(), &LegacyRuntimeTextLocalization::RefreshAll);
    // OnDisable empties the map, so each enabling has to collect the labels anew.
    RefreshAll();
}

void LegacyRuntimeTextLocalization::OnFrame() {
    if (!LocalizationManager::IsEnglish() || Time::UnscaledNow() < _nextRefresh) return;
    _nextRefresh = Time::UnscaledNow() + kScanGap;

    const auto watch = [this](Graphic& graphic) {
        // A label already watched keeps its stored text. A new one starts with no text, which
        // differs from any string, so RefreshRegistered looks at it.
        if (auto* label = dynamic_cast<Label*>(&graphic)) _lastText.try_emplace(label);
    };
    UiActiveGraphics::Visit(watch, UiActiveGraphics::Space::ScreenAndWorld);
    RefreshRegistered(false);
}

void LegacyRuntimeTextLocalization::OnLateFrame() {
    // What the screen shows this frame is looked at before it is drawn: a tab that has just opened would otherwise read
    // in the other language until the next scan.
    const uint64_t since = std::exchange(_lookedIn, UiRect::Generation());
    if (!LocalizationManager::IsEnglish()) return;
    for (const Canvas* canvas : Service<CanvasList>().All()) {
        // Nested canvases are reached through the tree of their root. Canvases in the world wait
        // for the scan in OnFrame.
        if (!canvas->IsRoot() || canvas->Mode() == CanvasMode::World) continue;
        VisitChanged(canvas->Owner(), since, false, [this](Label& label) {
            const auto [entry, added] = _lastText.try_emplace(&label);
            if (added || entry->second != label.Text()) Refresh(label);
        });
    }
}

void LegacyRuntimeTextLocalization::RefreshRegistered(bool force) {
    // Entries whose label is gone must go first, because the loop below dereferences each key.
    std::erase_if(_lastText, [](const auto& entry) { return !entry.first; });
    for (auto& [label, last] : _lastText) {
        // Refresh assigns to `_lastText[label]` during this loop. The key is already present, so
        // nothing is inserted and the iteration stays valid.
        if (force || last != label->Text()) Refresh(*label);
    }
}

void LegacyRuntimeTextLocalization::RefreshAll() {
    for (Label* label : Scenes::FindComponents<Label>(Include::Inactive)) _lastText.try_emplace(label);
    // Forced, because after a change of language the texts still equal the stored ones and would
    // all be skipped.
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
