#include "base/json.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/missions/model/missions_ui.h"
#include "client/player/downed_ui.h"
#include "client/shell/admin/admin_event_teleport_tool.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/settings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/world/light/night_light_level.h"
#include "client/world/light/seasonal_atmosphere_lights.h"
#include "engine/platform/platform.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/health.h"

namespace cinder {
namespace {

/// How long the notice line speaks once a player has arrived: the server's greetings, the countdown of the protection
/// after spawning and the word that it is over. A window is opened after them, so that they do not lie over it.
constexpr Seconds kGreetings = 13s;
/// The birch forest camp, where new players arrive.
constexpr int32_t kBirchCamp = 10;

/// That each part under the character's card which takes room shows something: an empty one would push what stands
/// below it down by the column's gap.
void ExpectNoEmptyPartUnderTheCard(drive::Player& player) {
    for (const Object& part : player.Find("HUD/UnderCard").Children()) {
        const UiRect* rect = part.Get<UiRect>();
        if (!rect || !Layout::TakesPart(*rect)) continue;
        EXPECT_GT(rect->Height(), 0) << part.Name();
    }
}

TEST_P(Gallery, HudInTheWorld) {
    server.TokenFor("Путник");  // His character, to raise before he comes in.
    server.accounts.FindCharacter("Путник")->level = 12;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());  // With the gun in hand.
    standin::Bite(server, server.Client(), "Волк", 40);
    RunFor(1s);
    MenuGameOnline& hud = *MenuGameOnline::Instance;
    hud.HandleTimeOfDaySnapshot({.gameSeconds = 42, .gameHours = 17});
    // The companion is out, with its health under its button, and bites again in 4 of its 10 seconds. The transport
    // button stays hidden, as for everyone who has no vehicle in its slot.
    player.Click("CompanionButton");
    ASSERT_TRUE(RunUntil([&] { return hud.imageHpCompanion->Owner().IsActive(); }));
    server.Client().Send(CompanionCooldownStateMsg{
        .active = true, .cooldownType = 1, .cooldownEndTime = 4, .totalDuration = 10, .remainingSeconds = 4});
    RunFrames(2);
    hud.button_vzaimodeistvie->SetActive(true);
    // The server's own words, as a server that speaks the player's language sends them.
    const bool ru = GetParam() == "ru";
    hud.ShowNotification(NoticeText::FromServer(ru ? "Вы подобрали аптечку" : "You picked up a medkit"));
    hud.ShowNotificationRead(
        NoticeText::FromServer(ru ? "Сервер перезапустится через 5 минут" : "Restart in 5 minutes"));
    Picture();
    hud.YvedCanvasPanelEn(NoticeText::FromServer(ru ? "Вы вошли в безопасную зону." : "You are in a safe zone."));
    Picture("information");
}

// With no mission tracked there is no guidance either, and the Modes button stands right under the character's card.
TEST_P(Gallery, HudWithoutATrackedMission) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(1s);
    MissionsUI::Instance->SetActiveMission(-1);
    RunFrames(3);
    EXPECT_FALSE(player.Finds("TrackedMissionPanel"));
    EXPECT_FALSE(player.Finds("MissionNavigationText"));
    ExpectNoEmptyPartUnderTheCard(player);
    Picture();
}

// The camp at night as a player who arrived there sees it: moonlit, with its lamps and fires lit.
TEST_P(Gallery, HudCampAtNight) {
    server.TokenFor("Путник");
    server.accounts.FindCharacter("Путник")->scene = kBirchCamp;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    MenuGameOnline& hud = *MenuGameOnline::Instance;
    hud.HandleTimeOfDaySnapshot({.gameSeconds = 0, .gameHours = 23});
    ASSERT_TRUE(RunUntil(
        [] { return NightLightLevel::NightFactor(NightLightLevel::Ambient(NightLightLevel::FindDaylight())) > 0.99f; },
        10s));
    const Light* daylight = NightLightLevel::FindDaylight();
    ASSERT_TRUE(daylight);
    EXPECT_LT(daylight->color.r, daylight->color.b);
    ASSERT_TRUE(RunUntil([] {
        auto* fires = Scenes::FindComponent<SeasonalPropLights>();
        return fires && fires->ActiveLights() > 0;
    }));
    Picture();
}

TEST_P(Gallery, HudNoticesOverTheJournal) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    MenuGameOnline& hud = *MenuGameOnline::Instance;
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(3);
    // What answers a press in the journal stands over it; the world's notices keep out of it.
    player.Click("GameTab");
    hud.ShowNotification(NoticeText::FromServer("Сервер работает в обычном режиме."));
    hud.ShowNotificationRead(NoticeText::FromServer("Перезапуск сервера — каждый день в 05:00."));
    RunFrames(3);
    Picture();
    RunFor(Seconds(MenuGameOnline::kAnswerWait + 1));
    hud.ShowNotification(NoticeText::FromServer("Добро пожаловать!"));
    RunFrames(3);
    Picture("world");
}

TEST_P(Gallery, HudLayoutEditor) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    HudLayoutEditor::Open();
    RunFrames();
    Picture();
    Object& minimap = *Scenes::FindObject("CanvasOnline")->FindDeep("MiniMap");
    for (const HudLayoutEditor::Card& card : HudLayoutEditor::Instance()->Cards()) {
        if (&card.Element->Owner() != &minimap) continue;
        // A phone hides the picked element from the element panel.
        if (Service<Platform>().isMobile) {
            player.Tap(card.Rect->Owner()).Tap("ElementHide");
        } else {
            player.Click(card.Rect->Owner()).Click(card.Rect->Owner().Part("Hide"));
        }
    }
    Picture("minimap");
    player.Click("HudLayoutEditor/BarToggle");
    RunFor(1s);
    Picture("collapsed");
}

TEST_P(Gallery, HudLayoutEditorPhone) {
    Service<Platform>().isMobile = true;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{1920, 1080}}) {
        player.Resize(size.x, size.y);
        HudLayoutEditor::Open();
        RunFor(1s);
        Picture(fmt::format("{}x{}", size.x, size.y));
        // A tap on a card picks its element, and the element panel offers to hide it.
        Object& companion = *Scenes::FindObject("CanvasOnline")->FindDeep("CompanionButton");
        for (const HudLayoutEditor::Card& card : HudLayoutEditor::Instance()->Cards()) {
            if (&card.Element->Owner() == &companion) player.Tap(card.Rect->Owner());
        }
        RunFor(1s);
        Picture(fmt::format("{}x{}-picked", size.x, size.y));
        HudLayoutEditor::Instance()->Close(false);
        RunFrames();
    }
}

TEST_P(Gallery, HudAdministratorPanel) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld(standin::kAdministratorName));
    RunFor(kGreetings);
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    Picture();
}

TEST_P(Gallery, HudAdministratorEvents) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld(standin::kAdministratorName));
    RunFor(kGreetings);
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    player.Click("AdminEventsTab").Click("EventSelect3");
    AdminEventTeleportTool::ApplyChristmasState(true);
    RunFrames();
    Picture();
}

TEST_P(Gallery, HudAdministratorStoryTest) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld(standin::kAdministratorName));
    RunFor(kGreetings);
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    Picture("panel");
    player.Click("AdminStory").Click("ChainPrevious").Click("Select");
    server.Client().Send(
        AdminActionResultMsg{.actionId = AdminActionId::StoryTestSelectChain,
                             .state = 1,
                             .message = "storytest:" + ToJson(StoryTestState{.month = 12,
                                                                             .missionId = 13101,
                                                                             .taken = true,
                                                                             .missionName = "Дорога к последнему огню",
                                                                             .status = "Цепочка выбрана.",
                                                                             .npcKey = "ChristmasGatekeeper",
                                                                             .npcSceneId = 62})});
    RunFrames(3);
    Picture();
}

TEST_P(Gallery, HudNetworkLabels) {
    Settings::kShowDebugInfo.Store(true);
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(1s);
    Picture();
}

TEST_P(Gallery, HudAfterTheRoad) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(500ms);
    Picture();
    RunFor(1s);
    Picture("later");
}

TEST_P(Gallery, HudBladeInHand) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WeaponInHand::Slot()->SetItem(ClientItemsBootstrap::GetItemByName("Нож"));
    RunFor(kGreetings);
    Picture();
}

TEST_P(Gallery, HudGreetingsOverWindows) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // Its button, which a phone has too.
    player.Click("InventoryButton");
    RunFor(1s);
    Picture("bag");
    player.Click("InventoryWindow/Close");
    JournalUI::Instance->ButtonJournalEn();
    RunFor(3s);
    Picture("journal");
}

// What answers a press in the bag on a large screen, which the bag leaves room only at the top, keeps off the version
// strip there, and stands in the bag instead.
TEST_P(Gallery, HudAnswerOverTheBag) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Resize(1920, 1080);
    RunFrames(3);
    player.Click("InventoryButton");
    RunFor(1s);
    player.Click("InventoryWindow/Slot1");
    MenuGameOnline::Instance->ShowNotification(NoticeText::Of("inventory.ammo_box_received", "7.62x51", 60));
    RunFrames(3);
    Picture();
    const Label& line = player.Find("Notices/Notification").Require<Label>();
    for (const Label* text : player.Find("Counters").FindAllInChildren<Label>())
        EXPECT_FALSE(text->LinesOnScreen().Overlaps(line.LinesOnScreen())) << text->Text();
}

// Photo mode leaves only its exit over the picture; turned on from the settings, it stands in the journal's title
// strip.
TEST_P(Gallery, HudPhotoMode) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    MenuGameOnline::Instance->SetPhotoMode(true);
    RunFrames(2);
    Picture();
    MenuGameOnline::Instance->SetPhotoMode(false);
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(2);
    MenuGameOnline::Instance->SetPhotoMode(true);
    // The settings' own row ends the mode while the journal lies over its exit.
    player.ScrollTo("PhotoMode/Go");
    RunFrames(2);
    Picture("settings");
}

TEST_P(Gallery, HudModeratorOnlineCounter) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld(standin::kAdministratorName));
    RunFor(kGreetings);
    MenuGameOnline::Instance->SetGlobalOnline(1234);
    JournalUI::Instance->ButtonPanelModerator();
    Picture();
}

TEST_P(Gallery, HudWounded) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // Bitten down to a fifth of his health.
    while (standin::VitalsOf(server, server.Client()).hp * 5 > standin::VitalsOf(server, server.Client()).maxHp)
        standin::Bite(server, server.Client(), "Волк", 20);
    RunFor(1s);
    Picture();
}

/// Bitten down: what he cannot use while he lies, the quick slots, the weapon swap, reload and the attack button and
/// stick on a phone, looks switched off.
TEST_P(Gallery, HudDowned) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    RunFor(1s);
    Picture();
}

}  // namespace
}  // namespace cinder
