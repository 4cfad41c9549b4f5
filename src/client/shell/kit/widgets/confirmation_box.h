#pragma once

#include <functional>
#include <string>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

/// Asks the player a question over everything else, and acts on a yes.
///
///     ConfirmationBox::Ask(*this, {.textKey = "menu.clear_all_question", .isDangerous = true},
///                          [this] { DeleteAllPreferences(); });
class ConfirmationBox final : public Component {
public:
    /// The keys of the texts, which are said again when the player changes the language; an empty title or caption
    /// is the usual one. A question with a name or a number in it is made by `text` instead, again at each change.
    struct Question {
        std::string titleKey{};
        std::string textKey{};
        std::function<std::string()> text{};
        std::string confirmKey{};
        std::string cancelKey{};
        bool isDangerous = false;
        /// A box about something on the screen stands aside from it: narrower than the usual one and moved by `offset`
        /// from the middle, with its title on two lines rather than shrunk. The usual width without one.
        float width = 0;
        Vec2 offset{};
        /// A click on the darkened screen around the box answers no, as the cross does.
        bool backdropAnswersNo = false;
        /// A yes that may find it cannot act yet keeps the box open; `onConfirm` closes it by `CloseFor` when it acts.
        bool yesCloses = true;
        /// The order of the box's layer. A box whose yes may be refused on the HUD's information panel stands under
        /// that panel, among the windows, so that the refusal is read over the question; in front of all without one.
        int order = 0;
    };

    static inline Ref<ConfirmationBox> Instance;

    static void Describe(TypeBuilder<ConfirmationBox>& type);

    /// Replaces an open box. The box goes away unanswered if `asker` is hidden or destroyed, so `onConfirm` may use it.
    /// `onCancel` runs on the player's no, by the button, the cross or Escape (and the backdrop when the question says
    /// so), and not when the box goes by itself.
    static ConfirmationBox& Ask(Component& asker, const Question& question, std::function<void()> onConfirm,
                                std::function<void()> onCancel = {});

    /// Closes the open box if `asker` asked it.
    static void CloseFor(const Component& asker);
    /// Whether the box that `asker` asked is open and can be seen.
    static bool IsOpenFor(const Component& asker);

    /// Takes the box away unanswered; a box kept by `Ask`'s result may be closed so, once it has gone too.
    void Close();

private:
    void OnFrame() override;

    void Show(const Question& question);
    void Confirm();
    void Cancel();
    void Dismiss();

    Ref<Component> _asker;
    std::function<void()> _onConfirm;
    std::function<void()> _onCancel;
    bool _backdropAnswersNo = false;
    bool _yesCloses = true;
    bool _closed = false;
};

}  // namespace cinder
