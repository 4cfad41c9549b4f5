#include "client/startup/signin/install.h"

#include "client/outlets/two_factor_prompt_outlet.h"
#include "client/startup/signin/input_validator.h"
#include "client/startup/signin/meny_online.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {

namespace {

constexpr int kSignInSceneIndex = 1;

struct TwoFactorPrompt final : TwoFactorPromptOutlet {
    bool ShowTwoFaPanel(const std::optional<std::string>& message, const std::string& emailMask,
                        int retryAfterSeconds) override {
        if (!MenyOnline::Instatnce) return false;
        MenyOnline::Instatnce->ShowTwoFaPanel(message, emailMask, retryAfterSeconds);
        return true;
    }
};

}  // namespace

void InstallSignIn(Application& app) {
    app.RegisterComponents<MenyOnline, InputValidator, NoSpaceInputField>();
    DefineAuthoredScene(std::string(MenyOnline::kSceneName), kSignInSceneIndex);
    ProvideService<TwoFactorPromptOutlet, TwoFactorPrompt>();
}

}  // namespace cinder
