#pragma once

#include <string>
#include <string_view>

#include "client/startup/menu/agreement_consent.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {

/// From the start menu, with the agreements accepted on this device, to the sign-in scene.
class SignInTest : public Play {
protected:
    void OpenSignIn() {
        AgreementConsent::Acknowledge();
        RunFrames(2);
        player.Click("MainMenu/PlayButton").WaitFor("PanelViborVoiti/ChoiceWindow", std::chrono::seconds(30));
    }

    [[nodiscard]] bool ReachesScene(std::string_view name) {
        return RunUntil([&] { return Scenes::Active().Name() == name; }, std::chrono::seconds(30));
    }

    /// Signs in to an account of the stand-in by its login and password.
    void SignIn(std::string_view login, std::string_view password) {
        player.Click("PanelViborVoiti/AccountButton")
            .Fill("voiti_login/Input", login)
            .Fill("voiti_password", password)
            .Click("SignInButton");
    }
};

}  // namespace cinder
