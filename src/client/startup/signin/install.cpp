#include "client/startup/signin/install.h"

#include "client/startup/signin/input_validator.h"
#include "client/startup/signin/meny_online.h"
#include "engine/scene/application.h"
#include "engine/templates/template.h"

namespace cinder {

namespace {
constexpr int kSignInSceneIndex = 1;
}  // namespace

void InstallSignIn(Application& app) {
    app.RegisterComponents<MenyOnline, InputValidator, NoSpaceInputField>();
    DefineAuthoredScene(std::string(MenyOnline::kSceneName), kSignInSceneIndex);
}

}  // namespace cinder
