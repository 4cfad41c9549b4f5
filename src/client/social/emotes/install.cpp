/*
 * Ties the emotes to the application: it registers their components, hands each arriving unlock
 * list to EmoteUnlockState, and empties that state when a session closes, so the next one starts
 * locked.
 */
#include "client/social/emotes/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/social/emotes/emote_ui.h"
#include "client/social/emotes/emote_unlock_state.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"

namespace cinder {

void InstallEmotes(Application& app) {
    app.RegisterComponents<EmoteUI, EmoteEntryUI, EmoteCatalogAsset>();
    Service<MessageRoutes>().Add<EmoteUnlocksMsg>(&EmoteUnlockState::Apply);
    Service<SessionNews>().OnClosing.Subscribe([] { EmoteUnlockState::Reset(); });
}

}  // namespace cinder
