/*
 * Drives the administrator panel of the HUD by clicks and direct calls, and checks the requests it
 * sends and how it shows the results. SetUp starts a session, builds the canvas, connects and
 * opens the panel. Most tests then play the server themselves, sending an AdminActionResultMsg by
 * hand and running a few frames before they look at colours and texts. The last two tests give the
 * connection a character instead, and the server's own answers come back. Language, provided
 * services and the selected month affect the panel, so several tests set them and open the panel
 * again.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/admin/admin_event_teleport_tool.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class AdminPanel : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        // The canvas exists before the connection is made, and the panel is opened only once both
        // are there.
        ASSERT_TRUE(ConnectToGameServer());
        Hud().PanelAdministratorEn();
        RunFrames();
    }
    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    // Holds all the requests received since the test began, so `back()` is the latest one and a
    // size is meaningful only against an earlier size.
    std::vector<AdminActionRequestMsg> Sent() { return server.Received<AdminActionRequestMsg>(); }
    std::vector<std::string> Checked() {
        std::vector<std::string> nicks;
        for (const auto& check : server.Received<AdminAntiBotCheckRequestMsg>()) nicks.push_back(check.playerName);
        return nicks;
    }
    static Color ColourOf(const Ref<Image>& image) { return image->GetColor(); }

    /// The window ends under its last row of commands, whose rows a phone makes taller, and its tabs stay where they
    /// stand while the events page is open.
    void ExpectTheWindowFitsItsCommands() {
        // Areas are read only after frames have run and the canvases are updated, since rectangles
        // taken earlier could be those of the old layout.
        RunFrames(2);
        UpdateCanvases();
        const auto area = [&](std::string_view name) { return player.Find(name).Require<UiRect>().ScreenArea(); };
        const Rect window = area("AdminWindow");
        const Rect tab = area("AdminEventsTab");
        // The gap is measured at the bottom and at the top and the smaller one counts: a row at y
        // 40 in a window at y 20 leaves 20, which is within the 24 allowed.
        const Rect lastRow = area("AdminNick");
        // Its page's padding and frame, and no more than a row's own margin beside them.
        EXPECT_LE(std::min(lastRow.y - window.y, window.Top() - lastRow.Top()), 24.0f);

        player.Click("AdminEventsTab");
        RunFrames(2);
        UpdateCanvases();
        // The tab must have the very same rectangle as before the click; a page that resized the
        // window and moved its tabs would fail here.
        EXPECT_EQ(area("AdminEventsTab"), tab);
        for (const char* control : {"EventSelect12", "EventLocation"}) {
            const Rect shown = area(control);
            // The intersection equals the control only when the control lies wholly inside the
            // window: one that spans 0 to 100 in a window from 10 to 200 is cut to 10 to 100.
            EXPECT_EQ(window.Intersection(shown), shown) << control;
        }
    }
};

TEST_F(AdminPanel, ACommandIsOneRequestAndItsResultColoursTheToggle) {
    player.Click("Бессмертие");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].actionId, AdminActionId::ToggleGodmode);

    // The click alone does not colour the toggle in these checks; the result does, and its message
    // appears as a notice.
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleGodmode, .state = 1, .message = "Вкл"});
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Вкл"));
    EXPECT_EQ(ColourOf(Hud().adminGodmodeToggleImage), JournalPalette::Success());
    // A result without a message must still put the colour back.
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleGodmode, .state = 0});
    RunFrames(2);
    EXPECT_EQ(ColourOf(Hud().adminGodmodeToggleImage), JournalPalette::Button());
}

TEST_F(AdminPanel, InfiniteAmmunitionEndsWithTheConnection) {
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleInfiniteAmmo, .state = 1});
    RunFrames(2);
    EXPECT_EQ(ColourOf(Hud().adminInfiniteAmmoToggleImage), JournalPalette::Success());
    // The toggle's colour shows what the server said, but this getter also asks whether the
    // character is an administrator, and here he is not.
    EXPECT_FALSE(Hud().AdminInfiniteAmmoEnabled()) << "not an administrator";
    server.Client().Close();
    RunFrames(3);
    EXPECT_EQ(ColourOf(Hud().adminInfiniteAmmoToggleImage), JournalPalette::Button());
}

TEST_F(AdminPanel, CheckingEveryoneTakesASecondPressWithinFiveSeconds) {
    Hud().AdminAntiBotCheckAll();
    EXPECT_TRUE(player.Sees("Капча ВСЕМ онлайн: нажмите ещё раз в течение 5 секунд для подтверждения."));
    // 6 s is longer than the 5 s allowed, so the press after it counts as a first press again and
    // sends nothing.
    RunFor(6s);
    Hud().AdminAntiBotCheckAll();
    RunFrames(2);
    EXPECT_TRUE(Checked().empty());
    // Only 2 s after that press, the next one falls inside the window and confirms it.
    RunFor(2s);
    Hud().AdminAntiBotCheckAll();
    RunFrames(2);
    // One request goes out, with `*` in place of a nick to mean everybody.
    EXPECT_EQ(Checked(), std::vector<std::string>{"*"});
}

TEST_F(AdminPanel, ANickIsNeededAndTrimmed) {
    // A nick of spaces alone is treated as an empty one.
    Hud().AdminSpectatePlayer("   ");
    EXPECT_TRUE(player.Sees("Введите ник игрока."));
    player.Fill("AdminNick", "  Волк ");
    player.Click("Капча");
    // The spaces round the nick are cut before it is sent, so the server gets four letters.
    EXPECT_EQ(Checked(), std::vector<std::string>{"Волк"});
}

TEST_F(AdminPanel, InEnglishTheCaptionsAndNoticesAreEnglish) {
    LocalizationManager::SetLanguage("en");
    RunFrames();
    for (std::string_view caption : {"Administrator", "Commands", "Invulnerability", "Spectate", "Captcha for all"}) {
        EXPECT_TRUE(player.Sees(caption)) << caption;
    }
    // Controls are found by the caption on show, so this click also proves that the translated
    // button still sends the same action.
    player.Click("Invulnerability");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].actionId, AdminActionId::ToggleGodmode);
    server.Client().Send(
        AdminActionResultMsg{.actionId = AdminActionId::ToggleGodmode, .state = 1, .message = "Бессмертие: включено"});
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Invulnerability: on")) << "the server's text in the player's language";
    Hud().AdminSpectatePlayer(" ");
    EXPECT_TRUE(player.Sees("Enter the player's nick."));
    player.Click("Events");
    RunFrames();
    EXPECT_TRUE(player.Sees("Dec"));
    // No result for the event has been handled yet, so its state still reads as being checked.
    EXPECT_EQ(player.Read("EventDetails"),
              "Christmas pre-New Year event\nMonth: December\n\nSpawn: 62\nLocation: 63\n\nState: checking…");
    // Back to Russian, in which most captions of the other tests are written.
    LocalizationManager::SetLanguage("ru");
}

TEST_F(AdminPanel, EveryEventIsNamedAndAnnouncedInEnglish) {
    LocalizationManager::SetLanguage("en");
    player.Click("AdminEventsTab");
    // Running over the whole catalogue makes an event that is added without an English name fail
    // here.
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        player.Click(fmt::format("EventSelect{}", event.Month));
        EXPECT_FALSE(HasCyrillic(player.Read("EventDetails"))) << player.Read("EventDetails");
        // The notice is put together from the event's name and a fixed ending, the way the server
        // words it, so the translation has to cope with both parts.
        const std::string travel = L::Srv(event.DisplayName + ": переход.");
        EXPECT_FALSE(HasCyrillic(travel)) << event.Key << " travels with " << travel;
    }
    EXPECT_EQ(L::Srv("Рождественский предновогодний ивент: выключено"), "Christmas pre-New Year event: off");
    EXPECT_EQ(L::Srv("Рождественский предновогодний ивент: включено"), "Christmas pre-New Year event: on");
    LocalizationManager::SetLanguage("ru");
    // In Russian the text comes back unchanged.
    EXPECT_EQ(L::Srv("Новый год: переход."), "Новый год: переход.");
}

// Every command stands on the third page: the tabs that would only open it again are not shown, so that the row holds
// the commands, the events, the moderators' reports and the demos, each a page of its own, and the demos' tab still
// comes last.
TEST_F(AdminPanel, EveryTabOpensTheThirdPageAndOnlyItsOwnIsShown) {
    const Object& row = *Hud().panelAdministratorGlobal->FindDeep("AdminTabs");
    std::vector<std::string> shown;
    for (const Object& tab : row.Children()) {
        // Hidden tabs remain in the row as inactive objects, so they are skipped rather than
        // expected to be gone.
        if (tab.IsActiveSelf()) shown.emplace_back(player.Read(tab.Name()));
    }
    // The reports' caption may go on after its first word, so only its beginning is compared.
    EXPECT_THAT(shown, testing::ElementsAre("Команды", "События", testing::StartsWith("Жалобы"), "Демки"));
    for (const auto open : {&MenuGameOnline::PanelAdministratorOpen1, &MenuGameOnline::PanelAdministratorOpen2,
                            &MenuGameOnline::PanelAdministratorOpen4}) {
        // The events page hides the third page. Going there first means that each opener has to
        // bring it back itself; otherwise the check would pass on what the opener before it had
        // done.
        player.Click("AdminEventsTab");
        (Hud().*open)();
        EXPECT_TRUE(Hud().panelAdministrator[2]->IsActive());
        EXPECT_EQ(Hud().button[2]->Require<Image>().GetColor(), JournalPalette::Selected());
    }
    // The demos are no page inside the panel: their tab closes the whole of it.
    player.Click("Демки");
    EXPECT_FALSE(Hud().panelAdministratorGlobal->IsActive());
}

class PhoneAdminPanel : public AdminPanel {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the canvas and the panel are built there.
        Service<Platform>().isMobile = true;
        AdminPanel::SetUp();
    }
};

TEST_F(AdminPanel, TheWindowIsAsTallAsItsCommandsAndItsTabsStayOnEveryPage) {
    ExpectTheWindowFitsItsCommands();
}

TEST_F(PhoneAdminPanel, TheWindowIsAsTallAsItsCommandsAndItsTabsStayOnEveryPage) {
    ExpectTheWindowFitsItsCommands();
}

// Counts the labels under `object` whose text is exactly `caption`. An inactive object ends the
// search with 0 for its whole subtree, so a hidden copy is not counted; whether the parents above
// the starting object are active is not asked.
int CountShownCaptions(const Object& object, std::string_view caption) {
    if (!object.IsActiveSelf()) return 0;
    const Label* label = object.Get<Label>();
    int count = label && label->Text() == caption ? 1 : 0;
    for (const Object& child : object.Children()) count += CountShownCaptions(child, caption);
    return count;
}

TEST_F(AdminPanel, TheDemosOpenFromTheirTabAloneHoweverOftenThePanelOpens) {
    // SetUp has opened the panel once already, so this is the second opening; a tab added at every
    // opening would give 2.
    Hud().PanelAdministratorEx();
    Hud().PanelAdministratorEn();
    RunFrames();
    EXPECT_EQ(CountShownCaptions(*Hud().panelAdministratorGlobal, "Демки"), 1);
}

// A feature's commands are offered only once the game shows what they would bring: in a game without radio stations
// theirs is not.
TEST_F(AdminPanel, CommandsOfFeaturesTheGameHasNotGotAreNotOffered) {
    struct NoRadios final : BuildingOutlet {
        bool HasRadioStations() const override { return false; }
    };
    // After each change of service the panel is closed and opened again, and only then are its
    // buttons looked at.
    ProvideService<BuildingOutlet, NoRadios>();
    Hud().PanelAdministratorEx();
    Hud().PanelAdministratorEn();
    RunFrames();
    for (std::string_view caption : {"Завершить задание", "Шаг истории назад"}) {
        EXPECT_TRUE(player.Sees(caption)) << caption;
    }
    EXPECT_FALSE(player.Sees("Радиостанция здесь"));
    EXPECT_TRUE(player.Sees("Скорость +")) << "the server's own command stays";
    EXPECT_TRUE(player.Sees("Редкий сундук")) << "the server's own command stays";

    struct Missions final : MissionsOutlet {
        bool HasMissionsWindow() const override { return true; }
    };
    struct Radios final : BuildingOutlet {
        bool HasRadioStations() const override { return true; }
    };
    ProvideService<MissionsOutlet, Missions>();
    ProvideService<BuildingOutlet, Radios>();
    Hud().PanelAdministratorEx();
    Hud().PanelAdministratorEn();
    RunFrames();
    EXPECT_TRUE(player.Sees("Радиостанция здесь"));
    // Seeing the button is not enough: clicking it shows that the command offered is also wired to
    // its action.
    player.Click("Радиостанция здесь");
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back().actionId, AdminActionId::SpawnRadioHere);
    player.Click("Шаг истории назад");
    EXPECT_EQ(Sent().back().actionId, AdminActionId::StoryStepBack);
}

TEST_F(AdminPanel, TheEventsTabShowsDecemberFirstAndAsksForItsState) {
    player.Click("AdminEventsTab");
    EXPECT_FALSE(Hud().panelAdministrator[2]->IsActive());
    ASSERT_FALSE(Sent().empty());
    // Opening the tab sends a request without a further click: December in `intArg`, and 0 in
    // `level`.
    const AdminActionRequestMsg asked = Sent().back();
    EXPECT_EQ(asked.actionId, AdminActionId::GetSeasonalEventState);
    EXPECT_EQ(asked.intArg, 12);
    EXPECT_EQ(asked.level, 0);
    EXPECT_TRUE(
        player.Sees("Рождественский предновогодний ивент\nМесяц: декабрь\n\nСпавн: 62\nЛокация: 63"
                    "\n\nСостояние: проверка…"));
    // The message `event:12` is no text for the player but names the month that the state belongs
    // to; state 0 means off.
    server.Client().Send(
        AdminActionResultMsg{.actionId = AdminActionId::GetSeasonalEventState, .state = 0, .message = "event:12"});
    RunFrames(2);
    EXPECT_EQ(player.Read("EventDetails"),
              "Рождественский предновогодний ивент\nМесяц: декабрь\n\nСпавн: 62\nЛокация: 63"
              "\n\nСостояние: ВЫКЛ");
    EXPECT_FALSE(player.Sees("event:12")) << "no notification";
    // No frame is run between the change of language and the reading, so the details must be
    // rewritten at once.
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("EventDetails"),
              "Christmas pre-New Year event\nMonth: December\n\nSpawn: 62\nLocation: 63\n\nState: OFF");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(AdminPanel, TheOpenTabAndTheMonthShownAreMarked) {
    // Both the open tab and the chosen month are marked by the same palette colour on their image.
    const auto marked = [](std::string_view name) {
        return Hud().panelAdministratorGlobal->FindDeep(name)->Require<Image>().GetColor() ==
               JournalPalette::Selected();
    };
    player.Click("AdminEventsTab");
    EXPECT_TRUE(marked("AdminEventsTab"));
    EXPECT_FALSE(marked("AdminTab3"));
    EXPECT_TRUE(marked("EventSelect12"));
    player.Click("EventSelect3");
    EXPECT_TRUE(marked("EventSelect3"));
    EXPECT_FALSE(marked("EventSelect12"));
    player.Click("AdminTab3");
    EXPECT_FALSE(marked("AdminEventsTab"));
    EXPECT_TRUE(marked("AdminTab3"));
    // Leaving the events page and coming back must keep March rather than start again from
    // December.
    player.Click("AdminEventsTab");
    EXPECT_TRUE(marked("EventSelect3")) << "the month chosen before";
}

TEST_F(AdminPanel, AnEventResultCountsOnlyForTheSelectedMonth) {
    player.Click("AdminEventsTab");
    player.Click("EventSelect3");
    player.Click("EventOn");
    const AdminActionRequestMsg on = Sent().back();
    EXPECT_EQ(on.actionId, AdminActionId::SwitchSeasonalEvent);
    EXPECT_EQ(on.intArg, 3);
    // The month travels in `intArg` and the wanted state in `level`, 1 for on.
    EXPECT_EQ(on.level, 1);
    server.Client().Send(
        AdminActionResultMsg{.actionId = AdminActionId::SwitchSeasonalEvent, .state = 1, .message = "event:3"});
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Месяц: март\n\nСпавн:"));
    EXPECT_TRUE(player.Sees("Состояние: ВКЛ"));

    // Every result in this list carries state 0, so any one that was taken would turn the text to
    // off. They name another month, add a trailing space, or belong to the Christmas actions,
    // which do not speak for March.
    for (const auto& [action, message] :
         std::vector<std::pair<AdminActionId, std::string>>{{AdminActionId::GetSeasonalEventState, "event:12"},
                                                            {AdminActionId::SwitchSeasonalEvent, "event:3 "},
                                                            {AdminActionId::GetChristmasEventState, "Рождество"},
                                                            {AdminActionId::ToggleChristmasEvent, ""}}) {
        server.Client().Send(AdminActionResultMsg{.actionId = action, .state = 0, .message = message});
        RunFrames(2);
        EXPECT_TRUE(player.Sees("Состояние: ВКЛ")) << static_cast<int>(action) << " " << message;
    }
    player.Click("EventSelect12");
    // With December selected, the same Christmas action counts even without a message, as it can
    // mean only that event.
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::GetChristmasEventState, .state = 1});
    RunFrames(2);
    EXPECT_TRUE(
        player.Sees("Рождественский предновогодний ивент\nМесяц: декабрь\n\nСпавн: 62\nЛокация: 63"
                    "\n\nСостояние: ВКЛ"));
}

TEST_F(AdminPanel, EventButtonsAreWiredOnceAndAgainForARebuiltHud) {
    // With the one in SetUp these make three openings; a handler added at each would send three
    // requests for one click.
    Hud().PanelAdministratorEn();
    Hud().PanelAdministratorEn();
    player.Click("AdminEventsTab");
    // Counted after the tab is open, because opening it sends a request of its own.
    const size_t before = Sent().size();
    player.Click("EventSpawn");
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back().actionId, AdminActionId::TeleportSeasonalEventSafe);
    EXPECT_EQ(Sent().back().intArg, AdminEventTeleportTool::SelectedMonth());

    // The handlers belong to the buttons of the old HUD and go with it, so the new buttons have to
    // be wired again.
    Hud().Owner().Root().Destroy();
    RunFrames();
    Instantiate("CanvasOnline");
    RunFrames();
    Hud().PanelAdministratorEn();
    player.Click("AdminEventsTab");
    player.Click("EventSelect5");
    // Choosing a month asks for its state, so the latest request carries 5.
    EXPECT_EQ(Sent().back().intArg, 5);
    EXPECT_TRUE(player.Sees("Месяц: май"));
}

TEST_F(AdminPanel, ToTheEventTakesTheAdministratorToTheCampOrWildsOfTheEventThatIsOn) {
    server.TokenFor("Путник");
    // With a character attached to the connection, the results below are the server's own answers
    // and none is sent by hand.
    server.Client().character = server.accounts.FindCharacter("Путник");
    server.Client().character->name = "Смотритель";
    const int32_t home = server.Client().character->scene;
    player.Click("К событию (лагерь)");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Нет активного события."); }));
    EXPECT_EQ(server.Client().character->scene, home) << "no event is on, so nobody moves";

    Hud().AdminToggleChristmasEvent();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Рождественский предновогодний ивент: включено"); }));
    ASSERT_TRUE(JournalUI::Instance);
    JournalUI::Instance->ButtonJournalEn();
    // The scene left behind may be unloaded by the time the new one is seen, and the HUD opened over it with it.
    const Ref<Object> panel = Hud().panelAdministratorGlobal;
    const Ref<JournalUI> journal = JournalUI::Instance;
    player.Click("К событию (дикие)");
    // The server moves the character first and the client loads the scene afterwards, so the two
    // are waited for one after the other.
    ASSERT_TRUE(RunUntil([&] { return server.Client().character->scene == 63; }, 10s)) << "December's wilds";
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 63; }, 10s));
    EXPECT_FALSE(panel && panel->IsActiveSelf()) << "the panel closes with the scene it was opened over";
    EXPECT_FALSE(journal && journal->IsOpen());
}

TEST_F(AdminPanel, SwitchingAnEventTellsTheBirchForestCampThatItsGatekeeperCameOrWent) {
    server.TokenFor("Путник");
    server.Client().character = server.accounts.FindCharacter("Путник");
    server.Client().character->name = "Смотритель";
    // The character has to stand in this scene, as the snapshots checked below are those of scene
    // 10.
    server.Client().character->scene = 10;
    std::vector<bool> gatekeeperTold;
    const Subscription listening =
        TcpGameClient::Instatnce->OnPeacefulNpcSnapshot.Subscribe([&](const PeacefulNpcSnapshotMsg& snapshot) {
            EXPECT_EQ(snapshot.sceneId, 10);
            // One entry is stored for each snapshot, saying whether the gatekeeper is in it, so
            // the list keeps both the number and the order of the snapshots.
            gatekeeperTold.push_back(std::ranges::any_of(
                snapshot.npcs, [](const auto& npc) { return npc.characterId == "ChristmasGatekeeper"; }));
        });

    Hud().AdminToggleChristmasEvent();
    // The first switch is waited for before the second is sent, or the order of the two snapshots
    // would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Рождественский предновогодний ивент: включено"); }));
    Hud().AdminToggleChristmasEvent();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Рождественский предновогодний ивент: выключено"); }));
    // Exactly two snapshots are expected, first with him and then without; an extra one would fail
    // as well.
    EXPECT_EQ(gatekeeperTold, (std::vector{true, false}));
}

}  // namespace
}  // namespace cinder
