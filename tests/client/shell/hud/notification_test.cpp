#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/server_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class Notifications : public Play {
protected:
    void SetUp() override {
        session.Start();
        Object& hud = Instantiate("CanvasOnline");
        _line = hud.FindDeep("Notification")->Require<Label>();
        // The places worked out here are those of the top row without the events button, which missions show.
        if (Object* events = hud.FindDeep("EventsButton")) events->SetActive(false);
    }

    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    /// What the text of a line covers: its own width, centred on the line.
    static Rect TextOf(const Label& line) {
        const UiRect& rect = line.Owner().Require<UiRect>();
        const Rect area = rect.ScreenArea();
        const float width = line.PreferredWidth() * area.width / rect.Width();
        return {area.Center().x - width / 2, area.y, width, area.height};
    }
    /// Whether the line's text keeps off the window's title strip and off every control that it shows.
    static void ExpectClearOf(const Object& window, const Rect& line) {
        EXPECT_FALSE(line.Overlaps(window.FindDeep("Header")->Require<UiRect>().ScreenArea()))
            << "over the title strip";
        for (const Control* control : window.FindAllInChildren<Control>()) {
            const Rect area = control->Owner().Require<UiRect>().ScreenArea();
            if (!control->AcceptsInput() || area.width >= 1280) continue;  // not the backdrop under the window
            EXPECT_FALSE(line.Overlaps(area)) << control->Owner().Name();
        }
    }
    /// Opens the bag on a screen of `width` by `height` and gives both lines a text; the screen area of the bag's
    /// `part` once they are placed.
    Rect OpenTheBagUnderBothLines(int width, int height, std::string_view line, std::string_view readLine,
                                  std::string_view part = "Sheet") {
        Screen::SetResolution(width, height, WindowMode::Windowed);
        RunFrames(2);
        InventoryUI::Instance->buttonInventoryToogle();
        Hud().ShowNotification(line);
        Hud().ShowNotificationRead(readLine);
        RunFrames(2);
        UpdateCanvases();
        return player.Find("InventoryWindow/" + std::string(part)).Require<UiRect>().ScreenArea();
    }
    /// What the first line's text covers once the canvases are laid out.
    Rect ShownLine() {
        UpdateCanvases();
        return TextOf(Line());
    }
    Label& Line() { return *_line; }
    Label& ReadLine() { return Line().Owner().Parent()->FindDeep("ReadNotification")->Require<Label>(); }
    bool LineShown() { return Line().Owner().IsActive(); }
    float LineAlpha() { return Line().GetColor().a; }

private:
    Ref<Label> _line;
};

TEST_F(Notifications, TheLinesAreDrawnInFrontOfTheWindows) {
    // What a window's request brings, such as a full bag or an administrator's result, is said while it is open.
    Object& canvas = Line().Owner().Root();
    // Whether `a` comes after `b` below the first object that holds both.
    const auto drawnAfter = [](const Object& a, const Object& b) {
        std::vector<const Object*> above;
        for (const Object* at = &a; at; at = at->Parent()) above.push_back(at);
        for (const Object* at = &b; at->Parent(); at = at->Parent()) {
            const auto shared = std::ranges::find(above, at->Parent());
            if (shared != above.end() && shared != above.begin())
                return (*(shared - 1))->SiblingIndex() > at->SiblingIndex();
        }
        return false;
    };
    for (const char* window : {"Inventory", "LootPanel", "StoragePanel", "Journal", "AdminPanel"}) {
        const Object* found = canvas.FindDeep(window);
        ASSERT_TRUE(found) << window;
        EXPECT_TRUE(drawnAfter(Line().Owner(), *found)) << window;
    }
}

TEST_F(Notifications, TheLineStepsOffTheControlsOfAnOpenWindowAndBack) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames();
    const Rect home = ShownLine();

    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    Object& window = *Line().Owner().Root().FindDeep("Inventory");
    ASSERT_TRUE(window.IsActive());
    const Rect pin = window.FindDeep("Pin")->Require<UiRect>().ScreenArea();
    ASSERT_TRUE(home.Overlaps(pin)) << "the line no longer starts over the Pin button";
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames();
    const Rect moved = ShownLine();
    EXPECT_NEAR(moved.Center().x, home.Center().x, 0.5f);
    ExpectClearOf(window, moved);

    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames();
    EXPECT_EQ(ShownLine().y, home.y);
}

TEST_F(Notifications, AShownLineMovesClearOfAWindowThatOpensUnderItAndBackOnceItCloses) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames(3);
    const Rect home = ShownLine();

    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    ASSERT_TRUE(LineShown());
    Object& window = *Line().Owner().Root().FindDeep("Inventory");
    ASSERT_TRUE(home.Overlaps(window.FindDeep("Pin")->Require<UiRect>().ScreenArea()));
    const Rect moved = ShownLine();
    EXPECT_NE(moved.y, home.y);
    ExpectClearOf(window, moved);

    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(ShownLine().y, home.y);

    // So with a button or a caption that the HUD, shown all along, puts under it.
    for (const char* markup : {R"(<button name="Probe" size="300 40"/>)",
                               R"(<label name="Probe" size="300 40" fontSize="30" text="Привал"/>)"}) {
        // It is there hidden first, and then shows.
        Object& probe = Template(markup).Instantiate(&Hud().Owner());
        probe.SetActive(false);
        probe.SetPosition(home.Center());
        RunFrames(2);
        probe.SetActive(true);
        RunFrames(2);
        // What it shows: the face of the button, the letters of the caption.
        const Label* caption = probe.Get<Label>();
        const Rect shown = caption ? caption->LinesOnScreen() : probe.Require<UiRect>().ScreenArea();
        ASSERT_TRUE(home.Overlaps(shown)) << markup;
        EXPECT_FALSE(ShownLine().Overlaps(shown)) << markup;
        probe.SetActive(false);
        RunFrames(2);
        ASSERT_TRUE(LineShown());
        EXPECT_EQ(ShownLine().y, home.y) << markup;
    }
}

// The screen changes its size while the bag keeps the line aside, as a window that is resized or a phone that turns:
// once the bag closes, the line stands where it stands on that screen with no window open, not off to the side by what
// the change of scale left of its move.
TEST_F(Notifications, ALineMovedAsideOnOneScreenComesBackToItsOwnPlaceOnAnother) {
    const auto homeOn = [&](int width, int height) {
        Screen::SetResolution(width, height, WindowMode::Windowed);
        RunFrames(2);
        Hud().ShowNotification("There is no room in the warehouse for all of that");
        RunFrames(3);
        return ShownLine();
    };
    const Rect home = homeOn(1920, 1080);
    const Rect small = homeOn(1280, 720);
    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    ASSERT_NE(ShownLine().y, small.y) << "the bag no longer moves the line";

    Screen::SetResolution(1920, 1080, WindowMode::Windowed);
    RunFrames(2);
    InventoryUI::Instance->buttonInventoryToogle();
    RunFrames(2);
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames(3);
    EXPECT_EQ(ShownLine(), home);
}

// A clipped panel whose picture fills it, as the minimap, is in the way as that picture: its dots moving inside it
// leave the line where it stands, and once the picture goes, only the dots are left in the way.
TEST_F(Notifications, ALineKeepsOffAClippedPictureWhoseDotsMoveInsideIt) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    const auto text = [&] {
        UpdateCanvases();
        return TextOf(Line());
    };
    Hud().ShowNotification("There is no room in the warehouse for all of that");
    RunFrames(3);
    const Rect home = text();

    Object& map = Template(R"(<panel name="Map" size="400 120" clip="true">
        <image name="Picture" color="#40A060"/>
        <image name="Dot" size="8 8" color="#FF0000"/>
    </panel>)")
                      .Instantiate(&Hud().Owner());
    map.SetPosition(home.Center());
    RunFrames(2);
    ASSERT_TRUE(LineShown());
    const Rect picture = map.Require<UiRect>().ScreenArea();
    ASSERT_TRUE(home.Overlaps(picture));
    const Rect moved = text();
    EXPECT_FALSE(moved.Overlaps(picture));

    Object& dot = *map.FindDeep("Dot");
    for (const Vec2& to : {Vec2(-150, 40), Vec2(150, -40), Vec2(0, 0)}) {
        dot.Require<UiRect>().SetAnchoredPosition(to);
        RunFrames(2);
        EXPECT_EQ(text(), moved) << to.x << "," << to.y;
    }
    // The dot alone, off the line's place, leaves it room there.
    dot.Require<UiRect>().SetAnchoredPosition({190, 55});
    map.FindDeep("Picture")->SetActive(false);
    RunFrames(2);
    ASSERT_TRUE(LineShown());
    EXPECT_EQ(text().y, home.y);
    map.FindDeep("Picture")->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(text(), moved);
}

TEST_F(Notifications, TheGreetingsKeepOffTheTitleStripOfTheBag) {
    const Rect strip = OpenTheBagUnderBothLines(1280, 720, "The server is running normally.",
                                                "The server restarts every day at 05:00.", "Header");
    for (const Label* line : {&Line(), &ReadLine()}) EXPECT_FALSE(strip.Overlaps(TextOf(*line))) << line->Text();
}

// The bag leaves the world a strip under it: the first line stands there, off what the bag shows, rather than in the
// bag under its slots; the read line waits unseen, since there is room for one line only.
TEST_F(Notifications, TheGreetingsStandBesideTheBagWhereItLeavesRoom) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1920, 1080)}) {
        const Rect frame = OpenTheBagUnderBothLines(width, height, "The server is running normally.",
                                                    "The server restarts every day at 05:00.");
        EXPECT_EQ(CanvasGroup::AlphaOf(Line().Owner()), 1) << width;
        EXPECT_FALSE(TextOf(Line()).Overlaps(frame)) << width;
        EXPECT_EQ(CanvasGroup::AlphaOf(ReadLine().Owner()), 0) << width;
        InventoryUI::Instance->buttonInventoryToogle();
    }
}

// Above the bag, which leaves a strip of the world at the top of the screen, the lines keep off the edge of its frame.
TEST_F(Notifications, TheLinesStandClearOfAnOpenWindowsFrame) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1920, 1080)}) {
        const Rect frame = OpenTheBagUnderBothLines(width, height, "Здоровье и так полное",
                                                    "Сервер перезапускается каждый день в 05:00.");
        const float clearance = 6.0f * static_cast<float>(height) / 720;
        const Rect inner = frame.Expanded(-clearance);
        for (const Label* line : {&Line(), &ReadLine()}) {
            if (CanvasGroup::AlphaOf(line->Owner()) == 0) continue;
            const Rect shown = TextOf(*line);
            const bool inside = shown.x >= inner.x && shown.Right() <= inner.Right() && shown.y >= inner.y &&
                                shown.Top() <= inner.Top();
            EXPECT_TRUE(inside || !shown.Overlaps(frame.Expanded(clearance))) << width << ": " << line->Text();
        }
        InventoryUI::Instance->buttonInventoryToogle();
    }
}

// A window that leaves room above it for one line only: the first line stands there, and the read line goes on unseen
// rather than over the window, until it closes.
TEST_F(Notifications, WhereTheWindowsLeaveRoomForOneLineTheReadLineWaitsUnseen) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Object& wall = Show(R"(<canvas order="-1"><button name="Wall" anchor="bottom" size="1280 680"/></canvas>)");
    Hud().ShowNotification("The slot is pinned: sorting leaves it alone");
    Hud().ShowNotificationRead("The server restarts every day at 05:00.");
    RunFrames(3);
    const Label& read = ReadLine();
    EXPECT_EQ(CanvasGroup::AlphaOf(Line().Owner()), 1);
    EXPECT_EQ(CanvasGroup::AlphaOf(read.Owner()), 0);
    EXPECT_TRUE(player.Sees("The slot is pinned"));
    EXPECT_FALSE(player.Sees("The server restarts"));

    wall.SetActive(false);
    RunFrames(3);
    EXPECT_EQ(CanvasGroup::AlphaOf(read.Owner()), 1);
    EXPECT_TRUE(player.Sees("The server restarts"));
}

// A window that leaves the line room only at the top of the screen keeps it off the version strip there all the same,
// which stays in sight.
TEST_F(Notifications, TheLinesKeepOffTheVersionStrip) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    const Object& strip = player.Find("Counters");
    const auto covered = [&] {
        UpdateCanvases();
        return std::ranges::any_of(strip.FindAllInChildren<Label>(), [&](const Label* text) {
            return CanvasGroup::AlphaOf(Line().Owner()) > 0 && text->LinesOnScreen().Overlaps(Line().LinesOnScreen());
        });
    };
    Object& wall = Show(R"(<canvas order="-1"><button name="Wall" anchor="bottom" size="1280 680"/></canvas>)");
    Hud().ShowNotification("The slot is pinned: sorting leaves it alone");
    RunFrames(3);
    EXPECT_FALSE(covered()) << "the line stands over the strip";
    EXPECT_EQ(CanvasGroup::AlphaOf(strip), 1);
    EXPECT_TRUE(player.Sees("Vg:"));
    wall.SetActive(false);
}

// The journal fills the screen with its rows and leaves the lines no room of their own: what answers a press in it goes
// over a row, between its caption and its control, and never over the title strip.
TEST_F(Notifications, OverTheJournalTheLinesKeepOffItsTitleStripControlsAndCaptions) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(2);
    player.Click("GameTab");
    Hud().ShowNotification("The server is running normally.");
    Hud().ShowNotificationRead("The server restarts every day at 05:00.");
    RunFrames(2);
    UpdateCanvases();
    const Label& read = ReadLine();
    ASSERT_TRUE(read.Owner().IsActive());
    const Object& journal = player.Find("JournalPanel/Sheet");
    const Rect strip = journal.FindDeep("Header")->Require<UiRect>().ScreenArea();
    for (const Label* line : {static_cast<const Label*>(&Line()), &read}) {
        const Rect shown = TextOf(*line);
        EXPECT_FALSE(shown.Overlaps(strip)) << line->Text();
        for (const Control* control : journal.FindAllInChildren<Control>()) {
            if (control->AcceptsInput())
                EXPECT_FALSE(shown.Overlaps(control->Owner().Require<UiRect>().ScreenArea()))
                    << line->Text() << " over " << control->Owner().Name();
        }
        for (const char* caption : {"Язык", "Персонаж застрял", "Русский"}) {
            const Label& label = player.Find(caption).Require<Label>();
            EXPECT_FALSE(shown.Overlaps(label.LinesOnScreen())) << line->Text() << " over " << caption;
        }
    }
}

// Over a window the lines stand on backdrops of their own, which read apart from the rows under them and keep off the
// title strip and the controls as the text does; beside the windows, over the world, they have none.
TEST_F(Notifications, OverAWindowEachLineStandsOnItsBackdrop) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    const auto backdropOf = [&](const Label& line) -> Object& {
        return *line.Owner().Parent()->FindDeep(std::string(line.Owner().Name()) + "Backdrop");
    };
    Hud().ShowNotification("The server is running normally.");
    Hud().ShowNotificationRead("The server restarts every day at 05:00.");
    RunFrames(2);
    for (const Label* line : {&Line(), &ReadLine()}) EXPECT_FALSE(backdropOf(*line).IsActive()) << line->Text();

    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(3);
    player.Click("GameTab");
    Hud().ShowNotification("The server is running normally.");
    Hud().ShowNotificationRead("The server restarts every day at 05:00.");
    RunFrames(3);
    UpdateCanvases();
    const Object& journal = player.Find("JournalPanel/Sheet");
    const Rect strip = journal.FindDeep("Header")->Require<UiRect>().ScreenArea();
    for (const Label* line : {&Line(), &ReadLine()}) {
        const Object& backdrop = backdropOf(*line);
        ASSERT_TRUE(backdrop.IsActive()) << line->Text();
        EXPECT_LT(backdrop.SiblingIndex(), line->Owner().SiblingIndex()) << "drawn over its line";
        const Rect area = backdrop.Require<UiRect>().ScreenArea();
        const Rect text = TextOf(*line);
        EXPECT_TRUE(area.Contains(text.Min()) && area.Contains(text.Max())) << line->Text();
        EXPECT_GT(area.width, text.width) << line->Text();
        EXPECT_FALSE(area.Overlaps(strip)) << line->Text();
        for (const Control* control : journal.FindAllInChildren<Control>()) {
            if (control->AcceptsInput())
                EXPECT_FALSE(area.Overlaps(control->Owner().Require<UiRect>().ScreenArea()))
                    << line->Text() << " over " << control->Owner().Name();
        }
        EXPECT_EQ(CanvasGroup::AlphaOf(backdrop), CanvasGroup::AlphaOf(line->Owner()));
    }

    SettingsMenuUi::CloseSettings();
    RunFrames(3);
    for (const Label* line : {&Line(), &ReadLine()}) EXPECT_FALSE(backdropOf(*line).IsActive()) << line->Text();
}

// What the player did not ask for in the open window keeps out of it: the greetings that come while he reads the
// journal, and the protection's countdown, though he pressed a tab just before; it goes on unseen while the journal
// leaves it no room, and shows in its own place once the journal closes. What answers a press stands over the journal,
// up to the wait for an answer after it.
TEST_F(Notifications, WhatTheOpenWindowDidNotAskForKeepsOutOfIt) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Hud().ShowNotification("The server is running normally.");
    RunFrames(2);
    const Rect home = ShownLine();
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(2);
    const auto seen = [&](const Label& line) {
        UpdateCanvases();
        return line.Owner().IsActive() && CanvasGroup::AlphaOf(line.Owner()) > 0;
    };
    // Long after the journal opened, with nothing pressed since.
    RunFor(Seconds(MenuGameOnline::kAnswerWait + 1));
    for (const bool read : {false, true}) {
        if (read) {
            Hud().ShowNotificationRead("Добро пожаловать!");
        } else {
            Hud().ShowNotification("Добро пожаловать!");
        }
        RunFrames(2);
        EXPECT_FALSE(seen(read ? ReadLine() : Line())) << read;
        EXPECT_FALSE(player.Sees("Добро пожаловать!")) << read;
    }
    player.Click("GameTab");
    Hud().ShowSpawnProtectionCountdown(3);
    RunFrames(2);
    ASSERT_TRUE(LineShown());
    EXPECT_FALSE(seen(Line())) << Line().Text();
    // An answer that comes a moment after the press stands over the journal, beside the world's line.
    RunFor(1s);
    Hud().ShowNotificationRead("The server restarts every day at 05:00.");
    RunFrames(2);
    EXPECT_TRUE(seen(ReadLine()));
    EXPECT_TRUE(player.Sees("The server restarts"));

    SettingsMenuUi::CloseSettings();
    RunFrames(3);
    EXPECT_TRUE(seen(Line())) << Line().Text();
    EXPECT_EQ(ShownLine().y, home.y);
}

// The server tells how it runs a moment after he came, while he still walks: by its time it could answer his keys, but
// a window that he opens after it asked it for nothing, and the notice keeps out of it as the world's do, and so does
// the next that comes while the window is up, before he presses anything in it. One that came before a window that
// opened with no press between, as a chest's answer before its window, still answers.
TEST_F(Notifications, ANoticeShownBeforeTheWindowThatHeOpenedKeepsOutOfIt) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    const auto seen = [&] {
        UpdateCanvases();
        return LineShown() && CanvasGroup::AlphaOf(Line().Owner()) > 0;
    };
    player.Press(KeyCode::W);
    RunFor(1s);
    Hud().ShowNotification("The server is running normally.");
    RunFrames(2);
    ASSERT_TRUE(Hud().AnswersThePlayer(Line()));
    player.Click("JournalButton");
    RunFrames(3);
    ASSERT_TRUE(player.Finds("JournalPanel/Sheet"));
    EXPECT_FALSE(Hud().AnswersThePlayer(Line()));
    EXPECT_FALSE(seen());
    EXPECT_FALSE(player.Sees("The server is running normally."));
    // Nor does the next notice, a moment after, which answers no press since the one that opened the journal.
    RunFor(1s);
    Hud().ShowNotification("Перезапуск сервера — каждый день в 05:00.");
    RunFrames(3);
    EXPECT_FALSE(Hud().AnswersThePlayer(Line()));
    EXPECT_FALSE(seen());
    // An answer to a press in the journal goes into it.
    player.Click("Настройки");
    RunFrames(2);
    player.Click("GameTab");
    Hud().ShowNotification("Выдано: Верстак.");
    RunFrames(2);
    EXPECT_TRUE(Hud().AnswersThePlayer(Line()));
    EXPECT_TRUE(seen());
    SettingsMenuUi::CloseSettings();
    RunFrames(3);

    player.Press(KeyCode::E);
    Hud().ShowNotification("Выдано: Верстак.");
    RunFrames(2);
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(3);
    EXPECT_TRUE(Hud().AnswersThePlayer(Line()));
    EXPECT_TRUE(seen());
}

// A window made on demand is a canvas of its own, among the layers of the location's interface: the answer keeps off
// its buttons as off those of the bag.
TEST_F(Notifications, AnAnswerKeepsOffTheButtonsOfAWindowMadeOnDemand) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Hud().ShowNotification("Выдано: Верстак.");
    RunFrames(2);
    const Rect home = ShownLine();
    Object& window = Show(R"xml(
        <modal order="150">
          <window name="OnDemand" title="Администратор" width="900" height="600" closable="false" gap="10">
            <button name="Wide" text="Выдать" height="360"/>
          </window>
        </modal>)xml");
    RunFrames(2);
    ASSERT_TRUE(home.Overlaps(player.Find("OnDemand/Wide").Require<UiRect>().ScreenArea()))
        << "the line no longer starts over the button";
    player.Click("OnDemand/Wide");
    Hud().ShowNotification("Выдано: Верстак.");
    RunFrames(2);
    ASSERT_TRUE(Hud().AnswersThePlayer(Line()));
    ExpectClearOf(window, ShownLine());
}

// A window whose captions and buttons fill the lines' column from its top to its bottom, as the summary's item page
// on a phone does, leaves the answer room only beside them: it steps aside into that room rather than over a caption.
TEST_F(Notifications, AnAnswerStepsAsideIntoAWindowsFreeRoomRatherThanOverItsCaptions) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    RunFrames(2);
    Object& window = Show(R"xml(
        <modal order="150">
          <window name="Crowded" title="Сводка" width="1000" height="712" closable="false" layout="row" padding="8" gap="10">
            <column name="Left" width="560" gap="2">
              <repeat count="8" from="1" as="i">
                <label name="Heading${i}" text="Предметы ${i}" fontSize="20" wrap="false"/>
                <button name="Take${i}" text="Взять" height="44"/>
              </repeat>
            </column>
          </window>
        </modal>)xml");
    RunFrames(2);
    player.Click("Take1");
    Hud().ShowNotification("Выдано: Верстак.");
    RunFrames(2);
    ASSERT_TRUE(Hud().AnswersThePlayer(Line()));
    const Rect shown = ShownLine();
    ASSERT_GT(CanvasGroup::AlphaOf(Line().Owner()), 0);
    for (const Label* caption : window.FindAllInChildren<Label>()) {
        if (caption->Owner().Name().starts_with("Heading"))
            EXPECT_FALSE(shown.Overlaps(caption->LinesOnScreen())) << "over " << caption->Text();
    }
    ExpectClearOf(window, shown);
}

// Beside a window that leaves the world room, a notice of the world shows there as an answer does.
TEST_F(Notifications, ANoticeOfTheWorldStandsBesideTheBag) {
    const Rect frame = OpenTheBagUnderBothLines(1280, 720, "The server is running normally.", "");
    ASSERT_FALSE(Hud().AnswersThePlayer(Line()));
    EXPECT_EQ(CanvasGroup::AlphaOf(Line().Owner()), 1);
    EXPECT_FALSE(TextOf(Line()).Overlaps(frame));
}

TEST_F(Notifications, TheLayoutEditorOpenedFromTheJournalShowsTheLinesInTheirOwnPlace) {
    Screen::SetResolution(1280, 720, WindowMode::Windowed);
    Hud().ShowNotification("The server is running normally.");
    RunFrames(2);
    UpdateCanvases();
    const Rect home = Line().Owner().Require<UiRect>().ScreenArea();
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(2);
    player.Click("GameTab");
    Hud().ShowNotification("The server is running normally.");
    RunFrames(2);
    UpdateCanvases();
    ASSERT_GT(std::abs(Line().Owner().Require<UiRect>().ScreenArea().y - home.y), 1.0f) << "the journal moved nothing";

    HudLayoutEditor::Open();
    RunFrames(2);
    UpdateCanvases();
    EXPECT_NEAR(Line().Owner().Require<UiRect>().ScreenArea().y, home.y, 0.5f);
    HudLayoutEditor::Instance()->Close(false);
}

class PhoneHud : public Play {};

TEST_F(PhoneHud, TheUseAndPickUpButtonsStandClearOfTheAimStickAndTheReload) {
    Service<Platform>().isMobile = true;
    session.Start();
    Object& canvas = Instantiate("CanvasOnline");
    RunFrames(2);
    const auto area = [&](std::string_view name) {
        Object* found = canvas.FindDeep(name);
        EXPECT_TRUE(found) << name;
        if (!found) return Rect();
        found->SetActive(true);
        RunFrames();
        return found->Require<UiRect>().ScreenArea();
    };
    for (const char* button : {"InteractButton", "PickUpButton"}) {
        for (const char* other : {"AttackStick", "ReloadButton", "InteractButton", "PickUpButton"}) {
            if (std::string_view(button) != other)
                EXPECT_FALSE(area(button).Overlaps(area(other))) << button << " " << other;
        }
    }
}

TEST_F(Notifications, ANewerMessageReplacesTheShownOneAndRestartsItsTime) {
    Hud().ShowNotification("Первое");
    RunFor(1s);
    Hud().ShowNotification("Второе");
    EXPECT_EQ(Line().Text(), "Второе");

    RunFor(1900ms);
    EXPECT_TRUE(LineShown());
    EXPECT_FLOAT_EQ(LineAlpha(), 1);
    RunFor(500ms);
    EXPECT_GT(LineAlpha(), 0);
    EXPECT_LT(LineAlpha(), 1);
    RunFor(700ms);
    EXPECT_FALSE(LineShown());
}

TEST_F(Notifications, TheSettingSilencesAllThreeButTheLayoutOnlyTheLine) {
    Settings::kHideNotifications.Store(true);
    Hud().ShowNotification("Раз");
    Hud().ShowNotificationRead("Два");
    Hud().YvedCanvasPanelEn("Три");
    EXPECT_FALSE(player.Sees("Раз") || player.Sees("Два") || player.Sees("Три"));

    Settings::kHideNotifications.Store(false);
    HudLayoutManager::SetState(MenuGameOnline::NotificationHudId, {0, 0}, true, 1, 1);
    Hud().ShowNotification("Раз");
    Hud().ShowNotificationRead("Два");
    Hud().YvedCanvasPanelEn("Три");
    EXPECT_FALSE(player.Sees("Раз"));
    EXPECT_TRUE(player.Sees("Два"));
    EXPECT_TRUE(player.Sees("Три"));

    player.Click("InformationPanel/Ok");
    EXPECT_FALSE(player.Sees("Три"));
}

// What other areas add to the HUD, as the quick slots and the weapon swap, lies under the panel's backdrop too, dimmed
// and out of reach until the panel is closed.
TEST_F(Notifications, TheInformationPanelsBackdropCoversAllOfTheHud) {
    Hud().YvedCanvasPanelEn("Три");
    RunFrames();
    UpdateCanvases();
    const Object& panel = player.Find("InformationPanel");
    for (const char* part : {"InventoryButton", "JournalButton", "FastCell1", "TransportButton"}) {
        const Object* hit = Pointers::ElementAt(player.Find(part).Require<UiRect>().ScreenArea().Center());
        ASSERT_TRUE(hit) << part;
        EXPECT_TRUE(hit->IsWithin(panel)) << part << " lies in front, under " << hit->Path();
    }
}

// A message that stays until it is closed comes in front of whatever window is open, the journal and its own dialogs
// included, so that its button is within reach.
TEST_F(Notifications, TheInformationPanelStandsInFrontOfAnOpenJournal) {
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(2);
    ASSERT_TRUE(player.Finds("JournalPanel/Sheet"));
    Hud().YvedCanvasPanelEn("Три");
    RunFrames(2);
    UpdateCanvases();
    const Rect ok = player.Find("InformationPanel/Ok").Require<UiRect>().ScreenArea();
    const Object* hit = Pointers::ElementAt(ok.Center());
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->IsWithin(player.Find("InformationPanel"))) << "under " << hit->Path();
    player.Click("InformationPanel/Ok");
    EXPECT_FALSE(player.Sees("Три"));
    EXPECT_TRUE(player.Finds("JournalPanel/Sheet"));
}

TEST_F(Notifications, TheLinesGoOnUnseenUnderTheHudLayoutEditorsCards) {
    Hud().ShowNotification("Подобрано: бинт");
    Hud().ShowNotificationRead("Рестарт через 5 минут");
    HudLayoutEditor::Open();
    ASSERT_TRUE(HudLayoutEditor::IsOpen());
    RunFrames(1);
    EXPECT_FALSE(player.Sees("Подобрано: бинт")) << "over the card of the notifications";
    EXPECT_FALSE(player.Sees("Рестарт через 5 минут"));
    // A message that comes meanwhile waits unseen too, and its time runs as ever.
    Hud().ShowNotification("Подобрано: патроны");
    RunFrames(1);
    EXPECT_FALSE(player.Sees("Подобрано: патроны"));
    HudLayoutEditor::Instance()->Close(false);
    RunFrames(1);
    EXPECT_TRUE(player.Sees("Подобрано: патроны"));
    EXPECT_TRUE(player.Sees("Рестарт через 5 минут"));
    RunFor(3500ms);
    EXPECT_FALSE(LineShown());
}

TEST_F(Notifications, TheReadLineHoldsForFourSecondsOfGameTime) {
    Hud().ShowNotificationRead("Рестарт через 5 минут");
    RunFor(3900ms);
    EXPECT_TRUE(player.Sees("Рестарт через 5 минут"));
    RunFor(1200ms);
    EXPECT_FALSE(player.Sees("Рестарт через 5 минут"));
}

TEST_F(Notifications, TheStickyNoticeTakesOverAndReturnsAfterAMessage) {
    Hud().ShowNotification("Подобрано: бинт");
    Hud().ShowStickyNotice("Уровень локации выше вашего");
    EXPECT_EQ(Line().Text(), "Уровень локации выше вашего");
    RunFor(5s);
    EXPECT_TRUE(LineShown());

    Hud().ShowNotification("Подобрано: патроны");
    Hud().HideStickyNotice();
    EXPECT_EQ(Line().Text(), "Подобрано: патроны");
    RunFor(3500ms);
    EXPECT_FALSE(LineShown());

    Hud().ShowStickyNotice("Снова здесь");
    Hud().HideStickyNotice();
    EXPECT_FALSE(LineShown());
}

// What the two lines and the information panel say when the player changes the language is said again in the new one:
// texts of ours with the names in them, and the server's, which come translated.
TEST_F(Notifications, WhatIsShownFollowsAChangeOfLanguage) {
    const auto turrets = [] { return L::T("inventory.cat_turrets"); };
    Hud().ShowNotification(NoticeText::Of("inventory.max_placed", turrets));
    Hud().ShowNotificationRead("Добро пожаловать!");
    Hud().YvedCanvasPanelEn(NoticeText::Of("game.damage_immune", 3));
    EXPECT_EQ(Line().Text(), "Достигнут предел: турели, не больше 8");
    RunFor(1s);

    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Line().Text(), "Limit reached: turrets, no more than 8");
    EXPECT_FLOAT_EQ(LineAlpha(), 1) << "the line keeps its time";
    EXPECT_EQ(ReadLine().Text(), "Welcome!");
    EXPECT_TRUE(player.Sees("Protected from damage: 3 s"));
    RunFor(2100ms);
    EXPECT_FALSE(LineShown()) << "and is gone when it would have been";

    Hud().ShowStickyNotice(NoticeText::Of("game.damage_immune", 5));
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Line().Text(), "Защита от урона: 5 с");
    EXPECT_EQ(ReadLine().Text(), "Добро пожаловать!");
    EXPECT_TRUE(player.Sees("Защита от урона: 3 с"));
    Hud().HideStickyNotice();
    EXPECT_FALSE(LineShown());
}

// The admin's "Выдано: Бинт." says the item's name in English too once the player changes the language, and the
// name that the server sent an English reader in Russian once he changes back; a figure stays as it came. This departs
// from putting the server's values in exactly as it sent them, which would leave the name in the other language.
TEST_F(Notifications, AServersSentenceThatNamesAnItemNamesItInTheNewLanguage) {
    Hud().ShowNotification("Выдано: Бинт.");
    Hud().ShowNotificationRead("Улучшено до +3.");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Line().Text(), "Given: Bandage.");
    EXPECT_EQ(ReadLine().Text(), "Upgraded to +3.");

    Hud().ShowNotification("Выдано: Bandage +2.");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Line().Text(), "Выдано: Бинт +2.");
    EXPECT_EQ(ReadLine().Text(), "Улучшено до +3.");
}

TEST_F(Notifications, ACancelledFadeLeavesTheLineOpaqueForGood) {
    Hud().ShowNotification("Дуэль начинается");
    RunFor(2500ms);
    ASSERT_LT(LineAlpha(), 1);
    Hud().CancelNotificationFade();
    RunFor(5s);
    EXPECT_TRUE(LineShown());
    EXPECT_FLOAT_EQ(LineAlpha(), 1);
}

TEST_F(Notifications, AnEmptyTextShowsAnEmptyLineForItsTime) {
    Hud().ShowNotification("");
    EXPECT_TRUE(LineShown());
    RunFor(2900ms);
    EXPECT_TRUE(LineShown());
    RunFor(300ms);
    EXPECT_FALSE(LineShown());
}

TEST_F(Notifications, TheServersNoticesReachBothLines) {
    Instantiate(TcpGameClient::kRootTemplate);
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.Connect(client.networkAddress, client.port, 3s);
    ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));

    server.Client().Tell("Туда нет дороги.");
    server.Client().Send(NotificationMsg{.text = "Перезапуск сервера — каждый день в 05:00."},
                         MessageId::NotificationRead);
    RunFrames(2);
    EXPECT_EQ(Line().Text(), "Туда нет дороги.");
    const Label& readLine = ReadLine();
    EXPECT_EQ(readLine.Text(), "Перезапуск сервера — каждый день в 05:00.");

    // Both are the server's, and stay marked so when they are said again in a new language: the line too, which the
    // connection hands on in the server's words, where it departs from translating them once as they arrive.
    EXPECT_TRUE(ServerText::IsShownIn(Line()));
    EXPECT_TRUE(ServerText::IsShownIn(readLine));
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Line().Text(), "There is no road there.");
    EXPECT_EQ(readLine.Text(), "The server restarts every day at 05:00.");
    EXPECT_TRUE(ServerText::IsShownIn(Line()));
    EXPECT_TRUE(ServerText::IsShownIn(readLine));
    server.Client().Tell("Варя передаёт вам: Бинт");
    RunFrames(2);
    EXPECT_EQ(Line().Text(), "You received Bandage from Варя");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Line().Text(), "Варя передаёт вам: Бинт");
    LocalizationManager::SetLanguage("en");
    Hud().ShowNotification(NoticeText::Of("boat.to_water"));
    EXPECT_FALSE(ServerText::IsShownIn(Line())) << "a text of ours in its place";
    LocalizationManager::SetLanguage("ru");
}

}  // namespace
}  // namespace cinder
