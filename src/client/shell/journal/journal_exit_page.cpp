/*
 * Binds the exit page's `Leave` action to disconnecting the game client; without a client it does
 * nothing.
 */
#include "client/shell/journal/journal_exit_page.h"

#include "client/net/tcp_game_client.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void JournalExitPage::Describe(TypeBuilder<JournalExitPage>& type) {
    type.Method("Leave", &JournalExitPage::Leave);
}

void JournalExitPage::Leave() {
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->Disconnect();
}

}  // namespace cinder
