#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/shell/localization/l.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// Keeps the label beside it at the text of a key through changes of language: what `text="@key"` adds.
/// Once other code writes something else into the label, that stays.
class LocalizedText final : public Component {
public:
    static void Describe(TypeBuilder<LocalizedText>& type);

    /// Shows the key in a label from now on.
    static LocalizedText& Bind(Label& label, std::string_view key);
    /// Shows what `make` gives in a label from now on, made again at each change of language, for a text of ours
    /// that is more than one key's: until other code writes something else into the label.
    static LocalizedText& Show(Label& label, std::function<std::string()> make);
    /// The same for what a server said, in the player's language where a "srv." key knows it, with the names of the
    /// catalogs that it fills in in his language too (`L::SrvWithNames`).
    static LocalizedText& ShowFromServer(Label& label, std::string text);
    /// Empties a label, which shows nothing from now on whatever the language.
    static void Clear(Label& label);

    const std::string& Key() const { return _key; }
    /// Writes the label, whatever it shows.
    void SetKey(std::string_view key);
    /// The values of "{0}" and so on, kept for each change of language. A text of ours among them, as a name, is given
    /// as a function that makes it (`[action] { return L::T(ActionKey(action)); }`), so that it follows too.
    template <class... Args>
    void SetArgs(Args&&... arguments) {
        _format = L::Filling(std::forward<Args>(arguments)...);
        Refresh();
    }

    void Refresh();
    void ForceRefresh();
    bool CanOverwriteCurrentText() const;
    /// Whether the label's text is this component's business: a key's, or one that `Show` makes.
    bool ShowsItsText() const { return IsEnabled() && (!_key.empty() || _made) && CanOverwriteCurrentText(); }

private:
    void OnEnable() override;

    std::string _key;
    std::function<std::string(std::string_view key)> _format;
    std::optional<std::string> _lastApplied;
    bool _made = false;  ///< By `Show`, without a key.
};

}  // namespace cinder
