#include "client/social/clans/clan_services.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clans_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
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
    return true;
}

void ShowNotice(std::string_view notice) {
    if (!notice.empty()) Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(notice));
}

Object* FindCanvas() {
    if (const ClansUI* clans = ClansUI::Instance.Get()) {
        if (Canvas* canvas = clans->Owner().FindInParents<Canvas>(Include::Inactive)) return &canvas->Root().Owner();
    }
    Canvas* best = nullptr;
    for (Canvas* canvas : Scenes::FindComponents<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() == CanvasMode::World) continue;
        if (!best || canvas->SortingOrder() > best->SortingOrder()) best = canvas;
    }
    return best ? &best->Owner() : nullptr;
}

Window Build(JournalUI::Window kind, Object& parent) {
    Object& layer = UiPrefabLibrary::Create(kModalLayer, &parent);
    Object& window = JournalUI::CreateWindow(kind, &layer);
    window.SetActive(true);
    layer.SetActive(true);
    return {.root = layer, .view = window.Require<JournalWindowControls>()};
}

void BringToFront(Object& root) {
    root.SetAsLastSibling();
}

void Paint(Image* image, Label* label, bool pressable, Color pressableColor) {
    const Color color = pressable ? pressableColor : JournalPalette::Disabled();
    if (image) JournalPalette::Apply(*image, color);
    if (label) JournalPalette::LabelOn(*label, color);
}

void WaitGuard::Start() {
    _waiting = true;
    _waitingSince = Time::RealNow();
}

bool WaitGuard::IsWaiting() const {
    return _waiting && Time::RealNow() - _waitingSince < kPatience;
}

void Confirmation::BuildConfirm(Object& windowRoot, std::function<void()> yes, std::function<void()> no) {
    if (_confirmRoot) return;
    const Window made = ClanServices::Build(JournalUI::Window::ClanConfirmation, windowRoot);
    _confirmRoot = made.root;
    JournalWindowControls& view = *made.view;
    _confirmText = view.Part<Label>("Text");
    view.Bind("Yes", std::move(yes), "clan.buff_yes");
    view.Bind("No", std::move(no), "clan.buff_no");
    _confirmRoot->SetActive(false);
}

void Confirmation::Ask(std::string command, std::function<std::string()> question) {
    if (!_confirmRoot) return;
    _pendingKey = std::move(command);
    if (_confirmText) LocalizedText::Show(*_confirmText, std::move(question));
    _confirmRoot->SetActive(true);
    BringToFront(*_confirmRoot);
}

std::string Confirmation::TakeOnYes() {
    Hide();
    return std::exchange(_pendingKey, {});
}

void Confirmation::Cancel() {
    _pendingKey.clear();
    Hide();
}

void Confirmation::Hide() {
    if (_confirmRoot) _confirmRoot->SetActive(false);
}

bool Confirmation::IsShown() const {
    return _confirmRoot && _confirmRoot->IsActiveSelf();
}

}  // namespace cinder::ClanServices
