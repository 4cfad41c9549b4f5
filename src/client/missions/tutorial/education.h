#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Button;
class Label;
class Object;

/// Tutorial tips: a question whether the player wants them, and the tip that dialogue options show, whose close button
/// becomes usable after a short countdown. It sits in the game's canvas with its panels.
class Education final : public Component, public TutorialTipPanel {
public:
    static constexpr std::string_view TutorialEnabledKey = "TutorialEnabled";

    /// The last one created.
    static inline Ref<Education> Instatnce;

    static void Describe(TypeBuilder<Education>& type);

    /// Whether the character has answered the question: "EducationAnswered_" + `characterName` holds 1.
    static bool HasAnswered(std::string_view characterName);
    /// "EducationAnswered_" + the signed-in character's nick, or "unknown" without one.
    static std::string EducationAnsweredKey();

    bool TutorialEnabled() const { return _tutorialEnabled; }

    /// Shows the question.
    void go();
    void AcceptTutorial();
    void DeclineTutorial();

    /// `text` may be a text key, shown in the player's language.
    void ShowTip(std::string_view text) override;
    void HideTip() override;

    /// Whether the close button still counts down.
    bool IsCountingDown() const { return _countdown.IsRunning(); }

    Ref<Object> panelEducation;
    Ref<Object> tipPanel;
    Ref<Label> tipText;
    Ref<Button> tipCloseButton;
    Ref<Label> tipCloseButtonText;
    /// Seconds before the close button can be used.
    float closeDelay = 5;
    /// The close button's caption while it can be used; a text key resolves in the player's language.
    std::string closeButtonLabel = "Закрыть";

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Answer(bool accepted);
    Routine CountDown();
    void ResetCloseButton();
    void SetCloseCaption(std::string text);

    bool _tutorialEnabled = false;
    RoutineHandle _countdown;
};

}  // namespace cinder
