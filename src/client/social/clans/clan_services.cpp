/*
 * Carries the clan windows' commands to the server and gives those windows a common frame. A
 * window is built on its own layer under the canvas that FindCanvas picks, and is then shown and
 * hidden through that layer. ServiceWindow adds two pieces of state: the command behind an open
 * question, and the time of the last command that awaits a reply. A confirmed question passes its
 * command to ServiceWindow::Send, which starts the wait; ClearWait or the passing of kPatience
 * ends it.
 */
#include "client/social/clans/clan_services.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder::ClanServices {
namespace {

constexpr std::string_view kModalLayer = "ModalLayer";

}  // namespace

bool Send(std::string_view command) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return false;
    client->Send(ClanSkillUpMsg{.SkillKey = std::string(command)});
    // True means that the message was handed to the connection, not that the server accepted the
    // command.
    return true;
}

void ShowNotice(std::string_view notice) {
    if (!notice.empty()) Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(notice));
}

Object* FindCanvas() {
    if (const ClansUI* clans = ClansUI::Instance.Get()) {
        // Inactive parents count too, so a hidden clan window still leads to its canvas.
        if (Canvas* canvas = clans->Owner().FindInParents<Canvas>(Include::Inactive)) return &canvas->Root().Owner();
    }
    Canvas* best = nullptr;
    for (Canvas* canvas : Scenes::FindComponents<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() == CanvasMode::World) continue;
        // The strict comparison keeps the first canvas found among those with equal sorting order.
        if (!best || canvas->SortingOrder() > best->SortingOrder()) best = canvas;
    }
    return best ? &best->Owner() : nullptr;
}

Window Build(JournalUI::Window kind, Object& parent) {
    Object& layer = UiPrefabLibrary::Create(kModalLayer, &parent);
    Object& window = JournalUI::CreateWindow(kind, &layer);
    window.SetActive(true);
    layer.SetActive(true);
    // The root is the layer, not the window inside it, so hiding or destroying the root takes
    // both. Both are active on return.
    return {.root = layer, .view = window.Require<JournalWindowControls>()};
}

// Order changes only among children of the same parent.
void BringToFront(Object& root) {
    root.SetAsLastSibling();
}

TintedButton TintedButton::Bind(JournalWindowControls& view, const std::string& path, std::function<void()> onClick,
                                std::string_view captionKey) {
    TintedButton made;
    made.button = view.Bind(path, std::move(onClick), captionKey);
    made.image = view.PartObject(path).Get<Image>();
    made.label = view.Part<Label>(path + "/Label");
    return made;
}

void TintedButton::SetPressable(bool pressable, Color pressableColor) const {
    // Each part is tested by itself, so a button that was never bound, or has no picture, is
    // passed over.
    if (button) button->SetInteractable(pressable);
    const Color color = pressable ? pressableColor : JournalPalette::Disabled();
    if (image) JournalPalette::Apply(*image, color);
    if (label) JournalPalette::LabelOn(*label, color);
}

JournalWindowControls* ServiceWindow::Build(JournalUI::Window kind, std::string_view titleKey) {
    Object* canvas = FindCanvas();
    if (!canvas) return nullptr;
    const Window window = ClanServices::Build(kind, *canvas);
    // Holds one window: IsBuilt tells whether there is one before another is made.
    _root = window.root;
    _view = window.view;
    JournalWindowControls& view = *window.view;
    view.Caption("Title", titleKey);
    _treasury = view.Part<Label>("Treasury");
    _hint = view.Part<Label>("Hint");
    // The handler keeps this object's address, so the object must stay in place for as long as the
    // button can be pressed.
    view.Bind("ButtonClose", [this] { Close(); }, "clan.buff_close");
    return &view;
}

void ServiceWindow::Show(bool hasState) {
    if (!_root) return;
    _root->SetActive(true);
    BringToFront(*_root);
    HideQuestion();
    // With a state, the hint's text is left as it was.
    if (!hasState && _hint) LocalizedText::Bind(*_hint, "clan.buff_loading");
}

void ServiceWindow::Close() {
    if (_root) _root->SetActive(false);
}

bool ServiceWindow::IsOpen() const {
    return _root && _root->IsActiveSelf();
}

void ServiceWindow::Destroy() {
    if (_root) _root->Destroy();
}

void ServiceWindow::Send(std::string_view command) {
    // A command that could not be sent starts no wait. The wait does not block sending here;
    // whoever offers a purchase has to ask IsWaiting.
    if (!ClanServices::Send(command) || command == _infoCommand) return;
    _waiting = true;
    _waitingSince = Time::RealNow();
}

bool ServiceWindow::IsWaiting() const {
    // A command sent at 100 s still waits at 104.9 s and no longer at 105 s, so a lost reply can't
    // lock the window for good.
    return _waiting && Time::RealNow() - _waitingSince < kPatience;
}

void ServiceWindow::ShowConfirm(std::string command, std::function<std::string()> question) {
    if (!_view) return;
    // One command is held at a time: a new question replaces the command of the last.
    _pendingKey = std::move(command);
    // The question goes with the window, as a click on its close button or a new scene takes it away.
    ConfirmationBox::Ask(
        *_view, {.text = std::move(question), .confirmKey = "clan.buff_yes", .cancelKey = "clan.buff_no"},
        [this] { ConfirmYes(); }, [this] { ConfirmNo(); });
}

void ServiceWindow::ConfirmYes() {
    HideQuestion();
    // Taking the command out leaves nothing for a second yes to send.
    const std::string command = std::exchange(_pendingKey, {});
    if (!command.empty()) Send(command);
}

void ServiceWindow::ConfirmNo() {
    _pendingKey.clear();
    HideQuestion();
}

void ServiceWindow::HideQuestion() {
    if (_view) ConfirmationBox::CloseFor(*_view);
}

}  // namespace cinder::ClanServices
