/*
 * Finds parts by key, remembers them, and builds on that lookup to set captions, bind buttons and
 * copy rows. Rows get controls of their own, so their parts are reached in the same way as a
 * window's.
 */
#include "client/shell/kit/journal_window_controls.h"

#include "client/shell/kit/text/localized_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kRowTemplate = "RowTemplate";

/// Takes a row out of its list at once, so that layout no longer counts it, and destroys it.
void Discard(Object& row) {
    row.SetActive(false);
    row.SetParent(nullptr, Keep::LocalPlacement);
    row.Destroy();
}

}  // namespace

UiRect& JournalWindowControls::Rect(std::string_view key) {
    return Part<UiRect>(key);
}

Object& JournalWindowControls::PartObject(std::string_view key) {
    // A remembered part that has since been destroyed tests as null and is looked up again.
    if (const auto known = _byKey.find(key); known != _byKey.end() && known->second) return *known->second;
    // The right side is evaluated first, so a lookup that throws leaves no empty entry behind.
    return *(_byKey[std::string(key)] = Owner().Part(key));
}

Label& JournalWindowControls::Caption(std::string_view key, std::string_view localizationKey) {
    auto& label = Part<Label>(key);
    LocalizedText::Bind(label, localizationKey);
    return label;
}

Button& JournalWindowControls::Bind(std::string_view key, std::function<void()> action,
                                    std::string_view localizationKey) {
    auto& button = Part<Button>(key);
    // Each call adds one more subscription: binding the same key twice runs both actions on a
    // click.
    button.OnClick.Subscribe(*this, std::move(action));
    if (!localizationKey.empty()) LocalizedText::Bind(button.Owner().Part<Label>("Label"), localizationKey);
    return button;
}

JournalWindowControls& JournalWindowControls::AddRow(Object& content) {
    // ClearRows spares the template by its name, so a list can be cleared and filled again.
    Object& row = PartObject(kRowTemplate).Clone(&content);
    row.SetName("Row");
    row.SetActive(true);
    return row.GetOrAdd<JournalWindowControls>();
}

void JournalWindowControls::ClearRows(Object& content) {
    for (int index = content.ChildCount() - 1; index >= 0; --index) {
        if (Object& child = content.Child(index); child.Name() != kRowTemplate) Discard(child);
    }
}

}  // namespace cinder
