// The story tool's session: the news it hears, and what it keeps through a transfer to another game server or loses
// with the connection.

#include "base/text.h"
#include "client/net/session_news.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/admin/admin_story_state.h"
#include "client/shell/admin/admin_story_tool.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder {

using admin_story::Missions;
using admin_story::S;
using admin_story::Say;
using admin_story::ToolState;

// May be called repeatedly: each of its three parts subscribes only when its source is new or not
// yet subscribed, so a handler is never added twice.
void AdminStoryTool::BindClient() {
    ToolState& s = S();
    // The stored pointer tells whether Missions() now returns another object; if so, the old
    // subscription is cancelled before the new one is made.
    if (!s._missionSubscribed || s.missions != &Missions()) {
        s.missionSubscription.Cancel();
        s._missionSubscribed = true;
        s.missions = &Missions();
        s.missionSubscription = Missions().OnMissionStatesChanged.Subscribe(&AdminStoryTool::MissionChanged);
    }
    // The three are added together, so an empty list means that none exists. Release empties it,
    // which lets a later call subscribe again.
    if (s.transferSubscriptions.empty()) {
        SessionNews& news = Service<SessionNews>();
        s.transferSubscriptions.push_back(news.OnTransferBegun.Subscribe(&AdminStoryTool::BeginInstanceTransfer));
        s.transferSubscriptions.push_back(news.OnTransferConfirmed.Subscribe(&AdminStoryTool::ConfirmInstanceTransfer));
        s.transferSubscriptions.push_back(news.OnTransferCancelled.Subscribe(&AdminStoryTool::CancelInstanceTransfer));
    }
    TcpGameClient* current = TcpGameClient::Instatnce.Get();
    // With the same client the subscription stays. Otherwise the old one is cancelled first, and
    // with no current client none replaces it.
    if (current == s._client.Get() && (current != nullptr) == static_cast<bool>(s._client)) return;
    s.disconnectSubscription.Cancel();
    s._client = current;
    if (current) s.disconnectSubscription = current->OnDisconnected.Subscribe(&AdminStoryTool::HandleDisconnect);
}

void AdminStoryTool::MissionChanged() {
    S()._refreshNeeded = true;
}

void AdminStoryTool::ResetSession() {
    ToolState& s = S();
    // Closes the dialogue only if the tool pinned its speaker, leaving other dialogues open. The
    // flag is cleared further down, so this test has to come first.
    if (s._speakerPinned && DialogueOpen()) Missions().CloseDialogue();
    Hide();
    s._state.reset();
    s._activeMonth = -1;
    s._pending = AdminActionId::None;
    s._pinnedNpc = nullptr;
    Say(s, "admin.story_choose");
    s._speakerPinned = false;
    s._refreshNeeded = false;
}

void AdminStoryTool::ClearTransfer() {
    ToolState& s = S();
    s._transferClient = nullptr;
    s._transferCharacter.clear();
    s._transferSelection = 0;
    s._transferMonth = 0;
    s._transferLoginConfirmed = false;
}

// Records the tool's state before the move to another server, then resets the session. The record
// belongs to one client and one character, and RestoreAfterInstanceTransfer checks both.
void AdminStoryTool::BeginInstanceTransfer(const Ref<TcpGameClient>& client) {
    ToolState& s = S();
    // A repeated notice before the login is confirmed must not save again: the reset below has
    // already set the active month to -1, so a saved month 12 would be lost.
    if (client && client == s._transferClient.Get() && !s._transferLoginConfirmed) return;
    ClearTransfer();
    if (!s._on || !Allowed() || !client || IsBlank(client->CurrentCharacterName())) return;
    // Everything is copied before ResetSession, which wipes the active month.
    s._transferClient = client;
    s._transferCharacter = client->CurrentCharacterName();
    s._transferSelection = s._selection;
    s._transferMonth = s._activeMonth;
    ResetSession();
}

void AdminStoryTool::ConfirmInstanceTransfer(const Ref<TcpGameClient>& client) {
    ToolState& s = S();
    if (client && client == s._transferClient.Get()) s._transferLoginConfirmed = true;
}

void AdminStoryTool::CancelInstanceTransfer(const Ref<TcpGameClient>& client) {
    ToolState& s = S();
    if (!client || client != s._transferClient.Get()) return;
    ClearTransfer();
    ResetSession();
}

void AdminStoryTool::HandleDisconnect() {
    // A disconnect before the confirmation keeps the record, since the transfer is still under
    // way. After the confirmation it drops the record, and nothing is restored.
    if (S()._transferLoginConfirmed) ClearTransfer();
    ResetSession();
}

void AdminStoryTool::RestoreAfterInstanceTransfer() {
    ToolState& s = S();
    if (!s._transferLoginConfirmed) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // Another client or another character ends the matter, and the record is thrown away.
    if (!client || client != s._transferClient.Get() || client->CurrentCharacterName() != s._transferCharacter) {
        return ClearTransfer();
    }
    // These conditions can pass, so the record is kept and a later call can try again.
    if (!Allowed() || client->IsSceneTransitionInProgress() || DialogueOpen()) return;
    BuildHud();
    Object* hud = s._hud.Get();
    if (!hud) return;
    // Copied out along with the selection, because ClearTransfer sets both to zero.
    const int32_t month = s._transferMonth;
    s._selection = s._transferSelection;
    ClearTransfer();
    s._on = true;
    hud->SetActive(true);
    // A month of -1 means none was active, and the saved selection stands. Otherwise the selection
    // is found again from the month as its place in the catalogue plus one: an event at index 2
    // gives 3, and a month with no event leaves 0.
    if (month >= 0) {
        s._selection = 0;
        const auto events = SeasonalEventCatalog::All();
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].Month == month) {
                s._selection = static_cast<int32_t>(i) + 1;
                break;
            }
        }
        Request(AdminActionId::StoryTestSelectChain, month, 0);
    }
}

// Undoes BindClient and removes the HUD. Clearing the flag, the list and the client lets
// BindClient start afresh; the transfer record is not touched.
void AdminStoryTool::Release() {
    ToolState& s = S();
    ResetSession();
    s.disconnectSubscription.Cancel();
    s._client = nullptr;
    if (s._missionSubscribed) s.missionSubscription.Cancel();
    s._missionSubscribed = false;
    for (Subscription& subscription : s.transferSubscriptions) subscription.Cancel();
    s.transferSubscriptions.clear();
    if (Object* hud = s._hud.Get()) hud->Destroy();
    s._hud = nullptr;
    s._view = nullptr;
    s._toggle = nullptr;
}

}  // namespace cinder
