/*
 * Connects the character menu to the application: it registers the component types and the scene,
 * offers the chosen character's name through an outlet, and passes replies about a new character
 * to the menu.
 */
#include "client/startup/characters/install.h"

#include "client/net/message_routes.h"
#include "client/outlets/character_menu_outlet.h"
#include "client/startup/characters/character_menu_row_view.h"
#include "client/startup/characters/meny_online_1.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder {

namespace {

constexpr int kCharacterMenuSceneIndex = 2;

struct CharacterMenu final : CharacterMenuOutlet {
    std::string ChosenCharacterName() const override {
        // Instatnce is looked up at each call because the menu comes and goes with its scene;
        // without one the name is empty.
        return MenyOnline_1::Instatnce ? MenyOnline_1::Instatnce->nameUser() : std::string();
    }
};

}  // namespace

void InstallCharacters(Application& app) {
    app.RegisterComponents<MenyOnline_1, CharacterMenuRowView>();
    DefineAuthoredScene(std::string(MenyOnline_1::kSceneName), kCharacterMenuSceneIndex);
    ProvideService<CharacterMenuOutlet, CharacterMenu>();
    Service<MessageRoutes>().To<RegisterUserResponseMsg>(
        MenyOnline_1::Instatnce,
        [](MenyOnline_1& menu, const RegisterUserResponseMsg& reply) { menu.RegisterUserInfoClient(reply.info); });
}

}  // namespace cinder
