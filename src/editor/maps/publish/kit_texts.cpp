/*
 * Opens the kit's windows with texts that can be made anew when the language changes. The
 * functions that open something work in two steps: the kit gets the strings as they read now, then
 * the labels it built are bound to the `Text` functions that made them. The order matters, because
 * the labels can be looked up only once the window, row or toast exists.
 */
#include "editor/maps/publish/kit_texts.h"

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace cinder::KitTexts {
namespace {

void Follow(Label& label, const Text& text) {
    LocalizedText::Show(label, text);
}

JournalWindowControls& OpenView(MapEditorUI& kit) {
    // Call this only right after a window was opened: the result of `Modal()` is dereferenced
    // unchecked.
    return kit.Modal()->Require<JournalWindowControls>();
}

}  // namespace

std::string Player(std::string_view text) {
    return EscapeRichText(text);
}

Text Plain(std::string text) {
    return [text = std::move(text)] { return text; };
}

Text Said(std::string text) {
    // The lookup runs at each call, not once here, so the answer can change with the language.
    return [text = std::move(text)] { return L::Srv(text); };
}

void Ask(MapEditorUI& kit, Text title, Text message, std::vector<Button> buttons) {
    std::vector<MapEditorUI::AskButton> made;
    made.reserve(buttons.size());
    // Only the action is moved out. The caption stays in `buttons`, as the loop below binds it to
    // its label.
    for (auto& [caption, action] : buttons) made.emplace_back(caption(), std::move(action));
    kit.Ask(title(), message(), std::move(made));
    JournalWindowControls& view = OpenView(kit);
    Follow(view.Part<Label>("Title"), title);
    Follow(view.Part<Label>("Body"), message);
    size_t index = 0;
    for (const Object& row : view.PartObject("Buttons").Children()) {
        // A child with another name is skipped without advancing `index`, so the first "Row" gets
        // the first button's caption even if something else stands before it. Rows beyond the
        // number of buttons stay unbound.
        if (row.Name() != "Row" || index >= buttons.size()) continue;
        Follow(row.Require<JournalWindowControls>().Part<Label>("Label"), buttons[index++].first);
    }
}

JournalWindowControls& ChoiceList(MapEditorUI& kit, Text title, std::optional<Text> hint,
                                  MapEditorUI::Action onCancel) {
    JournalWindowControls& view =
        kit.ChoiceList(title(), hint ? std::optional((*hint)()) : std::nullopt, std::move(onCancel));
    Follow(view.Part<Label>("Title"), title);
    if (hint) Follow(view.Part<Label>("Hint"), *hint);
    return view;
}

void AddChoice(MapEditorUI& kit, JournalWindowControls& view, Text caption, MapEditorUI::Action action) {
    kit.AddChoice(view, caption(), std::move(action));
    Object& content = view.PartObject("Content");
    // The row just added is taken to be the last child of "Content", so nothing may be appended
    // between the two steps.
    Object& row = content.Child(content.ChildCount() - 1);
    Follow(row.Require<JournalWindowControls>().Part<Label>("Label"), caption);
}

void Prompt(MapEditorUI& kit, Text title, std::optional<std::string> initial, Text okLabel,
            std::function<void(std::string)> onOk, Text placeholder, int limit, std::optional<Text> hint,
            MapEditorUI::Action onCancel) {
    kit.Prompt(title(), std::move(initial), okLabel(), std::move(onOk), placeholder(), limit,
               hint ? std::optional((*hint)()) : std::nullopt, std::move(onCancel));
    JournalWindowControls& view = OpenView(kit);
    Follow(view.Part<Label>("Title"), title);
    if (hint) Follow(view.Part<Label>("Hint"), *hint);
    Follow(view.Part<Label>("Accept/Label"), okLabel);
    if (Label* shown = view.Part<InputField>("Input").Placeholder()) Follow(*shown, placeholder);
}

void Toast(MapEditorUI& kit, Text message, float seconds) {
    kit.Toast(message(), seconds);
    // Both the toast and its label may be absent; the message then stays in the language it was
    // shown in.
    if (Object* toast = kit.ToastObject()) {
        if (Label* label = toast->Get<Label>()) Follow(*label, message);
    }
}

}  // namespace cinder::KitTexts
