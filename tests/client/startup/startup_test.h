#pragma once

#include <string>
#include <string_view>

#include "client/startup/menu/agreement_consent.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The start menu with the stand-in behind it. The sign-in scene and the character menu are empty scenes here unless
/// the game defines them.
class StartupTest : public Play {
protected:
    void SetUp() override {
        for (const std::string_view name : {"Menu_Online", "Menu_Online_1"}) {
            if (!Scenes::FindDefinition(name)) {
                Scenes::Define({std::string(name), Scene::kNoIndex, [](Object&, float&) -> Routine { co_return; }});
            }
        }
    }

    static void AcceptAgreements() { AgreementConsent::Acknowledge(); }

    std::string ActiveScene() { return Scenes::Active().Name(); }
    [[nodiscard]] bool ReachesScene(std::string_view name, Seconds limit = 30s) {
        return RunUntil([&] { return ActiveScene() == name; }, limit);
    }
};

}  // namespace cinder
