#include <string>

#include <gtest/gtest.h>

#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/pc_controls_hint.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kHideJoysticks = "settings_hideJoysticksOnPc";

Preferences& Store() {
    return Service<Preferences>();
}

/// A device that has never reached the world: none of the control keys are stored.
class ControlScheme : public Play {
protected:
    ControlScheme() {
        Store().Remove(ControlSchemeChooser::ChosenKey);
        knowsTheKeys = false;
    }

    bool ChooserShown() { return player.Finds("ControlSchemeChooser/Window"); }
    bool HintShown() { return player.Finds("PcControlsHint/Window"); }
};

TEST_F(ControlScheme, TheFirstArrivalAsksAndTheKeyboardHintGoesAfterThreeSecondsOfWalking) {
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    EXPECT_FALSE(Store().Has(kHideJoysticks)) << "the character's settings wrote the stick setting before the choice";
    EXPECT_TRUE(player.Sees("Как вы хотите играть?"));
    EXPECT_FALSE(HintShown()) << "the hint waits for the choice";

    player.Click("Клавиатура и мышь");
    EXPECT_FALSE(ChooserShown());
    EXPECT_EQ(Store().GetInt(kHideJoysticks, -1), 1);
    EXPECT_EQ(Store().GetInt(ControlSchemeChooser::ChosenKey), 1);
    EXPECT_TRUE(SettingsMenuUi::ShouldHideJoysticks());
    player.WaitFor("PcControlsHint/Window");
    EXPECT_TRUE(player.Sees("Ходите клавишами W A S D или стрелками"));

    // Letters typed into the chat walk nobody, however long the keys are held.
    player.Click("ChatButton").Click("ChatInput").Hold(KeyCode::W, 4s);
    EXPECT_TRUE(HintShown());
    EXPECT_FLOAT_EQ(PcControlsHint::Steps()[0].RequiredSeconds, 3);
    player.Click("ChatButton");  // The chat closes, and the keys walk again.

    // Walking is counted across pauses: two seconds, a stop, then the last one.
    player.Hold(KeyCode::D, 2s);
    EXPECT_TRUE(HintShown());
    RunFor(1s);
    player.Hold(KeyCode::A, 1.2s);
    ASSERT_TRUE(RunUntil([&] { return !HintShown(); }, 2s));
    EXPECT_FALSE(PcControlsHint::IsShowing());
    EXPECT_EQ(Store().GetInt("hint_pc_move_done_Путник"), 1);

    // The next login of the same character brings neither back.
    ASSERT_TRUE(CutAndReconnect());
    RunFor(2s);
    EXPECT_FALSE(ChooserShown());
    EXPECT_FALSE(HintShown());
}

TEST_F(ControlScheme, TheKeyboardHintStandsBehindTheWindowsThatOpenOverTheWorld) {
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    player.Click("Клавиатура и мышь");
    player.WaitFor("PcControlsHint/Window");
    const auto order = [&](std::string_view address) {
        return player.Find(address).FindInParents<Canvas>()->SortingOrder();
    };
    const int hint = order("PcControlsHint/Window");
    EXPECT_GT(hint, order("JournalButton")) << "the hint stands behind the HUD";
    player.Click("JournalButton");
    EXPECT_LT(hint, order("JournalPanel")) << "the hint stands in front of the journal";
    player.Press(KeyCode::Escape).Press(KeyCode::M);
    EXPECT_LT(hint, order("MapTitle")) << "the hint stands in front of the map";
}

// Departs from the hint's rule, under which it shows wherever the local player's character does: it stays out of a
// defense, a PvP match, a capture, a duel and a dungeon, where it stood over the fight, and the walking there does
// not count.
TEST_F(ControlScheme, TheKeyboardHintWaitsOutsideAMatch) {
    struct Fights final : ModesOutlet {
        bool IsDefenseActive() const override { return fight == 0; }
        bool IsInPvpMatch() const override { return fight == 1; }
        bool IsCaptureModeActive() const override { return fight == 2; }
        bool IsInDuel() const override { return fight == 3; }
        bool IsInDungeon() const override { return fight == 4; }
        int fight = -1;
    };
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    player.Click("Клавиатура и мышь");
    player.WaitFor("PcControlsHint/Window");
    Fights& modes = ProvideService<ModesOutlet, Fights>();
    const auto canvasShown = [] { return Scenes::FindObject("PcControlsHint")->Require<Canvas>().IsEnabled(); };
    for (const int fight : {0, 1, 2, 3, 4}) {
        modes.fight = fight;
        RunFor(0.2s);
        EXPECT_FALSE(canvasShown()) << "in fight " << fight;
        player.Hold(KeyCode::D, 1.2s);
    }
    modes.fight = -1;
    RunFor(0.2s);
    EXPECT_TRUE(canvasShown());
    EXPECT_NE(Store().GetInt("hint_pc_move_done_Путник"), 1) << "the walking in the matches counted";
    player.Hold(KeyCode::A, 3.3s);
    EXPECT_TRUE(RunUntil([] { return !PcControlsHint::IsShowing(); }, 2s));
}

// Departs from the hint's rule, under which it shows whenever the local player's character does: while the
// tutorial's question is asked it keeps out of sight, where it peeked out from under the question, and the walking
// then does not count. Declined, the tutorial leaves the hint to teach the keys until they have walked.
TEST_F(ControlScheme, TheKeyboardHintWaitsForTheTutorialsQuestionToBeAnswered) {
    answeredTheTutorial = false;
    Store().SetInt(kHideJoysticks, 1);
    Store().SetInt(ControlSchemeChooser::ChosenKey, 1);
    ASSERT_TRUE(EnterTheWorld());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("NewPlayerTutorial/AskWindow"); }, 5s));
    RunFor(0.2s);
    ASSERT_TRUE(PcControlsHint::IsShowing());
    const auto canvasShown = [] { return Scenes::FindObject("PcControlsHint")->Require<Canvas>().IsEnabled(); };
    EXPECT_FALSE(canvasShown()) << "the hint shows beside the question";
    player.Hold(KeyCode::D, 3.5s);
    EXPECT_TRUE(PcControlsHint::IsShowing()) << "the walking under the question counted";

    player.Click("Нет, спасибо");
    ASSERT_TRUE(RunUntil([] { return NewPlayerTutorial::Active() == nullptr; }, 2s));
    EXPECT_TRUE(RunUntil(canvasShown, 1s));
    EXPECT_TRUE(player.Sees("Ходите клавишами W A S D или стрелками"));
    player.Hold(KeyCode::A, 3.3s);
    EXPECT_TRUE(RunUntil([] { return !PcControlsHint::IsShowing(); }, 2s));
}

TEST_F(ControlScheme, ASecondCharacterOnTheSamePcGetsTheHintButIsNotAskedAgain) {
    Store().SetInt(kHideJoysticks, 1);
    Store().SetInt(ControlSchemeChooser::ChosenKey, 1);
    Store().SetInt("hint_pc_move_done_Путник", 1);
    server.TokenFor("Путник");
    server.accounts.AddCharacter(*server.accounts.FindAccount(server.accounts.FindCharacter("Путник")->accountId),
                                 "Второй");
    ASSERT_TRUE(EnterTheWorld("Второй"));
    player.WaitFor("PcControlsHint/Window", 30s);
    EXPECT_FALSE(ChooserShown());
}

TEST_F(ControlScheme, TheSticksStartNoHint) {
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    player.Click("Экранные джойстики");
    EXPECT_EQ(Store().GetInt(kHideJoysticks, -1), 0);
    EXPECT_FALSE(SettingsMenuUi::ShouldHideJoysticks());
    RunFor(2s);
    EXPECT_FALSE(HintShown());
    const PlayerInputClient* input = PlayerClientRegistry::Instance->LocalInput();
    ASSERT_TRUE(input && input->joystick);
    EXPECT_TRUE(input->joystick->Owner().IsActive()) << "the sticks show at once";
}

/// Which devices are asked on arrival, and what the check leaves behind.
TEST_F(ControlScheme, OnlyAPcWithoutAStickSettingIsAsked) {
    struct Case {
        const char* name;
        bool phone;
        int stickSetting;  // -1: never stored
        int plainHintDone;
        bool asks;
        bool marksChosen;
    };
    for (const Case& c : {
             Case{"a new PC", false, -1, 0, true, false},
             Case{"a phone", true, -1, 0, false, false},
             Case{"a PC with a stick setting", false, 0, 0, false, true},
             Case{"a PC with the keyboard setting", false, 1, 0, false, true},
             Case{"a PC whose move hint was learned before", false, -1, 1, false, true},
         }) {
        SCOPED_TRACE(c.name);
        Service<Platform>().isMobile = c.phone;
        Store().Remove(ControlSchemeChooser::ChosenKey);
        Store().Remove(kHideJoysticks);
        if (c.stickSetting >= 0) Store().SetInt(kHideJoysticks, c.stickSetting);
        Store().SetInt(ControlSchemeChooser::PcMoveHintDoneKey, c.plainHintDone);
        EXPECT_EQ(ControlSchemeChooser::NeedsToAsk(), c.asks);
        EXPECT_EQ(Store().GetInt(ControlSchemeChooser::ChosenKey), c.marksChosen ? 1 : 0);
        bool done = false;
        if (!c.asks) {
            ControlSchemeChooser::ShowIfNeeded([&] { done = true; });
            EXPECT_TRUE(done) << "nothing to ask goes straight on to the hint and the tutorial";
            EXPECT_EQ(ControlSchemeChooser::Active(), nullptr);
        }
    }
    Service<Platform>().isMobile = false;
}

TEST_F(ControlScheme, APhoneShowsNeitherWindowAndGoesStraightOn) {
    Service<Platform>().isMobile = true;
    ASSERT_TRUE(EnterTheWorld());
    RunFor(3s);
    EXPECT_FALSE(ChooserShown());
    EXPECT_FALSE(HintShown());
    PcControlsHint::ShowIfNeeded();
    EXPECT_FALSE(PcControlsHint::IsShowing());
    Service<Platform>().isMobile = false;
}

}  // namespace
}  // namespace cinder
