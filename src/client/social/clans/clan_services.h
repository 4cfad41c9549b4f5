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

/// What the clan's buffs, territory and teleport windows share: their one command message, where their windows go,
/// the guard against asking twice, and the question before a purchase.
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

/// Tints a button as one that can be pressed or not, and its label to match.
void Paint(Image* image, Label* label, bool pressable, Color pressableColor);

/// Until the reply, or for 5 s without one, a window asks nothing more.
class WaitGuard {
public:
    static constexpr double kPatience = 5;
    void Start();
    void Clear() { _waiting = false; }
    bool IsWaiting() const;

private:
    bool _waiting = false;
    double _waitingSince = 0;
};

/// The yes or no question before a purchase: a layer of its own under the window's root.
class Confirmation {
public:
    /// Once, under the window's root; its buttons run the window's operations.
    void BuildConfirm(Object& windowRoot, std::function<void()> yes, std::function<void()> no);
    bool IsBuilt() const { return bool(_confirmRoot); }
    /// Keeps the command that yes sends.
    void Ask(std::string command, std::function<std::string()> question);
    /// The command to send, and hides the question; empty after no.
    std::string TakeOnYes();
    void Cancel();
    void Hide();
    bool IsShown() const;

private:
    Ref<Object> _confirmRoot;
    Ref<Label> _confirmText;
    std::string _pendingKey;
};

}  // namespace ClanServices
}  // namespace cinder
