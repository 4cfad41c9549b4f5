/*
 * Runs the life of the HUD: it publishes the fields and methods by name, claims the shared
 * instance, retries late set-up each frame and cleans up when disabled or destroyed. It also
 * arranges the column of cards under the character's card and opens and closes the mode panels.
 * Services such as the network client may appear after the HUD does, so their set-up is tried in
 * `OnStart` and again in `OnFrame` until a flag marks it done. The column works in two steps: a
 * caller asks for room during the frame, and `OnLateFrame` applies the answer or takes it back.
 */
#include "client/shell/hud/menu_game_online.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/admin/admin_story_tool.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"

namespace cinder {
namespace {

ModesOutlet& Modes() {
    return Service<ModesOutlet>();
}

}  // namespace

// Ties each member to a string name. The string is separate from the C++ identifier, so renaming a
// member here does not rename what the type builder knows it by, and whatever looks a member up by
// its string depends on that string staying as it is.
void MenuGameOnline::Describe(TypeBuilder<MenuGameOnline>& type) {
    type.Field("imageCooldownBike", &MenuGameOnline::imageCooldownBike);
    type.Field("imageCooldownCompanion", &MenuGameOnline::imageCooldownCompanion);
    type.Field("imageHpBike", &MenuGameOnline::imageHpBike);
    type.Field("imageHpCompanion", &MenuGameOnline::imageHpCompanion);
    type.Field("transportIcon", &MenuGameOnline::transportIcon);
    type.Field("jostick", &MenuGameOnline::jostick);
    type.Field("canvas", &MenuGameOnline::canvas);
    type.Field("canvasGroup", &MenuGameOnline::canvasGroup);
    type.Field("button_vzaimodeistvie", &MenuGameOnline::button_vzaimodeistvie);
    type.Field("button_zabrat_postroiku", &MenuGameOnline::button_zabrat_postroiku);
    type.Field("name_text_profil", &MenuGameOnline::name_text_profil);
    type.Field("time_game_text_profil", &MenuGameOnline::time_game_text_profil);
    type.Field("data_registratino_text_profil", &MenuGameOnline::data_registratino_text_profil);
    type.Field("lvl_text_profil", &MenuGameOnline::lvl_text_profil);
    type.Field("clan_text_profil", &MenuGameOnline::clan_text_profil);
    type.Field("opisanie_text_profil", &MenuGameOnline::opisanie_text_profil);
    type.Field("panelActivMission", &MenuGameOnline::panelActivMission);
    type.Field("ButtonMap", &MenuGameOnline::ButtonMap);
    type.Field("ButtonJornal", &MenuGameOnline::ButtonJornal);
    type.Field("panelViborRegima", &MenuGameOnline::panelViborRegima);
    type.Field("panelSxvatca", &MenuGameOnline::panelSxvatca);
    type.Field("buttonViborRegima", &MenuGameOnline::buttonViborRegima);
    type.Field("panelTesterIcon", &MenuGameOnline::panelTesterIcon);
    type.Field("panelVersionServerIcon", &MenuGameOnline::panelVersionServerIcon);
    type.Field("moderatorOnlineText", &MenuGameOnline::moderatorOnlineText);
    type.Field("ui_mask", &MenuGameOnline::ui_mask);

    type.Field("VsplivTextYved", &MenuGameOnline::VsplivTextYved);
    type.Field("VsplivTextYved_1", &MenuGameOnline::VsplivTextYved_1);
    type.Field("panel_yved", &MenuGameOnline::panel_yved);
    type.Field("text_yved", &MenuGameOnline::text_yved);
    type.Field("displayTime", &MenuGameOnline::displayTime);
    type.Field("fadeDuration", &MenuGameOnline::fadeDuration);
    type.Field("displayTime_1", &MenuGameOnline::displayTime_1);
    type.Field("fadeDuration_1", &MenuGameOnline::fadeDuration_1);

    // Fields of the HUD's parts, under the names the HUD gives them.
    const auto partField = [&type](std::string name, auto part, auto member) {
        // A plain member pointer cannot reach a field inside `_ammo` or `_clock`, so two pointers
        // are chained in a getter and a setter. Both capture by value, because `part` and `member`
        // are gone once `partField` returns.
        type.Field(
            std::move(name), [=](const MenuGameOnline& self) { return (self.*part).*member; },
            [=](MenuGameOnline& self, auto value) { (self.*part).*member = std::move(value); });
    };
    partField("Perezarid_text", &MenuGameOnline::_ammo, &AmmoHud::Perezarid_text);
    partField("bar_perezarad", &MenuGameOnline::_ammo, &AmmoHud::bar_perezarad);
    partField("ammoPcRoot", &MenuGameOnline::_ammo, &AmmoHud::ammoPcRoot);
    partField("ammoMobileRoot", &MenuGameOnline::_ammo, &AmmoHud::ammoMobileRoot);
    partField("Perezarid_text_pc", &MenuGameOnline::_ammo, &AmmoHud::Perezarid_text_pc);
    partField("bar_perezarad_pc", &MenuGameOnline::_ammo, &AmmoHud::bar_perezarad_pc);
    partField("ammoPcCartridges", &MenuGameOnline::_ammo, &AmmoHud::ammoPcCartridges);
    partField("ammoPcBlade", &MenuGameOnline::_ammo, &AmmoHud::ammoPcBlade);
    partField("ammoMobileCartridges", &MenuGameOnline::_ammo, &AmmoHud::ammoMobileCartridges);
    partField("ammoMobileBlade", &MenuGameOnline::_ammo, &AmmoHud::ammoMobileBlade);
    partField("dayLightIntensity", &MenuGameOnline::_clock, &GameClock::dayLightIntensity);
    partField("nightLightIntensity", &MenuGameOnline::_clock, &GameClock::nightLightIntensity);
    partField("dawnStartHour", &MenuGameOnline::_clock, &GameClock::dawnStartHour);
    partField("dawnEndHour", &MenuGameOnline::_clock, &GameClock::dawnEndHour);
    partField("duskStartHour", &MenuGameOnline::_clock, &GameClock::duskStartHour);
    partField("duskEndHour", &MenuGameOnline::_clock, &GameClock::duskEndHour);
    partField("lightBlendSpeed", &MenuGameOnline::_clock, &GameClock::lightBlendSpeed);
    partField("alwaysDayScenes", &MenuGameOnline::_clock, &GameClock::alwaysDayScenes);
    type.Field("text_teme", &MenuGameOnline::text_teme);
    type.Field("text_day_night", &MenuGameOnline::text_day_night);
    type.Field("clockIcon", &MenuGameOnline::clockIcon);
    type.Field("fpsText", &MenuGameOnline::fpsText);
    type.Field("anim_inventory", &MenuGameOnline::anim_inventory);
    type.Field("anim_profile", &MenuGameOnline::anim_profile);
    type.Field("photoModeExitButton", &MenuGameOnline::photoModeExitButton);
    type.Field("stuckRescueScene", &MenuGameOnline::stuckRescueScene);
    type.Field("stuckRescueSeconds", &MenuGameOnline::stuckRescueSeconds);
    type.Field("stuckRescueCancelMoveDist", &MenuGameOnline::stuckRescueCancelMoveDist);

    // Only the methods listed here are registered by name. Others, such as `ShowNotification` or
    // `StartStuckRescue`, are reached from C++ alone unless a line is added for them.
    type.Method("YvedCanvasPanelEx", &MenuGameOnline::YvedCanvasPanelEx);
    type.Method("PanelViborRegimaEn", &MenuGameOnline::PanelViborRegimaEn);
    type.Method("PanelViborRegimaEx", &MenuGameOnline::PanelViborRegimaEx);
    type.Method("PanelOboronaEn", &MenuGameOnline::PanelOboronaEn);
    type.Method("PanelOboronaEx", &MenuGameOnline::PanelOboronaEx);
    type.Method("PanelZahvatTochekEn", &MenuGameOnline::PanelZahvatTochekEn);
    type.Method("PanelZahvatTochekEx", &MenuGameOnline::PanelZahvatTochekEx);
    type.Method("ex_online_game", &MenuGameOnline::ex_online_game);
    type.Method("Button_vzaimodeistvie", &MenuGameOnline::Button_vzaimodeistvie);
    type.Method("Button_zabrat_postroiku", &MenuGameOnline::Button_zabrat_postroiku);
    type.Method("SpawnMotorcycle", &MenuGameOnline::SpawnMotorcycle);
    type.Method("SpawnCompanion", &MenuGameOnline::SpawnCompanion);
    type.Method("ToggleModeratorOnline", &MenuGameOnline::ToggleModeratorOnline);
    type.Method("FotoRegime", &MenuGameOnline::FotoRegime);
    type.Method("PanelAdministratorEn", &MenuGameOnline::PanelAdministratorEn);
    type.Method("PanelAdministratorEx", &MenuGameOnline::PanelAdministratorEx);
    type.Method("PanelAdministratorOpen1", &MenuGameOnline::PanelAdministratorOpen1);
    type.Method("PanelAdministratorOpen2", &MenuGameOnline::PanelAdministratorOpen2);
    type.Method("PanelAdministratorOpen3", &MenuGameOnline::PanelAdministratorOpen3);
    type.Method("PanelAdministratorOpen4", &MenuGameOnline::PanelAdministratorOpen4);
    type.Method("AdminGiveMillion", &MenuGameOnline::AdminGiveMillion);
    type.Method("AdminWipeMoney", &MenuGameOnline::AdminWipeMoney);
    type.Method("AdminSetNight", &MenuGameOnline::AdminSetNight);
    type.Method("AdminSetDay", &MenuGameOnline::AdminSetDay);
    type.Method("AdminRainOn", &MenuGameOnline::AdminRainOn);
    type.Method("AdminRainOff", &MenuGameOnline::AdminRainOff);
    type.Method("AdminToggleInvisible", &MenuGameOnline::AdminToggleInvisible);
    type.Method("AdminToggleGodmode", &MenuGameOnline::AdminToggleGodmode);
    type.Method("AdminSpeedPlus", &MenuGameOnline::AdminSpeedPlus);
    type.Method("AdminSpeedMinus", &MenuGameOnline::AdminSpeedMinus);
    type.Method("AdminTogglePrefix", &MenuGameOnline::AdminTogglePrefix);
    type.Method("AdminCompleteTrackedMission", &MenuGameOnline::AdminCompleteTrackedMission);
    type.Method("AdminExperiencePlus", &MenuGameOnline::AdminExperiencePlus);
    type.Method("AdminExperienceMinus", &MenuGameOnline::AdminExperienceMinus);
    type.Method("AdminSandstormOn", &MenuGameOnline::AdminSandstormOn);
    type.Method("AdminSandstormOff", &MenuGameOnline::AdminSandstormOff);
    type.Method("AdminAcidRainOn", &MenuGameOnline::AdminAcidRainOn);
    type.Method("AdminAcidRainOff", &MenuGameOnline::AdminAcidRainOff);
    type.Method("AdminSpawnRareChestRandom", &MenuGameOnline::AdminSpawnRareChestRandom);
    type.Method("AdminSpawnRareChestHere", &MenuGameOnline::AdminSpawnRareChestHere);
    type.Method("AdminStoryStepBack", &MenuGameOnline::AdminStoryStepBack);
    type.Method("AdminSpawnRadioHere", &MenuGameOnline::AdminSpawnRadioHere);
    type.Method("AdminToggleInfiniteAmmo", &MenuGameOnline::AdminToggleInfiniteAmmo);
    type.Method("AdminTeleportActiveEventSafe", &MenuGameOnline::AdminTeleportActiveEventSafe);
    type.Method("AdminTeleportActiveEventWild", &MenuGameOnline::AdminTeleportActiveEventWild);
    type.Method("AdminToggleChristmasEvent", &MenuGameOnline::AdminToggleChristmasEvent);
    type.Method("AdminRequestChristmasEventState", &MenuGameOnline::AdminRequestChristmasEventState);
    type.Method("AdminSpectateStart", &MenuGameOnline::AdminSpectateStart);
    type.Method("AdminSpectateStop", &MenuGameOnline::AdminSpectateStop);
    type.Method("AdminAntiBotCheckStart", &MenuGameOnline::AdminAntiBotCheckStart);
    type.Method("AdminAntiBotCheckAll", &MenuGameOnline::AdminAntiBotCheckAll);
    type.Method("AdminDemosOpen", &MenuGameOnline::AdminDemosOpen);
    type.Method("DisablePhotoMode", &MenuGameOnline::DisablePhotoMode);
}

// Defaulted here and not in the header, which only forward-declares types such as `Image` and
// `Label`; the includes above complete them.
MenuGameOnline::MenuGameOnline() = default;
MenuGameOnline::~MenuGameOnline() = default;

// The life of the HUD

void MenuGameOnline::OnCreate() {
    ClaimInstance(Instance, *this);
    Scenes::OnActiveChanged().Subscribe(*this, [this] { CloseWindowsOfLeftScene(); });
}

void MenuGameOnline::CloseWindowsOfLeftScene() {
    // The HUD outlives the scene; what was opened over the old one goes with it, as on a journey by map.
    if (panelAdministratorGlobal) {
        // Runs only once the panel's object is known, so a scene change before that does not touch
        // the administrator panel.
        PanelAdministratorExetFull();
        PanelAdministratorEx();
    }
    if (JournalUI::Instance && JournalUI::Instance->IsOpen()) JournalUI::Instance->CloseJournalForCombat();
}

void MenuGameOnline::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), &MenuGameOnline::RetellNotices);
}

// Sets what is visible at first, then makes the first attempt at set-up that may have to wait. The
// version labels, both subscriptions and the battle controls are tried again in `OnFrame`; the two
// preview animators are configured here and not in the frame loop.
void MenuGameOnline::OnStart() {
    SetShown(panelTesterIcon, true);
    SetShown(button_vzaimodeistvie, false);
    SetShown(button_zabrat_postroiku, false);
    RefreshVersionLabels();
    TrySubscribeTimeOfDay();
    TrySubscribeServerInformation();
    ConfigureBattleControlsForPlatform();
    ConfigureInventoryPreviewAnimator();
    ConfigureProfilePreviewAnimator();
}

void MenuGameOnline::OnFrame() {
    // Called for its side effect, so the result is dropped: it notes this frame's input. It comes
    // first so that a notice shown by a later step, such as a tap on a player, is judged against
    // input already noted.
    PlayerJustActed();
    AdminStoryTool::Tick();
    RefreshVersionLabels();
    TrySubscribeTimeOfDay();
    TrySubscribeServerInformation();
    ConfigureBattleControlsForPlatform();
    UpdateModeratorOnlineCounter();
    RefreshAdminSpectateHud();
    HandlePlayerTap();
    CountFrame();
    UpdateTimeOfDayVisual();
    ShowTransportKind();
}

void MenuGameOnline::OnLateFrame() {
    // Reads the flag and clears it for the next frame. If nobody called `LeftColumnEndingAbove`
    // since the last late frame, the count falls to 0 and the next line brings the hidden cards
    // back.
    if (!std::exchange(_leftColumnAsked, false)) _cardsGivingWay = 0;
    // Must run before the mission part is folded. Giving a card back turns its `IgnoreLayout` off,
    // and the fold then turns it on again if that card is the mission part and is empty. In the
    // other order an empty part would take up room for a frame.
    GiveWayInLeftColumn();
    FoldEmptyMissionPart();
}

std::vector<Object*> MenuGameOnline::LeftColumnCards() const {
    std::vector<Object*> cards;
    if (!_leftColumn) return cards;
    for (Object& card : _leftColumn->Children()) {
        if (!card.IsActiveSelf()) continue;
        const auto* element = card.Get<LayoutElement>();
        // A card without an enabled layout element takes room by default. A card that gives way
        // ignores the layout because of `GiveWayInLeftColumn`, so it is let in explicitly;
        // otherwise it would drop out of the list, the count would be taken over fewer cards, and
        // cards would hide and return by turns.
        if (!element || !element->IsEnabled() || !element->IgnoresLayout() || GivesWay(card)) cards.push_back(&card);
    }
    return cards;
}

bool MenuGameOnline::GivesWay(const Object& card) const {
    return std::ranges::any_of(_givenWay, [&](const GivenWay& given) { return given.card.Get() == &card; });
}

// Works in the column's own space, where y grows upwards, so a lower edge is a smaller number.
// With the top at 0, a gap of 10, heights of 100, 50 and 40 from first to last and a limit of
// -110, the last card ends at -40 and the second at -100, but the first would end at -210. Two
// stay, one gives way, and -100 is returned as a screen height. A later call in the same frame
// overwrites the count.
std::optional<float> MenuGameOnline::LeftColumnEndingAbove(float screenY) {
    _leftColumnAsked = true;
    // Cleared before the early returns, so that every `nullopt` also means no card gives way.
    _cardsGivingWay = 0;
    if (!_leftColumn) {
        // The column is found by its name under the canvas and then kept; the search is repeated
        // only while the reference is empty.
        if (Object* hud = canvas.Get(); hud && hud->Find("UnderCard")) _leftColumn = *hud->Find("UnderCard");
    }
    const UiRect* column = _leftColumn && _leftColumn->IsActive() ? _leftColumn->Get<UiRect>() : nullptr;
    if (!column) return std::nullopt;
    const auto* layout = _leftColumn->Get<ColumnLayout>();
    const float gap = layout ? layout->Gap() : 0;
    // Card heights are in local units, so the limit has to be converted before the two are
    // compared. Only y is used, so the 0 for x is a filler.
    const float limit = column->ScreenToLocal(Vec2(0, screenY)).y;
    const std::vector<Object*> cards = LeftColumnCards();
    // The longest run of last cards that, stacked from the column's top, still ends above the limit stays.
    float bottom = column->Area().Top();
    size_t kept = 0;
    for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
        const auto* rect = (*card)->Get<UiRect>();
        const float height = rect ? rect->Area().height : 0;
        // The gap lies between cards, so the first card counted adds none.
        const float next = bottom - height - (kept > 0 ? gap : 0);
        // Stops at the first card that does not fit, even if a smaller one before it would: the
        // cards that stay must be an unbroken run up to the last.
        if (next < limit) break;
        bottom = next;
        ++kept;
    }
    // Here not even the last card fits, and the count is still 0, so all cards stay. An empty
    // column is different: it goes on and returns its own top edge.
    if (kept == 0 && !cards.empty()) return std::nullopt;
    _cardsGivingWay = cards.size() - kept;
    return column->LocalToScreen(Vec2(0, bottom)).y;
}

void MenuGameOnline::GiveWayInLeftColumn() {
    std::vector<Object*> cards = LeftColumnCards();
    // The column may have lost cards since the count was taken. Without `min`, `resize` would pad
    // the list with null pointers, which the loop below dereferences.
    cards.resize(std::min(cards.size(), _cardsGivingWay));
    // The predicate does work as well as choosing: an entry whose card is no longer among those to
    // hide gets its old look and its place in the layout back before it is erased. An entry whose
    // card is gone is just dropped.
    std::erase_if(_givenWay, [&](GivenWay& given) {
        if (given.card && std::ranges::find(cards, given.card.Get()) != cards.end()) return false;
        if (Object* card = given.card.Get()) {
            if (auto* group = card->Get<CanvasGroup>()) group->Restore(given.shown);
            if (auto* element = card->Get<LayoutElement>()) element->SetIgnoreLayout(false);
        }
        return true;
    });
    for (Object* card : cards) {
        // A card already hidden must not be concealed again, since the state saved then would be
        // the hidden one and restoring it would leave the card invisible.
        if (GivesWay(*card)) continue;
        // `Conceal` returns what the group held before, which is kept for `Restore`.
        _givenWay.push_back({*card, card->GetOrAdd<CanvasGroup>().Conceal()});
        card->GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
    }
}

// Decides from the children's own active flags, so a part with three inactive children takes no
// room and one active child is enough to bring it back. A part that gives way stays out of the
// layout even when it has content; otherwise this would undo `GiveWayInLeftColumn` in the same
// frame.
void MenuGameOnline::FoldEmptyMissionPart() {
    if (!panelActivMission) return;
    Object& part = *panelActivMission;
    bool holdsSomething = false;
    for (const Object& child : part.Children()) holdsSomething = holdsSomething || child.IsActiveSelf();
    // A match hides the part itself and shows it again; this only decides whether it takes room while shown.
    part.GetOrAdd<LayoutElement>().SetIgnoreLayout(!holdsSomething || GivesWay(part));
}

void MenuGameOnline::OnDisable() {
    // With no routine in charge of it, the line is left as it stands.
    if (!LineRoutineRuns()) return;
    // A disabled HUD must not leave the line to routines that no longer own it.
    for (RoutineHandle* routine : {&notificationCoroutine, &spawnProtectionCoroutine, &stuckRescueCoroutine}) {
        // Goes through pointers so that the members themselves are reset, not copies of the
        // handles. All three stop before the line is hidden, so none can write to it afterwards.
        routine->Stop();
        *routine = {};
    }
    HideLine();
}

void MenuGameOnline::OnDestroy() {
    // Only the HUD that holds `Instance` lets the tool go; destroying another one must not take it
    // from the live HUD.
    if (Instance.Get() == this) AdminStoryTool::Release();
    // The exit button made from a template has its own root object, which is destroyed here
    // explicitly.
    if (photoModeExitRoot) photoModeExitRoot->Destroy();
    _timeOfDaySubscription.Cancel();
    _serverInformationSubscription.Cancel();
    _disconnectedSubscription.Cancel();
}

void MenuGameOnline::TrySubscribeServerInformation() {
    // Does nothing until the network client exists, and nothing again after the first success;
    // without the flag each frame would add another pair of subscriptions.
    if (serverInformationSubscribed || !TcpGameClient::Instatnce) return;
    _serverInformationSubscription =
        TcpGameClient::Instatnce->OnClientInformation.Subscribe(*this, &MenuGameOnline::HandleServerInformation);
    // Unlimited ammunition counts only once the server has confirmed it, so a lost connection
    // takes the confirmation with it.
    _disconnectedSubscription =
        TcpGameClient::Instatnce->OnDisconnected.Subscribe(*this, [this] { ResetAdminInfiniteAmmo(); });
    serverInformationSubscribed = true;
}

void MenuGameOnline::HandleServerInformation(const std::string& info) {
    // Blank information is dropped, so it does not replace a message already on the line.
    if (!IsBlank(info)) ShowNotification(NoticeText::FromServer(info));
}

void MenuGameOnline::ConfigureBattleControlsForPlatform() {
    // Waits for the attack button's handler, then applies the joystick setting once; later changes
    // to that setting are not picked up here.
    if (battleControlsConfigured || !AttackButtonHandler::Instance) return;
    SettingsMenuUi::ApplyJoystickVisibility();
    battleControlsConfigured = true;
}

// The mode panels

Object* MenuGameOnline::ModeSelectionPanel() const {
    return panelViborRegima.Get();
}

void MenuGameOnline::PanelViborRegimaEn() {
    SetShown(panelViborRegima, true);
}

// Closing has two paths. If the modes service has its picker open on this panel, the service must
// close it, so that its own state follows; a panel shown without the picker is just switched off.
void MenuGameOnline::PanelViborRegimaEx() {
    Object* panel = ModeSelectionPanel();
    if (!panel) return;
    if (Modes().IsModeSelectionOpen(*panel)) {
        Modes().CloseModeSelection(*panel);
    } else {
        panel->SetActive(false);
    }
}

void MenuGameOnline::PanelOboronaEn() {
    OpenMode(GameMode::Defense, &ModesOutlet::OpenDefensePanel);
}

// Leaving the defense window leads back to the mode panel, not straight to the game. The capture
// window below does the same.
void MenuGameOnline::PanelOboronaEx() {
    Modes().CloseDefensePanel();
    PanelViborRegimaEn();
}

void MenuGameOnline::PanelZahvatTochekEn() {
    OpenMode(GameMode::Capture, &ModesOutlet::OpenCapturePanel);
}

void MenuGameOnline::PanelZahvatTochekEx() {
    Modes().CloseCapturePanel();
    PanelViborRegimaEn();
}

void MenuGameOnline::OpenMode(GameMode mode, void (ModesOutlet::*openWindow)()) {
    // The picker takes over where there is one; otherwise the mode's own window replaces the panel.
    Object* panel = ModeSelectionPanel();
    // The panel stays active when the picker opens, because the picker works on that panel.
    // Without a panel the picker is not tried, and the mode's own window opens.
    if (panel && Modes().TryOpenModeSelection(*panel, mode, -1)) return;
    (Modes().*openWindow)();
    SetShown(panel, false);
}

// Only asks the client to disconnect; what follows from that, such as the reset of unlimited
// ammunition, hangs on its `OnDisconnected` event.
void MenuGameOnline::ex_online_game() {
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->Disconnect();
}

}  // namespace cinder
