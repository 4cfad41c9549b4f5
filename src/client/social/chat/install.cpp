/*
 * Registers the chat's component types with the application, then routes the server's channel and
 * private chat messages to the ChatUI held in Instance.
 */
#include "client/social/chat/install.h"

#include "client/net/message_routes.h"
#include "client/social/chat/chat_name_clickable.h"
#include "client/social/chat/chat_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

void InstallChat(Application& app) {
    app.RegisterComponents<ChatUI, ChatNameClickable>();
    auto& routes = Service<MessageRoutes>();
    // No message type is named here; the parameter of each handler tells which message it takes.
    routes.To(ChatUI::Instance, &ChatUI::OnChatBroadcast);
    routes.To(ChatUI::Instance, &ChatUI::OnChatHistorySnapshot);
    routes.To(ChatUI::Instance, &ChatUI::OnSendResponse);
    routes.To(ChatUI::Instance, &ChatUI::OnPrivateChatBroadcast);
    routes.To(ChatUI::Instance, &ChatUI::OnHistorySnapshot);
    routes.To(ChatUI::Instance, &ChatUI::OnConversationsResponse);
}

}  // namespace cinder
