#include <array>

#include "base/rect.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class PhotoMode : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        RunFrames();
    }
    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    static float HudAlpha() { return Hud().canvasGroup->Alpha(); }
    static float NoticesAlpha() { return Hud().Owner().Root().FindDeep("Notices")->Require<CanvasGroup>().Alpha(); }
    /// Whether a press at this point of the screen lands on the holder or on something within it.
    static bool PressLandsOn(Vec2 point, const Object& holder) {
        for (const Object* at = Pointers::ElementAt(point); at; at = at->Parent()) {
            if (at == &holder) return true;
        }
        return false;
    }
};

TEST_F(PhotoMode, ItHidesTheHudUntilItsOneButtonIsPressed) {
    Hud().FotoRegime();
    RunFrames();
    EXPECT_FLOAT_EQ(HudAlpha(), 0);
    EXPECT_FLOAT_EQ(NoticesAlpha(), 0) << "the notification lines leave the picture too";
    EXPECT_TRUE(player.Sees("Выйти"));
    for (const char* button : {"InventoryButton", "JournalButton", "EventsButton"}) {
        EXPECT_FALSE(player.Finds(button)) << button;
    }
    Hud().FotoRegime();
    RunFrames();
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
    EXPECT_FLOAT_EQ(NoticesAlpha(), 1);
    EXPECT_FALSE(player.Sees("Выйти"));

    Hud().FotoRegime();
    RunFrames();
    player.Click("PhotoModeExit/Exit");
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
    EXPECT_FALSE(player.Sees("Выйти"));
}

// The settings leave the journal open when they turn it on. Its exit lies under the journal, as the HUD does, rather
// than in the journal's title bar as if it were the journal's own; once the journal is put away, it is there to press.
TEST_F(PhotoMode, ItsExitWaitsUnderTheJournalThatTurnedItOn) {
    player.Click("JournalButton");
    Hud().FotoRegime();
    RunFrames();
    const Object& exit = player.Find("PhotoModeExit/Exit");
    const Vec2 middle = exit.Require<UiRect>().ScreenArea().Center();
    EXPECT_TRUE(PressLandsOn(middle, player.Find("JournalPanel")))
        << "the journal lies over it, not it over the journal";
    EXPECT_FALSE(PressLandsOn(middle, exit));
    player.Click("JournalPanel/Sheet/Close");
    EXPECT_FLOAT_EQ(HudAlpha(), 0);
    EXPECT_TRUE(player.Sees("Выйти"));
    EXPECT_TRUE(PressLandsOn(middle, exit));
    player.Click("PhotoModeExit/Exit");
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
}

// Escape ends the mode as its button does, once the windows in front of the picture are put away.
TEST_F(PhotoMode, EscapeEndsItOnceTheWindowsAreAway) {
    player.Click("JournalButton");
    Hud().FotoRegime();
    RunFrames();
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("JournalPanel"));
    EXPECT_FLOAT_EQ(HudAlpha(), 0);
    player.Press(KeyCode::Escape);
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
    EXPECT_FALSE(player.Sees("Выйти"));
}

// Left open over the picture, the settings offer to end the mode, and tell again that they start it once it has ended,
// by their button or by the mode's own under the journal.
TEST_F(PhotoMode, TheSettingsButtonSaysWhetherItTurnsTheModeOnOrOff) {
    player.Click("JournalButton");
    (void)TakeError("[AttackUI] TcpGameClient");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames();
    player.ScrollTo("PhotoMode/Go");
    EXPECT_EQ(player.Read("PhotoMode/Go/Label"), "Включить");
    player.Click("PhotoMode/Go");
    EXPECT_FLOAT_EQ(HudAlpha(), 0);
    EXPECT_EQ(player.Read("PhotoMode/Go/Label"), "Выключить");
    player.Click("PhotoMode/Go");
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
    EXPECT_EQ(player.Read("PhotoMode/Go/Label"), "Включить");

    player.Click("PhotoMode/Go").Click("JournalPanel/Sheet/Close").Click("PhotoModeExit/Exit");
    RunFrames();
    EXPECT_FLOAT_EQ(HudAlpha(), 1);
    player.Click("JournalButton");
    RunFrames();
    EXPECT_EQ(player.Read("PhotoMode/Go/Label"), "Включить");
}

class PhotoModeOnAPhone : public PhotoMode {
protected:
    PhotoModeOnAPhone() { Service<Platform>().isMobile = true; }
};

// The picture keeps nothing of the HUD on a phone either: the sticks and the buttons under the thumbs leave with it.
TEST_F(PhotoModeOnAPhone, TheSticksAndTheQuickSlotsLeaveThePictureToo) {
    constexpr std::array kControls = {"MovementStick", "FireButton", "QuickSlots"};
    for (const char* control : kControls) EXPECT_TRUE(player.Finds(control)) << control;
    Hud().FotoRegime();
    RunFrames();
    for (const char* control : kControls) EXPECT_FALSE(player.Finds(control)) << control;
    player.Click("PhotoModeExit/Exit");
    for (const char* control : kControls) EXPECT_TRUE(player.Finds(control)) << control;
}

// What stands over the world beside the HUD's buttons goes with them: the button to hold while reviving a mate.
TEST_F(PhotoMode, TheRevivePromptLeavesThePictureToo) {
    Hud().Owner().Root().FindDeep("Downed")->FindDeep("Ally")->SetActive(true);
    RunFrames();
    EXPECT_TRUE(player.Finds("AllyRevive"));
    Hud().FotoRegime();
    RunFrames();
    EXPECT_FALSE(player.Finds("AllyRevive"));
    player.Click("PhotoModeExit/Exit");
    EXPECT_TRUE(player.Finds("AllyRevive"));
}

TEST_F(PhotoMode, TheInvisibleHudStillTakesPresses) {
    Hud().FotoRegime();
    EXPECT_TRUE(Hud().canvasGroup->BlocksHits());
    EXPECT_TRUE(Hud().canvasGroup->IsInteractable());
}

}  // namespace
}  // namespace cinder
