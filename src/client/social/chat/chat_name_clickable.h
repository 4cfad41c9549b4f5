#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Image;
class Label;

/// Makes the sender's name in a chat row, and only the name, open that player's profile, and underlines it. The name's
/// place is measured: it stands on the first line, right after the plain time prefix.
class ChatNameClickable final : public Component, public ClickHandler {
public:
    /// Where the name lies, in the text's own rectangle.
    struct NameSpan {
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;
    };

    /// Without it the name still opens the profile.
    static inline bool UnderlineEnabled = true;

    static void Describe(TypeBuilder<ChatNameClickable>& type);

    /// Fills the row again, new or taken from the pool; the underline follows a frame later, once the text is laid out.
    void Setup(Label& text, std::string_view playerName, std::string_view prefixText);
    /// Opens the journal on a player's profile.
    static void OpenProfile(std::string_view playerName);

    std::optional<NameSpan> TryGetNameSpan() const;
    void BuildUnderline();

    const std::string& PlayerName() const { return _playerName; }
    /// The underline, once it was made.
    Image* Underline() const { return _underlineImage.Get(); }
    bool IsUnderlineBuilt() const { return _underlineBuilt; }

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void RefreshTheme();
    void StartUnderline();
    void HideUnderline();

    Ref<Label> _text;
    std::string _playerName;
    std::string _prefixText;
    bool _underlineBuilt = false;
    Ref<Image> _underlineImage;
    RoutineHandle _underlineRoutine;
};

}  // namespace cinder
