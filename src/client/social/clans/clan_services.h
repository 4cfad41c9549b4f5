#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "client/shell/journal/journal_ui.h"

namespace cinder {

class Button;
class Image;
class JournalWindowControls;
class Label;
class Object;

/// What the clan's buffs, territory and teleport windows share: their one command message, where their windows go and
/// their tinted buttons.
namespace ClanServices {

/// Sends a command in the clan's skill message; false when there is no connection.
bool Send(std::string_view command);
/// The server's notice in a reply, on the HUD's fading line.
void ShowNotice(std::string_view notice);

/// The canvas that the windows go under: the clan window's, else the frontmost screen canvas; null without one.
Object* FindCanvas();

/// A journal window of the kind on a layer of its own under `parent`.
struct Window {
    Ref<Object> root;
    Ref<JournalWindowControls> view;
};
Window Build(JournalUI::Window kind, Object& parent);
/// Shows it in front of the windows beside it.
void BringToFront(Object& root);

/// A button with its picture and caption, tinted together as one that can be pressed or not.
struct TintedButton {
    Ref<Button> button;
    Ref<Image> image;
    Ref<Label> label;

    /// The button at `path` of the view, pressed into `onClick`, captioned with `captionKey` unless it is empty.
    static TintedButton Bind(JournalWindowControls& view, const std::string& path, std::function<void()> onClick,
                             std::string_view captionKey = {});
    /// Whether it can be pressed, and its tint and its caption's to match.
    void SetPressable(bool pressable, Color pressableColor) const;
};

/// What the buffs' and the territory's windows share: the window with its title, treasury line, hint and close button;
/// the yes or no question before a purchase, which ConfirmationBox asks for the window; and the guard that asks nothing
/// more until the reply to a purchase, or for 5 s without one.
class ServiceWindow {
public:
    static constexpr double kPatience = 5;

    /// `infoCommand` asks for the state, and its reply is not waited for.
    explicit ServiceWindow(std::string_view infoCommand) : _infoCommand(infoCommand) {}

    /// Makes the window once under the clans' canvas, for the window's own parts; null while there is no canvas.
    JournalWindowControls* Build(JournalUI::Window kind, std::string_view titleKey);
    bool IsBuilt() const { return bool(_root); }
    /// In front of the windows beside it, without a question, its hint saying that it loads until there is a state.
    void Show(bool hasState);
    void Close();
    bool IsOpen() const;
    void Destroy();

    /// Sends a command; after any but the one that asks for the state, the window waits.
    void Send(std::string_view command);
    /// The reply came.
    void ClearWait() { _waiting = false; }
    bool IsWaiting() const;

    /// Asks the question; yes sends `command`.
    void ShowConfirm(std::string command, std::function<std::string()> question);
    /// Hides the question and sends the command it asked about, if any.
    void ConfirmYes();
    /// Forgets the command and hides the question.
    void ConfirmNo();

    Label* Treasury() const { return _treasury.Get(); }
    Label* Hint() const { return _hint.Get(); }

private:
    void HideQuestion();

    std::string _infoCommand;
    Ref<Object> _root;
    Ref<JournalWindowControls> _view;
    Ref<Label> _treasury;
    Ref<Label> _hint;
    std::string _pendingKey;
    bool _waiting = false;
    double _waitingSince = 0;
};

}  // namespace ClanServices
}  // namespace cinder
