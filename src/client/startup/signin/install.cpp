#include "client/startup/signin/install.h"

#include "client/outlets/guest_account_outlet.h"
#include "client/outlets/two_factor_prompt_outlet.h"
#include "client/startup/signin/guest_registration.h"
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

struct GuestAccounts final : GuestAccountOutlet {
    RoutineOf<std::string> RegisterGuest(bool withCharacter) override {
        auto reply = co_await GuestRegistration::RegisterGuest(withCharacter);
        co_return reply ? reply->token : std::string();
    }
};

}  // namespace

void InstallSignIn(Application& app) {
    app.RegisterComponents<MenyOnline, InputValidator, NoSpaceInputField>();
    DefineAuthoredScene(std::string(MenyOnline::kSceneName), kSignInSceneIndex);
    ProvideService<TwoFactorPromptOutlet, TwoFactorPrompt>();
    ProvideService<GuestAccountOutlet, GuestAccounts>();
}

}  // namespace cinder
