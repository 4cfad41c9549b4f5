/*
 * Plays the journal, its login events panel and the item popup through clicks, keys and direct
 * calls to their handlers. The fixture starts a session and opens a canvas backed by fakes, whose
 * character, missions, reward and social data the tests alter before they trigger a refresh or an
 * opening. Results are read from what the player can find or see on the screen, and from the
 * journal's own state, such as its current tab and whether it is loading. Some tests replace a
 * service or destroy part of the canvas to reach a rarer state.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/death_screen_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/journal/item_info_popup.h"
#include "client/shell/journal/login_events_panel.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/journal_fakes.h"
#include "tests/support/play/play.h"
#include "tools/drive/sight.h"

namespace cinder {
namespace {

class Journal : public Play {
protected:
    void SetUp() override {
        session.Start();
        JournalFakes::OpenCanvas();
    }

    // Looked up at each call and not kept, as is Events(), because a test may destroy the canvas
    // and open another, which brings new instances.
    static JournalUI& Ui() { return *JournalUI::Instance; }
    static LoginEventsPanel& Events() { return *LoginEventsPanel::Instance; }
    // Looks for a line inside the panel, so it tells whether the content is on the screen and not
    // merely whether a panel object exists.
    bool AreEventsShown() { return player.Finds("LoginEvents/Daily"); }

    // The tests write to its fields directly. A change made after something is already drawn may
    // need a call that refreshes it, such as RefreshModeratorAvailability().
    JournalFakes fakes;
};

TEST_F(Journal, OnlyTheClickedTabIsMarkedAndShown) {
    // Two tabs are clicked in a row so that the mark and the page have something to leave: Mission
    // must lose both when Help takes them.
    player.Click("JournalButton").Click("JournalTabs/Mission").Click("JournalTabs/Help");
    EXPECT_TRUE(player.Finds("JournalTabs/Help/Текущий раздел"));
    EXPECT_FALSE(player.Finds("JournalTabs/Mission/Текущий раздел"));
    EXPECT_TRUE(player.Finds("HelpCard"));
    EXPECT_FALSE(Ui().Sheet().Page(JournalTab::Mission).IsActive());

    // Leaves the open Help page as it is, unlike the closing for combat below, which also resets
    // the current tab to None.
    Ui().ExPanelAll_1();
    EXPECT_TRUE(player.Finds("HelpCard"));
    Ui().CloseJournalForCombat();
    EXPECT_FALSE(Ui().IsOpen());
    EXPECT_EQ(Ui().CurrentTab(), JournalTab::None);
}

TEST_F(Journal, ItsButtonOpensOnTheTabLastShownOrElseOnTheUppermost) {
    // Who opens the journal on a tab of his own does not pass by the uppermost, whose page waits for the server.
    Ui().ButtonJournalEn();
    Ui().ButtonPanelHelp();
    EXPECT_FALSE(Ui().IsLoading());
    // This way of closing keeps the tab in memory, so the next click on the button returns to
    // Help.
    Ui().ButtonJournalEx();

    player.Click("JournalButton");
    EXPECT_TRUE(player.Finds("HelpCard"));
    EXPECT_EQ(Ui().CurrentTab(), JournalTab::Help);

    // Both of these forget the tab. They are called through member pointers so that the same
    // checks hold for each, and the button must then fall back to Profile.
    for (const auto close : {&JournalUI::CloseJournalForCombat, &JournalUI::ExPanelAll}) {
        (Ui().*close)();
        // A plain close after the reset must not bring the forgotten tab back.
        Ui().ButtonJournalEx();
        player.Click("JournalButton");
        EXPECT_TRUE(player.Finds("JournalTabs/Profile/Текущий раздел"));
        EXPECT_TRUE(Ui().Sheet().Page(JournalTab::Profile).IsActive());
        EXPECT_FALSE(player.Finds("HelpCard"));
        EXPECT_FALSE(player.Finds("NoTab"));
        // Puts Help back as the last tab, so that the second way of closing has something to
        // forget as well.
        Ui().ButtonPanelHelp();
    }

    // Without the profile's window the uppermost tab is the next one down.
    Object& information = Ui().Sheet().ProfileInformation();
    while (information.ChildCount() > 0) information.Child(0).DestroyNow();
    // The information object itself stays, though emptied, while its siblings go. The tab is then
    // hidden even though its page still has a child.
    Object& profile = Ui().Sheet().Page(JournalTab::Profile);
    // Counts down because DestroyNow() takes a child out at once and moves the later ones up.
    // Counting upward would skip some.
    for (int at = profile.ChildCount(); at-- > 0;) {
        if (&profile.Child(at) != &information) profile.Child(at).DestroyNow();
    }
    // The sheet must be told to look at its pages again after their content has been removed.
    Ui().Sheet().HideEmptyTabs();
    // Forgets the Help tab opened at the end of the loop, or the button would return there instead
    // of choosing the uppermost.
    Ui().ExPanelAll();
    Ui().ButtonJournalEx();
    player.Click("JournalButton");
    EXPECT_EQ(Ui().CurrentTab(), JournalTab::Mission);
}

TEST_F(Journal, ATabWithoutItsWindowIsHiddenAndDoesNotOpen) {
    Object& page = Ui().Sheet().Page(JournalTab::Friend);
    while (page.ChildCount() > 0) page.Child(0).DestroyNow();
    Ui().Sheet().HideEmptyTabs();

    Ui().ButtonJournalEn();
    // The handler is called directly, since a hidden tab cannot be clicked. It must not leave the
    // journal waiting for a page that has no window.
    Ui().ButtonPanelFriendEn();
    EXPECT_FALSE(player.Finds("JournalTabs/Friend"));
    EXPECT_FALSE(Ui().IsLoading());
}

TEST_F(Journal, BadgesAddUp) {
    Ui().ButtonJournalEn();
    Ui().SetMissionNotificationCount(60);
    // A negative count is taken as zero: the button's badge reads 60 and not 55, and the Friend
    // tab has no badge at all.
    Ui().SetFriendNotificationCount(-5);
    EXPECT_EQ(player.Read("JournalButton/Badge"), "60");
    EXPECT_FALSE(player.Finds("JournalTabs/Friend/Badge"));

    Ui().SetMailNotificationCount(45);
    EXPECT_EQ(player.Read("JournalTabs/Maile/Badge"), "45");
    // 60 missions and 45 letters make 105, which is more than the two digits shown, so the total
    // reads 99+.
    EXPECT_EQ(player.Read("JournalTotal"), "99+");
}

TEST_F(Journal, ACountOfATabWithoutItsWindowIsNotAddedToTheTotal) {
    Object& page = Ui().Sheet().Page(JournalTab::Navok);
    while (page.ChildCount() > 0) page.Child(0).DestroyNow();
    Ui().Sheet().HideEmptyTabs();
    Ui().ButtonJournalEn();

    // The skills count belongs to the Navok tab, which has just been hidden. A badge on the button
    // would send the player to a tab he cannot find.
    Ui().SetSkillsNotificationCount(1);
    EXPECT_FALSE(player.Finds("JournalButton/Badge"));
    EXPECT_FALSE(player.Finds("JournalTotal"));
    Ui().SetMissionNotificationCount(2);
    EXPECT_EQ(player.Read("JournalButton/Badge"), "2");
    // The two missions alone: with the hidden tab's count added it would read 3.
    EXPECT_EQ(player.Read("JournalTotal"), "2");
}

TEST_F(Journal, TheModeratorTabNeedsAnAdministratorLevel) {
    // Without the level the handler does not even open the journal, which is still closed at this
    // point.
    Ui().ButtonPanelModerator();
    EXPECT_FALSE(Ui().IsOpen());

    fakes.character.administratorLevel = 2;
    Ui().ButtonPanelModerator();
    EXPECT_TRUE(player.Finds("JournalTabs/Moderator/Текущий раздел"));

    fakes.character.administratorLevel = 0;
    // The level is taken away while the tab is open, so both the tab and the page already on the
    // screen must go.
    Ui().RefreshModeratorAvailability();
    EXPECT_FALSE(player.Finds("JournalTabs/Moderator"));
    EXPECT_FALSE(Ui().Sheet().Page(JournalTab::Moderator).IsActive());
}

TEST_F(Journal, AModeratorsTabsAllFitInTheListWithoutScrolling) {
    fakes.character.administratorLevel = 1;
    Ui().ButtonPanelModerator();
    Object& list = *Scenes::FindObject("JournalTabs");
    Object& tabs = list.Part("Viewport/Content");
    // A viewer of demos has one tab more.
    tabs.Child(0).Clone(&tabs).SetName("JournalDemos");
    // The layout needs frames to place the new tab before its area is measured.
    RunFrames(2);
    const Rect room = list.Require<UiRect>().ScreenArea();
    for (int i = 0; i < tabs.ChildCount(); ++i) {
        // Hidden tabs are skipped, since only the visible ones have to fit.
        if (!tabs.Child(i).IsActive()) continue;
        const Rect tab = tabs.Child(i).Require<UiRect>().ScreenArea();
        // Half a unit is allowed at either end for rounding. The bottom edge is y and the upper
        // one Top(), so both ends of the list are checked.
        EXPECT_GE(tab.y, room.y - 0.5f) << tabs.Child(i).Name();
        EXPECT_LE(tab.Top(), room.Top() + 0.5f) << tabs.Child(i).Name();
    }
}

class JournalOnAPhone : public Journal {
protected:
    // Set in the constructor, which runs before SetUp(). The canvas is built there, and the flag
    // has to stand by then.
    JournalOnAPhone() { Service<Platform>().isMobile = true; }
};

// A finger's tabs are taller and do not all fit: the list's bar says that more lie below. The desktop's all fit, bare.
TEST_F(JournalOnAPhone, TheTabListShowsItsBarWhenTheTabsOverflowIt) {
    player.Click("JournalButton");
    RunFrames(2);
    EXPECT_TRUE(player.Finds("JournalTabs/Scrollbar"));
}

TEST_F(Journal, TheTabListShowsNoBarWhileAllTheTabsFit) {
    player.Click("JournalButton");
    // The same two frames as on the phone, so that a bar that is going to appear has had the time
    // to.
    RunFrames(2);
    EXPECT_FALSE(player.Finds("JournalTabs/Scrollbar"));
}

// A tip of the loading panel is drawn for anyone, so one that sends the player to a section of the journal names a
// section that a player without any rights beside finds there, in either language.
TEST_F(Journal, ALoadingTipSendsThePlayerOnlyToASectionThatEveryPlayerHas) {
    player.Click("JournalButton");
    for (const std::string_view language : {"ru", "en"}) {
        LocalizationManager::SetLanguage(language);
        RunFrames(2);
        std::vector<std::string> sections;
        for (const auto& [path, text] : drive::ReadTexts()) {
            // Keeps the texts found under the tab list, which are the section names as this player
            // sees them in the current language.
            if (path.find("JournalTabs") != std::string::npos) sections.push_back(text);
        }
        // With no names collected, each tip that mentions the journal would fail below and hide
        // the real cause.
        ASSERT_FALSE(sections.empty());
        int naming = 0;
        // Tips are numbered from 1 up to and including the count, with two digits: the third has
        // the key loading.tip.03.
        for (int tip = 1; tip <= SceneLoader::LoadingTipCount; ++tip) {
            const std::string text = L::T(fmt::format("loading.tip.{:02}", tip));
            // The lower-case stem is enough to find inflected forms too, such as "журнала". Tips
            // that do not mention the journal are free to say anything.
            if (text.find("журнал") == std::string::npos && text.find("journal") == std::string::npos) continue;
            ++naming;
            EXPECT_TRUE(std::ranges::any_of(
                sections, [&](const std::string& section) { return text.find(section) != std::string::npos; }))
                << language << ": " << text;
        }
        // Guards against a loop that checked nothing, as when the wording of the tips changes and
        // none matches the stem.
        EXPECT_GT(naming, 0) << language;
    }
}

TEST_F(Journal, TheClansTabWaitsOnlyForThePlayersOwnClan) {
    // The character has no clan yet: the list is requested with an empty name, and the journal
    // does not wait for it.
    Ui().ButtonPanelClansEn();
    EXPECT_FALSE(Ui().IsLoading());
    // The spaces around the name must be gone by the time it reaches the social service, as the
    // expected list below shows.
    fakes.character.clanName = " Стая ";
    Ui().ButtonPanelClansEn();
    EXPECT_TRUE(Ui().IsLoading());
    EXPECT_EQ(fakes.social.shownClans, (std::vector<std::string>{"", "Стая"}));
}

TEST_F(Journal, ItsTabsOpenAndCloseWithoutTheLoadingOverlay) {
    // The overlay is removed from the canvas, so code that switches tabs has to cope with its
    // absence.
    Ui().Owner().Part("JournalLoading").DestroyNow();
    // With a clan of his own the Clans tab is one that waits, which would bring up the overlay.
    // Here IsLoading() has to stay false nonetheless.
    fakes.character.clanName = "Стая";
    Ui().ButtonJournalEn();
    for (const JournalTab tab : {JournalTab::Friend, JournalTab::Profile, JournalTab::Clans}) {
        Ui().OpenTab(tab);
        EXPECT_EQ(Ui().CurrentTab(), tab);
    }
    EXPECT_FALSE(Ui().IsLoading());
    Ui().CloseJournalForCombat();
    EXPECT_FALSE(Ui().IsOpen());
}

TEST_F(Journal, HelpOffersWhatTheDeploymentNames) {
    // Set before the Help page is opened. The Telegram link is left alone, so its button must not
    // appear.
    Service<CommunityLinks>().VkURL_1 = "https://example.org/vk";
    player.Click("JournalButton").Click("JournalTabs/Help").Click("HelpCard/Vk");
    EXPECT_EQ(Service<Desktop>().OpenedUrls(), std::vector<std::string>{"https://example.org/vk"});
    EXPECT_FALSE(player.Finds("HelpCard/Telegram"));

    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(player.Sees("send your question to support@example.org"));
}

// Without a community to join, the page sends him only to the mail, and points at no buttons.
TEST_F(Journal, HelpWithoutLinksNamesOnlyTheMail) {
    player.Click("JournalButton").Click("JournalTabs/Help");
    EXPECT_FALSE(player.Finds("HelpCard/Vk"));
    EXPECT_FALSE(player.Finds("HelpCard/Telegram"));
    EXPECT_EQ(player.Read("HelpCard/Support"),
              "Если у вас возникла проблема, отправьте свой вопрос на support@example.org.");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("HelpCard/Support"), "If you have a problem, send your question to support@example.org.");
}

TEST_F(Journal, TheExitPageEndsTheSession) {
    // The root template brings in the game client, whose instance is what the last line watches.
    // Staying merely closes the journal and leaves the session running.
    player.Open(TcpGameClient::kRootTemplate).Click("JournalButton").Click("JournalTabs/ExGame").Click("ExitCard/Stay");
    EXPECT_FALSE(Ui().IsOpen());
    player.Click("JournalButton").Click("JournalTabs/ExGame").Click("ExitCard/Leave");
    // Leaving takes some frames to finish, so the test waits for the instance to go instead of
    // checking at once.
    EXPECT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce; }));
}

TEST_F(Journal, TheSheetFitsSmallAndNotchedScreens) {
    // Measured anew at each call, because the resize, the covered edge and the toggle each move
    // the sheet.
    const auto sheet = [&] { return Ui().Sheet().Owner().Require<UiRect>().ScreenArea(); };
    player.Click("JournalButton");
    EXPECT_EQ(sheet().Size(), Vec2(1232, 680));
    player.Resize(960, 540);
    EXPECT_NEAR(sheet().x, 8, 0.1f);

    // Covers 100 at the left edge. The sheet keeps its margin of 8 beyond that, so it starts at
    // 108.
    Screen::SetCoveredEdges({100, 0}, {0, 0});
    RunFrames(3);
    EXPECT_NEAR(sheet().x, 108, 0.1f);
    EXPECT_TRUE(player.Finds("CutoutLeft"));
    EXPECT_FALSE(player.Finds("CutoutTop"));

    // Switching the mask off gives the covered strip back to the sheet, which returns to 8, and
    // removes the mask itself.
    player.Click("CutoutMaskToggle");
    EXPECT_NEAR(sheet().x, 8, 0.1f);
    EXPECT_FALSE(player.Finds("CutoutLeft"));
}

TEST_F(Journal, AWindowOfItsOwnCanvasTakesItsPlaceAmongTheLayersOfTheLocation) {
    // Tells whether a pointer at the centre of the named part would hit that part or something
    // inside it. Another window over it, or nothing hit at all, gives false.
    const auto isInFront = [](const char* name) {
        const Object& part = *Scenes::FindObject(name);
        const Object* front = Pointers::ElementAt(part.Require<UiRect>().ScreenArea().Center());
        return front && front->IsWithin(part);
    };
    // On the scale of the location's pieces: over the HUD and the windows, under the journal.
    Show(R"(<modal order="150"><window name="Crate" size="400 300"><button name="Take" text="?"/></window></modal>)");
    EXPECT_FALSE(isInFront("JournalButton"));
    EXPECT_TRUE(isInFront("Take"));

    Ui().ButtonJournalEn();
    player.Click("JournalTabs/Help");
    EXPECT_FALSE(isInFront("Take"));
    EXPECT_TRUE(isInFront("HelpCard"));

    // What covers every window lies over the journal too.
    Show(R"(<modal order="300"><window name="Rename" size="400 300"><button name="Save" text="?"/></window></modal>)");
    EXPECT_TRUE(isInFront("Save"));
    EXPECT_FALSE(isInFront("HelpCard"));
}

TEST_F(Journal, EventsOpenOnceAfterMissionsAndTheRewardAreKnown) {
    // The mission counts alone do not open the panel, because the reward is not known yet.
    fakes.missions = {.daily = 2, .weekly = 1};
    Events().ShowIfNeeded();
    EXPECT_FALSE(AreEventsShown());

    fakes.reward = {.day = 5, .isClaimable = true};
    Events().OnDailyRewardCacheReady();
    EXPECT_EQ(player.Read("LoginEvents/Reward/Text"), "Заберите награду за день 5");
    // Two daily missions, one weekly and the reward that can be claimed make 4.
    EXPECT_EQ(player.Read("EventsButton/Badge"), "4");
    // Following the reward closes the panel and opens the journal on the matching tab.
    player.Click("LoginEvents/Reward/Go");
    EXPECT_FALSE(AreEventsShown());
    EXPECT_EQ(Ui().CurrentTab(), JournalTab::Rewards);

    // The whole canvas is replaced, and still the panel does not come back: that it has been shown
    // must be remembered outside of the canvas.
    Ui().Owner().Root().DestroyNow();
    JournalFakes::OpenCanvas();
    Events().ShowIfNeeded();
    EXPECT_FALSE(AreEventsShown());
}

// Departs from the panel's rule, which says the missions are done whenever none is open: a player who has taken none
// is told that he has taken none, and "done" is kept for one who has done those he took.
TEST_F(Journal, EventsSayTheMissionsAreDoneOnlyOnceSomeWereTaken) {
    struct Case {
        AvailableMissions missions;
        std::string_view daily, weekly;
    };
    // The cases are none taken, some taken with none left open, and one daily mission still open
    // out of three taken, where the open count wins over "done".
    for (const Case& sample : {
             Case{{}, "Ежедневные задания не взяты", "Еженедельные задания не взяты"},
             Case{
                 {.dailyTaken = 2, .weeklyTaken = 1}, "Ежедневные задания выполнены", "Еженедельные задания выполнены"},
             Case{{.daily = 1, .dailyTaken = 3}, "Ежедневных заданий: 1", "Еженедельные задания не взяты"},
         }) {
        fakes.missions = sample.missions;
        Events().Open();
        EXPECT_EQ(player.Read("LoginEvents/Daily/Text"), sample.daily);
        EXPECT_EQ(player.Read("LoginEvents/Weekly/Text"), sample.weekly);
        // The button that leads to the missions is there only when one is open.
        EXPECT_EQ(player.Finds("LoginEvents/Daily/Go"), sample.missions.daily > 0) << sample.daily;
        // Hidden again so that the next case opens the panel afresh with its own counts.
        Events().Hide();
    }
}

TEST_F(Journal, EventsDoNotOpenByThemselvesForANoviceOrWhenSwitchedOff) {
    // The reward is known, so the unfinished tutorial is what keeps the panel shut here.
    fakes.reward.day = 1;
    fakes.character.hasFinishedFirstTutorial = false;
    Events().ShowIfNeeded();
    EXPECT_FALSE(AreEventsShown());

    fakes.character.hasFinishedFirstTutorial = true;
    // The button opens the panel even though it would not open by itself. The player then switches
    // the login opening off and closes it.
    player.Click("EventsButton").Click("HideOnLogin").Click("LoginEvents/Close");
    Events().ShowIfNeeded();
    EXPECT_FALSE(AreEventsShown());
}

// Departs from the panel's own rule, which has it open at the first mission list after the first tutorial stage, which
// may come with the arena or a dungeon's floor, or with the camp where the match's result is shown: this waits for
// the next one outside of the fight instead.
TEST_F(Journal, EventsDoNotOpenByThemselvesOverAMatchOrADungeonButOnceBackInTheWorld) {
    // One number selects which of the five questions is answered with yes, and -1 answers no to
    // all of them. Each state is thus tried on its own.
    struct Fights final : ModesOutlet {
        bool IsInPvpMatch() const override { return fight == 0; }
        bool IsPvpResultShown() const override { return fight == 1; }
        bool IsDefenseActive() const override { return fight == 2; }
        bool IsCaptureModeActive() const override { return fight == 3; }
        bool IsInDungeon() const override { return fight == 4; }
        int fight = -1;
    };
    Fights& modes = ProvideService<ModesOutlet, Fights>();
    fakes.reward.day = 1;
    for (const int fight : {0, 1, 2, 3, 4}) {
        modes.fight = fight;
        // Both calls that may open the panel are made, since a check in just one of them would let
        // the other through.
        Events().ShowIfNeeded();
        Events().OnDailyRewardCacheReady();
        EXPECT_FALSE(AreEventsShown()) << "over fight " << fight;
    }
    modes.fight = -1;
    // The refusals above must not have used up the single opening by itself, or the panel would
    // stay shut here.
    Events().ShowIfNeeded();
    EXPECT_TRUE(AreEventsShown());
}

// Departs from the panel's own rule as the one above does: back in the camp, the death panel that still waits for the
// respawn would stand under the panel.
TEST_F(Journal, EventsDoNotOpenByThemselvesOverTheDeathPanel) {
    struct Dead final : DeathScreenOutlet {
        bool IsShown() const override { return shown; }
        bool shown = true;
    };
    Dead& death = ProvideService<DeathScreenOutlet, Dead>();
    fakes.reward.day = 1;
    // Here too both triggers are tried while the death panel is up, and the refusal must leave the
    // later opening possible.
    Events().ShowIfNeeded();
    Events().OnDailyRewardCacheReady();
    EXPECT_FALSE(AreEventsShown());
    death.shown = false;
    Events().ShowIfNeeded();
    EXPECT_TRUE(AreEventsShown());
}

TEST_F(Journal, TheWorldBossLineCountsDown) {
    fakes.character.worldBoss = {.secondsUntilSpawn = 3600};
    Events().Open();
    EXPECT_TRUE(player.Sees("через 01:00:00"));
    // 3599 seconds are written as 59:59: the hours are dropped once none are left.
    --fakes.character.worldBoss->secondsUntilSpawn;
    // Slightly more than a second, so that a line refreshed once a second has been written again.
    RunFor(1.05s);
    EXPECT_TRUE(player.Sees("через 59:59"));

    fakes.character.worldBoss = {.isAlive = true, .kind = 17, .locationName = "Болото"};
    // The change of state is announced by this call, and the line must then name the place instead
    // of a time.
    Events().OnWorldBossStatusChanged();
    EXPECT_TRUE(player.Sees("появился: Болото"));
}

TEST_F(Journal, OneItemPopupShowsAtATime) {
    const auto open = [](std::string name) {
        const auto item = std::make_shared<ItemScriptblObjectsOnline>();
        item->itemInfo.itemName = std::move(name);
        ItemInfoPopup::Open(item, 0, 0);
    };
    open("Бинт");
    open("Топор");
    // Lets the replaced popup go before the remaining ones are counted.
    RunFrames();
    EXPECT_EQ(Scenes::FindComponents<ItemInfoPopup>().size(), 1u);
    EXPECT_EQ(player.Read("ItemInfoPopup/Title"), "Топор");

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(ItemInfoPopup::Instance);
    open("Бинт");
    // A point near the corner, away from the popup: a click beside it closes it as Escape does.
    player.Click(Vec2(20, 20));
    EXPECT_FALSE(ItemInfoPopup::Instance);
}

TEST_F(Journal, TheItemPopupTellsTheStatsAndTheRaritysColourOnlyBesideTheInventory) {
    const auto item = std::make_shared<ItemScriptblObjectsOnline>();
    item->itemInfo = {.itemName = "Топор",
                      .itemNameTranslations = {{"en", "Axe"}},
                      .description = "Рукоять обмотана изолентой.",
                      .descriptionTranslations = {{"en", "The handle is wrapped in tape."}},
                      .itemRarity = ItemRarity::Legendary,
                      .selling_price = 5};
    // Goes through Instance at each call, since opening the item again puts another popup in place
    // of the first.
    const auto iconBack = [] { return ItemInfoPopup::Instance->Owner().Part<Image>("IconBack").GetColor(); };
    LocalizationManager::SetLanguage("en");

    ASSERT_TRUE(InventoryUI::Instance);
    ItemInfoPopup::Open(item, 0, 0);
    const Color legendary = InventoryUI::GetRarityColor(ItemRarity::Legendary);
    // The rarity's colour is drawn with an alpha of at most 0.55. A colour that is fainter already
    // keeps its own.
    EXPECT_EQ(iconBack(), legendary.WithAlpha(std::min(legendary.a, 0.55f)));
    EXPECT_EQ(player.Read("ItemInfoPopup/Body"), "Price: 5\n\nThe handle is wrapped in tape.");

    // With the inventory gone, the same item must still open, but with a neutral backing and
    // without its price. The title follows the language, while the body shows the untranslated
    // description.
    InventoryUI::Instance->Owner().DestroyNow();
    ItemInfoPopup::Open(item, 0, 0);
    RunFrames();
    EXPECT_EQ(iconBack(), colors::kWhite.WithAlpha(0.06f));
    EXPECT_EQ(player.Read("ItemInfoPopup/Title"), "Axe");
    EXPECT_EQ(player.Read("ItemInfoPopup/Body"), "Рукоять обмотана изолентой.");
}

TEST_F(Journal, TheItemPopupFollowsTheLanguageThePlayerChangesTo) {
    const auto item = std::make_shared<ItemScriptblObjectsOnline>();
    item->itemInfo = {.itemName = "Топор",
                      .itemNameTranslations = {{"en", "Axe"}},
                      .description = "Рукоять обмотана изолентой.",
                      .descriptionTranslations = {{"en", "The handle is wrapped in tape."}},
                      .selling_price = 5};
    ItemInfoPopup::Open(item, 0, 0);
    RunFrames();
    // The whole text is kept, so that the return to Russian can be compared with it exactly and
    // not just by its price.
    const std::string body = player.Read("ItemInfoPopup/Body");
    EXPECT_NE(body.find("Цена: 5"), std::string::npos) << body;

    LocalizationManager::SetLanguage("en");
    // The open popup must rewrite itself, as nothing opens it a second time.
    EXPECT_EQ(player.Read("ItemInfoPopup/Title"), "Axe");
    EXPECT_EQ(player.Read("ItemInfoPopup/Body"), "Price: 5\n\nThe handle is wrapped in tape.");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("ItemInfoPopup/Title"), "Топор");
    EXPECT_EQ(player.Read("ItemInfoPopup/Body"), body);
}

TEST_F(Journal, EscapeClosesTheWindowInFrontAndThenTheJournal) {
    Ui().ButtonJournalEn();
    const auto item = std::make_shared<ItemScriptblObjectsOnline>();
    item->itemInfo.itemName = "Бинт";
    ItemInfoPopup::Open(item, 0, 0);
    RunFrames();

    // One press closes one thing. If the key reached the journal as well, IsOpen() would be false
    // right after.
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(ItemInfoPopup::Instance);
    EXPECT_TRUE(Ui().IsOpen());

    bool confirmed = false;
    // The box is asked on behalf of the journal, and Escape must take it down without running the
    // action. The flag is checked at the very end, after the last press too.
    ConfirmationBox::Ask(Ui(), {.textKey = "menu.clear_all_question"}, [&] { confirmed = true; });
    RunFrames();
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    EXPECT_TRUE(Ui().IsOpen());

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Ui().IsOpen());
    EXPECT_FALSE(confirmed);
}

TEST_F(Journal, EscapeFoldsAnOpenListBeforeItClosesTheJournal) {
    Ui().ButtonJournalEn();
    player.Click("Настройки").Click("Русский");
    // The other language is visible only while the list is unfolded, so it serves as the sign for
    // that.
    ASSERT_TRUE(player.Sees("English"));
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Sees("English"));
    EXPECT_TRUE(Ui().IsOpen());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Ui().IsOpen());
}

}  // namespace
}  // namespace cinder
