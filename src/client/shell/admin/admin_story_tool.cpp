/*
 * Walks an administrator through a story chain, one server request at a time. A press goes to
 * Request, which checks the step against the last known chain state, marks it as pending and hands
 * it to Send; ApplyResult later matches the answer to that mark and stores the new state. The
 * methods change one shared ToolState and then call Tick, which decides what the window shows and
 * which buttons work. The chain picked in the window and the chain the server holds are kept
 * apart, and objective steps need both to agree. An open dialogue hides the window and holds back
 * requests other than a stop.
 */
#include "client/shell/admin/admin_story_tool.h"

#include <algorithm>
#include <optional>

#include "base/json.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/admin/admin_story_state.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/mission_catalog.h"

namespace cinder {
namespace admin_story {

// Built on the first call rather than at program start, which matters because the default status
// is looked up through L::T while the object is constructed. No lock guards the instance, so calls
// belong on one thread.
ToolState& S() {
    static ToolState state;
    return state;
}

/// The tool's own status, by its text key. Said again each frame while the tool is not allowed, it costs nothing.
void Say(ToolState& s, std::string_view key) {
    const int language = LocalizationManager::CurrentLanguageIndex();
    // The language is part of the comparison, so the same key is looked up again after a switch.
    if (s._said.empty() && s._statusKey == key && s._statusLanguage == language) return;
    s._status = L::T(key);
    s._statusKey = key;
    // `_said` and `_statusKey` exclude each other, and whichever is filled tells FollowLanguage
    // how to rebuild the status. Old server text left here would replace this status at the next
    // language change.
    s._said.clear();
    s._statusLanguage = language;
}

MissionsOutlet& Missions() {
    return Service<MissionsOutlet>();
}

}  // namespace admin_story

using admin_story::Missions;
using admin_story::S;
using admin_story::Say;
using admin_story::ToolState;

namespace {

constexpr std::string_view kTemplate = "AdminStoryHud";
constexpr std::string_view kToggleName = "AdminStory";
/// Where the window goes in its canvas: among the windows, under the journal.
constexpr std::string_view kLayerName = "AdminStoryLayer";
constexpr int32_t kGoLevel = 2;

/// A status in the server's words.
void Relay(ToolState& s, std::string said) {
    // Translated before the move, since `said` must not be read after it. The raw words are kept
    // because another language has to be translated from them, not from the text on show.
    s._status = L::Srv(said);
    s._said = std::move(said);
    s._statusKey.clear();
    s._statusLanguage = LocalizationManager::CurrentLanguageIndex();
}

bool IsStoryAction(AdminActionId action) {
    // A range test: the story actions have to stay contiguous in the enum, with
    // StoryTestSelectChain first and StoryTestStop last. An action numbered between them is taken
    // by ApplyResult and does not reach the panel's own handling.
    return action >= AdminActionId::StoryTestSelectChain && action <= AdminActionId::StoryTestStop;
}

void SetButtonLabel(Button& button, std::string_view text) {
    if (cinder::Label* label = button.Owner().FindInChildren<cinder::Label>(Include::Inactive)) label->SetText(text);
}

void SetText(JournalWindowControls& view, std::string_view key, std::string_view text) {
    view.Part<cinder::Label>(key).SetText(text);
}

void SetInteractable(JournalWindowControls& view, std::string_view key, bool interactable) {
    view.Part<Button>(key).SetInteractable(interactable);
}

// A missing prefix, broken JSON and a failed read all give nullopt, and ApplyResult then chooses a
// status from the raw message instead.
std::optional<StoryTestState> ParseState(std::string_view message) {
    if (!message.starts_with(AdminStoryTool::kResultPrefix)) return std::nullopt;
    const Result<Json> json = Json::Parse(message.substr(AdminStoryTool::kResultPrefix.size()));
    if (!json) return std::nullopt;
    StoryTestState state;
    if (!ReadJsonValue(*json, state)) return std::nullopt;
    return state;
}

/// The objective's title in the language of the moment, which the server's text follows only from its next reply.
std::string MissionTitle(const StoryTestState& state) {
    const Mission* mission = MissionCatalog::Get(state.missionId);
    // The id alone does not settle the title: the server's name must equal the catalog's or one of
    // its translations. Otherwise the server's text is shown as it came, so a mission worded
    // differently there does not get the wrong title.
    if (!mission || mission->missionName != state.missionName) {
        // A title the catalog does not hold, or one already in another language than its Russian.
        const bool translated =
            mission && std::ranges::any_of(mission->missionNameTranslations,
                                           [&](const auto& entry) { return entry.second == state.missionName; });
        if (!translated) return state.missionName;
    }
    return Localized::Pick(mission->missionName, mission->missionNameTranslations);
}

/// The administrator panel's button that opens and closes the tool: there while he may use it, and held while an
/// action waits for its answer.
void ShowToggle(const ToolState& s, Button& toggle, bool allowed) {
    toggle.Owner().SetActive(allowed);
    SetButtonLabel(toggle, AdminStoryTool::Label());
    // Toggle refuses a press during a pending action anyway; this makes the refusal visible.
    toggle.SetInteractable(s._pending == AdminActionId::None);
    if (Image* image = toggle.Owner().Get<Image>()) {
        UiTheme::SetSelected(*image, s._on, JournalPalette::Selected(), JournalPalette::Button());
    }
}

/// Whether the game's own mission moved on from the server's state of the chain since it came: taken or let go in
/// the missions window, or finished.
bool TrackedMissionMoved(const ToolState& s) {
    // `_state` is read without a check, so the caller must know that it is set. Tick asks only
    // when it is not blocked, which implies that.
    if (s._state->missionId <= 0 || !Missions().HasMissionsWindow()) return false;
    const std::optional<LocalMissionState> mission = Missions().MissionState(s._state->missionId);
    // If the server said taken = false and the game now holds the mission, true != false and it
    // has moved. With taken = true and the mission still held, only a nonzero missionEnd counts as
    // a move.
    return mission.has_value() != s._state->taken || (mission && mission->missionEnd != 0);
}

/// The chain picked, its mission and where it stands, and the status.
void ShowChain(const ToolState& s, JournalWindowControls& view, bool serverChain) {
    const std::string name = AdminStoryTool::SelectedName();
    SetText(view, "Chain", serverChain ? L::T("admin.story_server_chain", name) : name);
    std::string mission = L::T("admin.story_choose_on_server");
    if (serverChain) {
        // `serverChain` includes the test that `_state` is set, so it can be dereferenced here. A
        // missionId below 1 stands for a chain with no objective left.
        const StoryTestState& state = *s._state;
        if (state.missionId < 1) {
            mission = L::T("admin.story_all_done");
        } else {
            mission = MissionTitle(state) + "\n" +
                      L::T(state.prepared ? "admin.story_prepared"
                           : state.taken  ? "admin.story_taken"
                                          : "admin.story_read_first");
        }
    }
    SetText(view, "Mission", mission);
    // The time limit changes only the text. Sent at 100, a request shows as unconfirmed once the
    // clock passes 115, but `_pending` stays set, so the buttons remain held and a late answer is
    // still accepted.
    const bool stale =
        s._pending != AdminActionId::None && Time::UnscaledNow() - s._sentAt > AdminStoryTool::kBlockedAfterSeconds;
    SetText(view, "Status", stale ? L::T("admin.story_unconfirmed_blocked") : s._status);
}

/// Says the status again in the language that the player changed to, in the tool's words or the server's.
void FollowLanguage(ToolState& s) {
    if (s._statusLanguage == LocalizationManager::CurrentLanguageIndex()) return;
    if (!s._said.empty()) {
        Relay(s, std::move(s._said));
    } else if (!s._statusKey.empty()) {
        // Say assigns to `_statusKey`, so it gets a copy rather than a view of the very string it
        // overwrites.
        Say(s, std::string(s._statusKey));
    }
}

/// Lets the buttons of the window be pressed as far as the state of the chain allows: `canAct` whether the tool may
/// ask for anything now, `free` whether it may outside a dialogue too, and `blocked` whether the chain that the
/// server holds may not be stepped through.
void EnableButtons(const ToolState& s, JournalWindowControls& view, bool canAct, bool free, bool blocked) {
    for (std::string_view key : {"ChainPrevious", "ChainNext", "Select"}) SetInteractable(view, key, free);
    // Stepping back and skipping move the tracked mission, which a game without missions does not have.
    for (std::string_view key : {"StepBack", "Skip"})
        SetInteractable(view, key, free && Missions().HasMissionsWindow());
    const int32_t missionId = s._state ? s._state->missionId : 0;
    // `!blocked` has to come first: it holds only when the server's chain is the one shown, and so
    // guarantees `_state` for the reads after it. Prepare also needs the mission taken, the same
    // rule that Request applies again.
    SetInteractable(view, "Prepare", !blocked && missionId >= 1 && s._state->taken);
    SetInteractable(view, "Go", !blocked && missionId > 0);
    // Without a dialogue window there is nobody to talk to.
    SetInteractable(view, "Dialogue", !blocked && !s._state->npcKey.empty() && Missions().HasDialogueWindow());
    SetInteractable(view, "Close", canAct);
}

}  // namespace

bool AdminStoryTool::Allowed() {
    if (!Service<PlayersOutlet>().Exists()) return false;
    const std::optional<LocalCharacter> character = Service<LocalCharacterOutlet>().Character();
    // The level must be exactly 1. Tick treats a false answer as the end of the session and calls
    // ResetSession.
    return character && character->administratorLevel == 1 && TcpGameClient::Connected();
}

int32_t AdminStoryTool::SelectedMonth() {
    const int32_t selection = S()._selection;
    // Selection 0 is the main story and the events follow it, so selection 3 reads All()[2]. The
    // main story's month 0 is also why "no chain" is held as -1 in `_activeMonth`.
    return selection == 0 ? 0 : SeasonalEventCatalog::All()[selection - 1].Month;
}

std::string AdminStoryTool::SelectedName() {
    const int32_t selection = S()._selection;
    if (selection == 0) return L::T("admin.story_main");
    const SeasonalEventDefinition& event = SeasonalEventCatalog::All()[selection - 1];
    return Localized::Pick(event.DisplayName, event.DisplayNameTranslations);
}

bool AdminStoryTool::DialogueOpen() {
    const MissionsOutlet& missions = Missions();
    return missions.HasDialogueWindow() && missions.IsDialogueOpen();
}

void AdminStoryTool::Ensure(Object* panelFunctions, Color /*normalColor*/) {
    if (!panelFunctions) return;
    ToolState& s = S();
    if (!s._toggle) {
        // Any button inside the panel will do here: it is only a way to the root, from which the
        // toggle is searched by name. If either is missing nothing is bound, and the next call
        // tries again.
        Button* owner = panelFunctions->FindInChildren<Button>(Include::Inactive);
        if (!owner) return;
        Object* control = owner->Owner().Root().FindDeep(kToggleName);
        Button* toggle = control ? control->Get<Button>() : nullptr;
        if (!toggle) return;
        // Earlier handlers are dropped first, since a second subscription would open and close the
        // tool in one press.
        toggle->OnClick.Reset();
        toggle->OnClick.Subscribe(&AdminStoryTool::Toggle);
        SetButtonLabel(*toggle, Label());
        toggle->Owner().SetActive(true);
        toggle->Owner().SetAsLastSibling();
        s._toggle = toggle;
    }
    // Reached with the toggle already bound too, so each opening of the panel refreshes its label
    // and whether it may be used.
    Tick();
}

std::string AdminStoryTool::Label() {
    return L::T(S()._on ? "admin.story_open" : "admin.story_title");
}

void AdminStoryTool::Tick() {
    ToolState& s = S();
    // The connection and a possible transfer are dealt with before permission is judged, because a
    // refusal leads straight to ResetSession.
    BindClient();
    RestoreAfterInstanceTransfer();
    const bool allowed = Allowed();
    if (!allowed) ResetSession();
    FollowLanguage(s);
    if (Button* toggle = s._toggle.Get()) ShowToggle(s, *toggle, allowed);
    JournalWindowControls* view = s._view.Get();
    if (!s._on || !view) return;

    const bool canAct = allowed && s._pending == AdminActionId::None;
    const int32_t month = SelectedMonth();
    // All three must agree. With the server on month 12 and month 1 picked this is false and the
    // steps go dark; picking 12 again makes them usable without a new request, as `_state` was
    // kept. After a stop `_activeMonth` is -1, which equals no selection.
    const bool serverChain = s._activeMonth == month && s._state && s._state->month == month;
    const bool dialogue = DialogueOpen();
    // The pinned speaker lasts as long as the dialogue. Dropping it here also covers a dialogue
    // that failed to open.
    if (!dialogue) {
        s._pinnedNpc = nullptr;
        s._speakerPinned = false;
    }
    if (Object* hud = s._hud.Get()) hud->SetActive(!dialogue);
    const bool blocked = dialogue || !(canAct && serverChain);

    // While blocked the flag stays raised, so a mission change during a dialogue or a pending
    // action is handled at the first free tick.
    if (!blocked && s._refreshNeeded) {
        s._refreshNeeded = false;
        if (TrackedMissionMoved(s)) {
            // Selecting the same chain again makes the server send its present state. Request runs
            // Tick itself, with `_pending` set, so the window is already drawn and this call
            // returns.
            Request(AdminActionId::StoryTestSelectChain, s._activeMonth, 0);
            return;
        }
    }
    ShowChain(s, *view, serverChain);
    EnableButtons(s, *view, canAct, canAct && !dialogue, blocked);
}

void AdminStoryTool::Toggle() {
    ToolState& s = S();
    if (!Allowed() || s._pending != AdminActionId::None) return;
    if (s._on) return Close();
    BuildHud();
    Object* hud = s._hud.Get();
    // BuildHud can fail to find a layer, and then the tool stays off instead of being on with no
    // window.
    s._on = hud != nullptr;
    SetShown(hud, true);
    if (s._on && JournalUI::Instance) JournalUI::Instance->ButtonJournalEx();
    // The administrator panel is as wide as the screen leaves room for, so it goes too, rather than lie under the tool.
    if (s._on && MenuGameOnline::Instance) MenuGameOnline::Instance->PanelAdministratorEx();
    Tick();
}

void AdminStoryTool::Close() {
    ToolState& s = S();
    if (s._pending != AdminActionId::None) return;
    // With no chain on the server the window simply hides. Otherwise the server is asked to stop
    // first, and the window stays up until ApplyResult gets the confirmation.
    if (s._activeMonth < 0) return Hide();
    Request(AdminActionId::StoryTestStop, 0, 0);
}

void AdminStoryTool::Hide() {
    ToolState& s = S();
    s._on = false;
    if (Object* hud = s._hud.Get()) hud->SetActive(false);
}

void AdminStoryTool::BuildHud() {
    ToolState& s = S();
    if (s._hud) return;
    Canvas* canvas = nullptr;
    // The toggle leads to the canvas; without one, the third administrator page does. The layer is
    // searched from the root canvas, and if it is not there `_hud` stays empty and a later opening
    // tries again.
    if (Button* toggle = s._toggle.Get()) {
        canvas = toggle->Owner().FindInParents<Canvas>(Include::Inactive);
    } else if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
        if (Object* panel = hud->panelAdministrator[2].Get()) canvas = panel->FindInParents<Canvas>(Include::Inactive);
    }
    Object* layer = canvas ? canvas->Root().Owner().FindDeep(kLayerName) : nullptr;
    if (!layer) return;
    Object& window = UiPrefabLibrary::Create(kTemplate, layer);
    s._hud = &window;
    JournalWindowControls& view = window.Require<JournalWindowControls>();
    s._view = &view;
    view.Bind("ChainPrevious", [] { Cycle(-1); });
    view.Bind("ChainNext", [] { Cycle(+1); });
    view.Bind("Select", [] { Request(AdminActionId::StoryTestSelectChain, SelectedMonth(), 0); });
    // Without a state the argument is 0, which Request refuses as below 1. Go works the same way.
    view.Bind("Prepare",
              [] { Request(AdminActionId::StoryTestPrepareObjective, S()._state ? S()._state->missionId : 0, 0); });
    view.Bind("Go", [] { Request(AdminActionId::StoryTestGoToNpc, S()._state ? S()._state->missionId : 0, kGoLevel); });
    view.Bind("Dialogue", [] { OpenDialogue(); });
    view.Bind("Close", [] { Close(); });
    // This and Skip send the panel's ordinary commands rather than going through Request, so they
    // do not set `_pending`.
    view.Bind("StepBack", [] {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->AdminStoryStepBack();
    });
    view.Bind("Skip", [] {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->AdminCompleteTrackedMission();
    });
    window.SetAsLastSibling();
}

void AdminStoryTool::Cycle(int step) {
    ToolState& s = S();
    if (!Allowed() || s._pending != AdminActionId::None || DialogueOpen()) return;
    const int n = static_cast<int>(SeasonalEventCatalog::All().size()) + 1;
    Say(s, "admin.story_press_select");
    // Wraps in both directions. With twelve events n is 13: from 0 a step of -1 gives 12 % 13 =
    // 12, the last event, and from 12 a step of +1 gives 26 % 13 = 0, the main story.
    // `_activeMonth` is untouched, as only Select tells the server.
    s._selection = ((n + step + s._selection) % n + n) % n;
    Tick();
}

void AdminStoryTool::Request(AdminActionId action, int32_t argument, int32_t level) {
    ToolState& s = S();
    if (!Allowed() || s._pending != AdminActionId::None) return;
    if (!DialogueOpen()) {
        const bool chainFree = action == AdminActionId::StoryTestSelectChain || action == AdminActionId::StoryTestStop;
        // Selecting and stopping may concern a chain other than the one the server holds; every
        // other request needs the picked chain to be the active one.
        if (!chainFree && s._activeMonth != SelectedMonth()) return;
        if (action == AdminActionId::StoryTestPrepareObjective || action == AdminActionId::StoryTestGoToNpc) {
            // The mission must still be the one in the latest state, so a button cannot act on an
            // objective that has been replaced.
            if (argument < 1 || !s._state || argument != s._state->missionId) return;
            if (action == AdminActionId::StoryTestPrepareObjective && !s._state->taken) return;
        }
    } else if (action != AdminActionId::StoryTestStop) {
        return;
    }
    BindClient();
    // Marked before sending, because Send compares the mark when the link is down and the Tick
    // below must draw the buttons as held.
    s._pending = action;
    Say(s, "admin.story_waiting");
    s._sentAt = Time::UnscaledNow();
    Tick();
    Send(action, argument, level);
}

void AdminStoryTool::Send(AdminActionId action, int32_t argument, int32_t level) {
    ToolState& s = S();
    TcpGameClient* client = s._client.Get();
    if (client && client->IsConnected()) {
        client->SendAdminAction(action, argument, level);
        return;
    }
    // `_pending` is left set here, so a lost link does not open the way for a second request.
    if (s._pending == action) {
        Say(s, "admin.story_link_lost");
        Tick();
    }
}

bool AdminStoryTool::ApplyResult(const AdminActionResultMsg& result) {
    ToolState& s = S();
    const bool mine = IsStoryAction(result.actionId);
    if (!mine || !Allowed()) return mine;
    // An answer that is not the awaited one changes nothing, yet is still reported as the tool's
    // own so that the panel does not show it.
    if (s._pending == AdminActionId::None || result.actionId != s._pending) return mine;
    const AdminActionId pending = s._pending;
    s._pending = AdminActionId::None;

    const std::optional<StoryTestState> state = ParseState(result.message);
    if (state) {
        Relay(s, state->status);
    } else if (result.state != 0 || result.message.empty() || result.message.starts_with(kResultPrefix)) {
        Say(s, "admin.story_state_unconfirmed");
    } else {
        Relay(s, result.message);
    }
    const int32_t month = SelectedMonth();
    // A state for another month must not stand under the picked chain. It is dropped for other
    // actions, while after a stop the old one may remain, since `_activeMonth` decides whether it
    // counts.
    if (state && state->month == month) {
        s._state = state;
    } else if (pending != AdminActionId::StoryTestStop) {
        s._state.reset();
    }
    if (result.state == 1 && state) {
        if (pending == AdminActionId::StoryTestStop) {
            s._activeMonth = -1;
            Hide();
        } else if (pending == AdminActionId::StoryTestSelectChain && state->month == month) {
            s._activeMonth = month;
        }
    }
    Tick();
    return true;
}

void AdminStoryTool::OpenDialogue() {
    ToolState& s = S();
    if (!Allowed() || s._pending != AdminActionId::None || s._activeMonth != SelectedMonth() || DialogueOpen()) return;
    if (!s._state || s._state->npcKey.empty()) {
        Say(s, "admin.story_no_dialogue");
        return Tick();
    }
    MissionsOutlet& missions = Missions();
    const PlayersOutlet& players = Service<PlayersOutlet>();
    Object* npc = missions.HasDialogueWindow() && players.Exists()
                      ? players.NearbyQuestNpc(s._state->npcKey, s._state->npcSceneId)
                      : nullptr;
    if (!npc) {
        Say(s, "admin.story_npc_not_near");
        return Tick();
    }
    // Pinned before the dialogue starts, so TryResolvePinnedNpc can already answer once it is
    // open. The Tick that follows keeps the pin only if the dialogue did open.
    s._pinnedNpc = npc;
    s._speakerPinned = true;
    missions.StartDialogue(*npc);
    Tick();
}

bool AdminStoryTool::TryResolvePinnedNpc(Object*& npc) {
    ToolState& s = S();
    npc = nullptr;
    if (!s._speakerPinned || !DialogueOpen()) return false;
    // The NPC is looked up again on each call and must be the very object pinned. If that fails
    // the result is true with a null `npc`, which keeps the player's own choice from putting
    // another speaker into the dialogue.
    if (Allowed() && s._on && s._pinnedNpc && s._state && s._activeMonth == SelectedMonth() &&
        !s._state->npcKey.empty() &&
        Service<PlayersOutlet>().NearbyQuestNpc(s._state->npcKey, s._state->npcSceneId) == s._pinnedNpc.Get()) {
        npc = s._pinnedNpc.Get();
    }
    return true;
}

bool AdminStoryTool::IsOpen() {
    return S()._on;
}
AdminActionId AdminStoryTool::Pending() {
    return S()._pending;
}
int32_t AdminStoryTool::ActiveMonth() {
    return S()._activeMonth;
}
// A reference to the live state, not a snapshot: the next ApplyResult may replace or empty it.
const std::optional<StoryTestState>& AdminStoryTool::State() {
    return S()._state;
}
const std::string& AdminStoryTool::Status() {
    return S()._status;
}

}  // namespace cinder
