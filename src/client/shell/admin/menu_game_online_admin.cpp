/*
 * Runs the administrator panel of the online HUD: finds its parts by name, switches its pages,
 * sends its commands and shows what the server answers. Most commands pass through SendAdminAction
 * and change nothing locally; ApplyAdminActionResult later receives the answer, offers it to the
 * story tool first, then shows the message and recolours the toggle concerned. The panel's parts
 * are looked up once and may be missing, so the code that uses them tolerates null. Spectating
 * takes its state from PlayersOutlet, and the panel only mirrors it.
 */
#include <optional>
#include <string>

#include "base/text.h"
#include "client/combat/attack/attack_ui.h"
#include "client/demo/demo_playback_client.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/admin/admin_event_teleport_tool.h"
#include "client/shell/admin/admin_story_tool.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

constexpr double kAntiBotAllConfirmSeconds = 5;
/// The month of the event that the panel's own December commands switch.
constexpr int32_t kChristmasMonth = 12;
/// The nick that asks the server to check every player online.
constexpr std::string_view kEveryoneOnline = "*";

// A missing image is skipped, so an answer can be applied even when the panel or that button was
// not found.
void ColourToggle(const Ref<Image>& image, bool on) {
    if (image) {
        JournalPalette::Apply(
            *image, on ? MenuGameOnline::ThemeAdminToggleOnColor() : MenuGameOnline::ThemeAdminToggleOffColor());
    }
}

// Gives null for a missing root, a missing object and an object without an Image, which
// ColourToggle accepts.
Image* ImageOf(Object* root, std::string_view name) {
    Object* found = root ? root->FindDeep(name) : nullptr;
    return found ? found->Get<Image>() : nullptr;
}

/// The commands of missions and of radio stations are offered only in a game that has them: in one without, the server
/// might carry them out, but the player would see nothing come of it.
void ShowCommandsOfThisGame(Object& panel) {
    const bool missions = Service<MissionsOutlet>().HasMissionsWindow();
    const bool radios = Service<BuildingOutlet>().HasRadioStations();
    // Buttons are matched by object name, and a name that the panel lacks is passed over. Both
    // states are set, so a button hidden earlier comes back when its feature is there.
    for (const auto& [name, shown] : {std::pair{"AdminCompleteMission", missions},
                                      std::pair{"AdminStoryStepBack", missions}, std::pair{"AdminRadioHere", radios}}) {
        if (Object* button = panel.FindDeep(name)) button->SetActive(shown);
    }
}

}  // namespace

Color MenuGameOnline::ThemeOriginalColor() {
    return JournalPalette::Button();
}
Color MenuGameOnline::ThemeSelectedTabColor() {
    return JournalPalette::Selected();
}
Color MenuGameOnline::ThemeAdminToggleOnColor() {
    return JournalPalette::Success();
}
Color MenuGameOnline::ThemeAdminToggleOffColor() {
    return JournalPalette::Button();
}

// The panel, which lives beside the HUD on "CanvasOnline"

bool MenuGameOnline::ResolveAdminPanel() {
    // The flag is raised before the search, so a panel that was not found is not searched for
    // again: later calls just report false. The scene must therefore hold "AdminPanel" before the
    // first call.
    if (_adminPanelResolved) return panelAdministratorGlobal.Get() != nullptr;
    _adminPanelResolved = true;
    Object& root = Owner().Root();
    panelAdministratorGlobal = root.FindDeep("AdminPanel");
    if (!panelAdministratorGlobal) return false;
    Object* panel = panelAdministratorGlobal.Get();
    // Names count from 1 and indices from 0: i = 2 finds "AdminPage3" and "AdminTab3". Pages and
    // tabs share the index here and in PanelAdministratorExetFull, so the two arrays must have the
    // same length.
    for (size_t i = 0; i < panelAdministrator.size(); ++i) {
        panelAdministrator[i] = panel->FindDeep(fmt::format("AdminPage{}", i + 1));
        button[i] = panel->FindDeep(fmt::format("AdminTab{}", i + 1));
    }
    adminInvisibleToggleImage = ImageOf(panel, "AdminInvisible");
    adminGodmodeToggleImage = ImageOf(panel, "AdminGodmode");
    adminPrefixToggleImage = ImageOf(panel, "AdminPrefix");
    adminInfiniteAmmoToggleImage = ImageOf(panel, "AdminInfiniteAmmo");
    adminSpectateToggleImage = ImageOf(panel, "AdminSpectate");
    if (Object* nick = panel->FindDeep("AdminNick")) adminSpectateNickInput = nick->Get<InputField>();
    // Searched from the root and not from the panel, unlike the parts above.
    if (Object* indicator = root.FindDeep("AdminSpectateHud")) adminSpectateHudText = indicator->Get<Label>();
    return true;
}

void MenuGameOnline::PanelAdministratorEn() {
    if (!ResolveAdminPanel()) return;
    // The third page is chosen and the unusable commands are hidden before the panel becomes
    // visible, so it does not appear in its previous state.
    PanelAdministratorOpen3();
    ShowCommandsOfThisGame(*panelAdministratorGlobal);
    panelAdministratorGlobal->SetActive(true);
    if (Object* lastTab = button[3].Get())
        Service<SocialOutlet>().EnsureModeratorTab(*lastTab, JournalPalette::Button());
    // The callback closes this panel when the demo tab needs it out of the way. It captures
    // `this`, so it may run only while this HUD exists.
    DemoPlaybackClient::EnsureAdminTab(button[3].Get(), JournalPalette::Button(), [this] { PanelAdministratorEx(); });
    AdminEventTeleportTool::Ensure(panelAdministrator[2].Get());
}

// Hides the panel without resetting its page or the tools. The story tool calls this when its
// window opens.
void MenuGameOnline::PanelAdministratorEx() {
    SetShown(panelAdministratorGlobal, false);
}

void MenuGameOnline::PanelAdministratorOpen3() {
    if (!ResolveAdminPanel()) return;
    // Clears every page and tab first, so that exactly this one ends up selected.
    PanelAdministratorExetFull();
    if (Image* tab = button[2] ? button[2]->Get<Image>() : nullptr) UiTheme::Select(*tab, ThemeSelectedTabColor());
    if (panelAdministrator[2]) panelAdministrator[2]->SetActive(true);
    // Called on each opening of the page: the first call that finds the story toggle binds it, and
    // later ones refresh it.
    AdminStoryTool::Ensure(panelAdministrator[2].Get(), JournalPalette::Button());
}

void MenuGameOnline::PanelAdministratorExetFull() {
    // The event tool is hidden with the pages, whereas the story window is left alone.
    AdminEventTeleportTool::Hide();
    for (size_t i = 0; i < button.size(); ++i) {
        if (Image* tab = button[i] ? button[i]->Get<Image>() : nullptr) {
            UiTheme::ClearSelection(*tab, ThemeOriginalColor());
        }
        if (panelAdministrator[i]) panelAdministrator[i]->SetActive(false);
    }
}

// The commands

void MenuGameOnline::SendAdminAction(AdminActionId action) {
    // Without a client the command is dropped without a notice. Argument and level are 0; the
    // story tool, which needs them, calls the client itself.
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendAdminAction(action, 0, 0);
}

void MenuGameOnline::AdminGiveMillion() {
    SendAdminAction(AdminActionId::GiveMillion);
}
void MenuGameOnline::AdminWipeMoney() {
    SendAdminAction(AdminActionId::WipeMoney);
}
void MenuGameOnline::AdminSetNight() {
    SendAdminAction(AdminActionId::SetNight);
}
void MenuGameOnline::AdminSetDay() {
    SendAdminAction(AdminActionId::SetDay);
}
void MenuGameOnline::AdminRainOn() {
    SendAdminAction(AdminActionId::RainOn);
}
void MenuGameOnline::AdminRainOff() {
    SendAdminAction(AdminActionId::RainOff);
}
// The button keeps its colour on the press. It changes when the answer arrives in
// ApplyAdminActionResult, so it shows the server's state and not a wish. The other coloured
// toggles work the same way.
void MenuGameOnline::AdminToggleInvisible() {
    SendAdminAction(AdminActionId::ToggleInvisible);
}
void MenuGameOnline::AdminToggleGodmode() {
    SendAdminAction(AdminActionId::ToggleGodmode);
}
void MenuGameOnline::AdminSpeedPlus() {
    SendAdminAction(AdminActionId::SpeedPlus);
}
void MenuGameOnline::AdminSpeedMinus() {
    SendAdminAction(AdminActionId::SpeedMinus);
}
void MenuGameOnline::AdminTogglePrefix() {
    SendAdminAction(AdminActionId::TogglePrefix);
}
// Also behind the story window's Skip button, which does not wait for this answer as it does for
// its own requests.
void MenuGameOnline::AdminCompleteTrackedMission() {
    SendAdminAction(AdminActionId::CompleteTrackedMission);
}
void MenuGameOnline::AdminExperiencePlus() {
    SendAdminAction(AdminActionId::ExperiencePlus);
}
void MenuGameOnline::AdminExperienceMinus() {
    SendAdminAction(AdminActionId::ExperienceMinus);
}
void MenuGameOnline::AdminSandstormOn() {
    SendAdminAction(AdminActionId::SandstormOn);
}
void MenuGameOnline::AdminSandstormOff() {
    SendAdminAction(AdminActionId::SandstormOff);
}
void MenuGameOnline::AdminAcidRainOn() {
    SendAdminAction(AdminActionId::AcidRainOn);
}
void MenuGameOnline::AdminAcidRainOff() {
    SendAdminAction(AdminActionId::AcidRainOff);
}
void MenuGameOnline::AdminSpawnRareChestRandom() {
    SendAdminAction(AdminActionId::RareChestRandom);
}
void MenuGameOnline::AdminSpawnRareChestHere() {
    SendAdminAction(AdminActionId::RareChestHere);
}
// Shared with the button of the same purpose in the story window.
void MenuGameOnline::AdminStoryStepBack() {
    SendAdminAction(AdminActionId::StoryStepBack);
}
void MenuGameOnline::AdminSpawnRadioHere() {
    SendAdminAction(AdminActionId::SpawnRadioHere);
}
void MenuGameOnline::AdminToggleInfiniteAmmo() {
    SendAdminAction(AdminActionId::ToggleInfiniteAmmo);
}
void MenuGameOnline::AdminTeleportActiveEventSafe() {
    SendAdminAction(AdminActionId::TeleportActiveEventSafe);
}
void MenuGameOnline::AdminTeleportActiveEventWild() {
    SendAdminAction(AdminActionId::TeleportActiveEventWild);
}
void MenuGameOnline::AdminToggleChristmasEvent() {
    SendAdminAction(AdminActionId::ToggleChristmasEvent);
}
// The answer takes the same path as that of the toggle command, so the events tab is updated by
// either.
void MenuGameOnline::AdminRequestChristmasEventState() {
    SendAdminAction(AdminActionId::GetChristmasEventState);
}

// The server's answers

void MenuGameOnline::ApplyAdminActionResult(const AdminActionResultMsg& msg) {
    // The story tool comes first and claims its answers even when it ignores them; otherwise their
    // raw "storytest:" text would appear as a notification.
    if (AdminStoryTool::ApplyResult(msg)) return;
    std::string message = msg.message;
    // Only 1 means on; any other value colours a toggle as off.
    const bool on = msg.state == 1;
    switch (msg.actionId) {
        case AdminActionId::GetSeasonalEventState:
        case AdminActionId::SwitchSeasonalEvent:
            // The events tab hears only of the month it shows, and says it in its details.
            if (message != fmt::format("event:{}", AdminEventTeleportTool::SelectedMonth())) return;
            // With month 12 shown, "event:12" gets here and "event:3" has already returned. The
            // text is a tag for matching and not words for the player, so it is emptied before the
            // notification below.
            message.clear();
            break;
        default: break;
    }
    if (!message.empty()) ShowNotification(message);
    // An answer can come before the panel was ever opened, and its images have to be found before
    // they are coloured.
    ResolveAdminPanel();
    switch (msg.actionId) {
        case AdminActionId::ToggleInvisible: ColourToggle(adminInvisibleToggleImage, on); break;
        case AdminActionId::ToggleGodmode: ColourToggle(adminGodmodeToggleImage, on); break;
        case AdminActionId::TogglePrefix: ColourToggle(adminPrefixToggleImage, on); break;
        case AdminActionId::ToggleInfiniteAmmo:
            // Stored whether or not the button was found, as AdminInfiniteAmmoEnabled depends on
            // this flag and not on the panel.
            _adminInfiniteAmmo = on;
            ColourToggle(adminInfiniteAmmoToggleImage, on);
            if (AttackUI* attack = AttackUI::Instance()) {
                // A reload display under way is cancelled only when the mode goes on; the text is
                // refreshed in both cases.
                if (on) attack->CancelReloadVisual();
                attack->UpdateReloadText();
            }
            break;
        case AdminActionId::ToggleChristmasEvent:
        case AdminActionId::GetChristmasEventState:
            // These concern December's event: another month's details must not take its state.
            if (AdminEventTeleportTool::SelectedMonth() == kChristmasMonth)
                AdminEventTeleportTool::ApplyChristmasState(on);
            break;
        case AdminActionId::GetSeasonalEventState:
        case AdminActionId::SwitchSeasonalEvent: AdminEventTeleportTool::ApplyChristmasState(on); break;
        default: break;
    }
}

bool MenuGameOnline::AdminInfiniteAmmoEnabled() const {
    // The server's last answer is not enough: the player must exist and still have administrator
    // level 1. A flag left over after the rank is lost therefore has no effect.
    if (!_adminInfiniteAmmo || !Service<PlayersOutlet>().Exists()) return false;
    const std::optional<LocalCharacter> character = Service<LocalCharacterOutlet>().Character();
    return character && character->administratorLevel == 1;
}

void MenuGameOnline::ResetAdminInfiniteAmmo() {
    _adminInfiniteAmmo = false;
    ColourToggle(adminInfiniteAmmoToggleImage, false);
}

// Spectating and checks

std::string MenuGameOnline::AdminNick() const {
    // Without the input field the nick is empty, which the callers' targets reject with the "enter
    // a nick" notice.
    return adminSpectateNickInput ? adminSpectateNickInput->Text() : "";
}

void MenuGameOnline::AdminSpectateStart() {
    ResolveAdminPanel();
    AdminSpectatePlayer(AdminNick());
}

void MenuGameOnline::AdminSpectatePlayer(std::string_view nick) {
    if (IsBlank(nick)) {
        ShowNotification(NoticeText::Of("admin.enter_nick"));
        return;
    }
    Service<PlayersOutlet>().StartAdminSpectate(nick);
}

void MenuGameOnline::AdminSpectateStop() {
    Service<PlayersOutlet>().StopAdminSpectate();
}

void MenuGameOnline::ApplyAdminSpectateState(const AdminSpectateStateMsg& msg, bool showText) {
    // `showText` silences only the notification. The state itself is not read from `msg`: the
    // refresh below asks PlayersOutlet, which must already hold the new state by then.
    if (showText && !msg.message.empty()) ShowNotification(msg.message);
    RefreshAdminSpectateHud();
}

void MenuGameOnline::RefreshAdminSpectateHud() {
    const PlayersOutlet& players = Service<PlayersOutlet>();
    const bool active = players.IsSpectating();
    // `_adminSpectateShown` is empty until a first refresh with the label found, so that refresh
    // applies the state whichever it is. Later ones touch the object only on a change.
    if (adminSpectateHudText && _adminSpectateShown != active) {
        adminSpectateHudText->Owner().SetActive(active);
        _adminSpectateShown = active;
    }
    if (!active) {
        if (_adminSpectateShown.has_value()) ColourToggle(adminSpectateToggleImage, false);
        return;
    }
    if (adminSpectateHudText) {
        const std::string message = players.AdminSpectateMessage();
        // The server's own message wins, in translation; without one the text names the watched
        // player. It is rebuilt on every refresh while spectating, so a new target shows up.
        adminSpectateHudText->SetText(message.empty() ? L::T("admin.spectating", players.AdminSpectateTarget())
                                                      : L::Srv(message));
    }
    ColourToggle(adminSpectateToggleImage, true);
}

void MenuGameOnline::AdminAntiBotCheckStart() {
    ResolveAdminPanel();
    AdminAntiBotCheckPlayer(AdminNick());
}

void MenuGameOnline::AdminAntiBotCheckPlayer(std::string_view nick) {
    if (IsBlank(nick)) {
        ShowNotification(NoticeText::Of("admin.enter_nick"));
        return;
    }
    // Spaces around the nick are cut, so one typed with a trailing space still names the same
    // player.
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendAdminAntiBotCheck(std::string(Trim(nick)));
}

void MenuGameOnline::AdminAntiBotCheckAll() {
    const double now = Time::UnscaledNow();
    // Two presses are needed. A first one at 100 arms the check until 105 and shows the question;
    // a second at 103 is not later than 105 and sends, while one at 106 only arms it again, until
    // 111.
    if (now > adminAntiBotAllArmedUntil) {
        adminAntiBotAllArmedUntil = now + kAntiBotAllConfirmSeconds;
        ShowNotification(NoticeText::Of("admin.antibot_all_confirm"));
        return;
    }
    // Disarmed before sending, so a third quick press asks for confirmation again instead of
    // repeating the check.
    adminAntiBotAllArmedUntil = 0;
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendAdminAntiBotCheck(std::string(kEveryoneOnline));
}

void MenuGameOnline::AdminDemosOpen() {
    // The panel is closed first, so the demo window does not open with it still on the screen.
    PanelAdministratorEx();
    DemoPlaybackClient::OpenAdminWindow();
}

}  // namespace cinder
