/*
 * Wraps a details text in a prefab with an action button and drives that button. Refresh, called
 * by the owner each frame, builds the wrapper when it is first needed, then updates visibility and
 * whether the button can be pressed. A press runs the stored callback, which is expected to reach
 * Send, where the conditions are tested again before the action goes to the server.
 */
#include "client/progression/summary/summary_admin_button.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

// Any level other than 1 counts as no administrator, and so does a missing registry.
bool SummaryAdminButton::IsAdmin() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry && registry->PlayerAdministrator() == 1;
}

void SummaryAdminButton::Refresh(Label* details, std::string_view labelKey, bool hasSelection,
                                 const std::function<void()>& onClick) {
    const bool show = IsAdmin() && hasSelection && details && details->Owner().IsActive();
    if (show && !_button) {
        // Callback and label are taken at building time; different ones passed once the button
        // exists have no effect.
        _onClick = onClick;
        Create(*details, labelKey);
    }
    if (!_button) return;
    if (show != _visible) {
        _visible = show;
        _button->Owner().SetActive(show);
        // The lower inset keeps room for the button. While it is hidden the inset is 0 and the
        // details use that space.
        if (_content) _content->SetOffsets({_contentInset.x, show ? _contentInset.y : 0}, _content->OffsetMax());
    }
    const TcpGameClient* client = TcpGameClient::Connected();
    // Set on every call, not just on a change of visibility, because the cooldown and the
    // connection change by themselves.
    _button->SetInteractable(show && !_sending && Time::UnscaledNow() >= _nextSend && client);
}

void SummaryAdminButton::Create(Label& details, std::string_view labelKey) {
    // The details scroll with their view, which the element then holds as a whole.
    Object* host = &details.Owner();
    if (ScrollView* view = details.Owner().FindInParents<ScrollView>(Include::Inactive);
        view && view->Content() && details.Owner().IsWithin(view->Content()->Owner())) {
        host = &view->Owner();
    }
    UiRect* hostRect = host->Get<UiRect>();
    Object* parent = host->Parent();
    // `_button` stays empty here, so Refresh tries to build again on its next call.
    if (!hostRect || !parent) return;
    Object& element = UiPrefabLibrary::Create("SummaryAdminAction", parent);
    element.SetSiblingIndex(host->SiblingIndex());
    // The element takes the host's place among its siblings and its placement. Both must be read
    // before the host is moved and stretched below.
    if (UiRect* rect = element.Get<UiRect>()) rect->SetPlacement(hostRect->Placement());
    auto& parts = element.Require<JournalWindowControls>();
    _content = parts.Part<UiRect>("Content");
    _contentInset = _content->OffsetMin();
    host->SetParent(&_content->Owner(), Keep::LocalPlacement);
    hostRect->Stretch();
    _button = parts.Part<Button>("Action");
    _button->OnClick.Subscribe(_button->Owner(), [this] {
        if (_onClick) _onClick();
    });
    LocalizedText::Bind(parts.Part<Label>("Action/Label"), labelKey);
    // Hidden to match `_visible`, so that Refresh, right after this, sees a difference and shows
    // the button with its inset.
    _button->Owner().SetActive(false);
    _visible = false;
    element.SetActive(true);
}

void SummaryAdminButton::Send(AdminActionId action, int32_t id, int32_t level) {
    TcpGameClient* client = TcpGameClient::Connected();
    // A click can arrive after the last Refresh, so its conditions are checked again at the moment
    // of sending.
    if (!IsAdmin() || !_visible || _sending || Time::UnscaledNow() < _nextSend || !client) return;
    _sending = true;
    // Set before the call, so the wait counts from its start: a send at 10.0 blocks others until
    // 10.5. `_sending` stops a nested call meanwhile.
    _nextSend = Time::UnscaledNow() + kCooldownSeconds;
    client->SendAdminAction(action, id, level);
    _sending = false;
}

}  // namespace cinder
