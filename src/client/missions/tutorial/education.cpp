/*
 * Asks whether the player wants tutorial tips, remembers the answer and shows tips with a close
 * button that unlocks after a countdown. Answer is the common end of accepting and declining: it
 * stores the choice, hides the question and reports the end through the player's input. ShowTip
 * shows nothing unless tips were accepted, and it starts CountDown, which HideTip or the next tip
 * stops.
 */
#include "client/missions/tutorial/education.h"

#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kCountdownStep = 0.1;

std::string AnsweredKey(std::string_view characterName) {
    return fmt::format("EducationAnswered_{}", characterName);
}

}  // namespace

void Education::Describe(TypeBuilder<Education>& type) {
    type.Field("panelEducation", &Education::panelEducation);
    type.Field("tipPanel", &Education::tipPanel);
    type.Field("tipText", &Education::tipText);
    type.Field("tipCloseButton", &Education::tipCloseButton);
    type.Field("tipCloseButtonText", &Education::tipCloseButtonText);
    type.Field("closeDelay", &Education::closeDelay);
    type.Field("closeButtonLabel", &Education::closeButtonLabel);
    type.Method("go", &Education::go);
    type.Method("AcceptTutorial", &Education::AcceptTutorial);
    type.Method("DeclineTutorial", &Education::DeclineTutorial);
    type.Method("HideTip", &Education::HideTip);
}

bool Education::HasAnswered(std::string_view characterName) {
    return Service<Preferences>().GetInt(AnsweredKey(characterName)) == 1;
}

std::string Education::EducationAnsweredKey() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without a registry or a nick the answer is kept under EducationAnswered_unknown, which all
    // such sessions share.
    return AnsweredKey(registry && !registry->NickName().empty() ? registry->NickName() : "unknown");
}

void Education::OnCreate() {
    Instatnce = *this;
    // The accepted state is stored without a character name, unlike the answered mark, so it
    // applies to each character on the device.
    _tutorialEnabled = Service<Preferences>().GetInt(TutorialEnabledKey) == 1;
}

void Education::OnDestroy() {
    ReleaseInstance(Instatnce, *this);
}

void Education::go() {
    if (Object* panel = panelEducation.Get()) panel->SetActive(true);
}

void Education::AcceptTutorial() {
    // Has to come before the tip is asked for, because ShowTip returns at once while tips are off.
    Answer(true);
    if (DialogueManager* dialogue = DialogueManager::Instatnce.Get()) dialogue->ShowTutorialTip(0);
}

void Education::DeclineTutorial() {
    Answer(false);
}

void Education::Answer(bool accepted) {
    _tutorialEnabled = accepted;
    auto& preferences = Service<Preferences>();
    preferences.SetInt(TutorialEnabledKey, accepted ? 1 : 0);
    preferences.SetInt(EducationAnsweredKey(), 1);
    if (Object* panel = panelEducation.Get()) panel->SetActive(false);
    // Either answer ends the character's tutorial for the server.
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (PlayerInputClient* input = registry ? registry->LocalInput() : nullptr) input->EducationEnd();
}

void Education::ShowTip(std::string_view text) {
    if (!_tutorialEnabled) return;
    Object* panel = tipPanel.Get();
    if (!panel) {
        Log::Warning("[Education] tipPanel не назначен в инспекторе.");
        return;
    }
    // An authored text key follows the player's language.
    if (Label* label = tipText.Get()) LocalizedText::Show(*label, [text = std::string(text)] { return L::T(text); });
    panel->SetActive(true);
    // An older countdown would go on writing its seconds into the caption and unlock the button
    // too early for the new tip.
    _countdown.Stop();
    _countdown = StartRoutine(CountDown());
}

Routine Education::CountDown() {
    if (Button* button = tipCloseButton.Get()) button->SetInteractable(false);
    // Whole tenths, so that the steps add up without drift.
    for (auto tenths = static_cast<int>(std::lround(closeDelay / kCountdownStep)); tenths > 0; --tenths) {
        // With a delay of 5 the loop starts at 50 tenths and shows 5 down to 41, then 4 from 40
        // on, and 1 for the last ten. The small subtraction keeps a product that lands just above
        // a whole number from being rounded up. A delay of 0 skips the loop.
        SetCloseCaption(std::to_string(static_cast<int>(std::ceil(tenths * kCountdownStep - 1e-6))));
        co_await RealDelay(kCountdownStep);
    }
    ResetCloseButton();
}

void Education::HideTip() {
    if (Object* panel = tipPanel.Get()) panel->SetActive(false);
    _countdown.Stop();
    // A countdown stopped halfway leaves the button locked with a number on it, so both are put
    // back here.
    ResetCloseButton();
}

void Education::ResetCloseButton() {
    if (Button* button = tipCloseButton.Get()) button->SetInteractable(true);
    if (Label* label = tipCloseButtonText.Get())
        LocalizedText::Show(*label, [key = closeButtonLabel] { return L::T(key); });
}

void Education::SetCloseCaption(std::string text) {
    if (Label* label = tipCloseButtonText.Get()) LocalizedText::Show(*label, [text = std::move(text)] { return text; });
}

}  // namespace cinder
