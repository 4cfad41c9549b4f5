/*
 * Keeps a label's text in step with the language, from either a key with an optional formatter or
 * a function that makes the text. ForceRefresh writes the label and records the result in
 * `_lastApplied`; Refresh first asks CanOverwriteCurrentText, which uses that record to notice a
 * text written by other code.
 */
#include "client/shell/kit/text/localized_text.h"

#include "base/text.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.Field("key", &LocalizedText::_key);
    type.Field("lastApplied", &LocalizedText::_lastApplied);
}

LocalizedText& LocalizedText::Bind(Label& label, std::string_view key) {
    auto& binding = label.Owner().GetOrAdd<LocalizedText>();
    // Dropped before SetKey, which writes at once and would otherwise fill the new key with the
    // old key's arguments.
    binding._format = nullptr;
    binding._made = false;
    binding.SetKey(key);
    return binding;
}

void LocalizedText::Clear(Label& label) {
    // With an empty key and `_made` false, ForceRefresh returns early, so a later change of
    // language writes nothing. It also leaves the old text standing, hence the SetText below.
    if (label.Owner().Get<LocalizedText>()) Bind(label, {});
    label.SetText("");
}

LocalizedText& LocalizedText::Show(Label& label, std::function<std::string()> make) {
    auto& binding = label.Owner().GetOrAdd<LocalizedText>();
    binding._key.clear();
    binding._format = [make = std::move(make)](std::string_view /*key*/) { return make(); };
    binding._made = true;
    binding.ForceRefresh();
    return binding;
}

LocalizedText& LocalizedText::ShowFromServer(Label& label, std::string text) {
    return Show(label, [text = std::move(text)] { return L::SrvWithNames(text); });
}

void LocalizedText::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), &LocalizedText::Refresh);
    Refresh();
}

void LocalizedText::SetKey(std::string_view key) {
    _key = key;
    ForceRefresh();
}

void LocalizedText::Refresh() {
    if (CanOverwriteCurrentText()) ForceRefresh();
}

void LocalizedText::ForceRefresh() {
    auto* label = Owner().Get<Label>();
    if (!label || (_key.empty() && !_made)) return;
    _lastApplied = _format ? _format(_key) : L::T(_key);
    label->SetText(*_lastApplied);
}

bool LocalizedText::CanOverwriteCurrentText() const {
    const auto* label = Owner().Get<Label>();
    // A made text has no key to compare with, so only an exact match with the last write allows
    // another.
    if (_made) return label && _lastApplied && label->Text() == *_lastApplied;
    if (_format || !label || label->Text().empty()) return true;
    if (_lastApplied) return label->Text() == *_lastApplied;

    // Nothing has been applied yet, so the label may still hold its authored text. It may be
    // replaced if it equals the key's base text apart from outer spaces, or if there is no base
    // text.
    const auto russian = LocalizationManager::GetBase(_key);
    return !russian || russian->empty() || TrimView(label->Text()) == TrimView(*russian);
}

}  // namespace cinder
