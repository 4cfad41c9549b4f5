/*
 * Checks the settings window, the key bindings panel and the preferences behind both. Tests write
 * to the store, work the controls as a player would, and compare the label, the stored value and
 * the state of the engine. Values that a window reads on opening are stored before it is opened.
 * Restarting the session shows what was really kept, since windows and controls are then looked up
 * anew. The key binding tests follow one rule throughout: a key serves a single action, so binding
 * it elsewhere leaves its former owner without one.
 */
#include <array>

#include "base/enum_names.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/window/settings_page.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

// Shared steps for the tests below. The lookups go by row name and are made at each call, so no
// control is held across a restart.
class SettingsWindow : public Play {
protected:
    // Opens the online canvas, which the settings menu is then found on, and runs a frame before
    // the caller touches the controls. The result of TakeError is dropped, so the helper does not
    // insist that the message was logged. Tests that need the phone layout or stored values set
    // them before calling this.
    void OpenSettings() {
        player.Open("CanvasOnline");
        (void)TakeError("[AttackUI] TcpGameClient");
        Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
        RunFrames();
    }
    Slider& SliderOf(std::string_view row) { return player.Find(std::string(row) + "/Slider").Require<Slider>(); }
    // Takes the first toggle below the row, inactive ones included. The row must hold at least
    // one, so check with Finds first where a row may be absent.
    Toggle& ToggleOf(std::string_view row) { return player.Find(row).FindInChildren<Toggle>(Include::Inactive)[0]; }
    static Preferences& Store() { return Service<Preferences>(); }
};

TEST_F(SettingsWindow, AStoredRateIsClampedWhenItIsApplied) {
    session.Start();
    // The applied rate is held between 30 and 120: 10 is raised to 30, 500 is lowered to 120, and
    // 75 passes unchanged although it need not be a step of the slider.
    for (const auto& [stored, applied] : {std::pair{10, 30}, {500, 120}, {75, 75}}) {
        Store().SetInt("settings_fps", stored);
        SettingsMenuUi::ApplyFPS();
        EXPECT_EQ(Screen::TargetFrameRate(), applied) << stored;
    }
    // A stored 2 is neither off nor on, and reads as off for this option. The two options after it
    // are not stored by this test and come out as on.
    Store().SetInt("settings_hideChat", 2);
    EXPECT_FALSE(SettingsMenuUi::ShouldHideChat());
    EXPECT_TRUE(SettingsMenuUi::ShouldUseMissionPathLine());
    EXPECT_TRUE(SettingsMenuUi::LowHpVignetteEnabled());
}

TEST_F(SettingsWindow, ControlsApplyAtOnceAndSurviveARestart) {
    OpenSettings();
    player.Click("GraphicsTab");
    // The slider's value is a position in the list of rates, not a rate: position 4 is 90. The
    // camera height next to it is stored as the slider gives it, and its label has one decimal
    // after a comma.
    SliderOf("Fps").SetValue(4);
    SliderOf("CameraHeight").SetValue(12);
    EXPECT_EQ(Screen::TargetFrameRate(), 90);
    EXPECT_EQ(Store().GetInt("settings_fps"), 90);
    EXPECT_FLOAT_EQ(Store().GetFloat("settings_camHeight"), 12);
    EXPECT_EQ(player.Read("Fps/Value"), "90");
    EXPECT_EQ(player.Read("CameraHeight/Value"), "12,0");

    // After the restart the slider has to find its way back from the stored 90 to position 4.
    session.Restart();
    OpenSettings();
    player.Click("GraphicsTab");
    EXPECT_EQ(Screen::TargetFrameRate(), 90);
    EXPECT_FLOAT_EQ(SliderOf("Fps").Value(), 4);
    EXPECT_EQ(player.Read("CameraHeight/Value"), "12,0");
}

// The HUD's notice that the controls changed is said again in the language the player changes to while it shows.
TEST_F(SettingsWindow, TheNoticeOfTheControlsFollowsTheLanguage) {
    OpenSettings();
    Toggle& sticks = ToggleOf("HideJoysticks");
    // Flips whatever state the toggle opened in, so the test does not depend on the default. The
    // expected key is chosen from the state after the flip: on gives the PC text, off the phone
    // text.
    sticks.SetOn(!sticks.IsOn());
    // The same label is kept across the change of language, so its text must be rewritten in
    // place.
    const Label& notice = player.Find("Notification").Require<Label>();
    const std::string_view key = sticks.IsOn() ? "settings.controls_pc" : "settings.controls_phone";
    EXPECT_EQ(notice.Text(), L::T(key));
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(notice.Text(), L::T(key));
    // Comparing with L::T alone would also pass if the text had stayed as it was in both places;
    // the English prefix rules that out.
    EXPECT_TRUE(notice.Text().starts_with("Controls: ")) << notice.Text();
    LocalizationManager::SetLanguage("ru");
}

TEST_F(SettingsWindow, ARateThatIsNoOptionStandsInTheMiddleUntilMoved) {
    session.Start();
    Store().SetInt("settings_fps", 50);
    OpenSettings();
    player.Click("GraphicsTab");
    // 50 is not among the options, so the slider rests on position 2, whose own rate is 60. The
    // label still gives the true 50, and opening the window must not turn it into 60.
    EXPECT_FLOAT_EQ(SliderOf("Fps").Value(), 2);
    EXPECT_EQ(player.Read("Fps/Value"), "50");
    SettingsPage& page = *Scenes::FindComponent<SettingsPage>();
    page.OnFpsSliderChanged(3.5f);  // Halves go to the even neighbour.
    EXPECT_EQ(Store().GetInt("settings_fps"), 90);
    // 2.5 goes down to position 2, which is 60, just as 3.5 went up to position 4, which is 90.
    // Rounding halves upwards would land on position 3 here.
    page.OnFpsSliderChanged(2.5f);
    EXPECT_EQ(Store().GetInt("settings_fps"), 60);
}

TEST_F(SettingsWindow, TogglesShowTheirStoredValuesWithoutStoringAgain) {
    session.Start();
    // One option is stored as off and one as on, so a window that ignored the store would fail on
    // at least one of them if it showed both alike.
    Store().SetInt("settings_hideEnemyIndicators", 0);
    Store().SetInt("settings_hideNotifications", 1);
    OpenSettings();
    EXPECT_FALSE(ToggleOf("HideEnemyIndicators").IsOn());
    EXPECT_TRUE(ToggleOf("HideNotifications").IsOn());
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(Store().GetInt("settings_hideEnemyIndicators", -1), 0);

    // A change by hand does go through, and the static query sees it without the window being
    // closed.
    ToggleOf("HideEnemyIndicators").SetOn(true);
    EXPECT_TRUE(SettingsMenuUi::ShouldHideEnemyIndicators());
}

TEST_F(SettingsWindow, OnlyOptionsWhoseFeatureIsBuiltAreOfferedAndTheOthersKeepTheirValue) {
    // Ties a row of the window to its preference key and says whether a desktop player is offered
    // it.
    struct Option {
        std::string_view row;
        std::string_view key;
        bool offered;
    };
    // A desktop window does not rotate.
    constexpr std::array options{
        Option{"HideJoysticks", "settings_hideJoysticksOnPc", true},
        Option{"TapToMove", "settings_tapToMove", true},
        Option{"ShowWeaponRange", "settings_showWeaponRange", true},
        Option{"AutoRotate", "settings_autoRotate", false},
        Option{"HideChat", "settings_hideChat", true},
        Option{"DisableOverheadChat", "settings_disableOverheadChat", true},
        Option{"HideMissionArrow", "settings_hideMissionArrow", true},
        Option{"MissionPathLine", "settings_missionPathLine", true},
        Option{"HideNotifications", "settings_hideNotifications", true},
        Option{"HideEnemyIndicators", "settings_hideEnemyIndicators", true},
    };
    session.Start();
    // All start at 1, so that switching an offered toggle off is a real change and an untouched
    // option can be told by its 1.
    for (const Option& option : options) Store().SetInt(option.key, 1);
    OpenSettings();
    for (const Option& option : options) {
        SCOPED_TRACE(option.row);
        // Fatal on purpose: the steps below look up the toggle inside the row, which needs the row
        // to be there.
        ASSERT_EQ(player.Finds(option.row), option.offered);
        if (!option.offered) continue;
        EXPECT_TRUE(ToggleOf(option.row).IsOn());
        ToggleOf(option.row).SetOn(false);
        EXPECT_EQ(Store().GetInt(option.key, -1), 0);
    }
    session.Restart();
    for (const Option& option : options) {
        // Offered options come back as the 0 written through their toggles. AutoRotate has no row
        // here and keeps the 1 it was given, so hiding an option must not reset it.
        EXPECT_EQ(Store().GetInt(option.key, -1), option.offered ? 0 : 1) << option.row;
    }
}

// A window whose template has no debug panel is passed over.
TEST_F(SettingsWindow, TheVoiceModeIsCachedUntilTheSettingsAreReloaded) {
    session.Start();
    Object::Create("BareSettings").Add<SettingsMenuUi>();
    EXPECT_FALSE(SettingsMenuUi::VoiceToggleMode());
    // Writing to the store alone leaves the answer at false. Code that changes this preference
    // directly has to reload the character preferences before the new mode is seen.
    Store().SetInt("settings_voiceToggleMode", 1);
    EXPECT_FALSE(SettingsMenuUi::VoiceToggleMode());
    SettingsMenuUi::ReloadCharacterPreferences();
    EXPECT_TRUE(SettingsMenuUi::VoiceToggleMode());
}

TEST_F(SettingsWindow, ThePhoneHasNoDisplayBlockNoStickToggleAndNoKeys) {
    // Set before the window opens, so that the window is built for a phone. The outcome mirrors
    // the desktop: AutoRotate is offered and HideJoysticks is not.
    Service<Platform>().isMobile = true;
    OpenSettings();
    EXPECT_FALSE(player.Finds("HideJoysticks"));
    EXPECT_FALSE(player.Finds("KeyBindings/Go"));
    EXPECT_TRUE(player.Finds("AutoRotate"));
    // The tab is opened first, so that the missing resolution row cannot be put down to its page
    // not being shown.
    player.Click("GraphicsTab");
    EXPECT_FALSE(player.Finds("Resolution/Next"));
}

// The fire button of a handler without an attack root may sit on the handler's own object, which goes on reading the
// keys and the mouse: it is only faded out and made deaf to the pointer.
TEST_F(SettingsWindow, TheSticksFollowTheSchemeAndAFireButtonOnTheHandlerIsHiddenInPlace) {
    session.Start();
    Object& stick = Object::Create("MoveStick");
    // The stick is registered with the menu's static side, so no settings window is needed for the
    // visibility to be applied.
    SettingsMenuUi::RegisterMovementJoystick(Ref<Object>(&stick));
    Object& handlerObject = Object::Create("Attack");
    AttackButtonHandler& handler = handlerObject.Add<AttackButtonHandler>();
    Button& fire = handlerObject.Add<Button>();
    handler.button_dist_bl = Ref<Button>(fire);
    RunFrames();

    // The stored wish to hide the sticks counts on a desktop only: a stored 1 hides them there, a
    // 0 shows them, and a phone shows them even with 1. The hiding case comes first, so the next
    // one also proves that hiding can be undone.
    struct Case {
        bool phone;
        int stored;
        bool shown;
    };
    for (const auto& [phone, stored, shown] : {Case{false, 1, false}, {false, 0, true}, {true, 1, true}}) {
        Service<Platform>().isMobile = phone;
        Store().SetInt("settings_hideJoysticksOnPc", stored);
        SettingsMenuUi::ApplyJoystickVisibility();
        // The test never adds a CanvasGroup itself; one has to be on the object by now. It is
        // looked up in each round, and the fatal check guards the reads below.
        const auto* group = handlerObject.Get<CanvasGroup>();
        EXPECT_EQ(stick.IsActiveSelf(), shown) << phone << stored;
        // The two are hidden differently: the stick's object is switched off, while the handler's
        // stays active in all cases and only its group and button change.
        EXPECT_TRUE(handlerObject.IsActiveSelf());
        ASSERT_TRUE(group);
        EXPECT_EQ(group->Alpha(), shown ? 1 : 0) << phone << stored;
        EXPECT_EQ(group->BlocksHits(), shown);
        EXPECT_EQ(group->IsInteractable(), shown);
        EXPECT_EQ(fire.IsInteractable(), shown);
    }
}

TEST_F(SettingsWindow, AnUnfoldedDescriptionIsScrolledIntoView) {
    OpenSettings();
    // The lowest row whose button is within reach, so that what unfolds under it begins at the foot of the view.
    std::string row;
    // Each match overwrites the one before, so the last id found wins. The list therefore has to
    // run from the top of the window to the bottom.
    for (std::string_view id : {"Stuck", "KeyBindings", "CustomizeHud", "UiColor", "UiTextColor", "PhotoMode"}) {
        if (player.Finds(std::string(id) + "/Explain")) row = id;
    }
    ASSERT_FALSE(row.empty());
    player.Click(row + "/Explain");
    const Object& description = player.Find(row + "/Description");
    // The visible part equals the whole area only when nothing of the description is cut off by
    // the scroll view.
    EXPECT_EQ(drive::VisibleArea(description), description.Require<UiRect>().ScreenArea()) << row;
}

TEST_F(SettingsWindow, TheNextResolutionAppliesAndIsStored) {
    OpenSettings();
    player.Click("GraphicsTab");
    const std::string before = player.Read("Resolution/Value");
    player.Click("Resolution/Next");
    const std::string after = player.Read("Resolution/Value");
    EXPECT_NE(after, before);
    // The label, the stored pair and the actual window must agree on one size. The two stored
    // numbers are joined in the label's own form for the comparison.
    EXPECT_EQ(
        fmt::format("{}x{}", Store().GetInt("settings_resolution_width"), Store().GetInt("settings_resolution_height")),
        after);
    EXPECT_EQ(fmt::format("{}x{}", Screen::Width(), Screen::Height()), after);
}

// A departure from the display block's rule, whose label gives the chosen size in every mode: here a window that fills
// the display does so at the display's size, so that is what the label gives.
TEST_F(SettingsWindow, AWindowThatFillsTheDisplayShowsTheDisplaysSize) {
    OpenSettings();
    player.Click("GraphicsTab");
    // Remembered before the mode changes, as the size that must still be stored while the window
    // fills the display and be shown again afterwards. The modes are stepped through by their
    // label, so their order does not matter.
    const std::string windowed = player.Read("Resolution/Value");
    while (player.Read("WindowMode/Value") != L::T("window.fullscreen_window")) player.Click("WindowMode/Next");
    player.Resize(1920, 1080);  // As the desktop makes it.
    RunFrames(2);
    EXPECT_EQ(player.Read("Resolution/Value"), "1920x1080");
    // Only the label follows the display. If 1920x1080 were stored as well, the way back to a
    // window would lose its earlier size.
    EXPECT_EQ(
        fmt::format("{}x{}", Store().GetInt("settings_resolution_width"), Store().GetInt("settings_resolution_height")),
        windowed)
        << "the size that the window goes back to stays";
    while (player.Read("WindowMode/Value") != L::T("window.windowed")) player.Click("WindowMode/Next");
    EXPECT_EQ(player.Read("Resolution/Value"), windowed);
}

// A departure from the display block's rule, which stores a size only when the player steps to it.
TEST_F(SettingsWindow, AWindowSizedByHandOpensAtThatSizeAgain) {
    OpenSettings();
    player.Resize(1100, 620);
    // Gives the game frames in which to take in the new size before the session ends.
    RunFrames(2);
    session.Restart();
    RunFrames(2);
    // Checked before the settings are opened, so the size must come back with the start itself and
    // not through the window's controls.
    EXPECT_EQ(fmt::format("{}x{}", Screen::Width(), Screen::Height()), "1100x620");
    OpenSettings();
    player.Click("GraphicsTab");
    EXPECT_EQ(player.Read("Resolution/Value"), "1100x620");
}

TEST_F(SettingsWindow, AWindowThatTheDesktopMaximizedOpensMaximizedOverTheSizeItHadBefore) {
    OpenSettings();
    // A size of its own is given first, so that there is something to tell apart from the
    // maximized 1920x1050 later.
    player.Resize(1100, 620);
    // The window manager maximizes it, as a double click on its title does.
    Service<Window>().FollowDesktop({1920, 1050}, true);
    RunFrames(2);
    session.Restart();
    RunFrames(2);
    EXPECT_EQ(Screen::Mode(), WindowMode::MaximizedWindow);
    // The mode is stored as a number, and 2 stands for the maximized window. Changing that number
    // would make stored settings open in another mode.
    EXPECT_EQ(Store().GetInt("settings_window_mode"), 2);
    // The maximized size must not replace the windowed one: the window covers the desktop, yet
    // 1100x620 is still what it returns to.
    EXPECT_EQ(Screen::WindowedSize(), Vec2i(1100, 620));

    // Made a window again, it is one at the next start, at the size the desktop gave it back.
    Service<Window>().FollowDesktop({1100, 620}, false);
    RunFrames(2);
    session.Restart();
    RunFrames(2);
    // Leaving the maximized state has to be stored too, or this start would repeat the mode of the
    // previous one.
    EXPECT_EQ(Screen::Mode(), WindowMode::Windowed);
    EXPECT_EQ(fmt::format("{}x{}", Screen::Width(), Screen::Height()), "1100x620");
}

// Key bindings
// ---------------------------------------------------------------------------------------------------------

using KeyBindings::Action;

TEST_F(SettingsWindow, AKeyServesOneActionAndAnUnknownStoredKeyIsTheDefault) {
    session.Start();
    // Events has no key by default, and an action without a key is shown as a dash.
    EXPECT_EQ(KeyBindings::KeyName(KeyBindings::Get(Action::Events)), "—");
    // Set returns the action that lost the key. J belonged to the journal, so the journal is
    // returned and left with None.
    EXPECT_EQ(KeyBindings::Set(Action::Inventory, KeyCode::J), Action::Journal);
    EXPECT_EQ(KeyBindings::Get(Action::Journal), KeyCode::None);
    // The loss is itself stored, as 0. Without an entry, the next load would give the journal its
    // default J again and two actions would share it.
    EXPECT_EQ(Store().GetInt("keybind_Journal", -1), 0);
    // None is not a key that can be taken from anyone. The journal already has None at this point,
    // and still no action is reported as having lost it.
    EXPECT_EQ(KeyBindings::Set(Action::Reload, KeyCode::None), std::nullopt);

    // 9999 matches no known key, so loading falls back to the action's default, M, instead of
    // keeping a binding that cannot be pressed.
    Store().SetInt("keybind_Map", 9999);
    KeyBindings::ReloadFromPreferences();
    EXPECT_EQ(KeyBindings::Get(Action::Map), KeyCode::M);
    KeyBindings::ResetAll();
    // Resetting removes the stored entries rather than writing the defaults into them.
    EXPECT_FALSE(Store().Has("keybind_Inventory"));
    EXPECT_EQ(KeyBindings::Get(Action::Journal), KeyCode::J);
    // Mouse buttons are counted from 0 in code and from 1 in the shown name, so Mouse2 reads
    // "Mouse 3".
    EXPECT_EQ(KeyBindings::KeyName(KeyCode::Mouse2), "Mouse 3");
    EXPECT_EQ(KeyBindings::KeyName(KeyCode::Keypad7), "Num 7");
}

// Every action is listed in the table's order, those whose button no part of this game puts up yet included.
TEST_F(SettingsWindow, EveryActionHasItsRowInTheTablesOrder) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    KeyBindingsPanel::Open();
    RunFrames();
    const Object& content = player.Find("Scroll/Viewport/Content");
    std::vector<std::string> rows;
    for (const Object& row : content.Children()) {
        // Only active children with a Key inside count as action rows, which passes over anything
        // else in the list.
        if (row.IsActive() && row.FindDeep("Key")) rows.push_back(row.Name());
    }
    std::vector<std::string> actions;
    // A row is named after its action's enum name, so reordering the table or renaming an action
    // changes what is expected here along with it.
    for (const KeyBindings::Def& def : KeyBindings::kAll) actions.emplace_back(NameOf(def.action));
    EXPECT_EQ(rows, actions);
    EXPECT_EQ(player.Read("LocationTransfer/Label"), "Переход в локацию");
    EXPECT_EQ(player.Read("LocationTransfer/Key/Label"), "T");
}

TEST_F(SettingsWindow, TheCaptureRefusesReservedKeysAndNamesTheActionThatLostItsKey) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    // The journal is opened underneath, so that the Escape presses at the end have a second window
    // to reach.
    JournalUI::Instance->ButtonJournalEn();
    KeyBindingsPanel::Open();
    // The second call must not stack another panel on the first; the count below is 1.
    KeyBindingsPanel::Open();
    RunFrames();
    EXPECT_EQ(Scenes::FindComponents<KeyBindingsPanel>().size(), 1u);

    // W is refused, but the capture goes on: the J pressed next is bound without another click on
    // the button.
    player.ScrollTo("Inventory/Key").Click("Inventory/Key").Press(KeyCode::W);
    EXPECT_TRUE(player.Sees("Клавиша W занята игрой"));
    player.Press(KeyCode::J);
    EXPECT_EQ(KeyBindings::Get(Action::Inventory), KeyCode::J);
    EXPECT_EQ(player.Read("Journal/Key/Label"), "—");
    EXPECT_TRUE(player.Sees("Клавиша J снята с действия «Журнал»"));

    // Escape is used up by one layer at a time. The first press only ends the capture and Reload
    // keeps R, the second closes the panel, and the third closes the journal.
    player.ScrollTo("Reload/Key").Click("Reload/Key").Press(KeyCode::Escape);
    EXPECT_EQ(KeyBindings::Get(Action::Reload), KeyCode::R);
    EXPECT_TRUE(KeyBindingsPanel::IsOpen());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(KeyBindingsPanel::IsOpen());
    EXPECT_TRUE(JournalUI::Instance->IsOpen());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(JournalUI::Instance->IsOpen());
}

TEST_F(SettingsWindow, TheStatusLineAndTheWaitingKeySayItAgainInTheLanguageThePlayerChangesTo) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    KeyBindingsPanel::Open();
    RunFrames();

    player.ScrollTo("Inventory/Key").Click("Inventory/Key").Press(KeyCode::J);
    // The message names both a key and an action, so it has to be put together again in the new
    // language rather than left as finished text.
    LocalizationManager::SetLanguage(LocalizationManager::kEnglish);
    EXPECT_EQ(player.Read("Status"), "J was taken from \"Journal\".");
    EXPECT_EQ(player.Read("Inventory/Label"), "Inventory");

    player.ScrollTo("Reload/Key").Click("Reload/Key").Press(KeyCode::W);
    EXPECT_EQ(player.Read("Status"), "The game needs W for itself. Choose another key.");
    // Reload is still waiting after the refused W, so both the status and the prompt on its button
    // have to change language.
    LocalizationManager::SetLanguage(LocalizationManager::BaseLanguage);
    EXPECT_EQ(player.Read("Status"), "Клавиша W занята игрой. Выберите другую.");
    EXPECT_EQ(player.Read("Reload/Key/Label"), "Нажмите клавишу…");

    // A successful binding that takes no other action's key empties the status. Changing the
    // language afterwards must not bring the old refusal back, and the button shows the key
    // instead of the prompt.
    player.Press(KeyCode::Y);
    LocalizationManager::SetLanguage(LocalizationManager::kEnglish);
    EXPECT_EQ(player.Read("Status"), "");
    EXPECT_EQ(player.Read("Reload/Key/Label"), "Y");
}

TEST_F(SettingsWindow, AKeyTappedAtOnceAfterTheClickBindsButTheKeyThatPressedTheButtonDoesNot) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    KeyBindingsPanel::Open();
    RunFrames();

    // The release and the key come before the game's next frame, as on a quick tap or through a slow frame.
    player.MouseDown("Reload/Key");
    // Posts the release by itself, with no frame run in between. The mouse button of the click
    // must not be taken as the new key; T is.
    Input::Post(input_event::Key{KeyCode::Mouse0, false});
    player.Press(KeyCode::T);
    EXPECT_EQ(KeyBindings::Get(Action::Reload), KeyCode::T);
    EXPECT_EQ(player.Read("Reload/Key/Label"), "T");

    // The space bar on the chosen button starts the capture and is not taken for the new key.
    Selection::Set(&player.Find("Inventory/Key"));
    player.Press(KeyCode::Space);
    EXPECT_EQ(KeyBindings::Get(Action::Inventory), KeyCode::I);
    // The capture is waiting while the old binding, I, still holds; it is replaced only once K
    // arrives.
    EXPECT_EQ(player.Read("Inventory/Key/Label"), "Нажмите клавишу…");
    player.Press(KeyCode::K);
    EXPECT_EQ(KeyBindings::Get(Action::Inventory), KeyCode::K);
}

// A key taken from an action whose button this game does not put up is named like any other, and its row gives it back.
TEST_F(SettingsWindow, AKeyTakenFromAnyActionIsNamedAndItsRowTakesItBack) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    KeyBindingsPanel::Open();
    RunFrames();

    // T is the default of LocationTransfer, so binding it to Reload leaves that action with a dash
    // in its row.
    player.Click("Reload/Key").Press(KeyCode::T);
    EXPECT_EQ(KeyBindings::Get(Action::Reload), KeyCode::T);
    EXPECT_EQ(KeyBindings::Get(Action::LocationTransfer), KeyCode::None);
    EXPECT_TRUE(player.Sees("Клавиша T снята с действия «Переход в локацию»"));
    EXPECT_EQ(player.Read("LocationTransfer/Key/Label"), "—");

    player.ScrollTo("LocationTransfer/Key").Click("LocationTransfer/Key").Press(KeyCode::T);
    EXPECT_EQ(KeyBindings::Get(Action::LocationTransfer), KeyCode::T);
    // Keys are not swapped. Reload gave up R when it took T, and losing T now leaves it with no
    // key rather than with R again.
    EXPECT_EQ(KeyBindings::Get(Action::Reload), KeyCode::None);
    EXPECT_TRUE(player.Sees("Клавиша T снята с действия «Перезарядка»"));
    EXPECT_EQ(player.Read("Reload/Key/Label"), "—");
}

}  // namespace
}  // namespace cinder
