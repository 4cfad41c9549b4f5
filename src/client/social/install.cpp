#include "client/social/install.h"

#include "client/outlets/social_outlet.h"
#include "client/social/chat/chat_ui.h"
#include "client/social/chat/install.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of the social windows. Each group forwards to its own windows.
struct Social final : SocialOutlet {
    // Chat.
    bool HasChatPanel() const override { return ChatUI::Instance && ChatUI::Instance->chatPanel; }
    void SetChatPanelVisible(bool visible) override {
        if (ChatUI* chat = ChatUI::Instance.Get()) chat->SetChatPanelVisible(visible);
    }
    void OpenConversationWith(std::string_view playerName) override {
        if (ChatUI* chat = ChatUI::Instance.Get()) chat->OpenConversationWith(playerName);
    }
};

}  // namespace

void InstallSocial(Application& app) {
    ProvideService<SocialOutlet, Social>();
    InstallChat(app);
}

}  // namespace cinder
