/*
 * Runs the shelter window, where a player buys and enlarges his territory, raises its object
 * limit, enters or leaves the shelter and starts its defence. The last upgrade state from the
 * server is kept in _state and decides the labels and which upgrades can be pressed. Requests go
 * out through the connected client, and each answer arrives in OnHomeUpgradeState, which redraws
 * the window. Scene changes redraw it too, through the loaded-scene signal and a comparison of the
 * player's scene on each frame. Levels and prices are not changed locally, so an upgrade shows
 * only once a new state arrives.
 */
#include "client/building/home/home_location_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/safe_camps.h"

namespace cinder {
namespace {

/// Where the loading panel's bar stands while the server moves the player in or out of the shelter.
constexpr float kTransferProgress = 0.12f;
/// Tickets a player has each day, shown while there is no player registry to ask.
constexpr int32_t kDailyDefenseTickets = 3;

/// A side of the territory, in whole cells.
std::string FormatSide(float side) {
    // Rounds to the nearest whole cell, with halves away from zero: 12.4 gives "12" and 12.5 gives
    // "13".
    return fmt::format("{}", static_cast<long long>(std::llround(side)));
}

// Accepts a button or an object wrapped around one. The holder's own Button wins; otherwise its
// children are searched, inactive ones too, because a hidden button must still be wired. A null
// holder gives null.
Button* ButtonOf(Object* holder) {
    if (!holder) return nullptr;
    if (Button* own = holder->Get<Button>()) return own;
    return holder->FindInChildren<Button>(Include::Inactive);
}

/// A button whose label is bound to a key, with the texts that code wrote before replaced.
void ShowKey(Label& label, std::string_view key) {
    LocalizedText::Bind(label, key);
}

}  // namespace

void HomeLocationUI::Describe(TypeBuilder<HomeLocationUI>& type) {
    type.Field("homeSceneId", &HomeLocationUI::homeSceneId);
    type.Field("panel", &HomeLocationUI::panel);
    type.Field("enterHomeButton", &HomeLocationUI::enterHomeButton);
    type.Field("exitHomeButton", &HomeLocationUI::exitHomeButton);
    type.Field("defenseButton", &HomeLocationUI::defenseButton);
    type.Field("defenseTicketsText", &HomeLocationUI::defenseTicketsText);
    type.Field("territoryButton", &HomeLocationUI::territoryButton);
    type.Field("slotsButton", &HomeLocationUI::slotsButton);
    type.Field("territoryText", &HomeLocationUI::territoryText);
    type.Field("slotsText", &HomeLocationUI::slotsText);
    type.Field("usageText", &HomeLocationUI::usageText);
    type.Field("upgradeHintText", &HomeLocationUI::upgradeHintText);
    type.Field("hudButton", &HomeLocationUI::hudButton);
    type.Method("OpenPanel", &HomeLocationUI::OpenPanel);
    type.Method("ClosePanel", &HomeLocationUI::ClosePanel);
    type.Method("TogglePanel", &HomeLocationUI::TogglePanel);
    type.Method("EnterHome", &HomeLocationUI::EnterHome);
    type.Method("ExitHome", &HomeLocationUI::ExitHome);
    type.Method("StartHomeDefense", &HomeLocationUI::StartHomeDefense);
    type.Method("UpgradeTerritory", &HomeLocationUI::UpgradeTerritory);
    type.Method("UpgradeSlots", &HomeLocationUI::UpgradeSlots);
}

void HomeLocationUI::OnCreate() {
    // A later window replaces an earlier one.
    Instance = *this;
    WireButtons();
}

// BindState does nothing while no client exists, so RequestState and SendUpgrade try it again
// later. The scene subscription is made anew here because OnDisable cancels it.
void HomeLocationUI::OnEnable() {
    BindState();
    WireButtons();
    RefreshButtons();
    _sceneLoads = Scenes::OnLoaded().Subscribe(*this, &HomeLocationUI::OnSceneLoaded);
}

void HomeLocationUI::OnDisable() {
    // The state handler stays bound, so that the window shows the last state when it comes back.
    _sceneLoads.Cancel();
}

// Ends the state subscription that OnDisable leaves running, so the client does not keep calling a
// destroyed window.
void HomeLocationUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
    _stateSubscription.Cancel();
    _subscribedTo = {};
}

void HomeLocationUI::OnFrame() {
    // The state is on its way for a moment after each request, as at every arrival in the shelter; only one that has
    // not come long after it was asked for tells of a server that does not answer.
    if (_stateAskedAt && Time::UnscaledNow() - *_stateAskedAt > kStateWait) {
        // Cleared before the test, so one unanswered wait warns at most once, and a later
        // RequestState can start a new wait.
        _stateAskedAt.reset();
        if (IsInsideHome() && !_state) {
            Log::Warning(
                "[Home] Состояние улучшений ещё не пришло с сервера — кнопки улучшений неактивны. Проверь, что сервер "
                "пересобран и обрабатывает HomeUpgradeRequest.");
        }
    }
    // The player's own scene decides, and his view moves into a new scene after that scene has loaded.
    const int32_t scene = CurrentSceneId();
    if (scene == _lastSceneId) return;
    _lastSceneId = scene;
    RefreshButtons();
}

// Ties the state handler to the current client. The same client returns early, so repeated calls
// do not stack handlers; a replaced client has its old subscription cancelled before the new one
// is made.
void HomeLocationUI::BindState() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || _subscribedTo == client) return;
    _stateSubscription.Cancel();
    _subscribedTo = *client;
    _stateSubscription = client->OnHomeUpgradeState.Subscribe(*this, &HomeLocationUI::OnHomeUpgradeState);
}

// Takes effect once per window. The flag is set on the first call, whether or not a button is
// found, so the button references must be in place by then.
void HomeLocationUI::WireButtons() {
    if (_buttonsWired) return;
    _buttonsWired = true;
    // The method string is only compared with handlers set up in the scene, while the member
    // pointer is what gets subscribed. Both must name the same method, or a scene handler would go
    // unnoticed and one press would act twice.
    const auto wire = [this](Button* button, std::string_view method, void (HomeLocationUI::*handler)()) {
        if (!button) return;
        // A handler that the scene set up for this very window is kept, and none is added beside it.
        for (const AuthoredHandler& authored : button->OnClick.authored.list) {
            if (authored.method == method && authored.Target(button->Owner()) == this) return;
        }
        // Dropping this window's earlier subscription first keeps a single press from sending two
        // requests.
        button->OnClick.Unsubscribe(*this);
        button->OnClick.Subscribe(*this, handler);
    };
    wire(ButtonOf(enterHomeButton.Get()), "EnterHome", &HomeLocationUI::EnterHome);
    wire(ButtonOf(exitHomeButton.Get()), "ExitHome", &HomeLocationUI::ExitHome);
    wire(ButtonOf(defenseButton.Get()), "StartHomeDefense", &HomeLocationUI::StartHomeDefense);
    wire(territoryButton.Get(), "UpgradeTerritory", &HomeLocationUI::UpgradeTerritory);
    wire(slotsButton.Get(), "UpgradeSlots", &HomeLocationUI::UpgradeSlots);
}

// Prefers the scene that holds the local player's view and falls back to the active scene when
// there is no view or it belongs to no scene. Just after a load the view can still be in the old
// scene, so the result may change a little later without another load.
int32_t HomeLocationUI::CurrentSceneId() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    return scene ? scene->BuildIndex() : Scenes::Active().BuildIndex();
}

bool HomeLocationUI::IsInsideHome() const {
    return CurrentSceneId() == homeSceneId;
}

bool HomeLocationUI::IsSafeCampScene(int32_t sceneId) {
    return SafeCamps::Contains(sceneId);
}

// Relabels only the first label that is not `skip`. The upgrade buttons pass their description
// text as `skip`, so that a description nested inside the button is not overwritten by the short
// button caption.
void HomeLocationUI::SetButtonLabel(Object* buttonObject, std::string_view labelKey, const Label* skip) {
    if (!buttonObject) return;
    for (Label* label : buttonObject->FindAllInChildren<Label>(Include::Inactive)) {
        if (label == skip) continue;
        ShowKey(*label, labelKey);
        return;
    }
}

std::string HomeLocationUI::FormatPrice(int32_t price) {
    // With no-break spaces, so that a wrapped label never leaves "3" at the end of one line and "000" on the next.
    return GoldFormat::Grouped(price);
}

// Negative input counts as zero and fractions are cut off: 3725.9 becomes 3725 and reads
// "01:02:05". Hours do not wrap at a day, so 90000 reads "25:00:00".
std::string HomeLocationUI::FormatTicketsResetLeft(double seconds) {
    const auto total = static_cast<int64_t>(std::max(0.0, seconds));
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

std::string HomeLocationUI::FormatTicketsResetLeft() {
    return FormatTicketsResetLeft(Service<ModesOutlet>().SecondsUntilDefenseTicketsReset());
}

// Draws at once from the last known state, then asks for a fresh one, whose arrival redraws the
// window.
void HomeLocationUI::OpenPanel() {
    if (panel) panel->SetActive(true);
    RefreshButtons();
    RequestState();
}

void HomeLocationUI::ClosePanel() {
    if (panel) panel->SetActive(false);
}

void HomeLocationUI::TogglePanel() {
    // With no panel to flip, the call still asks for the state.
    if (!panel) return RequestState();
    const bool wasShown = panel->IsActiveSelf();
    panel->SetActive(!wasShown);
    if (wasShown) return;
    RefreshButtons();
    RequestState();
}

bool HomeLocationUI::IsOpen() const {
    return panel && panel->IsActive();
}

void HomeLocationUI::RequestState() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Binding comes before sending, so the handler is in place when the answer arrives.
    BindState();
    // Kind None names no upgrade, so this request asks for the state alone.
    client->SendHomeUpgradeRequest(HomeUpgradeKind::None);
    // Only the wait for the first state is timed, and repeated requests do not restart it: asked
    // at second 10 and again at 12, the wait still counts from 10.
    if (!_state && !_stateAskedAt) _stateAskedAt = Time::UnscaledNow();
}

// Replaces the stored state whole and stops the wait clock before redrawing, since the redraw
// reads _state.
void HomeLocationUI::OnHomeUpgradeState(const HomeUpgradeStateMsg& msg) {
    _state = msg;
    _stateAskedAt.reset();
    RefreshButtons();
}

// Ownership plays no part, so the button also shows to a player who has no territory yet.
void HomeLocationUI::ShowHudButton() {
    if (!hudButton) return;
    const int32_t scene = CurrentSceneId();
    hudButton->SetActive(IsSafeCampScene(scene) || scene == homeSceneId);
}

// Brings the buttons, hint and labels in line with the player's scene and the last state. It can
// be called at any time, including before the first state, and sends nothing to the server.
void HomeLocationUI::RefreshButtons() {
    const bool inside = IsInsideHome();
    // False until a state arrives, so the enter button stays hidden meanwhile. The exit button
    // depends on the scene alone, so a player inside can leave without any state.
    const bool owned = _state && _state->territoryLevel > 0;
    const bool camp = IsSafeCampScene(CurrentSceneId());
    ShowHudButton();

    if (enterHomeButton) {
        enterHomeButton->SetActive(owned && camp && !inside);
        SetButtonLabel(enterHomeButton.Get(), "home.enter_button");
    }
    if (exitHomeButton) {
        exitHomeButton->SetActive(inside);
        SetButtonLabel(exitHomeButton.Get(), "home.exit_button");
    }
    // Their row takes no room while neither shows, as before a territory is bought, so no gap opens below the usage.
    if (Object* way = enterHomeButton ? enterHomeButton->Parent() : nullptr) way->SetActive((owned && camp) || inside);
    if (defenseButton) {
        defenseButton->SetActive(inside && !Service<ModesOutlet>().IsDefenseActive());
        SetButtonLabel(defenseButton.Get(), "home.defense_button");
    }
    RefreshDefenseTicketsText();

    // The territory is bought from anywhere, but enlarged only from inside the shelter.
    if (territoryButton) territoryButton->SetInteractable(_state && (inside || !owned) && _state->territoryPrice > 0);
    // Unlike the territory, slots have no case for buying from outside. A price of 0 means there
    // is no further step, and a missing state also leaves the button switched off.
    if (slotsButton) slotsButton->SetInteractable(inside && _state && _state->slotsPrice > 0);
    // An owner outside sees why what he could still buy is switched off, rather than two dead buttons.
    if (upgradeHintText) {
        // One remaining upgrade is enough: an owner outside with territoryPrice 0 and slotsPrice
        // 500 gets the hint, and with both at 0 he does not.
        const bool more = _state && (_state->territoryPrice > 0 || _state->slotsPrice > 0);
        upgradeHintText->Owner().SetActive(owned && !inside && more);
    }

    if (!enterHomeButton) Log::Warning("[Home] Кнопка входа не привязана в инспекторе (enterHomeButton пуст).");
    RenderUpgrades();
}

// Fills the texts and captions only; whether a button can be pressed is settled in RefreshButtons,
// which calls this last.
void HomeLocationUI::RenderUpgrades() {
    // Before the first state the descriptions show a loading word and the button captions are left
    // as they are.
    if (!_state) {
        const auto loading = [] { return L::T("account.loading_generic"); };
        if (territoryText) LocalizedText::Bind(*territoryText, "home.territory_label").SetArgs(loading);
        if (slotsText) LocalizedText::Bind(*slotsText, "home.capacity_label").SetArgs(loading);
        if (usageText) LocalizedText::Bind(*usageText, "account.loading_generic");
        return;
    }
    const HomeUpgradeStateMsg state = *_state;
    const bool owned = state.territoryLevel > 0;
    // The label receives a function that reads _state when it runs, not a finished text. `owned`
    // is fixed at this moment, but each new state comes through here again and replaces the
    // function.
    if (territoryText) LocalizedText::Show(*territoryText, [this, owned] { return BuildTerritoryLabel(owned); });
    if (slotsText) LocalizedText::Show(*slotsText, [this] { return BuildSlotsLabel(); });

    if (territoryButton) {
        // Ownership is tested before price, so a player at level 0 with price 0 still reads the
        // buy caption, while RefreshButtons keeps that button switched off.
        const std::string_view key = !owned                     ? "home.buy_button"
                                     : state.territoryPrice > 0 ? "home.upgrade_button"
                                                                : "home.max_button";
        SetButtonLabel(&territoryButton->Owner(), key, territoryText.Get());
    }
    if (slotsButton) {
        SetButtonLabel(&slotsButton->Owner(), state.slotsPrice > 0 ? "home.upgrade_button" : "home.max_button",
                       slotsText.Get());
    }
    if (usageText) {
        // The counts appear only once a territory is owned: a side of 20 with 15 objects of 50
        // passes "20", 15 and 50.
        if (!owned) {
            LocalizedText::Bind(*usageText, "home.territory_not_bought");
        } else {
            LocalizedText::Bind(*usageText, "home.usage_text")
                .SetArgs(FormatSide(state.territorySide), state.usedObjects, state.slotsLimit);
        }
    }
}

// A price below 1 means no further step. Without a territory, a next side of 10 at 3000 gives the
// buy text with those two values; an owner growing from 10 to 15 sees both sides and the price.
// With no state the text is empty.
std::string HomeLocationUI::BuildTerritoryLabel(bool owned) const {
    if (!_state) return {};
    const HomeUpgradeStateMsg& state = *_state;
    if (!owned) {
        if (state.territoryPrice < 1) return L::T("home.territory_unavailable");
        return L::T("home.buy_territory_action", FormatSide(state.territoryNextSide),
                    FormatPrice(state.territoryPrice));
    }
    if (state.territoryPrice < 1) return L::T("home.territory_max", FormatSide(state.territorySide));
    return L::T("home.expand_territory_action", FormatSide(state.territorySide), FormatSide(state.territoryNextSide),
                FormatPrice(state.territoryPrice));
}

// Price alone picks the text here: a limit of 50 with a next limit of 75 at 1200 shows all three,
// while a price of 0 shows only the 50.
std::string HomeLocationUI::BuildSlotsLabel() const {
    if (!_state) return {};
    const HomeUpgradeStateMsg& state = *_state;
    if (state.slotsPrice < 1) return L::T("home.capacity_max", state.slotsLimit);
    return L::T("home.upgrade_capacity_action", state.slotsLimit, state.slotsNextLimit, FormatPrice(state.slotsPrice));
}

// The count is read at the moment of the call, so the text follows a spent ticket only after the
// next refresh.
void HomeLocationUI::RefreshDefenseTicketsText() {
    if (!defenseTicketsText) return;
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const int32_t left = registry ? registry->GetDefenseParticipationTicketsRemaining() : kDailyDefenseTickets;
    LocalizedText::Bind(*defenseTicketsText, "home.defense_tickets").SetArgs(left);
}

void HomeLocationUI::EnterHome() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        Log::Warning("[Home] EnterHome: нет подключения к серверу — запрос не отправлен.");
        return;
    }
    // Being inside already is not an error: the window may have been drawn for the earlier scene,
    // so its buttons are brought up to date and it closes without a request.
    if (IsInsideHome()) {
        Log::Info("[Home] EnterHome: игрок уже в убежище — запрос не отправляю.");
        RefreshButtons();
        ClosePanel();
        return;
    }
    ClosePanel();
    // The loading panel goes up before the request leaves, so it already covers the view when the
    // server starts the move. A missing loader does not stop the request.
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
        loader->LoadSceneEn(NoticeText::Of("home.entering"), kTransferProgress);
    }
    client->SendPacket(MessageId::HomeEnterRequest);
}

// Has no check of the player's place, unlike EnterHome: with a connection, the request is sent
// from whatever scene he is in.
void HomeLocationUI::ExitHome() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        Log::Warning("[Home] ExitHome: нет подключения к серверу — запрос не отправлен.");
        return;
    }
    Log::Info("[Home] ExitHome: отправляю запрос выхода из убежища.");
    ClosePanel();
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
        loader->LoadSceneEn(NoticeText::Of("home.exiting"), kTransferProgress);
    }
    client->SendPacket(MessageId::HomeExitRequest);
}

// Checks the connection, the place, the defence controller and the tickets in that order, and the
// first that fails ends the call. The window closes only when the defence is started.
void HomeLocationUI::StartHomeDefense() {
    if (!TcpGameClient::Connected()) {
        Log::Warning("[Home] StartHomeDefense: нет подключения к серверу — запрос не отправлен.");
        return;
    }
    if (!IsInsideHome()) {
        Log::Warning("[Home] StartHomeDefense: игрок не в убежище — запрос не отправляю.");
        RefreshButtons();
        return;
    }
    ModesOutlet& modes = Service<ModesOutlet>();
    if (!modes.HasDefenseController()) {
        Log::Warning("[Home] StartHomeDefense: DefenseClientController не найден на сцене.");
        return;
    }
    PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without a registry the start goes ahead, in keeping with the full count that the ticket text
    // shows then. Only a known count below 1 is refused.
    if (!registry || registry->GetDefenseParticipationTicketsRemaining() >= 1) {
        ClosePanel();
        modes.PlayHomeDefense();
        return;
    }
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
        // The remaining time is passed as a function, so each evaluation works it out anew instead
        // of repeating the value at the press.
        hud->YvedCanvasPanelEn(NoticeText::Of("defense.out_of_tickets", [] { return FormatTicketsResetLeft(); }));
    }
    // The window stays open after a refusal, so its ticket count is brought up to date.
    RefreshDefenseTicketsText();
}

void HomeLocationUI::UpgradeTerritory() {
    SendUpgrade(HomeUpgradeKind::Territory);
}

void HomeLocationUI::UpgradeSlots() {
    SendUpgrade(HomeUpgradeKind::Slots);
}

// Sends the kind without looking at price or place, which only the buttons' state limits on this
// side. The handler is bound first so that the answer reaches the window, and the wait clock of
// RequestState is not started.
void HomeLocationUI::SendUpgrade(HomeUpgradeKind kind) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    BindState();
    client->SendHomeUpgradeRequest(kind);
}

// Reacts to any loaded scene. If the player's view has not moved yet, CurrentSceneId still gives
// the old scene here, and OnFrame refreshes the buttons again once it changes.
void HomeLocationUI::OnSceneLoaded(const Ref<Scene>& /*scene*/, LoadMode /*mode*/) {
    RefreshButtons();
    if (IsInsideHome()) RequestState();
}

}  // namespace cinder
