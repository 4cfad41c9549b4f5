#pragma once

#include <optional>
#include <string>

namespace cinder {

/// What the account sign-in asks of the sign-in scene when the server wants an e-mail code. The default is a game
/// without that scene, where the caller shows the server's text by itself.
struct TwoFactorPromptOutlet {
    virtual ~TwoFactorPromptOutlet() = default;

    /// Opens the prompt; false when there is none to open. A null `message` asks for the default text.
    virtual bool ShowTwoFaPanel(const std::optional<std::string>& /*message*/, const std::string& /*emailMask*/,
                                int /*retryAfterSeconds*/) {
        return false;
    }
};

}  // namespace cinder
